// Renders the table's dialogs offscreen over a table-green window, in the client's style and style
// sheets: the score board, the round board, the claim dialog, the concealed actions, the seat and
// watch overlays, the washout, waiting and inactivity dialogs.
//   dialog_gallery --out docs/table_dialogs.png
#include "app/mahjong_application.h"
#include "app/mahjong_style.h"
#include "base/search_paths.h"
#include "base/translations_manager.h"
#include "connection/cm.h"
#include "connection/localization_db.h"
#include "game_values/protocol_conversions.h"
#include "game_window/concealed_action_dialog.h"
#include "game_window/meld_auction.h"
#include "game_window/player_inactive_window.h"
#include "game_window/round_score_board.h"
#include "game_window/score_board.h"
#include "game_window/seated_window.h"
#include "game_window/waiting_for_players_window.h"
#include "game_window/washout_window.h"
#include "game_window/watching_window.h"
#include "graphics/tile_graphics.h"
#include "graphics/tile_images.h"
#include "graphics/tileset_cache.h"
#include "player_db/player_db.h"
#include "protocol/game_protocol.h"
#include "xmpp_client/xmpp_client.h"

#include <QCommandLineParser>

#include <cstdio>

namespace gp = game_protocol;

namespace {

// Builds one player's result as the protocol would carry it. The round score is 25000 plus the
// settlement: 3900 gives 28900 and -3900 gives 21100. Only a winner gets points and doubles.
gp::score score(qint32 id, int won, int handScore, int settlement, qint64 payment, std::initializer_list<int> hand)
{
    gp::score s;
    s.player_id = id;
    s.won = static_cast<std::uint8_t>(won);
    s.hand_score = handScore;
    s.settlement = settlement;
    s.round_score = 25000 + settlement;
    s.payment = payment;
    if (won) {
        // The totals are written out, not summed, so they must be kept in step with the second
        // numbers here: 20 + 8 = 28 points and 1 + 2 = 3 doubles.
        s.points = {gp::score_tuple{1, 20}, gp::score_tuple{5, 8}};
        s.points_total = 28;
        s.doubles = {gp::doubles_tuple{2, 1}, gp::doubles_tuple{7, 2}};
        s.doubles_total = 3;
    }
    // The whole hand goes into a single group, whose highlight is 3 for the winner and 0 for the
    // others.
    gp::tile_group group;
    group.highlight = static_cast<std::uint8_t>(won ? 3 : 0);
    for (int c : hand)
        group.tiles.push_back(gp::tile{static_cast<std::int8_t>(c)});
    s.tile_groups = {group};
    return s;
}

// Makes up the result of one hand for four players by way of player_score_from_protocol(), the
// conversion for protocol records. Player 101 wins with 14 tiles, the others hold 13. The
// settlements (3900, 1000, -3900, -1000) and the payments (3900, -1300, -2600, 0) each add up to
// zero; keep that when changing them.
EndHandScoring scoring()
{
    EndHandScoring result;
    result.type = 2;
    // The third name contains markup, so the picture shows how a board treats a name that looks
    // like HTML.
    const char* names[] = {"Jade Tiger", "Kana", "Wen <b>Li</b>", "Oskar"};
    const gp::score scores[] = {
        score(101, 1, 3900, 3900, 3900, {0, 1, 2, 10, 11, 12, 19, 20, 21, 27, 27, 27, 31, 31}),
        score(102, 0, 0, 1000, -1300, {3, 4, 5, 6, 7, 8, 12, 13, 14, 22, 22, 30, 30}),
        score(103, 0, 0, -3900, -2600, {1, 5, 9, 14, 18, 23, 26, 28, 29, 32, 33, 33, 6}),
        score(104, 0, 0, -1000, 0, {0, 0, 9, 9, 18, 18, 24, 25, 26, 15, 16, 17, 32}),
    };
    for (int i = 0; i < 4; ++i) {
        player_score player = player_score_from_protocol(scores[i]);
        // score() sets no name, so it is filled in after the conversion, matched by position:
        // names[0] belongs to id 101.
        player.name = QString::fromLatin1(names[i]);
        result.scores.emplace(player.pid, player);
    }
    result.doraTiles = {tile(4), tile(28)};
    result.uraDoraTiles = {tile(13)};
    return result;
}

// The one table that the score board, round board, seat overlay and washout dialog all describe.
// Each call builds a fresh copy with the same values.
TableInfo table()
{
    TableInfo info;
    info.id = 77;
    info.name = QStringLiteral("Riichi 77");
    info.address = QStringLiteral("101/Regular/riichi");
    info.ruleset = Ruleset::Riichi;
    info.gameType = GameType::FullGame;
    info.speed = 15000;
    info.capacity = TableCapacity(4, 3, 0);
    info.value.setSettlement(ValueColumnType::PlaceBonuses);
    info.value.setSeats(4);
    info.value.setBet(1000);
    info.value.setFee(50);
    // One bonus for each of the four seats, adding up to zero: 1500 + 500 - 500 - 1500.
    info.value.setBonusTable(BonusTable{1500, 500, -500, -1500});
    return info;
}

// Shows a dialog and then moves it, so that a position it takes while being shown does not last.
// The coordinates are pixels from the window's top left corner.
template<class Dialog>
Dialog* place(Dialog* dialog, int x, int y)
{
    dialog->show();
    dialog->move(x, y);
    return dialog;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    MahjongApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the table's dialogs."));
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Picture to write."), QStringLiteral("FILE"));
    parser.addOption(out);
    // Answers --help and rejects unknown options by ending the program itself, so only a missing
    // --out is left to check below.
    parser.process(app);
    if (!parser.isSet(out)) {
        std::fprintf(stderr, "give --out FILE\n");
        return 2;
    }
    setupSearchPaths({});
    setupLanguageSearchPaths(QStringLiteral("en"));
    QApplication::setStyle(new MahjongStyle);
    app.loadStyleSheet();
    TileGraphics* graphics = TileGraphics::get();
    const QList<TileGraphicsResource> backs = TileGraphics::tileBlanks();
    const QList<TileGraphicsResource> faces = TileGraphics::tileFaces();
    // Needs at least one tile back and one set of faces, as the first of each is taken. The game
    // painter's images are built from the base painter's, so the base painter must be given its
    // own first.
    graphics->basePainter()->setTileImages(new TileImages(backs[0].path, faces[0].path, tileHighlightPath(), 1.0));
    graphics->gamePainter()->setTileImages(new TileImages(*graphics->basePainter()->images(), 1.0));

    TranslationsManager translations;
    translations.setLanguage(QStringLiteral("en"));
    ConnectionManager cm(false);
    XMPPClient xmpp;
    PlayerDb players(&cm, &xmpp);
    LocalizationDb names(nullptr, &translations);
    // The key is the tail of the address in table(), "101/Regular/riichi"; the two must change
    // together for the localized name to be found.
    names.onLocalizedTableNames(QStringLiteral("en"),
                                {LocalizedTableName{false, QStringLiteral("/Regular/riichi"), QStringLiteral("Riichi Dragon {tableId}")}});
    // Same names in the same order as in scoring(), so ids 101 to 104 are called alike on every
    // board.
    const char* playerNames[] = {"Jade Tiger", "Kana", "Wen <b>Li</b>", "Oskar"};
    for (int i = 0; i < 4; ++i)
        cm.update_player_name(101 + i, QString::fromLatin1(playerNames[i]));

    QWidget window;
    window.setObjectName(QStringLiteral("galleryWindow"));
    window.setStyleSheet(QStringLiteral("#galleryWindow { background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.9,"
                                        " fx: 0.5, fy: 0.4, stop: 0 #2e6b4f, stop: 1 #12301f); }"));
    window.resize(1560, 1030);
    // Widgets added to a window that is already visible stay hidden until shown themselves, which
    // place() does for each dialog.
    window.show();

    auto* board = new ScoreBoard(&window);
    // 102 is the id of Kana, one of the three players who did not win this hand.
    board->setScoring(scoring(), 102, table());
    for (qint32 id = 101; id <= 104; ++id)
        board->setPlayerPicture(id, players.picture(id, true));
    board->setReadyButtonVisible(true);
    place(board, 10, 10);

    auto* round = new RoundScoreBoard(&players, &names, &window);
    round->setTable(table());
    // Repeats the id, settlement and payment of each player from scoring(), so both boards tell
    // the same story: 102 has 1000 and -1300.
    round->showGameResults({{101, 3900, 3900}, {102, 1000, -1300}, {103, -3900, -2600}, {104, -1000, 0}});
    place(round, 760, 10);

    auto* auction = new MeldAuction(&window);
    auction->setAuctionType(MeldAuction::ClaimDiscard);
    auction->enablePass();
    auction->addOffer(meld_offer{PONG, tile(13)}, tile(13));
    // The chow is offered with tile 12 while the second argument stays 13, as in the other two
    // offers.
    auction->addOffer(meld_offer{CHOW, tile(12)}, tile(13));
    auction->addOffer(meld_offer{MAHJONG, tile(13)}, tile(13));
    place(auction, 1135, 10);

    auto* concealed = new ConcealedActionDialog(&window);
    concealed->setOffers({meld_offer{RIICHI, tile(5)}, meld_offer{KONG, tile(27)}, meld_offer{BONUS, tile(35)}});
    // Comes after setOffers(), so that the size fits the offers just set.
    concealed->adjustSize();
    place(concealed, 1410, 10);

    auto* seated = new SeatedWindow(&names, &window);
    seated->onTableInfo(table());
    seated->onTimerUpdate(11400);
    place(seated, 10, 590);

    auto* watching = new WatchingWindow(&window);
    watching->setWatchingFromLobby(false);
    watching->onJoinableChanged(true);
    place(watching, 390, 590);

    auto* washout = new WashoutWindow(&window);
    washout->setTableInfo(table());
    washout->setReason(7);
    washout->setEndOfGame(false);
    // Stopped so that the picture does not depend on how long the rest of the drawing takes.
    washout->stopCountdown();
    place(washout, 810, 590);

    auto* waiting = new WaitingForPlayersWindow(&window);
    waiting->onSeatsRemaining(2);
    place(waiting, 1135, 590);

    auto* inactive = new PlayerInactiveWindow(&window);
    place(inactive, 810, 820);

    // Handling one event can post others, such as layout requests and repaints, so a few rounds
    // are run before the grab.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    if (!window.grab().save(parser.value(out), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(parser.value(out)));
        return 1;
    }
    return 0;
}
