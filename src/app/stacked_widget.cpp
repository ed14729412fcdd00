/*
 * Passes the parent on to QStackedWidget and adds no behaviour.
 */
#include "app/stacked_widget.h"

UStackedWidget::UStackedWidget(QWidget* parent)
    : QStackedWidget(parent)
{
}
