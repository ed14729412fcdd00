// The claim image beside a seat: which text image each claim shows, how the image is turned and
// placed for each seat, and that a refresh follows a language change.

#include "test_main.h"

#include "base/search_paths.h"
#include "game_window/player_action_view.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QStringList textImageNames{"claim-chow", "claim-pong", "claim-kong", "claim-chii", "claim-pon", "claim-kan",
                                 "claim-riichi", "claim-ron", "claim-tsumo", "claim-mahjong-game-view",
                                 "claim-mahjong", "claim-tenpai", "timeout", "furiten", "ready", "washout"};

// Writes every claim image of the size into `dir`, each with a colour of its own.
void writeImages(const QString& dir, QSize size)
{
    // Steps of 20 keep the 16 names apart at hues 0 to 300. The hue must stay below 360, which
    // leaves room for 18 names.
    int hue = 0;
    for (const QString& name : textImageNames) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(QColor::fromHsv(hue, 255, 255));
        hue += 20;
        QVERIFY(image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
}

QRectF coveredArea(const PlayerActionView& view)
{
    return view.transform().mapRect(QRectF(QPointF(0, 0), view.pixmap().size()));
}

} // namespace

// initTestCase() points the textimages: prefix at generated images, each in its own colour, so a
// test can tell which file a view loaded. A test that changes the prefix must set it back, since
// the path is shared by the whole process.
class TestPlayerActionView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void imageOfEachClaim_data();
    void imageOfEachClaim();
    void placementPerSeat_data();
    void placementPerSeat();
    void gameScaleEnlargesTheImage();
    void noImageForOtherActions_data();
    void noImageForOtherActions();
    void rulesetTakesEffectWithTheNextAction();
    void builtInImagesForEveryLanguage_data();
    void builtInImagesForEveryLanguage();
    void refreshFollowsTheLanguage();

private:
    QTemporaryDir images;
};

void TestPlayerActionView::initTestCase()
{
    QVERIFY(images.isValid());
    // Odd sides make the rounding of the halves visible: 121 / 2 is 60 and 41 / 2 is 20, which the
    // centred placements depend on.
    writeImages(images.path(), QSize(121, 41));
    QDir::setSearchPaths(QStringLiteral("textimages"), {images.path()});
}

// For chow, pong and kong the ruleset picks the word: 2 gives chii, pon and kan, while the rows
// with 0 and 1 give the plain names. For Mahjong the kind decides instead, so ron appears under
// ruleset 0 and the kind 1 image under ruleset 2.
void TestPlayerActionView::imageOfEachClaim_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("ruleset");
    QTest::addColumn<QString>("image");
    QTest::newRow("chow, Classic") << 1 << 0 << 0 << "textimages:claim-chow.png";
    QTest::newRow("chow, Riichi") << 1 << 0 << 2 << "textimages:claim-chii.png";
    QTest::newRow("pong, International") << 2 << 0 << 1 << "textimages:claim-pong.png";
    QTest::newRow("pong, Riichi") << 2 << 0 << 2 << "textimages:claim-pon.png";
    QTest::newRow("kong, Classic") << 8 << 0 << 0 << "textimages:claim-kong.png";
    QTest::newRow("kong, Riichi") << 8 << 0 << 2 << "textimages:claim-kan.png";
    QTest::newRow("mahjong, kind 1") << 16 << 1 << 2 << "textimages:claim-mahjong-game-view.png";
    QTest::newRow("mahjong, ron") << 16 << 2 << 0 << "textimages:claim-ron.png";
    QTest::newRow("mahjong, tsumo") << 16 << 3 << 1 << "textimages:claim-tsumo.png";
    QTest::newRow("riichi") << 128 << 0 << 2 << "textimages:claim-riichi.png";
}

void TestPlayerActionView::imageOfEachClaim()
{
    QFETCH(int, action);
    QFETCH(int, kind);
    QFETCH(int, ruleset);
    QFETCH(QString, image);
    QCOMPARE(PlayerActionView::imageName(action, kind, ruleset), image);
    PlayerActionView view(0);
    // The ruleset goes first because setting it does not reload an image already shown;
    // rulesetTakesEffectWithTheNextAction() checks that.
    view.setRuleset(ruleset);
    view.setAction(action, kind);
    // QImage comparison also compares the pixel format, so the file's image is converted to the
    // one the pixmap uses.
    QCOMPARE(view.pixmap().toImage(), QImage(image).convertToFormat(view.pixmap().toImage().format()));
}

// Beside the seat the image touches the origin with a corner; centred, its integer middle (60, 20)
// lies there. Seat 1 is turned a quarter left, so image point (x, y) goes to (y - 20, 60 - x): x
// from 0 to 121 gives 60 down to -61, y from 0 to 41 gives -20 to 21, all times 1.5. Seat 3 is
// turned the other way, and seats 0 and 2 are upright.
void TestPlayerActionView::placementPerSeat_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("centered");
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<QPointF>("topLeftOfImage");
    // A 121 x 41 image at game scale 1, so drawn 1.5 times as large; integer halves are 60 and 20.
    const double s = 1.5;
    QTest::newRow("bottom, beside") << 0 << false << QRectF(-121 * s, 0, 121 * s, 41 * s) << QPointF(-121 * s, 0);
    QTest::newRow("right, beside") << 1 << false << QRectF(0, 0, 41 * s, 121 * s) << QPointF(0, 121 * s);
    QTest::newRow("top, beside") << 2 << false << QRectF(0, -41 * s, 121 * s, 41 * s) << QPointF(0, -41 * s);
    QTest::newRow("left, beside") << 3 << false << QRectF(-41 * s, -121 * s, 41 * s, 121 * s) << QPointF(0, -121 * s);
    QTest::newRow("bottom, centred") << 0 << true << QRectF(-60 * s, -20 * s, 121 * s, 41 * s)
                                     << QPointF(-60 * s, -20 * s);
    QTest::newRow("right, centred") << 1 << true << QRectF(-20 * s, -61 * s, 41 * s, 121 * s)
                                    << QPointF(-20 * s, 60 * s);
    QTest::newRow("top, centred") << 2 << true << QRectF(-60 * s, -20 * s, 121 * s, 41 * s)
                                  << QPointF(-60 * s, -20 * s);
    QTest::newRow("left, centred") << 3 << true << QRectF(-21 * s, -60 * s, 41 * s, 121 * s)
                                   << QPointF(20 * s, -60 * s);
}

void TestPlayerActionView::placementPerSeat()
{
    QFETCH(int, orientation);
    QFETCH(bool, centered);
    QFETCH(QRectF, area);
    QFETCH(QPointF, topLeftOfImage);
    PlayerActionView view(orientation);
    view.setCentered(centered);
    view.setAction(2, 0);
    QCOMPARE(view.pixmap().size(), QSize(121, 41));
    QCOMPARE(coveredArea(view), area);
    QCOMPARE(view.transform().map(QPointF(0, 0)), topLeftOfImage);
    QCOMPARE(view.transformationMode(), Qt::SmoothTransformation);
}

// The setters are called after setAction(), so each has to lay the image out again. Scale 2 times
// the fixed 1.5 gives 3, and the centre is off by half a pixel each way because the halves were
// rounded: (-20 + 21) / 2 = 0.5 and (-61 + 60) / 2 = -0.5.
void TestPlayerActionView::gameScaleEnlargesTheImage()
{
    PlayerActionView view(1);
    view.setAction(8, 0);
    view.setCentered(true);
    view.setGameScale(2.0);
    QCOMPARE(coveredArea(view).size(), QSizeF(41 * 3.0, 121 * 3.0));
    QCOMPARE(coveredArea(view).center(), QPointF(0.5 * 3.0, -0.5 * 3.0));
}

void TestPlayerActionView::noImageForOtherActions_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("none") << 0;
    QTest::newRow("pong to kong") << 4;
    QTest::newRow("pair") << 32;
    QTest::newRow("bonus") << 64;
    QTest::newRow("negative") << -1;
}

void TestPlayerActionView::noImageForOtherActions()
{
    QFETCH(int, action);
    PlayerActionView view(2);
    // The pong image is set first so that the null pixmap proves the old image was cleared. The
    // view stays visible and keeps the action number, even a negative one.
    view.setAction(2, 0);
    view.setVisible(true);
    view.setAction(action, 0);
    QVERIFY(view.pixmap().isNull());
    QVERIFY(view.isVisible());
    QCOMPARE(view.action(), action);
}

void TestPlayerActionView::rulesetTakesEffectWithTheNextAction()
{
    PlayerActionView view(0);
    view.setAction(2, 0);
    const QImage pong = view.pixmap().toImage();
    view.setRuleset(2);
    QCOMPARE(view.pixmap().toImage(), pong);
    // refresh() looks up the remembered action 2 again, now under ruleset 2, which turns pong into
    // pon.
    view.refresh();
    QCOMPARE(view.pixmap().toImage(), QImage(QStringLiteral("textimages:claim-pon.png")).convertToFormat(pong.format()));
}

void TestPlayerActionView::builtInImagesForEveryLanguage_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("default") << QStringLiteral(":/default/text-images/");
    QTest::newRow("ja") << QStringLiteral(":/default/text-images/ja/");
    QTest::newRow("zh") << QStringLiteral(":/default/text-images/zh/");
}

void TestPlayerActionView::builtInImagesForEveryLanguage()
{
    QFETCH(QString, folder);
    for (const QString& name : textImageNames) {
        const QImage image(folder + name + QStringLiteral(".png"));
        QVERIFY2(!image.isNull(), qPrintable(name));
        // Drawn words: visible pixels on a transparent ground.
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        // The middle may fall into a gap between drawn strokes, so a second point at a third of
        // the width counts as well.
        QVERIFY(qAlpha(image.pixel(image.width() / 2, image.height() / 2)) > 0
                || qAlpha(image.pixel(image.width() / 3, image.height() / 2)) > 0);
    }
}

void TestPlayerActionView::refreshFollowsTheLanguage()
{
    setupSearchPaths({});
    setupLanguageSearchPaths(QStringLiteral("en"));
    PlayerActionView view(3);
    view.setCentered(true);
    view.setAction(16, 3);
    const QImage english(QStringLiteral(":/default/text-images/claim-tsumo.png"));
    QCOMPARE(view.pixmap().toImage(), english.convertToFormat(view.pixmap().toImage().format()));

    setupLanguageSearchPaths(QStringLiteral("ja"));
    view.refresh();
    const QImage japanese(QStringLiteral(":/default/text-images/ja/claim-tsumo.png"));
    // Without this the next comparison could pass on an unchanged English image.
    QVERIFY(japanese != english);
    QCOMPARE(view.pixmap().toImage(), japanese.convertToFormat(view.pixmap().toImage().format()));
    // Integer halves again, as in the placement: that image point must land on the origin for a
    // turned seat too.
    const int w = japanese.width();
    const int h = japanese.height();
    QCOMPARE(view.transform().map(QPointF(w / 2, h / 2)), QPointF(0, 0));
    // Replaces the language folders with the generated images again, for tests that may run after
    // this one.
    QDir::setSearchPaths(QStringLiteral("textimages"), {images.path()});
}

MAHJONG_TEST_MAIN_WIDGETS(TestPlayerActionView)
#include "tst_player_action_view.moc"
