#pragma once
// HighscoreWindow: a page that lists a high-score model.

#include "ui_highscore_view.h"

#include <QWidget>

class QAbstractItemModel;

class HighscoreWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HighscoreWindow(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model);

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui_HighscoreView ui;
};
