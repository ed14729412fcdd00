#pragma once
// A free seat in the table window's side bar, as large as an occupied one so the seat list does not
// jump when a player joins or leaves.

#include "ui_empty_seat_widget.h"

#include <QFrame>

class EmptySeatWidget : public QFrame
{
    Q_OBJECT

public:
    explicit EmptySeatWidget(QWidget* parent = nullptr);
    ~EmptySeatWidget() override;

    const Ui::EmptySeatWidget& form() const { return ui; }

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::EmptySeatWidget ui;
};
