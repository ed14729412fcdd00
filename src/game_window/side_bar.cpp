/*
 * Keeps the table's side panel in step with the game: table texts, round count-down, chat and one
 * widget per seat. The setters for table, tournament, hand and link style store their value and
 * call refresh, which rewrites the texts from all of them, so they may come in any order. Player
 * widgets are held both in a list, which gives the drawing order, and in a map by player id, and
 * the two must change together. Empty seats fill the list up to the table's capacity. A one-second
 * timer keeps a tournament's round count-down current.
 */
#include "game_window/side_bar.h"

#include "base/singleton.h"
#include "base/utils.h"
#include "chat/conference_widget.h"
#include "connection/localization_db.h"
#include "connection/server_time.h"
#include "game/game_model.h"
#include "game_values/ruleset.h"
#include "game_values/table_texts.h"
#include "game_window/empty_seat_widget.h"
#include "game_window/player_widget.h"

#include <QDebug>
#include <QEvent>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// The table chat shows joins, departures and errors of its room.
constexpr int tableChatNotifications = 11;
// In milliseconds. The timer callback starts the next interval itself.
constexpr int roundCountdownInterval = 1000;

} // namespace

QString rulesLinkText(const TableInfo& info, const QString& style)
{
    QString link;
    switch (info.ruleset) {
    case Ruleset::Classic:
        link = QStringLiteral("<a href=\"client://rules/classic\" style=\"%1\">");
        break;
    case Ruleset::International:
        link = QStringLiteral("<a href=\"client://rules/international\" style=\"%1\">");
        break;
    case Ruleset::Riichi:
        link = QStringLiteral("<a href=\"client://rules/riichi\" style=\"%1\">");
        break;
    default:
        break;
    }
    // Escaped because the style lands inside a quoted attribute, which a quote in it would end
    // early.
    if (!link.isEmpty())
        link = link.arg(style.toHtmlEscaped());
    return link + rulesetName(info.ruleset) + QStringLiteral("</a> ") + info.gameTypeText();
}

bool player_widget_sort::operator()(const PlayerWidget* a, const PlayerWidget* b) const
{
    // Ranks a wind by its distance from the reference, for winds 0 to 3. With reference 2 the
    // order is 2, 3, 0, 1. Adding 4 keeps the remainder from going negative: wind 0 gives (0 - 2 +
    // 4) % 4 = 2.
    return (a->wind() - referenceWind + 4) % 4 < (b->wind() - referenceWind + 4) % 4;
}

SideBar::SideBar(ChatController* chat, LocalizationDb* names, QWidget* parent, Clock& clock)
    : QFrame(parent), localizationDb(names)
{
    ui.setupUi(this);
    ui.counterStickImage->raise();
    ui.tableConference->setNotifications(tableChatNotifications);
    ui.tableConference->setChatController(chat);
    // The callback re-arms the timer before it redraws, as long as the repeat flag is set; refresh
    // sets it for tournaments.
    roundTimer = clock.createTimer([this] {
        if (roundTimerRepeats)
            roundTimer->start(roundCountdownInterval);
        onTimerTimeout();
    });
    connect(ui.tableConference, &ConferenceWidget::userMenuRequested, this, &SideBar::userMenuRequested);
    connect(ui.tableDescription, &QLabel::linkActivated, this, &SideBar::onLinkActivated);
    if (localizationDb)
        connect(localizationDb, &LocalizationDb::tableNamesUpdated, this, &SideBar::onTableNamesUpdated);
    // Has to come after the timer is created, since reset stops it.
    reset();
}

SideBar::~SideBar()
{
    // The timer goes first, so its callback cannot run while the widgets are being torn down.
    roundTimer.reset();
    qDeleteAll(players);
    qDeleteAll(emptySeats);
}

// Forgets the table, tournament, hand and all seats, but keeps the model and the link style. The
// labels are not redrawn here; they change with the next refresh that has a table to show.
void SideBar::reset()
{
    // The map holds the same pointers as the list, so it is only cleared; the widgets are deleted
    // once, through the list.
    playerMap.clear();
    qDeleteAll(players);
    players.clear();
    qDeleteAll(emptySeats);
    emptySeats.clear();
    highlighted = -1;
    gameType = static_cast<GameType::enum_t>(-1);
    tournament = TournamentInfo();
    table = TableInfo();
    roundTimer->stop();
    handId = -1;
    windRound = -1;
}

// A null model leaves the table as it was, and refresh then changes nothing.
void SideBar::setGameModel(GameModel* gameModel)
{
    model = gameModel;
    if (model)
        table = model->tableInfo();
    refresh();
    updateEmptySeats();
}

void SideBar::setTableInfo(const TableInfo& info)
{
    table = info;
    refresh();
    // The new table may have another capacity, so the number of empty seats is worked out again.
    updateEmptySeats();
}

void SideBar::setTournamentInfo(const TournamentInfo& info)
{
    tournament = info;
    refresh();
}

void SideBar::setHandId(qint64 id)
{
    handId = id;
    refresh();
}

void SideBar::setWindRound(int round)
{
    if (round == windRound)
        return;
    windRound = round;
    updateWindRound();
}

void SideBar::setLinkStyle(const QString& style)
{
    linkStyleText = style;
    refresh();
}

// Rewrites the texts that depend on the table, tournament and hand. Until there is a model and a
// table with a game type it returns at once, so the setters can be called early and their values
// show up later.
void SideBar::refresh()
{
    if (!model || table.gameType == -1)
        return;
    if (handId >= 0) {
        ui.handId->setText(tr("Hand Id: %1").arg(handId));
        ui.handId->show();
    } else {
        ui.handId->clear();
        ui.handId->hide();
    }
    ui.tableLimit->hide();
    ui.tableDescription->setText(rulesLinkText(table, linkStyleText));
    if (table.gameType == GameType::Tournament) {
        ui.tableName->setText(tournament.name);
        // currentRound counts from 0, so the first round shows as 1.
        ui.tableRound->setText(tr("Round %L1 of %L2").arg(tournament.currentRound + 1).arg(tournament.numRounds));
        ui.tableRound->show();
        ui.tableCost->hide();
        ui.roundLimit->show();
        // Fills the text now rather than a second later, when the timer first fires.
        updateRoundCountdown();
        roundTimerRepeats = true;
        if (tournament.status == TournamentInfo::Playing)
            roundTimer->start(roundCountdownInterval);
    } else {
        ui.tableName->setText(localizationDb ? localizationDb->tableName(table) : table.name);
        ui.tableCost->setText(table.buyInAndMaxWinText());
        ui.tableCost->show();
        ui.roundLimit->hide();
        updateWindRound();
    }
    if (table.ruleset == Ruleset::Riichi) {
        ui.riichiInfo->show();
        updateSticks();
    } else {
        ui.riichiInfo->hide();
    }
    // Remembered for widgets that addOrUpdatePlayer creates later.
    gameType = table.gameType;
    for (PlayerWidget* widget : std::as_const(players))
        widget->setGameType(gameType);
}

// Shows the wind round for a full game once one is known; the -1 set by reset keeps the label
// hidden.
void SideBar::updateWindRound()
{
    if (table.gameType == GameType::FullGame && windRound > 0) {
        ui.tableRound->setText(tr("Wind round %L1 of %L2").arg(windRound).arg(table.windRounds));
        ui.tableRound->show();
    } else {
        ui.tableRound->hide();
    }
}

void SideBar::updateRoundCountdown()
{
    if (tournament.status != TournamentInfo::Playing) {
        ui.roundLimit->setText(tr("No round playing"));
        return;
    }
    const int round = tournament.currentRound;
    // The server's lists may be shorter than its round number: then no end is known.
    if (round < 0 || round >= tournament.roundStarts.size() || round >= tournament.roundLengths.size()) {
        ui.roundLimit->clear();
        return;
    }
    // The round's length is in seconds: a start at 12:00:00 with a length of 1200 ends at
    // 12:20:00.
    const QDateTime end = tournament.roundStarts.at(round).addSecs(tournament.roundLengths.at(round));
    // The start times are the server's, so they are compared with the server's clock and not the
    // computer's own.
    const QDateTime now = Singleton<ServerTime>::instance()->currentTime();
    // secsTo() drops fractions, so with 900 ms left, or with the end already past, the text is
    // "now".
    const QString left = now.secsTo(end) >= 1 ? formatDurationBetween(now, end) : tr("now");
    ui.roundLimit->setText(tr("Round ends in %1").arg(left));
}

bool SideBar::isRoundCountdownRunning() const
{
    return roundTimer->isActive();
}

void SideBar::updateSticks()
{
    ui.riichiStickText->setText(tr("x%1").arg(model ? model->riichiSticks() : 0));
    ui.counterStickText->setText(tr("x%1").arg(model ? model->counterSticks() : 0));
}

void SideBar::connectLeaveButton(QObject* receiver)
{
    // Connected by name at run time: the receiver must have a slot called onLeaveButtonClick(),
    // and a missing one brings only a warning from Qt, not a compile error.
    connect(ui.leaveButton, SIGNAL(clicked()), receiver, SLOT(onLeaveButtonClick()));
}

void SideBar::setLeaveButtonVisible(bool visible)
{
    ui.leaveButton->setVisible(visible);
}

void SideBar::setLeaveButtonEnabled(bool enabled)
{
    ui.leaveButton->setEnabled(enabled);
}

void SideBar::appendChatInfo(const QString& html)
{
    ui.tableConference->appendInfo(html);
}

// Acts only on a change, so repeated calls neither join twice nor leave twice. Joining uses the
// current table's id, so the table must be set before the chat is activated.
void SideBar::setTableChatActive(bool active)
{
    const bool joined = ui.tableConference->room().isJoined();
    if (active && !joined)
        ui.tableConference->joinTableRoom(table.id);
    else if (!active && joined)
        ui.tableConference->leaveRoom();
}

// Creates the player's widget on first sight and otherwise reuses it, so its connection is made
// once. All values are then written anew, and the seats are put in order again because the wind
// may have changed.
void SideBar::addOrUpdatePlayer(const PlayerData& player)
{
    PlayerWidget* widget = findWidget(player.id());
    if (!widget) {
        widget = new PlayerWidget(this);
        players.append(widget);
        playerMap.insert(player.id(), widget);
        ui.playersContainer->addWidget(widget);
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(widget, &QWidget::customContextMenuRequested, this, &SideBar::onPlayerWidgetContextMenu);
    }
    widget->setName(player.name());
    widget->setWind(player.wind());
    widget->setScore(player.roundScore());
    widget->setWins(player.wins());
    widget->setReady(player.isReady());
    widget->setGameType(gameType);
    // Comes before the relayout, so the empty seat the player took is gone when the list is
    // rebuilt.
    updateEmptySeats();
    relayoutPlayers();
}

void SideBar::removePlayer(qint32 playerId)
{
    PlayerWidget* widget = findWidget(playerId);
    if (!widget)
        return;
    // Taken out of the list and the map before deletion, so no later lookup or loop meets a dead
    // pointer.
    players.removeOne(widget);
    playerMap.remove(playerId);
    delete widget;
    updateEmptySeats();
    // Without this the id would stay marked, and highlightPlayer would ignore the same player
    // after a return to the table.
    if (playerId == highlighted)
        clearHighlight();
}

bool SideBar::hasPlayer(qint32 playerId) const
{
    return playerMap.contains(playerId);
}

// Gives null for an unknown id. The per-player setters rely on this and ignore players who have no
// widget.
PlayerWidget* SideBar::findWidget(qint32 playerId) const
{
    return playerMap.value(playerId, nullptr);
}

// For callers that need the widget to exist: an unknown id throws instead of giving null.
PlayerWidget* SideBar::playerWidget(qint32 playerId) const
{
    PlayerWidget* widget = findWidget(playerId);
    if (!widget)
        throw std::runtime_error("no such player, pid: " + std::to_string(playerId));
    return widget;
}

void SideBar::setPlayerPicture(qint32 playerId, const QPixmap& picture)
{
    if (PlayerWidget* widget = findWidget(playerId))
        widget->setAvatar(picture);
}

void SideBar::setPlayerTimer(qint32 playerId, const TimeSpan& span)
{
    if (PlayerWidget* widget = findWidget(playerId))
        widget->setTimer(span);
}

void SideBar::clearTimers()
{
    // A default TimeSpan stands for no time running.
    for (PlayerWidget* widget : std::as_const(players))
        widget->setTimer(TimeSpan());
}

void SideBar::setPlayerScore(qint32 playerId, int score)
{
    if (PlayerWidget* widget = findWidget(playerId))
        widget->setScore(score);
}

void SideBar::setPlayerWins(qint32 playerId, int wins)
{
    if (PlayerWidget* widget = findWidget(playerId))
        widget->setWins(wins);
}

void SideBar::addPlayerWins(qint32 playerId, int wins)
{
    if (PlayerWidget* widget = findWidget(playerId))
        widget->addWins(wins);
}

void SideBar::resetScores()
{
    for (PlayerWidget* widget : std::as_const(players))
        widget->resetScore();
}

void SideBar::resetWins()
{
    for (PlayerWidget* widget : std::as_const(players))
        widget->resetWins();
}

void SideBar::setPlayerReady(qint32 playerId)
{
    if (PlayerWidget* widget = findWidget(playerId))
        widget->setReady(true);
}

void SideBar::clearReady()
{
    for (PlayerWidget* widget : std::as_const(players))
        widget->setReady(false);
}

void SideBar::showPlayerClaim(qint32 playerId, int meld, int winImage)
{
    // The claim is shown by the current table's ruleset, so the table has to be set before claims
    // arrive.
    if (PlayerWidget* widget = findWidget(playerId))
        widget->showClaim(meld, table.ruleset, winImage);
}

void SideBar::hideClaims()
{
    for (PlayerWidget* widget : std::as_const(players))
        widget->hideClaim();
}

// Moves the highlight from one player to another. An unknown id leaves the present highlight as it
// is.
void SideBar::highlightPlayer(qint32 playerId)
{
    if (playerId == highlighted)
        return;
    PlayerWidget* widget = findWidget(playerId);
    if (!widget)
        return;
    if (PlayerWidget* previous = findWidget(highlighted))
        previous->setHighlight(false);
    highlighted = playerId;
    widget->setHighlight(true);
    update();
}

void SideBar::clearHighlight()
{
    // Clears every widget rather than looking up the highlighted one, which removePlayer has
    // already dropped when it calls this.
    for (PlayerWidget* widget : std::as_const(players))
        widget->setHighlight(false);
    highlighted = -1;
    update();
}

void SideBar::setPlayerWind(qint32 playerId, int wind)
{
    if (PlayerWidget* widget = findWidget(playerId)) {
        widget->setWind(wind);
        // Winds decide the order of the seats, so a new wind means a new layout.
        relayoutPlayers();
    }
}

void SideBar::showWinds(bool show)
{
    for (PlayerWidget* widget : std::as_const(players))
        widget->showWind(show);
}

void SideBar::showScores(bool show)
{
    for (PlayerWidget* widget : std::as_const(players))
        widget->showScores(show);
}

void SideBar::setPlayerWindVisible(qint32 playerId, bool visible)
{
    if (PlayerWidget* widget = findWidget(playerId))
        widget->showWind(visible);
}

void SideBar::updateEmptySeats()
{
    // A table for 4 with 3 players gets 1 empty seat. The lower bound of 0 covers more players
    // than the capacity, as before the table is known.
    const int wanted = std::max(0, table.capacity.capacity() - static_cast<int>(players.size()));
    while (emptySeats.size() > wanted)
        delete emptySeats.takeLast();
    while (emptySeats.size() < wanted) {
        auto* seat = new EmptySeatWidget(this);
        emptySeats.append(seat);
        seat->show();
        ui.playersContainer->addWidget(seat);
    }
    updateSeatRoom();
}

// Rebuilds the seat list with the own player on top and the others following by wind, then the
// empty seats. Someone who only watches has no own seat, so the order starts from wind 0.
void SideBar::relayoutPlayers()
{
    int reference = 0;
    if (model) {
        if (const PlayerData* own = model->ownPlayer(); own && hasPlayer(own->id()))
            reference = findWidget(own->id())->wind();
    }
    // takeAt() hands over the layout item; deleting it leaves the widget itself alive, ready to be
    // added again below.
    while (ui.playersContainer->count() > 0)
        delete ui.playersContainer->takeAt(0);
    // The stable sort keeps players with equal winds in their present order, so they do not swap
    // places on each update.
    std::stable_sort(players.begin(), players.end(), player_widget_sort{reference});
    // Shown before they enter the layout, so the bar's layout learns their room at once.
    for (PlayerWidget* widget : std::as_const(players)) {
        widget->show();
        ui.playersContainer->addWidget(widget);
    }
    for (EmptySeatWidget* seat : std::as_const(emptySeats)) {
        seat->show();
        ui.playersContainer->addWidget(seat);
    }
    updateSeatRoom();
}

void SideBar::updateSeatRoom()
{
    // The seat list's room as an explicit minimum: the bar's layout reads it whenever it runs,
    // rather than a size hint that may still be waiting for the seat list's own layout.
    int room = 0;
    for (const PlayerWidget* widget : std::as_const(players))
        room += widget->minimumHeight();
    for (const EmptySeatWidget* seat : std::as_const(emptySeats))
        room += seat->minimumHeight();
    ui.playersFrame->setMinimumHeight(room);
}

void SideBar::on_leaveButton_clicked()
{
    // Only logs; the action on a click belongs to the receiver given to connectLeaveButton.
    qDebug("leave");
}

void SideBar::onTimerTimeout()
{
    updateRoundCountdown();
}

void SideBar::onPlayerWidgetContextMenu(QPoint p)
{
    // One slot serves all player widgets, so the sender tells whose menu is wanted. The point is
    // in that widget's coordinates and is mapped to the screen before it is passed on.
    auto* widget = qobject_cast<PlayerWidget*>(sender());
    if (!widget) {
        qWarning("Bogus widget requested player context menu");
        return;
    }
    // The full name: the label may show it shortened.
    Q_EMIT userMenuRequested(widget->fullName(), widget->mapToGlobal(p));
}

void SideBar::onLinkActivated(QString link)
{
    Q_EMIT linkActivated(link);
}

void SideBar::onTableNamesUpdated()
{
    refresh();
}

void SideBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // This restores the form's own texts, so refresh has to follow and write the table's
        // values back.
        ui.retranslateUi(this);
        refresh();
    }
    QFrame::changeEvent(event);
}
