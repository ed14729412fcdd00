// A seeded random typist against the client's lobby and table pages: words and edits typed into the chat fields and
// the side page's form, every class of key (Tab, Backtab, F6, arrows, Page keys, Return, Escape, Alt with a
// mnemonic), clicks on the table list, the filters' check boxes, the practice button, the page's buttons and the
// boxes, pauses; while boxes come by themselves and the table's page comes in front as the answer to a join. The
// client plays the script as he makes it; then the same widgets in a plain Qt window play it again (KeyTwin), and
// after each of his pauses and at the end both hold the same (every field, web fields too, rows, check boxes, the
// keyboard, what was clicked, answered and sent). Besides, as the client plays: no box that came by itself is
// answered by a key but in it or by Escape or its mnemonic after his pause; a Space or Return typed on in a line
// joins, practises or plays nothing; and the page in front never changes less than a pause after his key.
#include "test_main.h"

#include "key_twin.h"
#include "key_twin_scenes.h"
#include "web_engine_environment.h"
#include "web_test_helpers.h"

#include "app/key_router.h"
#include "app/mahjong_dialog.h"
#include "base/search_paths.h"
#include "main_window/local_www_scheme_handler.h"
#include "main_window/web_origins.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QtTest>

#include <functional>
#include <limits>
#include <map>
#include <set>
#include <vector>

using namespace mahjong::test;

namespace {

constexpr qint64 longAgo = std::numeric_limits<qint64>::min() / 2;

// The boxes that come by themselves, by the names the script gives them, and their titles.
const std::pair<const char*, const char*> comers[] = {
    {"invitation", "Table invitation"}, {"rejoin", "Rejoin Table"}, {"notice", "System message"}};

class RandomTypist
{
public:
    explicit RandomTypist(quint32 seed) : random(seed) {}

    // Makes and plays a script of about `steps` steps in the client, then plays it in the plain window: after each of
    // his pauses (the widgets) and at the end (the side page too) the two hold the same.
    void play(int steps)
    {
        QGuiApplication::clipboard()->setText(QStringLiteral(", pasted"));
        std::vector<KeyOutcome> client;
        {
            KeyTwin twin(Under::Client, scenes::lobbyAndTable);
            client_ = &twin;
            // The client never changes the page in front less than a pause after his key into a field.
            QObject::connect(twin.window()->findChild<QStackedWidget*>(), &QStackedWidget::currentChanged, &twin, [&] {
                if (!clicking && KeyRouter::takesText(typedInto) && twin.now() - twin.lastKeyAt() < KeyTwin::pauseMs)
                    faults << QStringLiteral("%1: the page changed %2 ms after a key into a field")
                                  .arg(script.size() + 1)
                                  .arg(twin.now() - twin.lastKeyAt());
            });
            run(QStringLiteral("click chatInput@right"));
            while (script.size() < steps)
                for (const QString& step : next())
                    if (run(step) && step == QLatin1String("wait 1000")) {
                        settled.insert(script.size() - 1);
                        client.push_back(twin.outcome(false));
                    }
            client.push_back(twin.outcome());
            client_ = nullptr;
        }
        QGuiApplication::clipboard()->setText(QStringLiteral(", pasted"));
        KeyTwin twin(Under::Plain, scenes::lobbyAndTable);
        std::vector<KeyOutcome> plain;
        std::vector<qsizetype> looks;
        for (qsizetype at = 0; at < script.size(); ++at) {
            if (!twin.step(script.at(at))) {
                faults << QStringLiteral("%1: nothing to click in the plain window at \"%2\", which holds:\n%3")
                              .arg(at + 1)
                              .arg(script.at(at), twin.outcome(false).text());
                return;
            }
            if (settled.count(at)) {
                plain.push_back(twin.outcome(false));
                looks.push_back(at + 1);
            }
        }
        plain.push_back(twin.outcome());
        looks.push_back(script.size());
        for (std::size_t look = 0; look < plain.size(); ++look) {
            if (client[look] == plain[look])
                continue;
            faults << QStringLiteral("after step %1, the client differs from the plain window:\n%2")
                          .arg(looks[look])
                          .arg(client[look].differencesFrom(plain[look]));
            break;
        }
    }

    QStringList script;
    QStringList faults;

private:
    bool lobbyShown() const { return client_->find(QStringLiteral("lobby"))->isVisible(); }
    QWidget* focus() const { return QApplication::focusWidget(); }

    QString word()
    {
        static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz     ");
        QString word;
        for (int length = 1 + random.bounded(5); length > 0; --length)
            word += letters.at(random.bounded(int(letters.size())));
        return word;
    }
    template<class List>
    auto pick(const List& list)
    {
        return list[random.bounded(int(std::size(list)))];
    }

    // The boxes shown in the client, by title.
    QStringList boxesShown() const
    {
        QStringList titles;
        for (MahjongDialog* box : client_->window()->findChildren<MahjongDialog*>())
            if (box->isVisible() && !box->windowTitle().isEmpty())
                titles << box->windowTitle();
        return titles;
    }

    QStringList next()
    {
        std::vector<std::pair<int, std::function<QStringList()>>> choices;
        const auto offer = [&](int weight, std::function<QStringList()> make) { choices.emplace_back(weight, make); };
        offer(8, [this] { return QStringList{QStringLiteral("type ") + word()}; });
        offer(6, [this] {
            static const char* const keys[] = {"Left",     "Right",   "Up",     "Down",      "Home",   "End",
                                               "PageUp",   "PageDown", "Backspace", "Delete", "Shift+Left", "Ctrl+A",
                                               "Ctrl+V",   "Space",   "Return", "Tab",       "Backtab", "F6"};
            return QStringList{QStringLiteral("<%1>").arg(QLatin1String(pick(keys)))};
        });
        offer(2, [this] {
            static const char* const answers[] = {"Escape", "Alt+N", "Alt+Y", "Return", "Tab", "F6", "Space"};
            return QStringList{QStringLiteral("wait 1000"), QStringLiteral("<%1>").arg(QLatin1String(pick(answers)))};
        });
        offer(3, [] { return QStringList{QStringLiteral("wait 1000")}; });
        offer(1, [this] { return QStringList{QStringLiteral("wait %1").arg(100 + random.bounded(400))}; });
        if (lobbyShown()) {
            offer(4, [this] {
                static const char* const targets[] = {"chatInput@right",  "lobbyTreeView:row 0", "lobbyTreeView:row 2",
                                                      "classicRules@left", "practiceButton",      "web:#name",
                                                      "web:#note",         "web:#agree",          "web:#more",
                                                      "freeTextSearch@right"};
                return QStringList{QStringLiteral("click %1").arg(QLatin1String(pick(targets)))};
            });
            // A click on a button or a list with a line typed on at once.
            offer(1, [this] {
                static const char* const targets[] = {"practiceButton", "lobbyTreeView:row 1", "web:#save"};
                return QStringList{QStringLiteral("click %1").arg(QLatin1String(pick(targets))),
                                   QStringLiteral("type ") + word(), QStringLiteral("<Return>")};
            });
            if (script.size() > 20)
                offer(1, [] { return QStringList{QStringLiteral("came page")}; });
        } else {
            offer(3, [this] {
                static const char* const targets[] = {"chatInput@right", "leaveButton"};
                return QStringList{QStringLiteral("click %1").arg(QLatin1String(pick(targets)))};
            });
        }
        // Each kind of box once: a box is named by its title.
        if (cameAt.size() < std::size(comers))
            offer(1, [this] {
                for (;;)
                    if (const char* name = pick(comers).first; !cameAt.count(QLatin1String(name)))
                        return QStringList{QStringLiteral("came %1").arg(QLatin1String(name))};
            });
        const QStringList shown = boxesShown();
        if (!shown.isEmpty())
            offer(3, [this, shown] {
                const QString title = shown.at(random.bounded(int(shown.size())));
                QStringList buttons;
                for (QAbstractButton* button : client_->box(title)->findChildren<QAbstractButton*>())
                    if (button->isVisible() && !button->text().isEmpty())
                        buttons << button->text().remove(QLatin1Char('&'));
                if (buttons.isEmpty())
                    return QStringList{QStringLiteral("wait 100")};
                // He clicks a box he sees: one that showed a moment ago he reaches after another look.
                return QStringList{QStringLiteral("wait 500"),
                                   QStringLiteral("click [%1] %2").arg(title, buttons.at(random.bounded(int(buttons.size()))))};
            });
        int total = 0;
        for (const auto& choice : choices)
            total += choice.first;
        int at = random.bounded(total);
        for (const auto& [weight, make] : choices)
            if ((at -= weight) < 0)
                return make();
        return {};
    }

    // Plays a step in the client and checks what it did against what the player did; false when it found nothing to
    // click (the box he meant went meanwhile).
    bool run(const QString& step)
    {
        KeyTwin& twin = *client_;
        const qsizetype happenedBefore = twin.happenedSoFar().size();
        const qint64 at = twin.now();
        const bool key = step.startsWith(QLatin1Char('<'));
        const NamedKey pressed = key ? keyNamed(step.mid(1, step.size() - 2)) : NamedKey();
        const MahjongDialog* const boxWithKeyboard = boxAround(focus());
        const QString boxTitle = boxWithKeyboard ? boxWithKeyboard->windowTitle() : QString();
        clicking = step.startsWith(QLatin1String("click "));
        // He aims at what he sees: a target of the page's that a box in the client covers he does not click (the
        // plain window, where the box waits unseen, cannot know where the client placed it).
        if (clicking && twin.coveredByABox(step.mid(6))) {
            clicking = false;
            return false;
        }
        const bool done = twin.step(step);
        clicking = false;
        if (!done)
            return false;
        script << step;
        const QStringList happened = twin.happenedSoFar().mid(happenedBefore);
        const bool paused = at - inputAt >= KeyTwin::pauseMs;
        const bool typedOn = key && at - typingAt < KeyTwin::pauseMs
                             && (pressed.key == Qt::Key_Space || pressed.key == Qt::Key_Return);
        for (const QString& line : happened) {
            // A box that came by itself, answered by a key.
            for (const auto& [name, title] : comers) {
                const QString box = QStringLiteral("[%1]").arg(QLatin1String(title));
                if (!key || !line.contains(box))
                    continue;
                const bool inIt = boxTitle == QLatin1String(title);
                const bool answering = pressed.key == Qt::Key_Escape || pressed.modifiers == Qt::AltModifier;
                if (!inIt && !(answering && paused && at - cameAt[QLatin1String(name)] >= KeyTwin::pauseMs))
                    faults << QStringLiteral("%1: %2 answered %3").arg(script.size()).arg(step, box);
            }
            if (typedOn && (line == QLatin1String("practice") || line.startsWith(QLatin1String("join"))
                            || line == QLatin1String("play")))
                faults << QStringLiteral("%1: %2, typed on in a line, did \"%3\"").arg(script.size()).arg(step, line);
        }
        if (step.startsWith(QLatin1String("came ")))
            cameAt[step.mid(5)] = at;
        const bool click = step.startsWith(QLatin1String("click "));
        if (click || key || step.startsWith(QLatin1String("type ")))
            inputAt = twin.now();
        if (key || step.startsWith(QLatin1String("type ")))
            typedInto = focus();
        // A click ends his typing into the field: what comes then comes as the plain window brings it.
        if (click)
            typedInto = nullptr;
        if (click || pressed.key == Qt::Key_Tab || pressed.key == Qt::Key_Backtab)
            typingAt = longAgo;
        else if (step.startsWith(QLatin1String("type ")) || pressed.isPrintable())
            typingAt = twin.now();
        return true;
    }

    static const MahjongDialog* boxAround(const QWidget* widget)
    {
        for (; widget; widget = widget->parentWidget())
            if (auto* box = qobject_cast<const MahjongDialog*>(widget))
                return box;
        return nullptr;
    }

    QRandomGenerator random;
    KeyTwin* client_ = nullptr;
    std::map<QString, qint64> cameAt;
    qint64 inputAt = longAgo;
    // The widget that had the keyboard when he last pressed a key.
    QPointer<QWidget> typedInto;
    // His click is in hand: what it changes is his own doing.
    bool clicking = false;
    qint64 typingAt = longAgo;
    // The steps after which the player paused.
    std::set<qsizetype> settled;
};

} // namespace

class TestRandomTypist : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAsPlain_data();
    void sameAsPlain();
};

void TestRandomTypist::initTestCase()
{
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    setupSearchPaths({});
    web_test::useTestWebTree();
    setTrustedWebHost({});
}

void TestRandomTypist::sameAsPlain_data()
{
    QTest::addColumn<quint32>("seed");
    for (const quint32 seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 142u})
        QTest::addRow("seed %u", seed) << seed;
}

void TestRandomTypist::sameAsPlain()
{
    QFETCH(quint32, seed);
    RandomTypist typist(seed);
    typist.play(80);
    if (!typist.faults.isEmpty()) {
        // The whole script, which a failure's message would cut short.
        for (qsizetype at = 0; at < typist.script.size(); ++at)
            qInfo().noquote() << QStringLiteral("step %1: %2").arg(at + 1).arg(typist.script.at(at));
    }
    QVERIFY2(typist.faults.isEmpty(), qPrintable(typist.faults.join(QLatin1Char('\n'))));
}

int main(int argc, char** argv)
{
    mahjong::test::prepareWebEngineProcess();
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TestRandomTypist>(argc, argv);
}
#include "tst_random_typist.moc"
