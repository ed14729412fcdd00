#pragma once
// TablePreviewPlayerWidget: one seat of the table preview, the player's picture over the name.

#include "ui_table_preview_player_widget.h"

#include <QFrame>

class TablePreviewPlayerWidget : public QFrame
{
    Q_OBJECT

public:
    explicit TablePreviewPlayerWidget(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    // Plain text, shortened to the seat's width; the whole name is the tool tip.
    void setScreenName(const QString& name);
    void clear();

    QString screenName() const;
    QPixmap picture() const;

private:
    Ui_TablePreviewPlayerWidget ui;
    QString name_;
};
