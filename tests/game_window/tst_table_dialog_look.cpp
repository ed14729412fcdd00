// The table's dialogs with the look of a real run (the application's transparent window colour, the
// widget style and the style sheets, over a table-green window): their texts stand out from what is
// drawn behind them, the rules show the drawn art, and the count-downs take the style sheet's kind.

#include "test_main.h"
#include "text_contrast.h"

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
#include "game_window/timer_view.h"
#include "game_window/waiting_for_players_window.h"
#include "game_window/washout_window.h"
#include "game_window/watching_window.h"
#include "player_db/player_db.h"
#include "protocol/game_protocol.h"
#include "xmpp_client/xmpp_client.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QtTest>

#include <functional>
#include <memory>

namespace gp = game_protocol;

namespace {

// Each row of the contrast test has a factory that builds one dialog inside a fresh Table, then
// the whole window is grabbed and the rectangles of the listed child widgets are measured in that
// one picture. The table and scoring builders give the factories data, so the labels have
// something to draw. The other two tests stand on the same fixture: one samples pixels of the
// separators, the other reads the timers' display type. All of them depend on initTestCase having
// installed the style and the style sheet on the application first.
TableInfo table()
{
    TableInfo info;
    info.id = 77;
    // The part after 101 is the key under which the Table fixture registers the localized name
    // Riichi Dragon.
    info.address = QStringLiteral("101/Regular/riichi");
    info.ruleset = Ruleset::Riichi;
    info.gameType = GameType::FullGame;
    info.speed = 15000;
    info.capacity = TableCapacity(4, 3, 0);
    info.value.setSettlement(ValueColumnType::PlaceBonuses);
    info.value.setSeats(4);
    info.value.setBet(1000);
    info.value.setFee(50);
    // One bonus for each of the four seats, together zero: 1500 + 500 - 500 - 1500.
    info.value.setBonusTable(BonusTable{1500, 500, -500, -1500});
    return info;
}

// Builds a two-player result where 101 wins exactly what 102 pays. The values go through the
// protocol conversion, and the names are set afterwards because the protocol score is given none
// here.
EndHandScoring scoring()
{
    EndHandScoring result;
    result.type = 2;
    for (qint32 id : {101, 102}) {
        gp::score s;
        s.player_id = id;
        s.won = id == 101 ? 1 : 0;
        s.hand_score = id == 101 ? 3900 : 0;
        s.settlement = id == 101 ? 3900 : -3900;
        // Reads the settlement set just above, so the order matters: 25000 + 3900 gives 28900 for
        // player 101, and 25000 - 3900 gives 21100 for player 102.
        s.round_score = 25000 + s.settlement;
        s.payment = id == 101 ? 3900 : -3900;
        s.points = {gp::score_tuple{1, 20}};
        s.points_total = 20;
        player_score player = player_score_from_protocol(s);
        player.name = id == 101 ? QStringLiteral("Jade Tiger") : QStringLiteral("Kana");
        result.scores.emplace(player.pid, player);
    }
    return result;
}

// Everything the dialogs need, and the green window they stand in.
struct Table
{
    // The window is shown here, before any dialog exists, so a dialog created in it later stays
    // hidden until its own show() is called.
    Table()
    {
        translations.setLanguage(QStringLiteral("en"));
        // A language change arriving later would put the forms' own texts back.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        names.onLocalizedTableNames(QStringLiteral("en"),
                                    {LocalizedTableName{false, QStringLiteral("/Regular/riichi"), QStringLiteral("Riichi Dragon")}});
        window.setObjectName(QStringLiteral("tableWindow"));
        // The id selector keeps the green on this window. A bare declaration would cascade to the
        // dialogs inside it and change the background their texts are measured against.
        window.setStyleSheet(QStringLiteral("#tableWindow { background-color: #245a41; }"));
        window.resize(900, 700);
        window.show();
    }

    // The order of these members matters: players takes the addresses of cm and xmpp, and names
    // that of translations. The window comes last and is therefore destroyed first, deleting its
    // child dialogs while the stores they were given still exist.
    TranslationsManager translations;
    ConnectionManager cm{false};
    XMPPClient xmpp;
    PlayerDb players{&cm, &xmpp};
    LocalizationDb names{nullptr, &translations};
    QWidget window;
};

using Factory = std::function<QWidget*(Table&)>;

// Searches all descendants, not just direct children, so a label nested in inner frames is found
// by its object name. A wrong name or type stops a debug build at the assertion.
template<class T>
T* child(QWidget* dialog, const QString& name)
{
    T* widget = dialog->findChild<T*>(name);
    Q_ASSERT(widget);
    return widget;
}

// The most common colour of a widget's rectangle in the window's picture.
QColor dominantColour(QWidget* widget)
{
    // The whole window is grabbed instead of the widget, so whatever shows through from behind is
    // in the picture. The widget must have a non-empty rectangle, for without pixels there is no
    // maximum to take.
    QWidget* top = widget->window();
    // RGB32 makes every pixel opaque, so equal colours give equal hash keys.
    const QImage image = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect area(widget->mapTo(top, QPoint(0, 0)), widget->size());
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    // Dereferencing a QHash iterator gives its value, so the maximum is taken over the counts and
    // key() then returns the colour.
    return QColor(std::max_element(counts.cbegin(), counts.cend()).key());
}

} // namespace

// Lets a Factory travel through the test data table. The macro specializes a global Qt template,
// so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Factory)

class TestTableDialogLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. If the sheet is empty the check fails here and Qt Test runs none
    // of the test functions, so they never measure an unstyled look.
    void initTestCase()
    {
        setupSearchPaths({});
        setupLanguageSearchPaths(QStringLiteral("en"));
        QApplication::setStyle(new MahjongStyle);
        // The cast relies on main naming MahjongApplication as the application type.
        static_cast<MahjongApplication*>(qApp)->loadStyleSheet();
        QVERIFY(!qApp->styleSheet().isEmpty());
    }

    // Each row pairs a factory with the object names of the widgets to measure. The factories run
    // later, inside the test, and parent the dialog to the window, which then owns it.
    void textsAreReadable_data()
    {
        QTest::addColumn<Factory>("make");
        QTest::addColumn<QStringList>("widgets");
        // The explicit Factory matters: a row's value must have exactly its column's type, and a
        // bare lambda has a type of its own.
        QTest::newRow("score board") << Factory([](Table& t) -> QWidget* {
            auto* board = new ScoreBoard(&t.window);
            board->setScoring(scoring(), 101, table());
            return board;
        }) << QStringList{"name1", "name2", "total1", "total2", "readyPushButton"};
        QTest::newRow("round board") << Factory([](Table& t) -> QWidget* {
            auto* board = new RoundScoreBoard(&t.players, &t.names, &t.window);
            board->setTable(table());
            board->showGameResults({{101, 3900, 3900}, {102, -3900, -3900}});
            return board;
        }) << QStringList{"titleLabel", "roundLabel", "screenName", "mahjongPointsLabel", "mahjongPoints", "closeButton"};
        QTest::newRow("claim dialog") << Factory([](Table& t) -> QWidget* {
            auto* auction = new MeldAuction(&t.window);
            auction->setAuctionType(MeldAuction::ClaimDiscard);
            auction->enablePass();
            // Two kinds of offer are made because the row expects both a meldChoiceButton and a
            // mahjongButton.
            auction->addOffer(meld_offer{PONG, tile(13)}, tile(13));
            auction->addOffer(meld_offer{MAHJONG, tile(13)}, tile(13));
            return auction;
        }) << QStringList{"titleText", "meldChoiceButton", "mahjongButton", "passButton"};
        QTest::newRow("concealed actions") << Factory([](Table& t) -> QWidget* {
            auto* dialog = new ConcealedActionDialog(&t.window);
            dialog->setOffers({meld_offer{KONG, tile(27)}});
            // Comes after the offers, since adjustSize works from the size hint of the contents
            // present at that moment.
            dialog->adjustSize();
            return dialog;
        }) << QStringList{"kongButton"};
        QTest::newRow("seated") << Factory([](Table& t) -> QWidget* {
            auto* seated = new SeatedWindow(&t.names, &t.window);
            seated->onTableInfo(table());
            seated->onTimerUpdate(11400);
            return seated;
        }) << QStringList{"tableName", "label", "rules", "buyIn", "placeBonus", "label_4", "leaveWarning", "playButton"};
        QTest::newRow("watching") << Factory([](Table& t) -> QWidget* {
            auto* watching = new WatchingWindow(&t.window);
            watching->setWatchingFromLobby(false);
            return watching;
        }) << QStringList{"pickedUpInfo", "watchingInfo", "joinButton"};
        QTest::newRow("washout") << Factory([](Table& t) -> QWidget* {
            auto* washout = new WashoutWindow(&t.window);
            washout->setTableInfo(table());
            washout->setReason(7);
            return washout;
        }) << QStringList{"washoutReason", "readyButton"};
        QTest::newRow("waiting") << Factory([](Table& t) -> QWidget* {
            auto* waiting = new WaitingForPlayersWindow(&t.window);
            waiting->onSeatsRemaining(2);
            return waiting;
        }) << QStringList{"mainText", "leaveButton"};
        QTest::newRow("inactive") << Factory([](Table& t) -> QWidget* { return new PlayerInactiveWindow(&t.window); })
                                  << QStringList{"mainText", "reactivateButton"};
    }

    void textsAreReadable()
    {
        QFETCH(Factory, make);
        QFETCH(QStringList, widgets);
        Table t;
        QWidget* dialog = make(t);
        dialog->show();
        dialog->move(20, 20);
        // Lets pending layout and paint events run before the rectangles and the picture are
        // taken.
        QCoreApplication::processEvents();
        const QImage picture = t.window.grab().toImage();
        for (const QString& name : widgets) {
            auto* widget = child<QWidget>(dialog, name);
            // A hidden widget would still have a rectangle, and the measurement would then judge
            // whatever is painted there.
            QVERIFY2(widget->isVisible(), qPrintable(name));
            const QRect area(widget->mapTo(&t.window, QPoint(0, 0)), widget->size());
            const mahjong::test::TextContrast seen = mahjong::test::measureTextContrast(picture, area);
            QVERIFY2(seen.readable(), qPrintable(QStringLiteral("%1: %2 text pixels, contrast %3 against %4")
                                                     .arg(name)
                                                     .arg(seen.textPixels)
                                                     .arg(seen.ratio)
                                                     .arg(seen.background.name())));
        }
    }

    // The rules come from the drawn pictures: the seat overlay's wood, the claim dialog's jade line.
    void rulesShowTheArt()
    {
        Table t;
        auto* seated = new SeatedWindow(&t.names, &t.window);
        seated->onTableInfo(table());
        seated->show();
        auto* auction = new MeldAuction(&t.window);
        auction->addOffer(meld_offer{PONG, tile(13)}, tile(13));
        auction->show();
        // Both dialogs share one window, and the later sibling lies on top. Moving it right keeps
        // it off the seat overlay, whose rules are sampled from the window's picture.
        auction->move(420, 0);
        QCoreApplication::processEvents();

        for (const char* name : {"hr1", "hr2"}) {
            auto* rule = child<QWidget>(seated, QString::fromLatin1(name));
            QCOMPARE(rule->height(), 6);
            const QColor wood = dominantColour(rule);
            // Brown means red over green over blue. The table's green, #245a41 or 36, 90, 65,
            // fails at the first comparison, so a rule that draws nothing over bare table is
            // caught.
            QVERIFY2(wood.red() > wood.green() && wood.green() > wood.blue() && wood.red() > 60, qPrintable(wood.name()));
        }
        const auto separators = auction->findChildren<QWidget*>(QStringLiteral("meldChoiceSeparator"));
        QVERIFY(!separators.isEmpty());
        QCOMPARE(separators.first()->height(), 2);
        // The jade edge of the line, brighter than the dialog's lacquer behind it.
        const QImage picture = t.window.grab().toImage();
        const QWidget* line = separators.first();
        // Row 1 is the lower of the line's two pixel rows, and half the width stays away from its
        // ends.
        const QPoint middle = line->mapTo(&t.window, QPoint(line->width() / 2, 1));
        const QColor edge = picture.pixelColor(middle);
        // The bare table's green of 90 would not pass the limit of 100.
        QVERIFY2(edge.green() > 100 && edge.green() > edge.red(), qPrintable(edge.name()));
    }

    void countDownsAreCounters()
    {
        Table t;
        // Both dialogs live on the stack although the window is their parent. Being declared after
        // the fixture, they are destroyed first and leave the window's child list, so the window
        // does not delete them again.
        ScoreBoard board(&t.window);
        WashoutWindow washout(&t.window);
        board.show();
        washout.show();
        for (QWidget* dialog : {static_cast<QWidget*>(&board), static_cast<QWidget*>(&washout)}) {
            auto* timer = child<TimerView>(dialog, QStringLiteral("nextRoundTimer"));
            // Applies the style sheet to the timer now, without waiting for events, so the display
            // type read next is the styled one.
            timer->ensurePolished();
            QCOMPARE(timer->displayType(), TimerView::DEC_COUNTER);
        }
    }
};

int main(int argc, char** argv)
{
    // The application object of the client, for its style sheets.
    return mahjong::test::run<MahjongApplication, TestTableDialogLook>(argc, argv);
}

#include "tst_table_dialog_look.moc"
