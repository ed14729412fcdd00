/*
 * Draws a table's button whose name can be shortened to a given width while the whole name is kept
 * for measuring and for the tool tip. A caller can measure with nameWidth, widthBesideName and
 * shortestNameWidth and then assign the room through fitName. The pie and the inactive mark are
 * child widgets placed by hand in resizeEvent, and setActive swaps one for the other.
 */
#include "game_window/selector_button.h"

#include "base/utils.h"
#include "game_values/time_span.h"
#include "game_window/timer_view.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>

#include <algorithm>

namespace {

// The pie's square and the room left between it (or the inactive mark) and the button's border.
constexpr int pieSize = 12;
constexpr int rightGap = 8;

} // namespace

SelectorButton::SelectorButton(QWidget* parent, Clock& clock)
    : QPushButton(parent)
    , pie(new TimerView(this, {}, TimerView::DEC_PIE, TimerView::PIE_GRADIENT, clock))
    , inactiveMark(new QLabel(this))
{
    setCheckable(true);
    pie->setObjectName(QStringLiteral("tableTimeout"));
    inactiveMark->setObjectName(QStringLiteral("inactiveTableIcon"));
    inactiveMark->setPixmap(QPixmap(QStringLiteral("resources:/inactive-table-icon.png")));
    inactiveMark->hide();
    setIconKind(0);
}

void SelectorButton::setTableName(const QString& tableName)
{
    name = tableName;
    showName(name);
    updateToolTip();
}

void SelectorButton::setGivenUp(bool seatGivenUp)
{
    if (givenUp == seatGivenUp)
        return;
    givenUp = seatGivenUp;
    // Slanting can change the text's width, so widths measured before this may no longer hold.
    QFont slanted = font();
    slanted.setItalic(givenUp);
    setFont(slanted);
    updateToolTip();
}

void SelectorButton::updateToolTip()
{
    setToolTip(givenUp ? plainToolTip(tr("%1\nYou gave up this seat: it is left when the game there ends.").arg(name))
                       : plainToolTip(name));
}

bool SelectorButton::fitName(int width)
{
    const QString before = shownName;
    // If the whole name takes 120 pixels and its first eight characters 60, a width of 40 is
    // raised to 60 and the name elided to that. A name of up to eight characters stays whole, as
    // its shortest width is its full width.
    width = std::max(width, shortestNameWidth());
    showName(width >= nameWidth() ? name : elideText(fontMetrics(), name, Qt::ElideMiddle, width));
    return shownName != before;
}

void SelectorButton::showName(const QString& shown)
{
    shownName = shown;
    // A name is no mnemonic: an ampersand in it is drawn as it stands.
    setText(QString(shown).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

int SelectorButton::nameWidth() const
{
    // The style may set the font, so it is applied before measuring.
    ensurePolished();
    return fontMetrics().horizontalAdvance(name);
}

int SelectorButton::widthBesideName() const
{
    ensurePolished();
    // sizeHint() measures the text now on the button, so the drawn name is subtracted, not the
    // whole one.
    return sizeHint().width() - fontMetrics().horizontalAdvance(shownName);
}

int SelectorButton::shortestNameWidth() const
{
    ensurePolished();
    return fontMetrics().horizontalAdvance(name.left(shortestName));
}

void SelectorButton::setIconKind(int kind)
{
    setIcon(QIcon(kind == 2 ? QStringLiteral("resources:/trophy-normal.png") : QStringLiteral("resources:/smiley-normal.png")));
}

void SelectorButton::setTimeSpan(const TimeSpan& span)
{
    pie->setTimeSpan(span);
}

void SelectorButton::setActive(bool isActive)
{
    active = isActive;
    pie->setVisible(active);
    inactiveMark->setVisible(!active);
}

void SelectorButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    const int w = event->size().width();
    const int h = event->size().height();
    // In a button of 160 by 30 pixels the pie lands at x 140, y 9.
    pie->setGeometry(w - rightGap - pieSize, (h - pieSize) / 2, pieSize, pieSize);
    const QSize mark = inactiveMark->sizeHint();
    inactiveMark->setGeometry(w - mark.width() - rightGap, (h - mark.height()) / 2, mark.width(), mark.height());
}
