// The six tabs of the logged-in client, built once after the first login, the side panels that
// follow the current tab, and the boxes that stay with the page they were opened on.
#include "main_window/main_window.h"

#include "base/settings.h"
#include "connection/localization_db.h"
#include "friends/friends_window.h"
#include "game_controller/game_controller.h"
#include "game_window/game_window.h"
#include "game_window/sound_player.h"
#include "lobby/lobby_controller.h"
#include "lobby/lobby_window.h"
#include "lobby/table_model.h"
#include "main_window/embedded_page_host.h"
#include "main_window/preferences_window.h"
#include "player_db/player_db.h"
#include "tournaments/tournaments_controller.h"
#include "tournaments/tournaments_lobby_window.h"

#include <QApplication>
#include <QChildEvent>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Builds the client's lobby tabs once, when displayLobby first finds the tab widget empty, and
// keeps the side panels and the page-bound boxes in step with the current tab. The Tab values, the
// rows of tabEntries and the order of the addTab calls in buildTabs must agree, because one number
// serves as tab index, table index and stored setting. A tab change goes first to
// onCurrentTabChanged for the panels, then to onShownPageChanged for the boxes. The helpers
// shownPage, pageOf and boxGroupOf work out which page a widget belongs to, and bringPageBack
// returns to such a page.
enum Tab { WelcomeTab, LobbyTab, TournamentsTab, PreferencesTab, FriendsTab, HowtoTab };

struct TabEntry
{
    const char* name; // for onDisplayTab
    const char* icon;
    const char* text;
};

// Indexed by Tab, so a row moves only together with its enum value and its addTab call.
// QT_TRANSLATE_NOOP just marks the texts; they stay in the source language here, and
// retranslateTabs translates them anew at each call.
constexpr TabEntry tabEntries[] = {
    {"welcome", "resources:tabicons/startpage.png", QT_TRANSLATE_NOOP("MainWindow", "Start")},
    {"lobby", "resources:tabicons/lobby.png", QT_TRANSLATE_NOOP("MainWindow", "Play")},
    {"tournament", "resources:tabicons/tournament.png", QT_TRANSLATE_NOOP("MainWindow", "Tournaments")},
    {"preferences", "resources:tabicons/preferences.png", QT_TRANSLATE_NOOP("MainWindow", "Settings")},
    {"friends", "resources:tabicons/friends.png", QT_TRANSLATE_NOOP("MainWindow", "Friends")},
    {"howto", "resources:tabicons/help.png", QT_TRANSLATE_NOOP("MainWindow", "Game Guide")},
};

const QString practicePath = QStringLiteral("101/Practice");

// The stored tile designs are rendered (on a cold cache) a moment after the lobby first shows, not
// on the way to it; a table opened before that applies them itself.
constexpr int tileSetDelayMs = 500;

// A tab's page whose content is built the first time the page shows.
class PageBuiltWhenShown : public QWidget
{
public:
    // The builder receives this page as the parent for the content, so that the content is deleted
    // with the page.
    PageBuiltWhenShown(std::function<QWidget*(QWidget*)> build, QWidget* parent)
        : QWidget(parent), build(std::move(build))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        if (build) {
            QWidget* content = build(this);
            // Cleared only after the call has returned, since clearing a std::function destroys
            // the callable, which must not still be running. Later showings find it empty and keep
            // the content they have.
            build = nullptr;
            layout()->addWidget(content);
            // The layout would show it only from the event loop; it belongs to this showing.
            content->show();
        }
        QWidget::showEvent(event);
    }

private:
    std::function<QWidget*(QWidget*)> build;
};

} // namespace

void MainWindow::displayLobby()
{
    // An empty tab widget marks the first call. A second buildTabs would add the pages again and
    // double the connections, so that one click would act twice.
    if (ui.mainTabs->count() == 0) {
        buildTabs();
        QTimer::singleShot(tileSetDelayMs, this, [] { applyStoredTileSet(); });
    }
    // -1 stands for no active table; showUserMenu depends on this when it compares a friend's
    // tables with the active one.
    ui.tableSelector->setActiveTable(-1);
    // The inner stack is switched before the outer one, so that the logged-in area appears with
    // the lobby already in it and not with the page it held before.
    ui.loggedInStack->setCurrentWidget(ui.lobbyWidget);
    ui.centralWidget->setCurrentWidget(ui.loggedInWidget);
    startLobbyMusic();
    QApplication::restoreOverrideCursor();
}

void MainWindow::buildTabs()
{
    updatePoweredByLabel();
    ui.tableSelector->setLocalizationDb(localizationDb);
    // Qt calls slots in the order they were connected: the panels are set for the new tab before
    // the boxes are told of it.
    connect(ui.mainTabs, &UTabWidget::currentChanged, this, &MainWindow::onCurrentTabChanged);
    connect(ui.mainTabs, &UTabWidget::currentChanged, this, &MainWindow::onShownPageChanged);
    connect(&connectionManager, &ConnectionManager::waitingList, this, &MainWindow::onWaitingList);

    const auto makeWebPage = [this](const QString& objectName) {
        // The page itself is made when its tab first shows with an address.
        auto* page = new EmbeddedPageHost(this);
        page->setObjectName(objectName);
        page->setMahjongHost(host);
        connect(page, &EmbeddedPageHost::displayTab, this, &MainWindow::onDisplayTab);
        connect(page, &EmbeddedPageHost::joinTable, this, &MainWindow::onQuickJoinTable);
        connect(page, &EmbeddedPageHost::launchBrowser, this, &MainWindow::onLaunchBrowser);
        connect(page, &EmbeddedPageHost::displayTournament, this, &MainWindow::onDisplayTournament);
        return page;
    };
    // Each call must append at exactly the index it is given, because the icon is set by that
    // number. The tab text stays empty until retranslateTabs runs.
    const auto addTab = [this](QWidget* page, Tab tab) {
        ui.mainTabs->addTab(page, QString());
        ui.mainTabs->setTabIcon(tab, QIcon(QString::fromLatin1(tabEntries[tab].icon)));
    };

    welcomePage = makeWebPage(QStringLiteral("welcomePage"));
    addTab(welcomePage, WelcomeTab);
    // The address comes later through onWebPage, which loads it into welcomePage and ignores the
    // reply if that pointer is null; hence the page is assigned first.
    connectionManager.query_web_page(WebPageRequest::WELCOME);

    LobbyWindow* lobbyWindow = lobbyController->createLobbyWindow();
    lobbyWindow->setParent(ui.lobbyWidget);
    lobbyWindow->setVisible(true);
    TableModel* tables = lobbyController->tableModel();
    tables->subscribe(practicePath);
    tables->setLocalizationDb(localizationDb);
    localizationDb->setTableModel(tables->lookup());
    gameController->setTableModel(tables);
    tournamentsController->setTableModel(tables);
    connect(lobbyWindow, &LobbyWindow::tableActivated, this, qOverload<qint32>(&MainWindow::joinTable));
    connect(lobbyWindow, &LobbyWindow::tableSelected, ui.tablePreview, &TablePreview::onPreviewTable);
    connect(ui.tablePreview, &TablePreview::userMenuRequested, this, &MainWindow::onUserMenuRequested);
    ui.tablePreview->setTableModel(tables);
    ui.tablePreview->setConnectionManager(&connectionManager);
    ui.tablePreview->setPlayerDb(playerDb);
    connect(ui.tablePreview, &TablePreview::joinTable, this, qOverload<qint32>(&MainWindow::joinTable));
    connect(ui.tablePreview, &TablePreview::watchTable, this, &MainWindow::watchTable);
    addTab(lobbyWindow, LobbyTab);

    ui.comingTournaments->setTournamentsLobbyModel(tournamentsController->model());
    ui.comingTournaments->setTournamentsController(tournamentsController);
    connect(ui.comingTournaments, &ComingTournamentsWidget::unregisterTournament, &connectionManager,
            &ConnectionManager::unregister_tournament_request);
    TournamentsLobbyWindow* tournamentsWindow = tournamentsController->createTournamentsLobbyWindow();
    addTab(tournamentsWindow, TournamentsTab);
    connect(ui.tournamentPreview, &TournamentPreview::unregisterTournament, &connectionManager,
            &ConnectionManager::unregister_tournament_request);
    connect(ui.tournamentPreview, &TournamentPreview::deposit, this, &MainWindow::onDeposit);
    connect(tournamentsWindow, &TournamentsLobbyWindow::tournamentSelected, ui.tournamentPreview,
            &TournamentPreview::onPreviewTournament);
    connect(tournamentsWindow, &TournamentsLobbyWindow::tournamentActivated, tournamentsController,
            &TournamentsController::createTournamentDetailDialog);
    ui.tournamentPreview->setTournamentsController(tournamentsController);
    ui.tournamentPreview->setTournamentsLobbyModel(tournamentsController->model());

    // Only an empty holder is added now. preferencesPage is assigned, and its signal connected,
    // when the tab first shows, so code that runs after buildTabs cannot count on that page.
    addTab(new PageBuiltWhenShown(
               [this](QWidget* parent) {
                   preferencesPage = new PreferencesWindow(translations, playerDb, parent);
                   connect(preferencesPage, &PreferencesWindow::compactViewChanged, gameController,
                           &GameController::setCompactTableLayout);
                   return preferencesPage;
               },
               ui.lobbyWidget),
           PreferencesTab);

    // Notices in the lobby chat: joins, leaves and errors.
    ui.lobbyChat->setNotifications(11);
    ui.lobbyChat->setChatController(&chatController);
    connect(ui.lobbyChat, &ConferenceWidget::userMenuRequested, this, &MainWindow::onUserMenuRequested);
    connect(playerDb, &PlayerDb::searchJidResult, this, &MainWindow::onSearchJidResult);
    connect(playerDb, &PlayerDb::searchJidError, this, &MainWindow::onSearchJidError);

    // The user menu waits for this pointer: onUserMenuRequested does nothing while it is null.
    friendsPage = new FriendsWindow(&xmppClient, &rosterModel, playerDb, localizationDb, ui.lobbyWidget);
    friendsPage->setTableModel(tables);
    addTab(friendsPage, FriendsTab);
    connect(friendsPage, &FriendsWindow::joinTable, this, qOverload<qint32>(&MainWindow::joinTable));
    connect(friendsPage, &FriendsWindow::watchTable, this, &MainWindow::watchTable);

    howtoPage = makeWebPage(QStringLiteral("howtoPage"));
    addTab(howtoPage, HowtoTab);
    connectionManager.query_web_page(WebPageRequest::HOWTO);

    // Must follow the last addTab and both web pages: retranslateTabs checks only that there are
    // tabs, then sets a text for each entry and uses welcomePage and howtoPage unchecked.
    retranslateTabs();

    connect(ui.tableSelector, &TableSelector::tableClicked, this, &MainWindow::onTableClicked);
    connect(gameController, &GameController::tableActivity, ui.tableSelector, &TableSelector::onTableActivity);
    connect(gameController, &GameController::tableActiveChanged, ui.tableSelector,
            &TableSelector::onTableActiveChanged);
    connect(ui.toggleFullscreenButton, &QAbstractButton::clicked, this, &MainWindow::toggleWindowed);
    connect(ui.supportButton, &QAbstractButton::clicked, this, &MainWindow::onSupport);
    ui.accountButton->setMenu(&accountMenu);
    connect(ui.cashierButton, &QAbstractButton::clicked, this, &MainWindow::onDeposit);

    const int stored = setting::lobbyTab.value();
    ui.mainTabs->setCurrentIndex(stored);
    // The panels follow the tab also when the stored one is the first, which sends no change.
    onCurrentTabChanged(ui.mainTabs->currentIndex());
}

void MainWindow::onCurrentTabChanged(int index)
{
    // The friends tab hides the whole container instead of choosing among its panels. They keep
    // their last state until another tab sets them and shows the container again.
    if (index == FriendsTab) {
        ui.lobbyChatFrame->show();
        ui.containerWidget->hide();
        qDebug("showing the friends tab");
        return;
    }
    ui.containerWidget->show();
    struct Panels
    {
        bool chat, summary, tablePreview, tournamentPreview, comingTournaments;
    };
    // The values follow the order of the fields. For LobbyTab the third is the only true one, so
    // just the table preview shows; the chat is false in every row, as it shows with the friends
    // tab only.
    Panels panels{};
    switch (index) {
    case WelcomeTab:
    case PreferencesTab:
    case HowtoTab:
        panels = {false, true, false, false, true};
        break;
    case LobbyTab:
        panels = {false, false, true, false, false};
        break;
    case TournamentsTab:
        panels = {false, false, false, true, false};
        break;
    // An index outside the enum, such as -1 for no current tab, leaves the panels as they are and
    // never reaches the lookup in tabEntries below.
    default:
        return;
    }
    ui.lobbyChatFrame->setVisible(panels.chat);
    ui.lobbySummaryContainer->setVisible(panels.summary);
    ui.tablePreviewContainer->setVisible(panels.tablePreview);
    ui.tournamentPreviewContainer->setVisible(panels.tournamentPreview);
    ui.comingTournamentsContainer->setVisible(panels.comingTournaments);
    qDebug().noquote() << QStringLiteral("showing the %1 tab").arg(QLatin1String(tabEntries[index].name));
}

// Goes down from the central widget to the logged-in stack and then to the tabs, stopping at the
// first level that has no further choice. With the lobby in front the result is the current tab's
// page, or the lobby widget itself while no tabs exist.
QWidget* MainWindow::shownPage() const
{
    QWidget* page = ui.centralWidget->currentWidget();
    if (page != ui.loggedInWidget)
        return page;
    page = ui.loggedInStack->currentWidget();
    if (page == ui.lobbyWidget && ui.mainTabs->count() > 0)
        return ui.mainTabs->widget(ui.mainTabs->currentIndex());
    return page;
}

// Climbs the parent chain until it meets a page. A dialog counts for the page it was parented to,
// since parentWidget also crosses window borders; one parented directly to the main window gives
// null, as does a null widget.
QWidget* MainWindow::pageOf(const QWidget* widget) const
{
    for (QWidget* at = const_cast<QWidget*>(widget); at && at != this; at = at->parentWidget()) {
        const QWidget* const parent = at->parentWidget();
        // The two stacks hold their pages as direct children, so the parent decides, leaving out
        // the containers that are divided further. A tab's page sits inside the tab widget's own
        // inner stack and is recognised by its index instead.
        if ((parent == ui.centralWidget && at != ui.loggedInWidget)
            || (parent == ui.loggedInStack && at != ui.lobbyWidget) || ui.mainTabs->indexOf(at) >= 0)
            return at;
        // Reached by widgets of the lobby outside the tabs, such as a side panel: they count for
        // whichever tab is current at the time of the call.
        if (at == ui.lobbyWidget)
            return ui.mainTabs->count() > 0 ? ui.mainTabs->widget(ui.mainTabs->currentIndex()) : ui.lobbyWidget;
    }
    return nullptr;
}

// All pages inside the lobby share one group, while each other page of the logged-in stack is its
// own. Pages outside that stack, such as the login form, have none. The lobby widget is not its
// own ancestor but still comes out as itself through the last branch.
QWidget* MainWindow::boxGroupOf(QWidget* page) const
{
    if (!page || !ui.loggedInStack->isAncestorOf(page))
        return nullptr;
    return ui.lobbyWidget->isAncestorOf(page) ? ui.lobbyWidget : page;
}

void MainWindow::bringPageBack(QWidget* page)
{
    if (auto* table = qobject_cast<GameWindow*>(page)) {
        showTablePage(table->tableInfo().id);
        return;
    }
    // The lobby is brought to the front before the tab is chosen, because displayLobby leaves the
    // current tab alone. A lobby page that is no tab has index -1 and changes no tab.
    if (ui.lobbyWidget->isAncestorOf(page)) {
        displayLobby();
        if (const int tab = ui.mainTabs->indexOf(page); tab >= 0)
            ui.mainTabs->setCurrentIndex(tab);
    }
}

void MainWindow::onShownPageChanged()
{
    pageBoxes->onShownPageChanged();
    // A session never shows the login form again: what was opened on it goes at login.
    const QWidget* const page = shownPage();
    // True for any page within the logged-in area, tables included. The casts to QObject give the
    // braced list a single element type.
    if (page && (page == ui.loggedInWidget || ui.loggedInWidget->isAncestorOf(page)))
        for (const QObject* form : {static_cast<QObject*>(ui.loginWidget), static_cast<QObject*>(ui.createUserWidget)})
            pageBoxes->closeBoxesOf(form);
}

// Sees only objects on which the window was installed as event filter. A removed child may already
// be partly destroyed, so it is handed on as a plain QObject and not cast to a widget. The event
// itself is not consumed but goes on to the base class.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A table's page leaves the window, or is deleted: the boxes that wait for it go with it.
    if (watched == ui.loggedInStack && event->type() == QEvent::ChildRemoved)
        pageBoxes->closeBoxesOf(static_cast<QChildEvent*>(event)->child());
    return QMainWindow::eventFilter(watched, event);
}

// Names are compared exactly, including case: "tournament" selects index 2, while "Tournament" or
// an unknown name changes nothing.
void MainWindow::onDisplayTab(const QString& tab)
{
    for (int index = 0; index < int(std::size(tabEntries)); ++index) {
        if (tab == QLatin1String(tabEntries[index].name)) {
            ui.mainTabs->setCurrentIndex(index);
            return;
        }
    }
}

void MainWindow::retranslateTabs()
{
    // Before the tabs are built there is nothing to translate, and the two web pages used below
    // have not been made.
    if (ui.mainTabs->count() == 0)
        return;
    for (int index = 0; index < int(std::size(tabEntries)); ++index)
        ui.mainTabs->setTabText(index, tr(tabEntries[index].text));
    welcomePage->setTitle(QPixmap(QStringLiteral("textimages:welcome.png")),
                          tr("Make your choice below or go to the Lobby for more rules and table options"));
    howtoPage->setTitle(QPixmap(QStringLiteral("textimages:howto.png")), QString());
}
