/*
 * Checks the scroll bar drawing, metrics, dialog hints and nine-part image scaling of
 * MahjongStyle. The drawing tests build a slider option with verticalBar, paint it onto a
 * transparent canvas and compare pixels, either with a reference assembled from the pieces that
 * piece loads or with fixed colours. One style object serves all the tests, and the image lookups
 * depend on the search path that initTestCase sets before the first test runs.
 */
#include "app/mahjong_style.h"

#include "test_main.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace {

// Loads through the "resources:" prefix, so it works only after initTestCase has registered that
// search path.
QPixmap piece(const QString& name)
{
    QPixmap pixmap(QStringLiteral("resources:/") + name);
    // A missing image ends the run here. Otherwise a null pixmap would go into the reference
    // drawing, which would then simply lack that piece.
    if (pixmap.isNull())
        qFatal("missing style image %s", qPrintable(name));
    return pixmap;
}

// Describes a bar without needing a widget. The handle stands at 30 in a range of 0 to 100 with a
// page of 20, so groove shows on both sides of it. The active part and the pressed flag together
// select the state: an active part is hovered when pressed is false and held down when it is true.
QStyleOptionSlider verticalBar(QSize size, QStyle::SubControls active, bool pressed)
{
    QStyleOptionSlider option;
    option.rect = QRect(QPoint(0, 0), size);
    option.orientation = Qt::Vertical;
    option.minimum = 0;
    option.maximum = 100;
    option.pageStep = 20;
    option.sliderPosition = 30;
    option.sliderValue = 30;
    option.state = QStyle::State_Enabled;
    if (pressed)
        option.state |= QStyle::State_Sunken;
    option.subControls = QStyle::SC_All;
    option.activeSubControls = active;
    return option;
}

QImage canvas(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels. Without this fill, comparing two canvases or testing
    // for alpha 0 would give random results.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

// The widgets in these tests borrow the style, as setStyle takes no ownership. They are locals of
// the test methods, so they are gone before this member is destroyed.
class TestMahjongStyle : public QObject
{
    Q_OBJECT

    MahjongStyle style;

private slots:
    // QtTest runs this before the other tests. The call replaces the whole list for the prefix, so
    // only the images built in under :/default/ are found.
    void initTestCase() { QDir::setSearchPaths(QStringLiteral("resources"), {QStringLiteral(":/default/")}); }

    void builtInImagesHaveTheirSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        // Each state adds six rows, for example "up hover", which expects scroll-vert-up-hover.png
        // to be 15 by 17. The grooves follow outside the loop because only their normal image is
        // checked.
        for (const char* state : {"normal", "hover", "active"}) {
            const QString s = QString::fromLatin1(state);
            QTest::addRow("left %s", state) << QStringLiteral("scroll-horiz-left-%1.png").arg(s) << QSize(15, 15);
            QTest::addRow("right %s", state) << QStringLiteral("scroll-horiz-right-%1.png").arg(s) << QSize(15, 15);
            QTest::addRow("up %s", state) << QStringLiteral("scroll-vert-up-%1.png").arg(s) << QSize(15, 17);
            QTest::addRow("down %s", state) << QStringLiteral("scroll-vert-down-%1.png").arg(s) << QSize(15, 17);
            QTest::addRow("hdrag %s", state) << QStringLiteral("scroll-horiz-drag-%1.png").arg(s) << QSize(83, 15);
            QTest::addRow("vdrag %s", state) << QStringLiteral("scroll-vert-drag-%1.png").arg(s) << QSize(15, 83);
        }
        QTest::addRow("hgroove") << QStringLiteral("scroll-horiz-empty-normal.png") << QSize(54, 15);
        QTest::addRow("vgroove") << QStringLiteral("scroll-vert-empty-normal.png") << QSize(15, 54);
    }

    void builtInImagesHaveTheirSizes()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QCOMPARE(piece(name).size(), size);
    }

    void scrollBarMetrics()
    {
        QCOMPARE(style.pixelMetric(QStyle::PM_ScrollBarExtent), 15);
        QCOMPARE(style.pixelMetric(QStyle::PM_ScrollBarSliderMin), 17);
        QScrollBar bar(Qt::Vertical);
        bar.setStyle(&style);
        // A page of 1 in a range of a million would give a handle of far less than one pixel in a
        // bar 300 pixels high, so the height measured below can come only from the minimum of 17.
        bar.setRange(0, 1000000);
        bar.setPageStep(1);
        bar.resize(bar.sizeHint().width(), 300);
        QCOMPARE(bar.sizeHint().width(), 15);
        QStyleOptionSlider option = verticalBar(bar.size(), QStyle::SC_None, false);
        // The helper's range of 100 and page of 20 would give a handle well above the minimum, so
        // both are replaced to match the bar.
        option.maximum = 1000000;
        option.pageStep = 1;
        const QRect handle = style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
        QCOMPARE(handle.height(), 17);
        QCOMPARE(handle.width(), 15);
    }

    void otherMetricsComeFromFusion()
    {
        // Comparing with the base style's own answers, not with fixed numbers, keeps the test
        // valid when those values differ between Qt versions or platforms.
        QStyle* fusion = style.baseStyle();
        QCOMPARE(style.pixelMetric(QStyle::PM_ButtonMargin), fusion->pixelMetric(QStyle::PM_ButtonMargin));
        QCOMPARE(style.styleHint(QStyle::SH_ScrollBar_MiddleClickAbsolutePosition),
                 fusion->styleHint(QStyle::SH_ScrollBar_MiddleClickAbsolutePosition));
    }

    void dialogButtonHints()
    {
        QCOMPARE(style.styleHint(QStyle::SH_DialogButtonLayout), int(QDialogButtonBox::WinLayout));
        QCOMPARE(style.styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons), 0);
        QCOMPARE(style.styleHint(QStyle::SH_MessageBox_CenterButtons), 1);

        QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
        box.setStyle(&style);
        box.resize(300, 40);
        box.show();
        // The button positions compared below are settled only once the box has been shown and
        // laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QPushButton* ok = box.button(QDialogButtonBox::Ok);
        QPushButton* cancel = box.button(QDialogButtonBox::Cancel);
        QVERIFY(ok->x() < cancel->x());
        QVERIFY(ok->icon().isNull());
        QVERIFY(cancel->icon().isNull());
    }

    // The whole bar against a reference drawn from the expected pieces: groove and handle as nine-part
    // images, the arrows scaled into their buttons.
    void scrollBarShowsTheStateImages_data()
    {
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QString>("up");
        QTest::addColumn<QString>("down");
        QTest::addColumn<QString>("handle");
        QTest::addRow("idle") << int(QStyle::SC_None) << false << "normal" << "normal" << "normal";
        QTest::addRow("hover up") << int(QStyle::SC_ScrollBarSubLine) << false << "hover" << "normal" << "normal";
        QTest::addRow("press up") << int(QStyle::SC_ScrollBarSubLine) << true << "active" << "normal" << "normal";
        QTest::addRow("hover down") << int(QStyle::SC_ScrollBarAddLine) << false << "normal" << "hover" << "normal";
        QTest::addRow("press down") << int(QStyle::SC_ScrollBarAddLine) << true << "normal" << "active" << "normal";
        QTest::addRow("hover handle") << int(QStyle::SC_ScrollBarSlider) << false << "normal" << "normal" << "hover";
        QTest::addRow("drag handle") << int(QStyle::SC_ScrollBarSlider) << true << "normal" << "normal" << "active";
        // Pressing the groove beside the handle must leave the arrows and the handle in their
        // normal images, although the bar as a whole is sunken.
        QTest::addRow("pressed page") << int(QStyle::SC_ScrollBarAddPage) << true << "normal" << "normal" << "normal";
    }

    void scrollBarShowsTheStateImages()
    {
        QFETCH(int, active);
        QFETCH(bool, pressed);
        QFETCH(QString, up);
        QFETCH(QString, down);
        QFETCH(QString, handle);

        const QSize size(15, 200);
        const QStyleOptionSlider option = verticalBar(size, QStyle::SubControls(active), pressed);
        QImage drawn = canvas(size);
        {
            QPainter painter(&drawn);
            style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, nullptr);
        }

        // The rectangles come from the style under test, so this test proves which image lands in
        // which part and how it is scaled, not where the parts lie.
        const auto rect = [&](QStyle::SubControl control) {
            return style.subControlRect(QStyle::CC_ScrollBar, &option, control, nullptr);
        };
        // The fives are the top and bottom borders and the threes the side borders, in source
        // pixels.
        const MahjongStyle::BorderWidths borders{5, 3, 5, 3};
        QImage expected = canvas(size);
        {
            QPainter painter(&expected);
            // Drawn without a widget, the bar is expected to have a black ground, which shows
            // wherever the pieces are transparent.
            painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);
            // The hint affects how scaled pixmaps meet their edges, and the comparison is exact,
            // so the reference has to be painted with the same setting as the bar.
            painter.setRenderHint(QPainter::Antialiasing);
            MahjongStyle::drawNinePatch(&painter, piece(QStringLiteral("scroll-vert-empty-normal.png")),
                                        rect(QStyle::SC_ScrollBarGroove), borders);
            painter.drawPixmap(rect(QStyle::SC_ScrollBarSubLine), piece(QStringLiteral("scroll-vert-up-%1.png").arg(up)));
            painter.drawPixmap(rect(QStyle::SC_ScrollBarAddLine),
                               piece(QStringLiteral("scroll-vert-down-%1.png").arg(down)));
            MahjongStyle::drawNinePatch(&painter, piece(QStringLiteral("scroll-vert-drag-%1.png").arg(handle)),
                                        rect(QStyle::SC_ScrollBarSlider), borders);
        }
        QCOMPARE(drawn, expected);
    }

    // The states must look different, or the comparison above proves nothing.
    void stateImagesDiffer()
    {
        QVERIFY(piece(QStringLiteral("scroll-vert-up-normal.png")).toImage()
                != piece(QStringLiteral("scroll-vert-up-hover.png")).toImage());
        QVERIFY(piece(QStringLiteral("scroll-vert-up-hover.png")).toImage()
                != piece(QStringLiteral("scroll-vert-up-active.png")).toImage());
        QVERIFY(piece(QStringLiteral("scroll-vert-drag-normal.png")).toImage()
                != piece(QStringLiteral("scroll-vert-drag-active.png")).toImage());
    }

    void opaqueBarIsFilledBlackFirst()
    {
        // A plain widget starts without the opaque attribute, which the check below confirms, so
        // one widget can serve for both halves of the test.
        QWidget bar;
        bar.resize(15, 100);
        QVERIFY(!bar.testAttribute(Qt::WA_OpaquePaintEvent));
        QStyleOptionSlider option = verticalBar(bar.size(), QStyle::SC_None, false);

        QImage see = canvas(bar.size());
        {
            QPainter painter(&see);
            style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
        }
        QCOMPARE(see.pixelColor(0, 50).alpha(), 0); // groove's transparent edge column

        bar.setAttribute(Qt::WA_OpaquePaintEvent);
        QImage opaque = canvas(bar.size());
        {
            QPainter painter(&opaque);
            style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
        }
        QCOMPARE(opaque.pixelColor(0, 50), QColor(Qt::black));
    }

    void otherOptionsDrawNothing()
    {
        // This is the base option type, so a qstyleoption_cast to QStyleOptionSlider gives null.
        // The style must then leave the canvas untouched.
        QStyleOptionComplex option;
        option.rect = QRect(0, 0, 15, 100);
        QImage image = canvas(option.rect.size());
        {
            QPainter painter(&image);
            style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, nullptr);
        }
        QCOMPARE(image, canvas(option.rect.size()));
    }

    // Both starting values are needed: a style that always switched the hint off afterwards would
    // pass the first row and fail the second.
    void renderHintsAreGivenBack_data()
    {
        QTest::addColumn<bool>("antialiasing");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }

    void renderHintsAreGivenBack()
    {
        QFETCH(bool, antialiasing);
        const QStyleOptionSlider option = verticalBar(QSize(15, 100), QStyle::SC_None, false);
        QImage image = canvas(option.rect.size());
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, antialiasing);
        // A second hint, unrelated to the scaling, shows that restoring one does not clear the
        // others.
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, nullptr);
        QCOMPARE(painter.testRenderHint(QPainter::Antialiasing), antialiasing);
        QVERIFY(painter.testRenderHint(QPainter::TextAntialiasing));
    }

    // A 17-pixel handle keeps its 5-pixel ends and stretches the middle: bands of red, green and
    // blue rows, with yellow 3-pixel side columns that must stay 3 pixels wide.
    void ninePatchKeepsBordersUnscaled()
    {
        QImage source(15, 83, QImage::Format_ARGB32_Premultiplied);
        source.fill(Qt::green);
        for (int y = 0; y < 83; ++y) {
            for (int x = 0; x < 15; ++x) {
                // The end bands are tested before the sides, so the corners are red or blue and
                // yellow appears only in rows 5 to 77.
                if (y < 5)
                    source.setPixelColor(x, y, Qt::red);
                else if (y >= 78)
                    source.setPixelColor(x, y, Qt::blue);
                else if (x < 3 || x >= 12)
                    source.setPixelColor(x, y, Qt::yellow);
            }
        }
        QImage target = canvas(QSize(25, 30));
        {
            QPainter painter(&target);
            // The target covers columns 5 to 19 and rows 10 to 26. Its ends take 5 rows each, so
            // the 73 middle rows of the source shrink to 17 - 10 = 7.
            MahjongStyle::drawNinePatch(&painter, QPixmap::fromImage(source), QRect(5, 10, 15, 17), {5, 3, 5, 3});
        }
        for (int y = 10; y < 27; ++y) {
            // Red is expected in rows 10 to 14, green in 15 to 21 and blue in 22 to 26.
            const QColor band = y < 15 ? QColor(Qt::red) : y < 22 ? QColor(Qt::green) : QColor(Qt::blue);
            for (int x = 5; x < 20; ++x) {
                const bool side = (x < 8 || x >= 17) && band == QColor(Qt::green);
                QCOMPARE(target.pixelColor(x, y), side ? QColor(Qt::yellow) : band);
            }
        }
        // One pixel just outside each edge of the target must still be transparent, so nothing
        // spills over.
        QCOMPARE(target.pixelColor(4, 15).alpha(), 0);
        QCOMPARE(target.pixelColor(20, 15).alpha(), 0);
        QCOMPARE(target.pixelColor(10, 9).alpha(), 0);
        QCOMPARE(target.pixelColor(10, 27).alpha(), 0);
    }

    void ninePatchOfATargetSmallerThanItsBordersDrawsNoMirror()
    {
        QImage source(15, 83, QImage::Format_ARGB32_Premultiplied);
        source.fill(Qt::green);
        QImage target = canvas(QSize(15, 20));
        QPainter painter(&target);
        // The two 5-pixel ends need 10 rows but the target has 6, which leaves a middle of -4.
        // Painting with such a negative height could mirror the image or reach outside the target,
        // so row 10, below its last row 5, must stay empty.
        MahjongStyle::drawNinePatch(&painter, QPixmap::fromImage(source), QRect(0, 0, 15, 6), {5, 3, 5, 3});
        painter.end();
        QCOMPARE(target.pixelColor(7, 10).alpha(), 0);
    }
};

MAHJONG_TEST_MAIN_WIDGETS(TestMahjongStyle)
#include "tst_mahjong_style.moc"
