/*
 * Shows the form of a free seat and sets its label text again when the language of the client
 * changes.
 */
#include "game_window/empty_seat_widget.h"

#include <QEvent>

EmptySeatWidget::EmptySeatWidget(QWidget* parent) : QFrame(parent)
{
    ui.setupUi(this);
}

EmptySeatWidget::~EmptySeatWidget() = default;

void EmptySeatWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui.label->setText(tr("Waiting for player"));
    QFrame::changeEvent(event);
}
