/*
 * Relays each plain click as a second signal carrying the id, and answers tool tip events with
 * text built on demand from the button's own tip, or its label, plus the shortcut. The
 * constructors delegate to one another, so the relay is connected just once.
 */
#include "app/push_button.h"

#include <QHelpEvent>
#include <QToolTip>

UPushButton::UPushButton(QWidget* parent)
    : QPushButton(parent)
{
    connect(this, &QAbstractButton::clicked, this, &UPushButton::onClicked);
}

UPushButton::UPushButton(const QString& text, QWidget* parent)
    : UPushButton(parent)
{
    setText(text);
}

UPushButton::UPushButton(const QIcon& icon, const QString& text, QWidget* parent)
    : UPushButton(text, parent)
{
    setIcon(icon);
}

void UPushButton::setId(qint32 newId)
{
    id = newId;
}

void UPushButton::onClicked()
{
    // The id starts at -1, so a button without one emits nothing here.
    if (id >= 0)
        emit clicked(id);
}

bool UPushButton::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QPushButton::event(event);

    // The label counts only while it stands in for an empty tool tip.
    const bool stale = shortcut() != cachedShortcut || toolTip() != cachedToolTip
                       || (toolTip().isEmpty() && text() != cachedText);
    if (stale) {
        cachedShortcut = shortcut();
        cachedToolTip = toolTip();
        QString base = cachedToolTip;
        if (base.isEmpty()) {
            cachedText = text();
            base = cachedText;
        }
        fullToolTip = base;
        if (!cachedShortcut.isEmpty())
            fullToolTip += QStringLiteral(" (") + cachedShortcut.toString(QKeySequence::NativeText) + QLatin1Char(')');
    }
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), fullToolTip, this);
    return true;
}
