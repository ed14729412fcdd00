/*
 * Shows the end of a hand on up to four player tabs, with tiles, score tables and dora. setScoring
 * does most of the work: score_sort puts winners first, and the order saved in playerIds ties each
 * slot to a player, so setPlayerPicture finds its slot only after that call. Scores become HTML
 * through the helpers here, and each TileRow holds the scene that one graphics view displays. The
 * views are fitted once the tiles are in place and again when the tile graphics change. Button
 * clicks leave as signals.
 */
#include "game_window/score_board.h"

#include "base/singleton.h"
#include "base/utils.h"
#include "connection/server_time.h"
#include "game_window/ready_button_wording.h"
#include "graphics/tile_graphics.h"

#include <QEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QTextEdit>

#include <algorithm>

namespace {

constexpr double maxRowLength = 2048.0;
constexpr int slotCount = 4;

QString elementRow(const QString& name, const QString& value)
{
    return QStringLiteral("<tr><td align=\"left\">%1</td><td align=\"right\">%2</td></tr>\n").arg(name, value);
}

QString headerRow(const QString& title)
{
    return QStringLiteral("<tr><td align=\"left\" colspan=\"2\"><u>%1</u></td></tr>\n").arg(title);
}

QString totalRow(int total)
{
    return QStringLiteral("<tr><td></td><td align=\"right\"><span style=\"text-decoration:overline;\">%1</span></td></tr>\n")
        .arg(total);
}

const QString spacerRow = QStringLiteral("<tr><td colspan=\"2\">&nbsp;</td></tr>\n");

QString number(qint64 value)
{
    return ScoreBoard::tr("%L1").arg(value);
}

// An empty list yields no HTML, not even the title. A null total marks a list without values, such
// as the limit hands: its rows leave the value cell blank and no total row follows. Element names
// are escaped because the result is read as HTML.
QString section(const QString& title, const std::vector<score_tuple>& elements, const int* total)
{
    if (elements.empty())
        return {};
    QString html = headerRow(title);
    for (const score_tuple& element : elements)
        html += total ? elementRow(element.name.toHtmlEscaped(), number(element.value))
                      : elementRow(element.name.toHtmlEscaped(), QString());
    if (total)
        html += totalRow(*total);
    return html + spacerRow;
}

} // namespace

std::vector<player_score> score_sort(const std::map<qint32, player_score>& scores)
{
    std::vector<player_score> sorted;
    sorted.reserve(scores.size());
    for (const auto& entry : scores)
        sorted.push_back(entry.second);
    // The map delivers players by ascending key, and the stable sort keeps that order between
    // equals. Hand scores of 30 and 40 for losers and 20 for the winner come out as 20, 40, 30.
    std::stable_sort(sorted.begin(), sorted.end(), [](const player_score& a, const player_score& b) {
        const bool aWon = a.winner == 1;
        const bool bWon = b.winner == 1;
        if (aWon != bWon)
            return aWon;
        return a.handScore > b.handScore;
    });
    return sorted;
}

ScoreBoard::TileRow::TileRow()
    : view(0, maxRowLength)
{
    scene.addItem(&view);
    view.setTilePainter(TileGraphics::get()->basePainter());
}

ScoreBoard::TileRow::~TileRow()
{
    // The view is a member, but a QGraphicsScene deletes the items still in it, so the view is
    // taken out before the scene is destroyed.
    scene.removeItem(&view);
}

ScoreBoard::ScoreBoard(QWidget* parent)
    : MahjongDialog(parent, ShowCloseButton | PartOfPage), content(new QFrame)
{
    setWidget(content);
    ui.setupUi(content);
    // Entry i gathers the widgets of one player; the order must match the tabs of scoreMelds,
    // which setScoring addresses with the same index.
    columns = {{
        {ui.avatar1, ui.name1, ui.exclamation1, ui.score1, ui.total1, ui.graphicsView1},
        {ui.avatar2, ui.name2, ui.exclamation2, ui.score2, ui.total2, ui.graphicsView2},
        {ui.avatar3, ui.name3, ui.exclamation3, ui.score3, ui.total3, ui.graphicsView3},
        {ui.avatar4, ui.name4, ui.exclamation4, ui.score4, ui.total4, ui.graphicsView4},
    }};
    for (int i = 0; i < slotCount; ++i) {
        columns[i].tiles->setResizeAnchor(QGraphicsView::AnchorViewCenter);
        columns[i].tiles->setScene(&players[i].scene);
    }
    ui.doraTilesView->setResizeAnchor(QGraphicsView::AnchorViewCenter);
    ui.doraTilesView->setScene(&dora.scene);
    ui.uraDoraTilesView->setResizeAnchor(QGraphicsView::AnchorViewCenter);
    ui.uraDoraTilesView->setScene(&uraDora.scene);

    connect(ui.closePushButton, &QAbstractButton::clicked, this, &ScoreBoard::onCloseClick);
    connect(ui.readyPushButton, &QAbstractButton::clicked, this, &ScoreBoard::onReadyClick);
    connect(ui.leavePushButton, &QAbstractButton::clicked, this, &ScoreBoard::onLeaveClick);
    connect(TileGraphics::get(), &TileGraphics::tileGraphicsChanged, this, &ScoreBoard::onTileGraphicsChanged);
    ui.readyPushButton->show();
    ui.closePushButton->hide();
    ui.nextRoundLabel->hide();
    ui.nextRoundTimer->hide();
}

ScoreBoard::~ScoreBoard()
{
    // The views die before the scenes they are in.
    for (Slot& slot : columns)
        slot.tiles->setScene(nullptr);
    ui.doraTilesView->setScene(nullptr);
    ui.uraDoraTilesView->setScene(nullptr);
}

void ScoreBoard::setScoring(const EndHandScoring& scoring, qint32 ownPlayerId, const TableInfo& table)
{
    const std::vector<player_score> sorted = score_sort(scoring.scores);
    // The first tab gets the focus when its player won or when the own player has no score in this
    // hand, as for a spectator. After a hand without a winner, a seated player sees his own tab.
    const bool focusFirst = !sorted.empty() && (sorted.front().winner == 1 || !scoring.scores.contains(ownPlayerId));
    const qint32 focus = focusFirst ? sorted.front().pid : ownPlayerId;

    playerIds.clear();
    for (const player_score& player : sorted)
        playerIds.push_back(player.pid);

    // The loops below write all four slots, those from filled upward with blanks, so that names,
    // tiles and scores of an earlier hand with more players do not stay. Players past the fourth
    // get no slot.
    const int filled = std::min<int>(slotCount, int(sorted.size()));
    for (int i = 0; i < slotCount; ++i) {
        if (i < filled)
            columns[i].exclamation->setPixmap(claimImage(table.ruleset, sorted[i], scoring.type));
        else
            columns[i].exclamation->clear();
    }
    for (int i = 0; i < slotCount; ++i) {
        players[i].view.clear();
        if (i < filled) {
            for (const tile_group& group : sorted[i].tileGroups)
                players[i].view.addTileGroup(group.tiles, group.highlightIndex);
        }
    }
    for (int i = 0; i < slotCount; ++i)
        columns[i].name->setText(i < filled ? sorted[i].name : QString());
    for (int i = 0; i < slotCount; ++i)
        columns[i].score->setHtml(i < filled ? handScoreTable(sorted[i], table.ruleset) : QString());

    // One player with a payment is enough to give every filled tab the payment row; the others
    // then show their own amount, even when it is 0.
    bool withPayment = false;
    for (int i = 0; i < filled; ++i)
        withPayment = withPayment || sorted[i].payment != 0;
    for (int i = 0; i < slotCount; ++i)
        columns[i].total->setText(i < filled ? settlementTable(sorted[i], withPayment) : QString());

    dora.view.clear();
    uraDora.view.clear();
    // Ura dora are handled inside the dora branch: without dora tiles the whole frame is hidden
    // and uraDoraTiles is not read.
    if (scoring.doraTiles.empty()) {
        ui.doraTilesFrame->hide();
    } else {
        for (const tile& t : scoring.doraTiles)
            dora.view.addTile(t);
        const bool ura = !scoring.uraDoraTiles.empty();
        for (const tile& t : scoring.uraDoraTiles)
            uraDora.view.addTile(t);
        ui.uraDoraTilesView->setVisible(ura);
        ui.uraDoraTilesLable->setVisible(ura);
        ui.doraTilesFrame->show();
    }

    wordReadyButton(ui.readyPushButton, ui.leavePushButton, table, scoring.endOfGame);

    for (int i = 0; i < slotCount; ++i)
        ui.scoreMelds->setTabText(i, i < filled ? handResultText(sorted[i].winner) : QString());

    fitAllViews();

    // An id of -1 opens the first tab. Any other id is searched among the players shown, and one
    // that is not there leaves the current tab as it is, which also covers an empty score list.
    if (focus == -1) {
        ui.scoreMelds->setCurrentIndex(0);
    } else {
        const int shown = std::min<int>(slotCount, int(playerIds.size()));
        const auto at = std::find(playerIds.begin(), playerIds.begin() + shown, focus);
        if (at != playerIds.begin() + shown)
            ui.scoreMelds->setCurrentIndex(int(at - playerIds.begin()));
    }
}

void ScoreBoard::setPlayerPicture(qint32 playerId, const QPixmap& picture)
{
    // playerIds is empty before the first setScoring and may hold more ids than there are slots,
    // so the search is limited on both sides. An id not shown changes nothing.
    const int shown = std::min<int>(slotCount, int(playerIds.size()));
    for (int i = 0; i < shown; ++i) {
        if (playerIds[i] == playerId) {
            columns[i].avatar->setPixmap(picture);
            return;
        }
    }
}

void ScoreBoard::clearPlayerPictures()
{
    for (Slot& slot : columns)
        slot.avatar->setPixmap(QPixmap());
}

void ScoreBoard::setReadyButtonVisible(bool visible)
{
    ui.readyPushButton->setVisible(visible);
    ui.closePushButton->setVisible(!visible);
}

void ScoreBoard::startCountdown(const QDateTime& end)
{
    // The end is compared with the server's time. If it has already passed, label and timer are
    // hidden, though the timer still receives the end time.
    const bool ahead = Singleton<ServerTime>::instance()->currentTime() < end;
    ui.nextRoundLabel->setVisible(ahead);
    ui.nextRoundTimer->setVisible(ahead);
    ui.nextRoundTimer->setEndTime(end);
}

void ScoreBoard::stopCountdown()
{
    ui.nextRoundTimer->setTimeSpan(TimeSpan());
    ui.nextRoundLabel->hide();
    ui.nextRoundTimer->hide();
}

void ScoreBoard::fitViews()
{
    // New tile graphics can change the size of the tiles, so the rows are laid out again before
    // fitAllViews measures them.
    for (TileRow* row : {&players[0], &players[1], &players[2], &players[3], &dora, &uraDora})
        row->view.updateLayout();
    fitAllViews();
}

void ScoreBoard::fitAllViews()
{
    for (int i = 0; i < slotCount; ++i)
        fitView(columns[i].tiles, players[i].view);
    fitView(ui.doraTilesView, dora.view);
    fitView(ui.uraDoraTilesView, uraDora.view);
}

void ScoreBoard::fitView(QGraphicsView* view, DeclaredView& item)
{
    // Without a rectangle of its own the view would use the scene's, which grows with its items
    // but does not shrink, so a shorter hand after a longer one could sit off centre.
    view->setSceneRect(item.childrenBoundingRect());
    view->centerOn(&item);
}

QString ScoreBoard::handScoreTable(const player_score& player, Ruleset::enum_t ruleset)
{
    QString html = QStringLiteral("<table rules=\"groups\" width=\"100%\">");
    html += section(tr("Points:"), player.points, &player.pointsTotal);
    html += section(tr("Doubles:"), player.doubles, &player.doublesTotal);
    html += section(tr("Limit hands:"), player.limits, nullptr);
    if (player.handScore >= 1 && ruleset != Ruleset::Riichi)
        html += elementRow(tr("Hand Score"), number(player.handScore));
    return html + QStringLiteral("</table>");
}

QString ScoreBoard::settlementTable(const player_score& player, bool withPayment)
{
    QString html = QStringLiteral("<table border=\"0\" width=\"100%\">");
    html += elementRow(tr("Settlement"), number(player.settlement));
    html += elementRow(tr("Current Score"), number(player.roundScore));
    if (withPayment)
        html += elementRow(tr("Payment"), formatMoney(player.payment, false));
    return html + QStringLiteral("</table>");
}

QPixmap ScoreBoard::claimImage(Ruleset::enum_t ruleset, const player_score& player, int scoringType)
{
    if (player.winner == 1) {
        switch (scoringType) {
        case 1:
            return QPixmap(QStringLiteral("textimages:claim-mahjong-game-view.png"));
        case 2:
            return QPixmap(QStringLiteral("textimages:claim-ron.png"));
        case 3:
            return QPixmap(QStringLiteral("textimages:claim-tsumo.png"));
        default:
            return {};
        }
    }
    // A riichi player who did not win but gains in the settlement gets the tenpai picture: a
    // settlement of 1500 shows it, 0 or -1500 does not.
    if (player.winner == 0 && ruleset == Ruleset::Riichi && player.settlement > 0)
        return QPixmap(QStringLiteral("textimages:claim-tenpai.png"));
    return {};
}

QString ScoreBoard::handResultText(int handResult)
{
    switch (handResult) {
    case 1:
        return tr("Winning hand");
    case 0:
        return tr("Losing hand");
    default:
        return {};
    }
}

void ScoreBoard::onCloseClick()
{
    hide();
    emit closeClicked();
}

void ScoreBoard::onReadyClick()
{
    // Hidden before the signal goes out, so a listener that shows the board again is not undone by
    // a later hide. Leave, in contrast, keeps the board open.
    hide();
    emit readyClicked();
}

void ScoreBoard::onLeaveClick()
{
    emit leaveClicked();
}

void ScoreBoard::onTileGraphicsChanged()
{
    fitViews();
}

void ScoreBoard::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui.retranslateUi(content);
    MahjongDialog::changeEvent(event);
}
