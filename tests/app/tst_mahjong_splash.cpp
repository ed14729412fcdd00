// The splash screen: its image from the partner tree and one progress message, centred on the second
// line of a document that starts 48 pixels above the bottom edge.
#include "test_main.h"

#include "app/mahjong_splash.h"
#include "base/search_paths.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Pixels of the message colour (255, 244, 189) in the band at the bottom, where the art has none.
QRect messagePixels(const QImage& image)
{
    QRect box;
    for (int y = image.height() - 48; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() >= 235 && c.green() >= 225 && c.blue() >= 150 && c.blue() <= 215)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

} // namespace

class TestMahjongSplash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void showsTheEditionsSplashImage();
    void setMessageStoresAndAnnouncesTheText();
    void messageIsCentredOnTheSecondLineOfTheBottomBand();
    void longMessageWrapsInsideTheSideMargins();
    void messageIsNeverMarkup();
};

void TestMahjongSplash::initTestCase()
{
    setupSearchPaths({});
}

void TestMahjongSplash::showsTheEditionsSplashImage()
{
    MahjongSplash splash;
    QCOMPARE(splash.pixmap().size(), QPixmap(QStringLiteral(":saffrell/splash.png")).size());
    QVERIFY(!splash.pixmap().isNull());
}

void TestMahjongSplash::setMessageStoresAndAnnouncesTheText()
{
    MahjongSplash splash;
    QSignalSpy changed(&splash, &QSplashScreen::messageChanged);
    splash.setMessage(QStringLiteral("Checking for updates..."));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Checking for updates..."));
    QVERIFY(messagePixels(splash.grab().toImage()).isValid());
}

void TestMahjongSplash::messageIsCentredOnTheSecondLineOfTheBottomBand()
{
    MahjongSplash splash;
    const QImage empty = splash.grab().toImage();
    QVERIFY(!messagePixels(empty).isValid());

    splash.setMessage(QStringLiteral("Initializing..."));
    const QImage image = splash.grab().toImage();
    const QRect text = messagePixels(image);
    QVERIFY(text.isValid());
    const int bandTop = image.height() - 48;
    const int lineHeight = QFontMetrics(QFont(QStringLiteral("Verdana"), 10)).lineSpacing();
    // Below the empty first line, inside the splash.
    QVERIFY2(text.top() >= bandTop + lineHeight - 2, qPrintable(QStringLiteral("text top %1").arg(text.top())));
    QVERIFY(text.bottom() < image.height());
    const int leftMargin = text.left();
    const int rightMargin = image.width() - 1 - text.right();
    QVERIFY2(std::abs(leftMargin - rightMargin) <= 6,
             qPrintable(QStringLiteral("margins %1 and %2").arg(leftMargin).arg(rightMargin)));
}

void TestMahjongSplash::longMessageWrapsInsideTheSideMargins()
{
    MahjongSplash splash;
    const QFontMetrics metrics(QFont(QStringLiteral("Verdana"), 10));
    QString message;
    while (metrics.horizontalAdvance(message) < splash.width() * 3 / 2)
        message += QStringLiteral("Checking for updates ");
    splash.setMessage(message.trimmed());
    const QRect text = messagePixels(splash.grab().toImage());
    QVERIFY(text.isValid());
    QVERIFY2(text.left() >= 5 && text.right() <= splash.width() - 6,
             qPrintable(QStringLiteral("text from %1 to %2").arg(text.left()).arg(text.right())));
    // Two lines of text.
    QVERIFY2(text.height() > metrics.lineSpacing(), qPrintable(QStringLiteral("height %1").arg(text.height())));
}

void TestMahjongSplash::messageIsNeverMarkup()
{
    MahjongSplash plain;
    plain.setMessage(QStringLiteral("<b>x</b>"));
    MahjongSplash bold;
    bold.setMessage(QStringLiteral("x"));
    // Tags shown as text make the message much wider than the one letter they would make bold.
    QVERIFY(messagePixels(plain.grab().toImage()).width() > 3 * messagePixels(bold.grab().toImage()).width());
}

MAHJONG_TEST_MAIN_WIDGETS(TestMahjongSplash)
#include "tst_mahjong_splash.moc"
