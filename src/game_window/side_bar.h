#pragma once
// The panel along the right edge of a table window: the leave button, the table's name, the rules
// link and game type, the round and cost lines or the tournament round's count-down, the riichi and
// counter sticks of Riichi tables, the hand id, one seat widget per player in seat order and one per
// empty seat, and the table's chat room. The window feeds it; it sends nothing to the server.

#include "base/clock.h"
#include "game_values/game_type.h"
#include "game_values/player_data.h"
#include "game_values/table_info.h"
#include "game_values/time_span.h"
#include "game_values/tournament_info.h"

#include "ui_side_bar.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QPixmap>

#include <memory>

class ChatController;
class EmptySeatWidget;
class GameModel;
class LocalizationDb;
class PlayerWidget;

// The opening of the rules link for the table's ruleset with `style` in it, the ruleset's name, the
// link's end and the game type: "<a href=\"client://rules/riichi\" style=\"…\">Riichi</a> East only".
QString rulesLinkText(const TableInfo& info, const QString& style);

// Seat order from the own wind: the own player first, then the others in wind order.
struct player_widget_sort
{
    int referenceWind;
    bool operator()(const PlayerWidget* a, const PlayerWidget* b) const;
};

class SideBar : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString linkStyle READ linkStyle WRITE setLinkStyle)

public:
    // Both pointers may be null (no chat, no localized names).
    SideBar(ChatController* chat, LocalizationDb* names, QWidget* parent = nullptr, Clock& clock = Clock::system());
    ~SideBar() override;

    void reset();
    void setGameModel(GameModel* model);
    void setTableInfo(const TableInfo& info);
    void setTournamentInfo(const TournamentInfo& info);
    void setHandId(qint64 id);
    void setWindRound(int round);
    QString linkStyle() const { return linkStyleText; }
    void setLinkStyle(const QString& style);
    void refresh();
    void updateSticks();
    // The leave button's clicked() reaches the receiver's slot onLeaveButtonClick().
    void connectLeaveButton(QObject* receiver);
    void setLeaveButtonVisible(bool visible);
    void setLeaveButtonEnabled(bool enabled);
    void appendChatInfo(const QString& html);
    void setTableChatActive(bool active);

    // The per-player operations ignore ids without a widget: the server may name players the bar
    // does not show (yet or any more).
    void addOrUpdatePlayer(const PlayerData& player);
    void removePlayer(qint32 playerId);
    bool hasPlayer(qint32 playerId) const;
    // Throws std::runtime_error "no such player, pid: <id>" for an id without a widget.
    PlayerWidget* playerWidget(qint32 playerId) const;
    void setPlayerPicture(qint32 playerId, const QPixmap& picture);
    void setPlayerTimer(qint32 playerId, const TimeSpan& span);
    void clearTimers();
    void setPlayerScore(qint32 playerId, int score);
    void setPlayerWins(qint32 playerId, int wins);
    void addPlayerWins(qint32 playerId, int wins);
    void resetScores();
    void resetWins();
    void setPlayerReady(qint32 playerId);
    void clearReady();
    void showPlayerClaim(qint32 playerId, int meld, int winImage);
    void hideClaims();
    void highlightPlayer(qint32 playerId);
    void clearHighlight();
    void setPlayerWind(qint32 playerId, int wind);
    void showWinds(bool show);
    void showScores(bool show);
    void setPlayerWindVisible(qint32 playerId, bool visible);

    const Ui::SideBar& form() const { return ui; }
    // In display order.
    const QList<PlayerWidget*>& playerWidgets() const { return players; }
    const QList<EmptySeatWidget*>& emptySeatWidgets() const { return emptySeats; }
    qint32 highlightedPlayer() const { return highlighted; }
    bool isRoundCountdownRunning() const;

Q_SIGNALS:
    void userMenuRequested(QString name, QPoint pos);
    void linkActivated(QString link);

public Q_SLOTS:
    void on_leaveButton_clicked();
    void onTimerTimeout();
    void onPlayerWidgetContextMenu(QPoint p);
    void onLinkActivated(QString link);
    void onTableNamesUpdated();

protected:
    void changeEvent(QEvent* event) override;

private:
    PlayerWidget* findWidget(qint32 playerId) const;
    void updateWindRound();
    void updateRoundCountdown();
    void updateEmptySeats();
    void relayoutPlayers();
    void updateSeatRoom();

    Ui::SideBar ui;
    GameModel* model = nullptr;
    QMap<qint32, PlayerWidget*> playerMap;
    QList<PlayerWidget*> players;
    QList<EmptySeatWidget*> emptySeats;
    qint32 highlighted = -1;
    GameType::enum_t gameType = static_cast<GameType::enum_t>(-1);
    TournamentInfo tournament;
    TableInfo table;
    // The round count-down's 1000 ms tick, restarted from its own callback.
    std::unique_ptr<Clock::Timer> roundTimer;
    bool roundTimerRepeats = false;
    qint64 handId = -1;
    QString linkStyleText = QStringLiteral("color: rgb(255,244,189); text-decoration: underline;");
    LocalizationDb* localizationDb;
    int windRound = -1;
};
