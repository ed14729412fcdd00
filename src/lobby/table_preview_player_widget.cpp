/*
 * Shows one seat's picture and name. The name is also kept in a field, so it reads back exactly as
 * it was set, while the picture lives only in its label.
 */
#include "lobby/table_preview_player_widget.h"

TablePreviewPlayerWidget::TablePreviewPlayerWidget(QWidget* parent) : QFrame(parent)
{
    ui.setupUi(this);
    clear();
}

void TablePreviewPlayerWidget::setPicture(const QPixmap& picture)
{
    ui.avatarLabel->setPixmap(picture);
}

void TablePreviewPlayerWidget::setScreenName(const QString& name)
{
    name_ = name;
    ui.screenNameLabel->setText(name);
}

void TablePreviewPlayerWidget::clear()
{
    setPicture(QPixmap());
    setScreenName(QString());
}

QString TablePreviewPlayerWidget::screenName() const
{
    return name_;
}

QPixmap TablePreviewPlayerWidget::picture() const
{
    return ui.avatarLabel->pixmap();
}
