/*
 * Filters the events of the dialog's parent widget and recentres the dialog on each resize.
 */
#include "app/auto_center_to_parent.h"

#include "app/mahjong_dialog.h"

#include <QEvent>

AutoCenterToParent::AutoCenterToParent(MahjongDialog* dialog)
    : QObject(dialog)
{
    if (QWidget* parent = dialog->parentWidget())
        parent->installEventFilter(this);
}

bool AutoCenterToParent::eventFilter(QObject* watched, QEvent* event)
{
    auto* dialog = static_cast<MahjongDialog*>(parent());
    if (event->type() == QEvent::Resize && watched == dialog->parentWidget())
        dialog->centerOnParent();
    // The event is passed on, so the parent still handles its resize.
    return QObject::eventFilter(watched, event);
}
