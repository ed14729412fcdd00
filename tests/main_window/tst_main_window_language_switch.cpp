// A language switch at run time, with the main window, the lobby, a table and the friends tab open:
// every text the window shows (labels, buttons, tabs, titles, column headers, list entries, combo
// entries, actions and tooltips) must then read, and every widget shown be drawn in the font, as
// after a fresh start in that language, through English, Japanese, traditional Chinese and back to
// English. The client runs with its own style and style sheets, whose rules set fonts too. The same steps lead each client to the same
// place: the local game service (robots that act only when the test moves their clock), the local
// chat service with its online friends.
#include "test_main.h"

#include "demo_players.h"
#include "event_wait.h"
#include "local_chat_credential.h"
#include "local_chat_service.h"
#include "main_window_fixture.h"
#include "settable_clock.h"
#include "web_engine_environment.h"

#include "app/mahjong_application.h"
#include "app/mahjong_style.h"
#include "app/tab_widget.h"
#include "base/search_paths.h"
#include "friends/friends_window.h"
#include "game/game_model.h"
#include "game_controller/game_controller.h"
#include "lobby/lobby_controller.h"
#include "lobby/table_model.h"
#include "lobby/table_preview.h"
#include "main_window/local_www_scheme_handler.h"
#include "tournaments/tournament_preview.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_model.h"
#include "xmpp_client/xmpp_roster_item.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QTabBar>
#include <QTextEdit>
#include <QtTest>

#include <map>
#include <memory>

using namespace mahjong::test;

namespace {

// Where a text stands (the path of object names, or class names and places among siblings) and
// what it says.
using Texts = QMap<QString, QString>;

// Texts that are not the client's: they come from the server or the clock and may differ between
// two runs by design. Each is named by the object name at the end of its path.
const QStringList serverData = {
    // The local time, read from the system clock.
    QStringLiteral("serverTime"),
};

QString step(const QObject* object)
{
    const QObject* parent = object->parent();
    const QString name = object->objectName();
    const char* className = object->metaObject()->className();
    int place = 0;
    if (parent) {
        for (const QObject* sibling : parent->children()) {
            if (sibling == object)
                break;
            if (sibling->objectName() == name && qstrcmp(sibling->metaObject()->className(), className) == 0)
                ++place;
        }
    }
    const QString base = name.isEmpty() ? QString::fromLatin1(className) : name;
    return place == 0 ? base : QStringLiteral("%1#%2").arg(base).arg(place);
}

QString pathOf(const QObject* object, const QObject* root)
{
    QStringList steps;
    for (const QObject* at = object; at && at != root; at = at->parent())
        steps.prepend(step(at));
    return steps.join(u'/');
}

bool isServerData(const QObject* object, const QObject* root)
{
    for (const QObject* at = object; at && at != root; at = at->parent())
        if (serverData.contains(at->objectName()))
            return true;
    return false;
}

// Numbers stand for one another: counts, times and count-downs move on between two runs, and no
// text is translated by its digits alone.
void add(Texts& texts, const QString& where, const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    if (!text.isEmpty())
        texts.insert(where, QString(text).replace(digits, QStringLiteral("#")));
}

void addModel(Texts& texts, const QString& where, const QAbstractItemModel* model, const QModelIndex& parent, int depth)
{
    constexpr int rowCap = 40;
    for (int row = 0; row < std::min(model->rowCount(parent), rowCap); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            const QString cell = QStringLiteral("%1/cell %2.%3.%4").arg(where).arg(depth).arg(row).arg(column);
            add(texts, cell, index.data(Qt::DisplayRole).toString());
            add(texts, cell + QStringLiteral(" tip"), index.data(Qt::ToolTipRole).toString());
            if (column == 0 && depth < 2)
                addModel(texts, cell, model, index, depth + 1);
        }
    }
}

// A font as drawn: its families in order, then its size, weight and style.
QString fontKey(const QFont& font)
{
    return font.families().join(u',') + u'/' + font.toString();
}

// Every text the window shows now: of each widget shown, its font, its own texts and those of its
// header sections, list cells, combo entries and tabs; and the texts of every action of the window,
// shown in a menu or not.
Texts shownTexts(QWidget* window)
{
    Texts texts;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : std::as_const(widgets)) {
        if (widget != window && !widget->isVisibleTo(window))
            continue;
        if (isServerData(widget, window))
            continue;
        const QString where = pathOf(widget, window);
        texts.insert(where + QStringLiteral(" font"), fontKey(widget->font()));
        add(texts, where + QStringLiteral(" tip"), widget->toolTip());
        if (widget->isWindow())
            add(texts, where + QStringLiteral(" title"), widget->windowTitle());
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(texts, where, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            add(texts, where, button->text());
            // A button's menu need not be the window's child.
            if (auto* push = qobject_cast<QPushButton*>(button); push && push->menu()) {
                const QList<QAction*> entries = push->menu()->actions();
                for (int i = 0; i < entries.size(); ++i)
                    add(texts, QStringLiteral("%1/menu %2").arg(where).arg(i), entries[i]->text());
            }
        }
        else if (auto* line = qobject_cast<QLineEdit*>(widget))
            add(texts, where + QStringLiteral(" placeholder"), line->placeholderText());
        else if (auto* edit = qobject_cast<QTextEdit*>(widget))
            add(texts, where + QStringLiteral(" placeholder"), edit->placeholderText());
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(texts, where, group->title());
        else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                add(texts, QStringLiteral("%1/item %2").arg(where).arg(i), combo->itemText(i));
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(texts, QStringLiteral("%1/tab %2").arg(where).arg(i), tabs->tabText(i));
                add(texts, QStringLiteral("%1/tab %2 tip").arg(where).arg(i), tabs->tabToolTip(i));
            }
        } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
            if (!header->model())
                continue;
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i))
                    continue;
                const QString section = QStringLiteral("%1/section %2").arg(where).arg(i);
                add(texts, section, header->model()->headerData(i, header->orientation(), Qt::DisplayRole).toString());
                add(texts, section + QStringLiteral(" tip"),
                    header->model()->headerData(i, header->orientation(), Qt::ToolTipRole).toString());
            }
        } else if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model()) {
            addModel(texts, where, view->model(), view->rootIndex(), 0);
        }
    }
    for (QAction* action : window->findChildren<QAction*>()) {
        if (isServerData(action, window))
            continue;
        const QString where = pathOf(action, window) + QStringLiteral(" action");
        add(texts, where, action->text());
        add(texts, where + QStringLiteral(" tip"), action->toolTip() == action->text().remove(u'&') ? QString()
                                                                                                    : action->toolTip());
    }
    return texts;
}

// The lines where two readings differ, at most `cap` of them.
QStringList differences(const Texts& seen, const Texts& expected, int cap = 200)
{
    QStringList lines;
    QStringList keys = seen.keys() + expected.keys();
    keys.removeDuplicates();
    std::sort(keys.begin(), keys.end());
    for (const QString& key : std::as_const(keys)) {
        if (seen.value(key) == expected.value(key))
            continue;
        if (lines.size() == cap) {
            lines << QStringLiteral("…");
            break;
        }
        lines << QStringLiteral("%1: \"%2\", expected \"%3\"").arg(key, seen.value(key), expected.value(key));
    }
    return lines;
}

// One line of the log each, since a failure message is cut short.
void report(const QStringList& differences)
{
    for (const QString& line : differences)
        qWarning("%s", qUtf8Printable(line));
}

// The languages in the order the client switches through them, from a start in the first.
const QStringList switches = {QStringLiteral("en"), QStringLiteral("ja"), QStringLiteral("zh_TW"), QStringLiteral("en")};

// Switches the client's language as the preferences do and delivers the change at once.
bool switchTo(Client& client, const QString& language)
{
    if (!client.translations.setLanguage(language))
        return false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // What the switch asks of the server (table names in the language, pages) has come back.
    const bool answered = syncWithServer(client);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return answered;
}

// Every text of the window, the table page in front and then the lobby page with each tab in front;
// the current tab and page are put back afterwards.
Texts everyPage(Client& client, qint32 tableId)
{
    Texts texts;
    const auto take = [&](const QString& page) {
        QApplication::processEvents();
        const Texts shown = shownTexts(client.window.get());
        for (auto it = shown.begin(); it != shown.end(); ++it)
            texts.insert(page + u':' + it.key(), it.value());
    };
    client.window->onTableClicked(tableId);
    take(QStringLiteral("table"));
    auto* tabs = client.child<UTabWidget>("mainTabs");
    const int current = tabs->currentIndex();
    client.window->onTableClicked(-1);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        take(QStringLiteral("lobby tab %1").arg(tab));
    }
    tabs->setCurrentIndex(current);
    client.window->onTableClicked(tableId);
    return texts;
}

} // namespace

class TestMainWindowLanguageSwitch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void switchedWindowReadsAsAFreshStart();
    void switchedLoginPageReadsAsAFreshStart();

private:
    // A client started in the language, logged in, at a robot table whose hand is dealt, with the
    // friends of the chat service online in its friends tab, another table in the lobby's preview
    // and the open tournament in the tournaments' preview and in its details; the table page in front.
    std::unique_ptr<Client> start(const QString& language);

    LocalChatCredential credential = LocalChatCredential::generate();
    std::unique_ptr<LocalChatService> chat;
    SettableClock serviceClock{QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC)};
    qint32 tableId = -1;
};

void TestMainWindowLanguageSwitch::initTestCase()
{
    QSettings().clear();
    setupSearchPaths({});
    QApplication::setStyle(new MahjongStyle);
    static_cast<MahjongApplication*>(qApp)->loadStyleSheet();
    chat = std::make_unique<LocalChatService>(credential);
    QString error;
    QVERIFY2(chat->startAndWait(30000, &error), qPrintable(error));
}

void TestMainWindowLanguageSwitch::cleanupTestCase()
{
    chat.reset();
}

std::unique_ptr<Client> TestMainWindowLanguageSwitch::start(const QString& language)
{
    auto client = std::make_unique<Client>(QStringLiteral("www.example"), serviceClock, language);
    if (client->translations.language() != language)
        return nullptr;
    client->service.setRobotPlay(stillRobots());
    client->service.setChat(chat->chatServer(), credential);
    if (!logInToLobby(*client))
        return nullptr;

    // The friends tab lists every friend of the chat service online.
    auto* friends = client->window->findChild<FriendsWindow*>();
    if (!friends)
        return nullptr;
    const bool online = mahjong::test::waitFor(
        [&] {
            const auto* item = friends->findRosterItem(QStringLiteral("%1@localhost").arg(demo_players::robots[0].id));
            return item && item->mostAvailablePresence();
        },
        20000);
    if (!online)
        return nullptr;

    // The first Classic table with a free seat, a robot table once joined; the hand is dealt.
    TableModel* tables = client->window->findChild<LobbyController*>()->tableModel();
    tableId = -1;
    for (const auto& table : client->service.lobbyTables()) {
        if (table.seated < table.capacity && tables->tableInfo(table.table_id).ruleset == Ruleset::Classic) {
            tableId = table.table_id;
            break;
        }
    }
    if (tableId < 0 || joinRobotTable(*client, tableId) != tableId)
        return nullptr;
    // The lobby's preview shows another table, with its free seats.
    for (const auto& table : client->service.lobbyTables()) {
        if (table.table_id != tableId && table.seated < table.capacity) {
            client->window->findChild<TablePreview*>()->onPreviewTable(table.table_id);
            break;
        }
    }
    // The tournaments' preview shows the open tournament.
    const qint32 tournament = client->service.openTournamentId();
    const TournamentsLobbyModel* tournaments = client->window->findChild<TournamentsController*>()->model();
    if (!mahjong::test::waitFor([&] { return tournaments->hasTournament(tournament); }))
        return nullptr;
    client->window->findChild<TournamentPreview*>()->onPreviewTournament(tournament);
    // Its details are open over the lobby, with the standings and prizes the server sent.
    client->window->findChild<TournamentsController*>()->createTournamentDetailDialog(tournament);
    if (!syncWithServer(*client))
        return nullptr;
    if (!dealHand(*client, serviceClock, tableId) || !syncWithServer(*client))
        return nullptr;
    return client;
}

void TestMainWindowLanguageSwitch::switchedWindowReadsAsAFreshStart()
{
    std::map<QString, Texts> fresh;
    for (const QString& language : switches) {
        if (fresh.count(language) != 0)
            continue;
        std::unique_ptr<Client> client = start(language);
        QVERIFY2(client, qPrintable(language));
        fresh[language] = everyPage(*client, tableId);
    }
    // The readings can only differ if the language shows, in texts and in fonts.
    QVERIFY(fresh.at(QStringLiteral("ja")).size() > 100);
    QVERIFY(differences(fresh.at(QStringLiteral("en")), fresh.at(QStringLiteral("ja"))).size() > 20);
    QVERIFY(differences(fresh.at(QStringLiteral("ja")), fresh.at(QStringLiteral("zh_TW"))).size() > 20);

    std::unique_ptr<Client> client = start(switches.front());
    QVERIFY(client);
    for (const QString& language : switches.mid(1)) {
        QVERIFY(switchTo(*client, language));
        const QStringList switched = differences(everyPage(*client, tableId), fresh.at(language));
        report(switched);
        QVERIFY2(switched.isEmpty(), qPrintable(QStringLiteral("texts or fonts differ from a fresh start in %1").arg(language)));
    }
}

// Before the login: the login form, with the languages to choose from.
void TestMainWindowLanguageSwitch::switchedLoginPageReadsAsAFreshStart()
{
    std::map<QString, Texts> fresh;
    for (const QString& language : switches) {
        if (fresh.count(language) != 0)
            continue;
        Client client(QStringLiteral("www.example"), Clock::system(), language);
        QVERIFY(client.reachLoginStep());
        fresh[language] = shownTexts(client.window.get());
    }
    QVERIFY(differences(fresh.at(QStringLiteral("en")), fresh.at(QStringLiteral("ja"))).size() > 3);

    Client client(QStringLiteral("www.example"), Clock::system(), switches.front());
    QVERIFY(client.reachLoginStep());
    for (const QString& language : switches.mid(1)) {
        QVERIFY(switchTo(client, language));
        const QStringList switched = differences(shownTexts(client.window.get()), fresh.at(language));
        report(switched);
        QVERIFY2(switched.isEmpty(), qPrintable(QStringLiteral("texts or fonts differ from a fresh start in %1").arg(language)));
    }
}

int main(int argc, char** argv)
{
    // The welcome and game guide tabs are web views.
    mahjong::test::prepareWebEngineProcess();
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<MahjongApplication, TestMainWindowLanguageSwitch>(argc, argv);
}
#include "tst_main_window_language_switch.moc"
