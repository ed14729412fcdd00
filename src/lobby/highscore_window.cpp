/*
 * Shows a high-score model in the form's tree view, sets the widths of its first three columns and
 * passes a language change on to the form and the model.
 */
#include "lobby/highscore_window.h"

#include "lobby/highscore_model.h"

#include <QEvent>
#include <QHeaderView>

#include <algorithm>

HighscoreWindow::HighscoreWindow(QWidget* parent) : QWidget(parent)
{
    ui.setupUi(this);
}

void HighscoreWindow::setModel(QAbstractItemModel* model)
{
    ui.highscoreTreeView->setModel(model);
    // The position column is narrower than some styles' smallest section.
    QHeaderView* header = ui.highscoreTreeView->header();
    // The minimum is lowered before the widths are set and never raised: 30 becomes 25, while 20
    // stays 20.
    header->setMinimumSectionSize(std::min(header->minimumSectionSize(), 25));
    ui.highscoreTreeView->setColumnWidth(0, 25);
    ui.highscoreTreeView->setColumnWidth(1, 199);
    ui.highscoreTreeView->setColumnWidth(2, 56);
}

void HighscoreWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        // Without a model, or with one of another type, the cast is null and only the form is
        // retranslated.
        if (auto* model = qobject_cast<HighscoreModel*>(ui.highscoreTreeView->model()))
            model->retranslateUi();
    }
    QWidget::changeEvent(event);
}
