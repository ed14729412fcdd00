/*
 * Builds the notice from its form, with Leave hidden, and passes both button clicks on as signals.
 * A click on Reactivate disables the button before the signal goes out, and showing the window
 * enables it again.
 */
#include "game_window/player_inactive_window.h"

#include <QEvent>

PlayerInactiveWindow::PlayerInactiveWindow(QWidget* parent)
    : MahjongDialog(parent, PartOfPage | RunsOnAClock), content(new QWidget)
{
    setWidget(content);
    ui.setupUi(content);
    ui.leaveButton->hide();
    connect(ui.leaveButton, &QAbstractButton::clicked, this, &PlayerInactiveWindow::leaveButtonClicked);
    connect(ui.reactivateButton, &QAbstractButton::clicked, this, &PlayerInactiveWindow::onReactivateButtonClicked);
}

void PlayerInactiveWindow::setVisible(bool visible)
{
    MahjongDialog::setVisible(visible);
    if (visible)
        ui.reactivateButton->setEnabled(true);
}

void PlayerInactiveWindow::onReactivateButtonClicked()
{
    ui.reactivateButton->setEnabled(false);
    emit reactivateButtonClicked();
}

void PlayerInactiveWindow::changeEvent(QEvent* event)
{
    // The form was set up on content, so content is what gets retranslated, not the dialog around
    // it.
    if (event->type() == QEvent::LanguageChange)
        ui.retranslateUi(content);
    MahjongDialog::changeEvent(event);
}
