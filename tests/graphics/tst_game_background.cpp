// The table felt: one image per size, the picture stretched and the pattern multiplied over it,
// shared by every GameBackground. The store lives for the whole process, so the cases run in order.
#include "test_main.h"

#include "base/search_paths.h"
#include "graphics/game_background.h"

#include <QImage>
#include <QtTest>

#include <cstdlib>

class TestGameBackground : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void firstCallWithoutSizeOnlyLoadsThePictures();
    void rendersThePictureMultipliedByThePattern_data();
    void rendersThePictureMultipliedByThePattern();
    void sameSizeRendersOnce();
    void resizeBackToAnEarlierSizeRendersAgain();
    void instancesShareOneStore();
};

void TestGameBackground::initTestCase()
{
    setupSearchPaths({});
}

void TestGameBackground::firstCallWithoutSizeOnlyLoadsThePictures()
{
    GameBackground background;
    QVERIFY(background.brush(0, 0).textureImage().isNull());
    QVERIFY(background.brush(-10, 20).textureImage().isNull());
    QVERIFY(background.brush(20, 0).textureImage().isNull());
    // The pictures themselves are built into the default tree.
    QVERIFY(!QImage(QStringLiteral("resources:/game-bg-pattern.jpg")).isNull());
    QVERIFY(!QImage(QStringLiteral("resources:/game-bg-image.png")).isNull());
}

void TestGameBackground::rendersThePictureMultipliedByThePattern_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("top left") << 0 << 0;
    QTest::newRow("centre") << 300 << 200;
    QTest::newRow("second pattern tile") << 170 << 140;
    QTest::newRow("bottom right") << 599 << 399;
}

void TestGameBackground::rendersThePictureMultipliedByThePattern()
{
    QFETCH(int, x);
    QFETCH(int, y);
    const int width = 600, height = 400;
    const QBrush brush = GameBackground().brush(width, height);
    // Opaque: the table's scene keeps only such a background with its shadows.
    QVERIFY(brush.isOpaque());
    const QImage image = brush.textureImage();
    QCOMPARE(image.size(), QSize(width, height));

    const QImage picture(QStringLiteral("resources:/game-bg-image.png"));
    const QImage pattern(QStringLiteral("resources:/game-bg-pattern.jpg"));
    // The picture is stretched over the whole area; the pattern repeats from the origin.
    const QColor under = picture.pixelColor(x * picture.width() / width, y * picture.height() / height);
    const QColor weave = pattern.pixelColor(x % pattern.width(), y % pattern.height());
    const QColor got = image.pixelColor(x, y);
    QCOMPARE(got.alpha(), 255);
    const auto near = [](int actual, int expected) { return std::abs(actual - expected) <= 6; };
    QVERIFY2(near(got.red(), under.red() * weave.red() / 255) && near(got.green(), under.green() * weave.green() / 255)
                 && near(got.blue(), under.blue() * weave.blue() / 255),
             qPrintable(QStringLiteral("got %1, picture %2, pattern %3")
                            .arg(got.name(), under.name(), weave.name())));
}

void TestGameBackground::sameSizeRendersOnce()
{
    GameBackground background;
    const qint64 first = background.brush(320, 240).textureImage().cacheKey();
    QCOMPARE(background.brush(320, 240).textureImage().cacheKey(), first);
    // An invalid size hands out the last image as it is.
    QCOMPARE(background.brush(0, 0).textureImage().cacheKey(), first);
}

void TestGameBackground::resizeBackToAnEarlierSizeRendersAgain()
{
    GameBackground background;
    const qint64 first = background.brush(320, 240).textureImage().cacheKey();
    const QImage other = background.brush(640, 480).textureImage();
    QCOMPARE(other.size(), QSize(640, 480));
    QVERIFY(other.cacheKey() != first);
    const QImage again = background.brush(320, 240).textureImage();
    QCOMPARE(again.size(), QSize(320, 240));
    QVERIFY(again.cacheKey() != first);
}

void TestGameBackground::instancesShareOneStore()
{
    const qint64 rendered = GameBackground().brush(500, 300).textureImage().cacheKey();
    QCOMPARE(GameBackground().brush(500, 300).textureImage().cacheKey(), rendered);
}

MAHJONG_TEST_MAIN_GUI(TestGameBackground)
#include "tst_game_background.moc"
