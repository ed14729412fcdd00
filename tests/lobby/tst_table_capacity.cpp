// The seats of a table drawn as icons: by the painter, the widget and the item delegate.
#include "test_main.h"

#include "base/search_paths.h"
#include "game_values/meta_types.h"
#include "lobby/icons.h"
#include "lobby/table_capacity_delegate.h"
#include "lobby/table_capacity_paint.h"
#include "lobby/table_capacity_widget.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QtTest>

namespace {

// The row of seats painted into a transparent image.
QImage painted(const TableCapacity& capacity, const QSize& size, Qt::Alignment alignment)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents. The transparent fill is what lets blank() and seatsAt()
    // tell painted pixels from untouched ones.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintTableCapacity(capacity, &painter, QRect(QPoint(0, 0), size), QPalette(), alignment);
    return image;
}

// The icon is brought to the same pixel format and size as the pieces cut from a painted image.
// Without that, the comparison with == in seatsAt() could fail on equal pictures.
QImage iconImage(Icons::Icon icon)
{
    return Icons::instance()->pixmap(icon).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied).scaled(
        Icons::seatSize, Icons::seatSize);
}

// What the icons left of x from left to right: "E" empty, "P" person, "-" nothing, one letter per
// 15-pixel step starting at x.
QString seatsAt(const QImage& image, int x, int y, int count)
{
    // Robots and persons share one picture, as iconsAreDrawnArt() checks, so "P" stands for any
    // taken seat.
    const QImage empty = iconImage(Icons::EmptySeat), person = iconImage(Icons::HumanSeat);
    QString seats;
    for (int i = 0; i < count; ++i) {
        // The step of 15 is a 14-pixel icon and a gap of one pixel. A piece that reaches beyond
        // the image is filled with transparent pixels there, so it reads as "-" and causes no
        // error.
        const QImage piece = image.copy(x + 15 * i, y, Icons::seatSize, Icons::seatSize);
        seats += piece == empty ? QLatin1Char('E') : piece == person ? QLatin1Char('P') : QLatin1Char('-');
    }
    return seats;
}

// Only the alpha value counts, so a pixel of any colour is blank when fully transparent. An image
// without pixels is blank as well.
bool blank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

} // namespace

class TestTableCapacity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void iconsAreDrawnArt();
    void takenSeatsFillFromTheRight();
    void alignments_data();
    void alignments();
    void noSeatsDrawNothing();
    void widgetPaintsItsCapacity();
    void delegatePaintsCapacitiesOnly();
};

void TestTableCapacity::initTestCase()
{
    registerGameValueMetaTypes();
    // The search paths are set up here, before any test asks Icons for a picture.
    setupSearchPaths({});
}

void TestTableCapacity::iconsAreDrawnArt()
{
    const QPixmap& empty = Icons::instance()->pixmap(Icons::EmptySeat);
    const QPixmap& person = Icons::instance()->pixmap(Icons::HumanSeat);
    QCOMPARE(empty.size(), QSize(14, 14));
    QCOMPARE(person.size(), QSize(14, 14));
    QVERIFY(empty.toImage() != person.toImage());
    QCOMPARE(Icons::instance()->pixmap(Icons::BotSeat).toImage(), person.toImage());
}

void TestTableCapacity::takenSeatsFillFromTheRight()
{
    // Four seats, two of them taken, one of those by a robot: robots are part of the taken count
    // and do not add to it. The row is 4 * 14 + 3 = 59 pixels wide, so everything from x = 59 to
    // the edge at 100 has to be blank.
    const QImage image = painted(TableCapacity(4, 2, 1), QSize(100, 14), Qt::AlignLeft);
    QCOMPARE(seatsAt(image, 0, 0, 4), QStringLiteral("EEPP"));
    // Nothing after the row's last icon.
    QVERIFY(blank(image.copy(59, 0, 41, 14)));
}

void TestTableCapacity::alignments_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("firstIcon");
    // Right: the rightmost icon covers the last 14 columns.
    QTest::newRow("right, top") << int(Qt::AlignRight | Qt::AlignTop) << QSize(100, 20) << QPoint(41, 0);
    // 100 - 59 = 41 puts the row at the right edge, and 20 - 14 = 6 puts it at the bottom.
    QTest::newRow("no horizontal flag acts as right") << int(Qt::AlignBottom) << QSize(100, 20) << QPoint(41, 6);
    // Half the spare space, rounded down: (100 - 59) / 2 gives 20 and (30 - 14) / 2 gives 8.
    QTest::newRow("centred both ways") << int(Qt::AlignCenter) << QSize(100, 30) << QPoint(20, 8);
    // With both flags set, left wins over the horizontal centre. The odd height checks the
    // rounding: (31 - 14) / 2 gives 8.
    QTest::newRow("left before centre") << int(Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignVCenter) << QSize(100, 31)
                                        << QPoint(0, 8);
}

void TestTableCapacity::alignments()
{
    QFETCH(int, alignment);
    QFETCH(QSize, size);
    QFETCH(QPoint, firstIcon);
    const QImage image = painted(TableCapacity(4, 1, 0), size, Qt::Alignment(alignment));
    QCOMPARE(seatsAt(image, firstIcon.x(), firstIcon.y(), 4), QStringLiteral("EEEP"));
}

void TestTableCapacity::noSeatsDrawNothing()
{
    QVERIFY(blank(painted(TableCapacity(0, 0, 0), QSize(40, 14), Qt::AlignLeft)));
    // Without seats there is no width to ask for, and -1 is Qt's way of saying so. The height
    // stays at one icon.
    QCOMPARE(TableCapacity(0, 0, 0).sizeHint(), QSize(-1, 14));
}

void TestTableCapacity::widgetPaintsItsCapacity()
{
    TableCapacityWidget widget;
    QCOMPARE(widget.sizeHint(), QSize(-1, 14));
    widget.setTableCapacity(TableCapacity(3, 3, 1));
    // Three icons and two gaps: 3 * 14 + 2 = 44. The widget must report the new hint as soon as
    // the capacity is set.
    QCOMPARE(widget.sizeHint(), QSize(44, 14));
    widget.resize(60, 20);
    widget.setAttribute(Qt::WA_TranslucentBackground);
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Rendering without flags leaves out the window background and the children, so the image
    // keeps its transparent ground and the icons can be compared exactly.
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // The widget is larger than its hint. The icons start at the left edge and are centred
    // vertically, at (20 - 14) / 2 = 3.
    QCOMPARE(seatsAt(image, 0, 3, 3), QStringLiteral("PPP"));
}

void TestTableCapacity::delegatePaintsCapacitiesOnly()
{
    QStandardItemModel model(1, 2);
    model.setData(model.index(0, 0), QVariant::fromValue(TableCapacity(2, 1, 0)));
    model.setData(model.index(0, 1), QStringLiteral("text"));
    TableCapacityDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 50, 14);
    option.state = QStyle::State_Selected | QStyle::State_Enabled;
    option.palette.setBrush(QPalette::Highlight, QColor(0, 0, 255));
    // Two icons and one gap: 2 * 14 + 1 = 29. The text cell next to it must not get this size,
    // since the delegate treats only capacities specially.
    QCOMPARE(delegate.sizeHint(option, model.index(0, 0)), QSize(29, 14));
    QVERIFY(delegate.sizeHint(option, model.index(0, 1)) != QSize(29, 14));

    QImage image(50, 14, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, 0));
    painter.end();
    // Right aligned over the selection's highlight.
    QCOMPARE(image.pixel(2, 2), qRgb(0, 0, 255));
    const QImage person = iconImage(Icons::HumanSeat);
    // The expected picture is the icon drawn over the same blue. Comparing with the bare icon
    // would fail wherever its pixels let the ground show through.
    QImage over(14, 14, QImage::Format_ARGB32_Premultiplied);
    over.fill(QColor(0, 0, 255));
    // The painter is a temporary that ends with this statement, so the image is complete before it
    // is compared.
    QPainter(&over).drawImage(0, 0, person);
    // The second of the two seats is taken and covers the last 14 columns, from x = 50 - 14 = 36.
    QCOMPARE(image.copy(36, 0, 14, 14), over);
}

MAHJONG_TEST_MAIN_WIDGETS(TestTableCapacity)
#include "tst_table_capacity.moc"
