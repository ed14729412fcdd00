/*
 * Keeps the whole text apart from the one QLabel draws: a change of text, width, font, language or
 * elide mode cuts the drawn text anew from the whole one, so a widened label regains what it had
 * lost.
 */
#include "app/label.h"

#include "base/utils.h"

#include <QEvent>

ULabel::ULabel(QWidget* parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{
    setTextFormat(Qt::PlainText);
}

ULabel::ULabel(const QString& text, QWidget* parent, Qt::WindowFlags flags)
    : ULabel(parent, flags)
{
    setText(text);
}

Qt::TextElideMode ULabel::elideMode() const
{
    return elide;
}

void ULabel::setElideMode(Qt::TextElideMode mode)
{
    if (mode == elide)
        return;
    elide = mode;
    showElided();
}

QSize ULabel::sizeHint() const
{
    // Measured from the whole text, or a label once shortened would ask for no more than its cut
    // width.
    return fullSizeHint;
}

QSize ULabel::minimumSizeHint() const
{
    if (elide == Qt::ElideNone)
        return sizeHint();
    // No minimum width: layouts may shrink the label to nothing, the text is shortened to fit.
    return QSize(-1, QLabel::minimumSizeHint().height());
}

void ULabel::setText(const QString& text)
{
    if (text == fullText)
        return;
    fullText = text;
    setToolTip(plainToolTip(text));
    showElided();
    computeFullSizeHint();
}

void ULabel::clear()
{
    // Emptied too, or the next resize would bring the old text back.
    fullText.clear();
    setToolTip(QString());
    QLabel::clear();
    computeFullSizeHint();
}

void ULabel::changeEvent(QEvent* event)
{
    // The translated ellipsis, or the font that measures the text, may have changed.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange)
        showElided();
    QLabel::changeEvent(event);
}

void ULabel::resizeEvent(QResizeEvent* event)
{
    showElided();
    QLabel::resizeEvent(event);
}

void ULabel::showElided()
{
    // The base class's setter, since the label's own would overwrite fullText with the cut text.
    QLabel::setText(elideText(fontMetrics(), fullText, elide, width()));
}

void ULabel::computeFullSizeHint()
{
    const QString shown = text();
    QLabel::setText(fullText);
    fullSizeHint = QLabel::sizeHint();
    // Puts back the cut text that the measuring replaced.
    QLabel::setText(shown);
}
