#include "lobby/cached_text_delegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <utility>

namespace {

// Several screens of cells; past this the cache starts again rather than grow with a long scroll.
constexpr qsizetype maxCachedTexts = 4096;
constexpr qsizetype maxCachedSizes = 1024;

QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

CachedTextDelegate::CachedTextDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

bool CachedTextDelegate::isPlainText(const QStyleOptionViewItem& option)
{
    constexpr auto others = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration
                            | QStyleOptionViewItem::WrapText;
    return !(option.features & others) && !(option.state & QStyle::State_Editing)
           && !option.text.contains(QChar::LineSeparator) && !option.text.contains(QLatin1Char('\n'));
}

void CachedTextDelegate::keepCachesFor(const QStyleOptionViewItem& option) const
{
    const QStyle* style = styleOf(option);
    if (option.font == font_ && style == style_)
        return;
    font_ = option.font;
    style_ = style;
    texts_.clear();
    sizes_.clear();
}

const QStaticText& CachedTextDelegate::laidOut(const QStyleOptionViewItem& option, int width) const
{
    keepCachesFor(option);
    TextKey key{option.text, width, option.textElideMode};
    if (const auto found = texts_.constFind(key); found != texts_.cend())
        return *found;
    if (texts_.size() >= maxCachedTexts)
        texts_.clear();
    QStaticText text(QFontMetrics(option.font).elidedText(option.text, option.textElideMode, width));
    text.setTextFormat(Qt::PlainText);
    text.setPerformanceHint(QStaticText::AggressiveCaching);
    text.prepare(QTransform(), option.font);
    return *texts_.insert(std::move(key), std::move(text));
}

void CachedTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (!isPlainText(cell)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    // Background, selection and focus as the style draws them for a cell without text.
    const QWidget* widget = cell.widget;
    QStyle* style = styleOf(cell);
    const QString text = std::exchange(cell.text, QString());
    cell.features &= ~QStyleOptionViewItem::HasDisplay;
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (text.isEmpty())
        return;
    cell.text = text;

    // The text where the style puts it: without icon or check box it has the whole cell, less the
    // focus frame's margin on either side, in the cell's alignment and the colour the style uses.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = cell.rect.adjusted(margin, 0, -margin, 0);
    const QStaticText& laid = laidOut(cell, area.width());
    const QSizeF size = laid.size();
    // Vertically as the style places the text block, horizontally as a text line aligns itself.
    QPointF at(area.left(), QStyle::alignedRect(cell.direction, cell.displayAlignment & Qt::AlignVertical_Mask,
                                                size.toSize(), area)
                                .top());
    const Qt::Alignment horizontal = QStyle::visualAlignment(cell.direction, cell.displayAlignment);
    if (horizontal & Qt::AlignRight)
        at.rx() += area.width() - size.width();
    else if (horizontal & Qt::AlignHCenter)
        at.rx() += (area.width() - size.width()) / 2;
    QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const QPen pen = painter->pen();
    const QFont font = painter->font();
    painter->setPen(
        cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(cell.font);
    painter->drawStaticText(at, laid);
    painter->setFont(font);
    painter->setPen(pen);
}

QSize CachedTextDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (const QVariant hint = index.data(Qt::SizeHintRole); hint.isValid())
        return hint.toSize();
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (!isPlainText(cell))
        return QStyledItemDelegate::sizeHint(option, index);
    // Without wrapping, a plain text's size depends on the text, the font and the style alone.
    keepCachesFor(cell);
    if (const auto found = sizes_.constFind(cell.text); found != sizes_.cend())
        return *found;
    if (sizes_.size() >= maxCachedSizes)
        sizes_.clear();
    const QSize size = styleOf(cell)->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), cell.widget);
    sizes_.insert(cell.text, size);
    return size;
}
