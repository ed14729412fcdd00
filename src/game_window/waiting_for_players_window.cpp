/*
 * Shows how many players are still missing and passes its button clicks on as signals; the last
 * count is kept so that the text can be built again in another language.
 */
#include "game_window/waiting_for_players_window.h"

#include <QEvent>

WaitingForPlayersWindow::WaitingForPlayersWindow(QWidget* parent)
    : MahjongDialog(parent, PartOfPage), content(new QWidget)
{
    setWidget(content);
    ui.setupUi(content);
    connect(ui.leaveButton, &QAbstractButton::clicked, this, &WaitingForPlayersWindow::leaveButtonClicked);
    connect(ui.inviteButton, &QAbstractButton::clicked, this, &WaitingForPlayersWindow::inviteButtonClicked);
}

void WaitingForPlayersWindow::setLeaveEnabled(bool enabled)
{
    ui.leaveButton->setEnabled(enabled);
}

void WaitingForPlayersWindow::onSeatsRemaining(int remaining)
{
    seats = remaining;
    if (seats < 1) {
        hide();
        return;
    }
    ui.mainText->setText(tr("Waiting for %n player(s) to join table.", "", seats));
}

void WaitingForPlayersWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(content);
        // The form's own text is dropped first, because with fewer than one seat left
        // onSeatsRemaining returns without writing a new one.
        ui.mainText->clear();
        onSeatsRemaining(seats);
    }
    MahjongDialog::changeEvent(event);
}
