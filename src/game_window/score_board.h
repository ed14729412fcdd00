#pragma once
// The board of a scored hand: per player the avatar, name, claim image, itemised hand score and
// settlement; a tab per player with the hand's tile groups; the dora indicators; a count-down to
// the next hand and Ready, Close and Leave. It only shows; the table window fills and drives it.

#include "app/mahjong_dialog.h"
#include "game_values/end_hand_scoring.h"
#include "game_values/ruleset.h"
#include "game_values/table_info.h"
#include "graphics/declared_view.h"
#include "ui_score_board.h"

#include <QDateTime>
#include <QGraphicsScene>
#include <QPixmap>

#include <array>
#include <vector>

class QGraphicsView;
class QLabel;
class QTextEdit;

// The scoring's players best first: winners before the others, then the higher hand score; ties
// keep ascending player id.
std::vector<player_score> score_sort(const std::map<qint32, player_score>& scores);

class ScoreBoard : public MahjongDialog
{
    Q_OBJECT

public:
    explicit ScoreBoard(QWidget* parent);
    ~ScoreBoard() override;

    // Fills the whole board; does not show it.
    void setScoring(const EndHandScoring& scoring, qint32 ownPlayerId, const TableInfo& table);
    void setPlayerPicture(qint32 playerId, const QPixmap& picture);
    void clearPlayerPictures();
    // Ready shown and Close hidden, or the other way round.
    void setReadyButtonVisible(bool visible);
    // Shows the count-down when the server's time is before `end`.
    void startCountdown(const QDateTime& end);
    void stopCountdown();
    void fitViews();

    // The itemised hand score as HTML; names from outside are escaped.
    static QString handScoreTable(const player_score& player, Ruleset::enum_t ruleset);
    // The settlement rows as HTML; the Payment row only when `withPayment`.
    static QString settlementTable(const player_score& player, bool withPayment);
    static QPixmap claimImage(Ruleset::enum_t ruleset, const player_score& player, int scoringType);
    // The tab title of a hand result: 1 a winning, 0 a losing hand, anything else none.
    static QString handResultText(int handResult);

signals:
    void closeClicked();
    void readyClicked();
    void leaveClicked();

public slots:
    void onCloseClick();
    void onReadyClick();
    void onLeaveClick();
    void onTileGraphicsChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    // One scene with one tile-group view that the board, not the scene, owns.
    struct TileRow
    {
        TileRow();
        ~TileRow();
        QGraphicsScene scene;
        DeclaredView view;
    };

    struct Slot
    {
        QLabel* avatar;
        QLabel* name;
        QLabel* exclamation;
        QTextEdit* score;
        QLabel* total;
        QGraphicsView* tiles;
    };

    static void fitView(QGraphicsView* view, DeclaredView& item);
    void fitAllViews();

    Ui_ScoreBoard ui;
    std::array<TileRow, 4> players;
    std::vector<qint32> playerIds;
    TileRow dora;
    TileRow uraDora;
    std::array<Slot, 4> columns;
    QFrame* content;
};
