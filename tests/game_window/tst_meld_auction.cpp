// The claim dialog and its rows: which rows, buttons and titles each set of offers gives, what the
// buttons and their shortcuts report, the offers a row refuses, and re-translation.

#include "test_main.h"

#include "../graphics/table_tiles.h"
#include "marking_translator.h"
#include "settable_clock.h"

#include "app/push_button.h"
#include "game_window/meld_auction.h"
#include "game_window/meld_choice.h"
#include "graphics/tile_view.h"

#include <QApplication>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QtTest>

using mahjong::test::installTableTiles;

namespace {

struct Offer
{
    int type;
    int tile;
};
using Offers = QList<Offer>;

} // namespace

// The macro specialises a Qt template and must stand in the global namespace, so the unnamed
// namespace is closed around it.
Q_DECLARE_METATYPE(Offer)

namespace {

meld_offer toOffer(const Offer& o)
{
    return meld_offer{static_cast<meld>(o.type), tile(static_cast<std::uint8_t>(o.tile))};
}

// Relies on findChildren() listing the rows in the order they were added, which holds as long as
// they are not restacked.
QStringList rowLabels(const MeldAuction& dialog)
{
    QStringList labels;
    for (const MeldChoice* row : dialog.findChildren<MeldChoice*>())
        labels << row->findChild<QPushButton*>(QStringLiteral("meldChoiceButton"))->text();
    return labels;
}

QPushButton* button(const QWidget& parent, const char* name)
{
    auto* b = parent.findChild<QPushButton*>(QLatin1String(name));
    Q_ASSERT(b);
    return b;
}

// The visible buttons of the dialog frame, by object name, in form order.
QStringList visibleButtons(const MeldAuction& dialog)
{
    QStringList names;
    // The order of names here fixes the order of the result, so a data row lists mahjongButton
    // before riichiButton even where Riichi was offered first.
    for (const char* name : {"mahjongButton", "riichiButton", "passButton", "closeButton"}) {
        if (button(dialog, name)->isVisibleTo(&dialog))
            names << QLatin1String(name);
    }
    return names;
}

// The items of the row's picture, left to right.
QList<TileView*> rowTiles(const MeldChoice& row)
{
    QList<TileView*> tiles;
    // items() gives the stacking order and may hold more than tiles, so the tiles are picked out
    // by type and then sorted by their x position in the scene.
    for (QGraphicsItem* item : row.findChild<QGraphicsView*>(QStringLiteral("meldChoiceView"))->scene()->items()) {
        if (auto* t = dynamic_cast<TileView*>(item))
            tiles << t;
    }
    std::sort(tiles.begin(), tiles.end(), [](TileView* a, TileView* b) { return a->scenePos().x() < b->scenePos().x(); });
    return tiles;
}

// The object names of the row area's children in layout order: rows and separators.
QStringList rowAreaOrder(const MeldAuction& dialog)
{
    QStringList names;
    auto* area = dialog.findChild<QFrame*>(QStringLiteral("meldChoice"));
    for (int i = 0; i < area->layout()->count(); ++i)
        names << area->layout()->itemAt(i)->widget()->objectName();
    return names;
}

} // namespace

// The tests feed a dialog through addOffer() and look at what it builds or reports. Offers such as
// pong, chow and kong become MeldChoice rows; Mahjong and Riichi only switch on buttons of the
// frame. Each dialog is declared after its parent window, so it is destroyed first and the parent
// does not delete a stack object.
class TestMeldAuction : public QObject
{
    Q_OBJECT

private slots:
    // The metatype is registered so that the signal spies can record meld_offer arguments. The
    // tile images must be in place before a row draws its picture.
    void initTestCase()
    {
        qRegisterMetaType<meld_offer>();
        installTableTiles();
    }

    // The rows column leaves out Mahjong and Riichi, which appear under buttons instead. A chow's
    // name tells where the discard sits in the run that starts at the offered tile: discard 4 with
    // offer 3 is 4 - 3 = 1, the middle.
    void offers_data()
    {
        QTest::addColumn<int>("auctionType");
        QTest::addColumn<bool>("withPass");
        QTest::addColumn<bool>("withClose");
        QTest::addColumn<Offers>("offers");
        QTest::addColumn<int>("discard");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("buttons");

        const QStringList none;
        QTest::newRow("discard: pong and chow") << 0 << true << false << Offers{{PONG, 4}, {CHOW, 3}} << 4 << "Choose Meld"
                                                << QStringList{"Pong", "Chow Mid"} << QStringList{"passButton"};
        // The same discard 12 fits three runs: 12 - 12 = 0 is Low, 12 - 11 = 1 is Mid and 12 - 10
        // = 2 is Hi. The rows stay in the order of the offers.
        QTest::newRow("discard: three chows") << 0 << true << false << Offers{{CHOW, 12}, {CHOW, 11}, {CHOW, 10}} << 12
                                              << "Choose Meld" << QStringList{"Chow Low", "Chow Mid", "Chow Hi"}
                                              << QStringList{"passButton"};
        QTest::newRow("discard: kong, mahjong") << 0 << true << false << Offers{{KONG, 31}, {MAHJONG, 31}} << 31
                                                << "Choose Meld" << QStringList{"Kong"}
                                                << QStringList{"mahjongButton", "passButton"};
        QTest::newRow("self-drawn mahjong") << 1 << false << true << Offers{{MAHJONG, 0}} << 0 << "Choose Meld" << none
                                            << QStringList{"mahjongButton", "closeButton"};
        QTest::newRow("riichi and mahjong") << 1 << false << true << Offers{{RIICHI, 0}, {MAHJONG, 0}} << 0
                                            << "Choose Meld" << none
                                            << QStringList{"mahjongButton", "riichiButton", "closeButton"};
        QTest::newRow("rob the kong") << 2 << true << false << Offers{{MAHJONG, 20}} << 20 << "Rob the Kong" << none
                                      << QStringList{"mahjongButton", "passButton"};
        // Pass shows without a single offer, because enablePass() alone turns it on.
        QTest::newRow("replace tiles, no offers") << 3 << true << false << Offers{} << 0 << "Replace tiles" << none
                                                  << QStringList{"passButton"};
        QTest::newRow("bonus and pong to kong") << 3 << true << false << Offers{{BONUS, 35}, {PONG_TO_KONG, 9}} << 35
                                                << "Replace tiles" << QStringList{"Bonus", "Pong to kong"}
                                                << QStringList{"passButton"};
        QTest::newRow("unknown type") << 7 << false << false << Offers{} << 0 << "" << none << none;
    }

    // The buttons are switched on before the auction type and the offers are set, so the checks
    // also cover that neither setAuctionType() nor addOffer() hides them again.
    void offers()
    {
        QFETCH(int, auctionType);
        QFETCH(bool, withPass);
        QFETCH(bool, withClose);
        QFETCH(Offers, offers);
        QFETCH(int, discard);

        QWidget window;
        window.resize(600, 400);
        MeldAuction dialog(&window);
        if (withPass)
            dialog.enablePass();
        if (withClose)
            dialog.showCloseButton();
        dialog.setAuctionType(auctionType);
        for (const Offer& o : offers)
            dialog.addOffer(toOffer(o), tile(static_cast<std::uint8_t>(discard)));

        QTEST(dialog.windowTitle(), "title");
        QTEST(rowLabels(dialog), "rows");
        QTEST(visibleButtons(dialog), "buttons");

        // Every row is followed by its separator line.
        QStringList expectedOrder;
        // Two names per row: the row and its line, in that order. With no rows the list is empty,
        // so the area must hold nothing at all.
        for (int i = 0; i < rowLabels(dialog).size(); ++i)
            expectedOrder << "MeldChoice" << "meldChoiceSeparator";
        QCOMPARE(rowAreaOrder(dialog), expectedOrder);
        // The form's separator shows with the Mahjong button only.
        const bool mahjong = button(dialog, "mahjongButton")->isVisibleTo(&dialog);
        QCOMPARE(dialog.findChild<QFrame*>(QStringLiteral("mahjongButtonFrame"))->isVisibleTo(&dialog), mahjong);
        QList<QFrame*> separators = dialog.findChildren<QFrame*>(QStringLiteral("meldChoiceSeparator"));
        const int shownSeparators = int(std::count_if(separators.begin(), separators.end(),
                                                      [&](QFrame* f) { return f->isVisibleTo(&dialog); }));
        // The search by name also finds the form's own separator that goes with the Mahjong
        // button, hence the extra one: a Kong row with Mahjong shows 1 + 1 = 2 lines.
        QCOMPARE(shownSeparators, rowLabels(dialog).size() + (mahjong ? 1 : 0));
        // The dialog stays hidden: its owner shows it.
        QVERIFY(!dialog.isVisibleTo(&window));
    }

    // All clicks go to one dialog that is not shown. A choice does not lock the other buttons, so
    // four meld reports and one pass arrive, the melds in click order.
    void buttonsReport()
    {
        QWidget window;
        MeldAuction dialog(&window);
        dialog.enablePass();
        dialog.addOffer(meld_offer{PONG, tile(4)}, tile(4));
        dialog.addOffer(meld_offer{CHOW, tile(2)}, tile(4));
        dialog.addOffer(meld_offer{MAHJONG, tile(4)}, tile(4));
        dialog.addOffer(meld_offer{RIICHI, tile(9)}, tile(4));
        QSignalSpy melds(&dialog, &MeldAuction::meldSelected);
        QSignalSpy passes(&dialog, &MeldAuction::passSelected);

        QList<MeldChoice*> rows = dialog.findChildren<MeldChoice*>();
        QCOMPARE(rows.size(), 2);
        for (MeldChoice* row : rows)
            button(*row, "meldChoiceButton")->click();
        button(dialog, "mahjongButton")->click();
        button(dialog, "riichiButton")->click();
        button(dialog, "passButton")->click();

        QCOMPARE(melds.size(), 4);
        // Rows hand back the offers as received; Mahjong and Riichi carry tile 0.
        QCOMPARE(melds.at(0).at(0).value<meld_offer>(), (meld_offer{PONG, tile(4)}));
        QCOMPARE(melds.at(1).at(0).value<meld_offer>(), (meld_offer{CHOW, tile(2)}));
        // The offered tiles 4 and 9 are dropped here: these two buttons report only the kind of
        // claim.
        QCOMPARE(melds.at(2).at(0).value<meld_offer>(), (meld_offer{MAHJONG, tile(0)}));
        QCOMPARE(melds.at(3).at(0).value<meld_offer>(), (meld_offer{RIICHI, tile(0)}));
        QCOMPARE(passes.size(), 1);
    }

    // The slots are called directly, past the buttons, so the dialog's own flags are what stops a
    // claim or a pass that was not offered.
    void flagsGuardMahjongAndPass()
    {
        QWidget window;
        MeldAuction dialog(&window);
        QSignalSpy melds(&dialog, &MeldAuction::meldSelected);
        QSignalSpy passes(&dialog, &MeldAuction::passSelected);
        dialog.mahjongClicked();
        dialog.passClicked();
        QCOMPARE(melds.size(), 0);
        QCOMPARE(passes.size(), 0);

        // Any offer allows passing, even where the Pass button stays hidden.
        dialog.showCloseButton();
        dialog.addOffer(meld_offer{MAHJONG, tile(1)}, tile(1));
        QVERIFY(!button(dialog, "passButton")->isVisibleTo(&dialog));
        dialog.passClicked();
        QCOMPARE(passes.size(), 1);

        // Clearing takes the flags, the rows and the buttons back.
        dialog.addOffer(meld_offer{PONG, tile(1)}, tile(1));
        // No event loop runs between clear() and the count, so the rows must be gone when clear()
        // returns; deleteLater() alone would leave them to be found.
        dialog.clear();
        QCOMPARE(dialog.findChildren<MeldChoice*>().size(), 0);
        QCOMPARE(visibleButtons(dialog), QStringList());
        dialog.mahjongClicked();
        dialog.passClicked();
        QCOMPARE(melds.size(), 0);
        QCOMPARE(passes.size(), 1);
    }

    void closeHides()
    {
        QWidget window;
        window.resize(400, 300);
        MeldAuction dialog(&window);
        dialog.showCloseButton();
        dialog.addOffer(meld_offer{MAHJONG, tile(1)}, tile(1));
        window.show();
        dialog.showDialog(true);
        QVERIFY(dialog.isVisible());
        QSignalSpy closes(&dialog, &MeldAuction::closeSelected);
        button(dialog, "closeButton")->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(closes.size(), 1);
    }

    // Covers the way from a key event to the signal. Each offer brings its own key: P for the
    // pong, 2 for the chow because discard 4 is the middle tile of 3, 4, 5, and M for Mahjong; Z
    // passes.
    void shortcuts()
    {
        QWidget window;
        window.resize(500, 500);
        MeldAuction dialog(&window);
        dialog.enablePass();
        dialog.addOffer(meld_offer{PONG, tile(4)}, tile(4));
        dialog.addOffer(meld_offer{CHOW, tile(3)}, tile(4));
        dialog.addOffer(meld_offer{MAHJONG, tile(4)}, tile(4));
        // The claim comes by itself: its shortcuts answer after the player's pause.
        SettableClock clock;
        MahjongDialog::setClock(&clock);
        // The clock is set for the class, not for this dialog. The guard also runs when a check
        // fails and returns early, and being declared after the clock it runs before the clock is
        // destroyed.
        const auto restoreClock = qScopeGuard([] { MahjongDialog::setClock(nullptr); });
        window.show();
        dialog.showDialog(true);
        window.activateWindow();
        // Shortcuts are matched only in the active window, so keys sent before activation could be
        // lost.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy melds(&dialog, &MeldAuction::meldSelected);
        QSignalSpy passes(&dialog, &MeldAuction::passSelected);

        for (Qt::Key key : {Qt::Key_P, Qt::Key_2, Qt::Key_M}) {
            const qsizetype before = melds.size();
            // The clock moves a full pause before each key, so no press depends on the time the
            // earlier ones took.
            clock.advance(MahjongDialog::keyPauseMs);
            QTest::keyClick(&window, key, Qt::AltModifier);
            // The check runs the event loop until the count has risen, so the next key is not sent
            // before this one is handled.
            QTRY_COMPARE(melds.size(), before + 1);
        }
        clock.advance(MahjongDialog::keyPauseMs);
        QTest::keyClick(&window, Qt::Key_Z, Qt::AltModifier);
        QTRY_COMPARE(passes.size(), 1);
        QCOMPARE(melds.at(0).at(0).value<meld_offer>().type, PONG);
        QCOMPARE(melds.at(1).at(0).value<meld_offer>().type, CHOW);
        QCOMPARE(melds.at(2).at(0).value<meld_offer>().type, MAHJONG);
        QCOMPARE(passes.size(), 1);
        QVERIFY(button(dialog, "riichiButton")->shortcut().isEmpty());
    }

    // Tile codes start at 0 with nine to a suit here, so code 3 is BAMBOO 4 and 12 is CHARACTER 4
    // (12 - 9 + 1). A chow accepts a discard 0 to 2 above its first tile: 6 - 3 = 3 is too far and
    // 11 - 12 = -1 is below.
    void refusedOffers_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("offered");
        QTest::addColumn<int>("discard");
        QTest::addColumn<QString>("message");

        QTest::newRow("chow above the discard") << int(CHOW) << 3 << 6 << "invalid tile BAMBOO 4 sent in chow meld offer, last discard is BAMBOO 7";
        QTest::newRow("chow below the discard") << int(CHOW) << 12 << 11 << "invalid tile CHARACTER 4 sent in chow meld offer, last discard is CHARACTER 3";
        QTest::newRow("pair") << int(PAIR) << 5 << 5 << "invalid meld offer sent";
        QTest::newRow("no meld bit") << 3 << 5 << 5 << "can't create view for unhandled meld-type";
    }

    // The good pong comes first so that there is something to lose: addOffer() must throw before
    // it changes the dialog, or undo what it did.
    void refusedOffers()
    {
        QFETCH(int, type);
        QFETCH(int, offered);
        QFETCH(int, discard);
        QFETCH(QString, message);

        QWidget window;
        MeldAuction dialog(&window);
        dialog.enablePass();
        dialog.addOffer(meld_offer{PONG, tile(5)}, tile(5));
        try {
            dialog.addOffer(meld_offer{static_cast<meld>(type), tile(static_cast<std::uint8_t>(offered))},
                            tile(static_cast<std::uint8_t>(discard)));
            QFAIL("the offer was accepted");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromStdString(e.what()), message);
        }
        // The row before the bad offer stays; no half-built row is left behind.
        QCOMPARE(rowLabels(dialog), QStringList{"Pong"});
        QCOMPARE(rowAreaOrder(dialog), (QStringList{"MeldChoice", "meldChoiceSeparator"}));
    }

    // For a chow the highlighted index is the discard minus the first tile, as in 5 - 3 = 2 for
    // Hi. The other melds repeat one tile, or show it once, and mark the first. Bonus has no
    // shortcut, and both kong kinds share Alt+K.
    void rowPictures_data()
    {
        QTest::addColumn<Offer>("offer");
        QTest::addColumn<int>("discard");
        QTest::addColumn<QList<int>>("tiles");
        QTest::addColumn<int>("highlighted");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QKeySequence>("keys");

        QTest::newRow("chow low") << Offer{CHOW, 3} << 3 << QList<int>{3, 4, 5} << 0 << "Chow Low" << QKeySequence("Alt+1");
        QTest::newRow("chow mid") << Offer{CHOW, 3} << 4 << QList<int>{3, 4, 5} << 1 << "Chow Mid" << QKeySequence("Alt+2");
        QTest::newRow("chow hi") << Offer{CHOW, 3} << 5 << QList<int>{3, 4, 5} << 2 << "Chow Hi" << QKeySequence("Alt+3");
        QTest::newRow("pong") << Offer{PONG, 27} << 27 << QList<int>{27, 27, 27} << 0 << "Pong" << QKeySequence("Alt+P");
        QTest::newRow("kong") << Offer{KONG, 32} << 32 << QList<int>{32, 32, 32, 32} << 0 << "Kong" << QKeySequence("Alt+K");
        QTest::newRow("pong to kong") << Offer{PONG_TO_KONG, 9} << 9 << QList<int>{9, 9, 9, 9} << 0 << "Pong to kong"
                                      << QKeySequence("Alt+K");
        QTest::newRow("bonus") << Offer{BONUS, 38} << 38 << QList<int>{38} << 0 << "Bonus" << QKeySequence();
        // The dialog gives Riichi a button and no row, but the row class can draw one when built
        // directly.
        QTest::newRow("riichi") << Offer{RIICHI, 7} << 7 << QList<int>{7} << 0 << "Riichi" << QKeySequence("Alt+R");
    }

    void rowPictures()
    {
        QFETCH(Offer, offer);
        QFETCH(int, discard);
        QFETCH(QList<int>, tiles);
        QFETCH(int, highlighted);

        // The row stands alone without parent or dialog, so its picture and button must be
        // complete once the constructor returns.
        MeldChoice row(nullptr, toOffer(offer), tile(static_cast<std::uint8_t>(discard)));
        QList<int> codes;
        QList<int> marked;
        const QList<TileView*> items = rowTiles(row);
        for (int i = 0; i < items.size(); ++i) {
            codes << items.at(i)->getTile().code();
            if (items.at(i)->isHighlighted())
                marked << i;
        }
        QCOMPARE(codes, tiles);
        QCOMPARE(marked, QList<int>{highlighted});
        QTEST(button(row, "meldChoiceButton")->text(), "label");
        QTEST(button(row, "meldChoiceButton")->shortcut(), "keys");
    }

    void rowFollowsTileSetNotTableScale()
    {
        // Starts from a known scale, since the tile images are shared by the whole test program.
        installTableTiles(1.0);
        MeldChoice row(nullptr, meld_offer{PONG, tile(1)}, tile(1));
        auto* view = row.findChild<QGraphicsView*>(QStringLiteral("meldChoiceView"));
        const QRectF before = view->sceneRect();
        QVERIFY(!before.isEmpty());

        // The table's scale is the game painter's business: the row keeps its picture.
        TileGraphics::get()->gamePainter()->setTileImages(new TileImages(mahjong::test::baseTileImages(), 2.0));
        emit TileGraphics::get()->gameScaleChanged();
        QCOMPARE(view->sceneRect(), before);

        // A new tile set at a different base size re-lays the picture and fits the view again.
        TileGraphics::get()->basePainter()->setTileImages(new TileImages(mahjong::test::baseTileImages(), 1.5));
        emit TileGraphics::get()->tileGraphicsChanged();
        // The base size grows by 1.5; the limit of 1.4 leaves room for rounding and for parts that
        // do not grow with the tiles.
        QVERIFY(view->sceneRect().width() > before.width() * 1.4);
        // Puts the shared images back for the tests that follow.
        installTableTiles(1.0);
    }

    void languageChange()
    {
        QWidget window;
        MeldAuction dialog(&window);
        dialog.setAuctionType(MeldAuction::RobKong);
        dialog.enablePass();
        dialog.addOffer(meld_offer{KONG, tile(30)}, tile(30));
        dialog.addOffer(meld_offer{MAHJONG, tile(30)}, tile(30));

        mahjong::test::MarkingTranslator translator({"MeldAuction", "MeldChoice"});
        translator.install();
        const QString title = dialog.windowTitle();
        const QString mahjongText = button(dialog, "mahjongButton")->text();
        // Shortcuts are translated strings too: under the marking translator Alt becomes Ctrl,
        // which shows that the keys are set again on a language change and not only the texts.
        const QKeySequence passKeys = button(dialog, "passButton")->shortcut();
        const QStringList rows = rowLabels(dialog);
        const QKeySequence rowKeys = button(*dialog.findChild<MeldChoice*>(), "meldChoiceButton")->shortcut();
        translator.remove();

        QCOMPARE(title, "<Rob the Kong>");
        QCOMPARE(mahjongText, "<Mahjong>");
        QCOMPARE(passKeys, QKeySequence("Ctrl+Z"));
        QCOMPARE(rows, QStringList{"<Kong>"});
        QCOMPARE(rowKeys, QKeySequence("Ctrl+K"));
        // Back in English after the translator is gone.
        QCOMPARE(dialog.windowTitle(), "Rob the Kong");
        QCOMPARE(button(dialog, "mahjongButton")->shortcut(), QKeySequence("Alt+M"));
    }
};

MAHJONG_TEST_MAIN_WIDGETS(TestMeldAuction)
#include "tst_meld_auction.moc"
