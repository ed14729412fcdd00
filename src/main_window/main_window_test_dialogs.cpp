// The developer's sample windows behind Ctrl+Alt+D: the windows of a game and a tournament, filled
// with made-up data and connected to nothing, so that their look can be checked without a game.
#include "main_window/main_window.h"

#include "connection/server_time.h"
#include "game_values/end_hand_scoring.h"
#include "game_values/meld_offer.h"
#include "game_values/tournament_info.h"
#include "game_values/tournament_round_score.h"
#include "game_window/meld_auction.h"
#include "game_window/round_score_board.h"
#include "game_window/score_board.h"
#include "graphics/tile_graphics.h"
#include "tournaments/coming_event_popup.h"

#include <QPixmap>

// Fills the game and tournament windows with fixed sample values and shows them all at once over
// the main window. The tile images are seen to first, because the samples refer to tiles. Each
// window is created with the main window as its parent, so it is deleted with it at the latest. No
// pointer is kept, so every call makes a new set.
void MainWindow::onDisplayMiscDialogs()
{
    TileGraphics* tiles = TileGraphics::get();
    // The set 0, 0 is loaded only if one of the two painters has no images yet; a design that is
    // already loaded in both stays.
    if (!tiles->basePainter()->images() || !tiles->gamePainter()->images())
        tiles->setTileSet(0, 0);

    player_score result;
    result.name = QStringLiteral("Mabel");
    const score_tuple pointBreak{QStringLiteral("point break"), 2};
    result.points.assign(5, pointBreak);
    result.doubles.assign(5, pointBreak);
    result.limits.assign(4, pointBreak);
    EndHandScoring handEnd;
    handEnd.endOfGame = true;
    handEnd.type = 1;
    // The three players get the same result, so the board shows equally long lists for each: five
    // points, five doubles and four limits.
    for (qint32 player : {1, 2, 3})
        handEnd.scores[player] = result;
    handEnd.doraTiles = {tile(0), tile(11)};
    handEnd.uraDoraTiles = {tile(31), tile(6)};
    const TableInfo table;

    auto* scoreBoard = new ScoreBoard(this);
    scoreBoard->setScoring(handEnd, -1, table);
    scoreBoard->setPlayerPicture(1, QPixmap(QStringLiteral("resources:/avatar-default-1.png")));
    scoreBoard->setPlayerPicture(2, QPixmap(QStringLiteral("resources:/avatar-default-2.png")));
    scoreBoard->setPlayerPicture(3, QPixmap(QStringLiteral("resources:/avatar-default-blue.png")));
    scoreBoard->show();

    const meld_offer chow{CHOW, tile(0)};
    const meld_offer mahjong{MAHJONG, tile(0)};
    auto* auction = new MeldAuction(this);
    auction->addOffer(chow, tile(0));
    auction->addOffer(chow, tile(1));
    auction->addOffer(chow, tile(2));
    auction->addOffer(mahjong, tile(0));
    auction->enablePass();
    auction->setAuctionType(1);
    auction->showDialog(true);

    // Offers the same chows as the first auction, but has a close button and no mahjong offer, so
    // that the two forms can be compared.
    auto* closableAuction = new MeldAuction(this);
    for (int discard : {0, 1, 2})
        closableAuction->addOffer(chow, tile(static_cast<std::uint8_t>(discard)));
    closableAuction->showCloseButton();
    closableAuction->enablePass();
    closableAuction->setAuctionType(1);
    closableAuction->showDialog(true);

    auto* roundBoard = new RoundScoreBoard(playerDb, localizationDb, this);
    roundBoard->setTournament(TournamentInfo());
    roundBoard->showTournamentRound(TournamentRoundScores(3, TournamentRoundScore{-1, 0, 0}));
    roundBoard->show();

    // The start lies 180 seconds, or three minutes, after the server's current time, so the event
    // is still to come whenever the sample is opened.
    const ComingEvent maintenance(0, Singleton<ServerTime>::instance()->currentTime().addSecs(180));
    auto* popup = new ComingEventPopup(this, maintenance);
    popup->show();
    const QRect bar = ui.topBar->geometry();
    popup->move(bar.left(), bar.bottom());
    popup->resize(popup->sizeHint());
}
