// The keyboard against a plain Qt window: the same stamped clicks and keys go to the client's real widgets under
// its delivery and router, and to the same widgets in a window with no router, and leave the same outcome (where
// the keyboard is, each field's text, a list's current row, a check box, a combo box, the buttons clicked, the boxes
// answered, what is sent to the service). A box that came by itself is not in the plain window until the player
// enters it (see KeyTwin); a box he asked for is a dialog there. Each row is a scene, what he did first, whether and
// how a box came, the pace of his keys after it (at once, 0.3, 0.7 or 1.5 s later), and the keys.
#include "test_main.h"

#include "key_twin.h"
#include "key_twin_scenes.h"
#include "web_engine_environment.h"
#include "web_test_helpers.h"

#include "base/search_paths.h"
#include "main_window/local_www_scheme_handler.h"
#include "main_window/web_origins.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

#include <algorithm>
#include <array>
#include <vector>

using namespace mahjong::test;

namespace {

// What came before the player's keys.
enum class Came {
    // Nothing: the page as he left it.
    Nothing,
    // A table invitation, by itself, over where he aims.
    ByItself,
    // The scene's box, which his click asked for.
    Asked,
};

constexpr std::array paces{KeyTwin::keyEveryMs, qint64(300), qint64(700), qint64(1500)};

// One scene's rows: what the player does first on the page, then each line of keys for the page (with nothing
// come, or an invitation), and each line of keys for the box his click opens.
struct SceneRows
{
    const char* name;
    KeyTwin::Scene scene;
    const char* first;
    std::vector<const char*> pageKeys;
    // The clicks (and keys) that open the scene's box, after what he did first and a pause.
    const char* asks;
    std::vector<const char*> boxKeys;
    // The paces the rows take (a web page's rows take the two that tell at once from after his pause).
    std::vector<qint64> rowPaces{paces.begin(), paces.end()};
    // The one intended difference: Escape in the client's browser closes it (README), where in a plain dialog the
    // web engine keeps Escape and hands it to no parent. The box keys whose rows end so.
    std::vector<const char*> escapeClosesTheBox{};
};

const std::vector<SceneRows>& sceneRows()
{
    static const std::vector<SceneRows> rows{
        {"login form", scenes::loginForm, "click loginEdit@right",
         {"type bob; <Tab>; type pw; <Tab>; <Space>", "type bob; <Tab>; type pw; <Return>",
          "type bob; <Backspace>; <Left>; <Delete>; <Home>; type x; <End>; <Ctrl+V>",
          "type bob; <Tab>; <Backtab>; type z", "<Escape>; type a; <F6>; type b", "<Alt+N>; type q; <Alt+Y>"},
         nullptr, {}},
        {"screen name box", scenes::screenNameBox, "click loginEdit@right", {},
         "type bob; <Tab>; type pw; wait 1000; click loginButton",
         {"type ann; <Return>", "type pw; <Tab>; <Right>; <Return>", "<Tab>; <Tab>; type x", "<Escape>; type y"}},
        {"table page", scenes::tablePage, "click chatInput@right",
         {"type hi; <Return>", "type hi; <Tab>; <Space>", "<Escape>; <Alt+Y>; type ok; <Return>",
          "type hi; <Left>; <PageUp>; <PageDown>; <Right>; type !"},
         "click leaveButton",
         {"<Right>; <Return>", "<Space>", "<Tab>; <Return>", "<Escape>", "<Alt+N>", "<Right>; <Left>; <Space>",
          "type no; <Return>"}},
        {"seat box", scenes::tablePage, "click chatInput@right; type hi; came invitation; wait 1500",
         {},
         "click [Table invitation] Yes",
         {"<Right>; <Return>", "<Space>", "<Escape>", "<Tab>; <Space>", "type ok; <Return>"}},
        {"table list", scenes::tableList, "click lobbyTreeView:row 1",
         {"<Down>; <Return>", "<Down>; wait 700; <Return>", "<End>; <Return>", "<PageDown>; <Up>; <Return>",
          "type p; wait 700; <Return>",
          "<Home>; <Space>; <Tab>; <Space>", "<F6>; <Down>; <Escape>; <Alt+N>; <Return>"},
         "<Down>; <Down>; wait 1000; <Return>",
         {"<Right>; <Return>", "<Space>", "<Escape>", "<Alt+N>", "<Tab>; <Space>"}},
        {"lobby chat", scenes::tableList, "click chatInput@right",
         {"type gg; <Tab>; <Space>", "<Tab>; <Space>", "type gg; <Return>", "type gg; <Backtab>; <Down>; <Return>"},
         nullptr, {}},
        {"chat's send button", scenes::tableList, "click send", {"<Return>", "<Space>", "type ok"}, nullptr, {}},
        {"filter check box", scenes::tableList, "click classicRules@left",
         {"<Space>", "<Tab>; <Space>", "<Backtab>; <Space>; <Down>"}, nullptr, {}},
        {"settings", scenes::settings, "click autoPassCheckBox@left",
         {"<Space>", "<Tab>; <Space>", "<Tab>; <Tab>; <Down>", "<Backtab>; <Down>", "<Down>; <Space>; <Escape>"},
         "click setAvatarButton",
         {"<Right>; <Return>", "<Escape>", "<Down>; <Return>", "<Backtab>; <Space>", "<Tab>; <Tab>; <Space>"}},
        {"find friend", scenes::findFriend, "click friendSearchEdit@right",
         {"type ann; <Tab>; <Space>", "<Tab>; <Space>", "type ann; <Return>",
          "type an; <Backspace>; <Home>; <Delete>; <End>; type n",
          "type x; <Escape>; <F6>; type y"},
         "type ann; wait 1000; click searchButton",
         {"type e; <Return>", "<Tab>; <Tab>; <Space>", "<Escape>"}},
        {"account form", scenes::accountBrowser, "click myAccount; wait 1000; click web:#name",
         {"type bob; <Tab>; type hi; <Tab>; <Space>", "<Tab>; type hi", "<Tab>; <Tab>; <Tab>; <Space>; <Tab>; <Space>",
          "type ab; <Backspace>; <Left>; <Home>; <Delete>; <Ctrl+V>"},
         nullptr, {}, {KeyTwin::keyEveryMs, 700}},
        {"account page's button", scenes::accountBrowser, "click myAccount; wait 1000; click web:#more",
         {"<Space>", "<Return>"}, nullptr, {}, {KeyTwin::keyEveryMs, 700}},
        {"account text", scenes::accountBrowser, "click myAccount; wait 1000; click web:#intro",
         {"<PageDown>; <Down>; <End>", "<Space>; <Space>; <Up>; <Home>"}, nullptr, {}, {KeyTwin::keyEveryMs, 700}},
        {"account browser opened", scenes::accountBrowser, "wait 100", {}, "click myAccount",
         {"<Tab>; type x", "<Escape>", "<PageDown>"}, {KeyTwin::keyEveryMs, 700}, {"<Escape>"}},
    };
    return rows;
}

struct Row
{
    const SceneRows* scene;
    QString script;
};

const char* nameOf(Came came)
{
    switch (came) {
    case Came::Nothing:
        return "no box";
    case Came::ByItself:
        return "a box by itself";
    case Came::Asked:
        return "the box he asked for";
    }
    return "";
}

QString paced(qint64 pace, const char* keys)
{
    const qint64 wait = pace - KeyTwin::keyEveryMs;
    return (wait > 0 ? QStringLiteral("wait %1; ").arg(wait) : QString()) + QLatin1String(keys);
}

} // namespace

class TestKeyDifferential : public QObject
{
    Q_OBJECT

private:
    static void comparePlays(const KeyTwin::Scene& build, const QString& script, const QString& closedBox = {},
                             const QString& focusAfter = {});

private slots:
    void initTestCase();
    void init();
    void sameAsPlain_data();
    void sameAsPlain();
    void boxesWaitTheirTurn_data();
    void boxesWaitTheirTurn();
};

void TestKeyDifferential::initTestCase()
{
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    setupSearchPaths({});
    setTrustedWebHost({});
}

// A language the page's widgets took on takes the built-in pages with it.
void TestKeyDifferential::init()
{
    web_test::useTestWebTree();
}

void TestKeyDifferential::sameAsPlain_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("escapeClosesTheBox");
    const std::vector<SceneRows>& all = sceneRows();
    for (std::size_t at = 0; at < all.size(); ++at) {
        const SceneRows& rows = all[at];
        for (const qint64 pace : rows.rowPaces) {
            for (const Came came : {Came::Nothing, Came::ByItself}) {
                for (const char* keys : rows.pageKeys) {
                    const QString script = QLatin1String(rows.first) + QStringLiteral("; ")
                                           + (came == Came::ByItself ? QStringLiteral("came invitation; ") : QString())
                                           + paced(pace, keys);
                    QTest::addRow("%s, %s, %lld ms: %s", rows.name, nameOf(came), pace, keys)
                        << int(at) << script << false;
                }
            }
            for (const char* keys : rows.boxKeys) {
                const QString script = QLatin1String(rows.first) + QStringLiteral("; wait 1000; ")
                                       + QLatin1String(rows.asks) + QStringLiteral("; ") + paced(pace, keys);
                // Before he could see the box, Escape was the page's.
                const bool closes = pace >= KeyTwin::reactionMs
                                    && std::any_of(rows.escapeClosesTheBox.begin(), rows.escapeClosesTheBox.end(),
                                                   [keys](const char* k) { return qstrcmp(k, keys) == 0; });
                QTest::addRow("%s, %s, %lld ms: %s", rows.name, nameOf(Came::Asked), pace, keys)
                    << int(at) << script << closes;
            }
        }
    }
}

// The client's window and the plain one, played the same script, end the same.
void TestKeyDifferential::sameAsPlain()
{
    QFETCH(int, scene);
    QFETCH(QString, script);
    QFETCH(bool, escapeClosesTheBox);
    const SceneRows& rows = sceneRows()[std::size_t(scene)];
    if (escapeClosesTheBox)
        comparePlays(rows.scene, script, QStringLiteral("My account"), QStringLiteral("myAccount"));
    else
        comparePlays(rows.scene, script);
}

void TestKeyDifferential::boxesWaitTheirTurn_data()
{
    QTest::addColumn<QString>("script");
    // He reads the rejoin question; an invitation comes meanwhile. His Alt+Y answers the question he read.
    QTest::newRow("a mnemonic both boxes carry")
        << QStringLiteral("click chatInput@right; type hi; came rejoin; wait 2000; came invitation; wait 1500; <Alt+Y>");
    QTest::newRow("Escape twice") << QStringLiteral(
        "click chatInput@right; type hi; came rejoin; wait 2000; came invitation; wait 1500; <Escape>; wait 1000; "
        "<Escape>");
    // In the seat box he asked for, a tournament's question comes: his Return is the seat box's.
    QTest::newRow("Return in the seat box") << QStringLiteral(
        "click chatInput@right; type hi; came invitation; wait 1500; click [Table invitation] Yes; wait 1000; "
        "came round; wait 1000; <Return>");
    // He answers one question with a click; the next is not where his pointer is.
    QTest::newRow("a second click where the first was")
        << QStringLiteral("click chatInput@right; came rejoin; came invitation; wait 1500; click [Rejoin Table] No; "
                          "click again");
}

// Two boxes that came by themselves, or one over a box he is in: each answers only when it is in front.
void TestKeyDifferential::boxesWaitTheirTurn()
{
    QFETCH(QString, script);
    comparePlays(scenes::tablePage, script);
}

// With `closedBox`, the client's run is the plain one's but for that box, which Escape closed, and the keyboard, which
// went back to `focusAfter`.
void TestKeyDifferential::comparePlays(const KeyTwin::Scene& build, const QString& script, const QString& closedBox,
                                       const QString& focusAfter)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    KeyOutcome client;
    {
        KeyTwin twin(Under::Client, build);
        QString failure;
        QVERIFY2(twin.play(script, &failure), qPrintable(failure));
        client = twin.outcome();
    }
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    KeyOutcome plain;
    {
        KeyTwin twin(Under::Plain, build);
        QString failure;
        QVERIFY2(twin.play(script, &failure), qPrintable(failure));
        plain = twin.outcome();
    }
    if (!closedBox.isEmpty()) {
        const QString prefix = QStringLiteral("[%1] ").arg(closedBox);
        QVERIFY2(plain.focus.startsWith(prefix), qPrintable(plain.text()));
        plain.focus = focusAfter;
        plain.happened << QStringLiteral("closed [%1]").arg(closedBox);
        plain.values.removeIf([&prefix](const QString& value) { return value.startsWith(prefix); });
        client.values.removeIf([&prefix](const QString& value) { return value.startsWith(prefix); });
    }
    QVERIFY2(client == plain, qPrintable(client.differencesFrom(plain) + QStringLiteral("\nscript: ") + script
                                         + QStringLiteral("\nplain:\n") + plain.text()));
}

int main(int argc, char** argv)
{
    mahjong::test::prepareWebEngineProcess();
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TestKeyDifferential>(argc, argv);
}
#include "tst_key_differential.moc"
