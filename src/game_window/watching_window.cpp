/*
 * Offers Join and Leave to a player who watches a table, passing both clicks on as signals.
 * Callers set from outside whether the line about the lost seat shows and whether Join can be
 * pressed; the window itself keeps neither value.
 */
#include "game_window/watching_window.h"

#include <QDebug>
#include <QEvent>

WatchingWindow::WatchingWindow(QWidget* parent)
    : MahjongDialog(parent, PartOfPage), content(new QWidget)
{
    setWidget(content);
    ui.setupUi(content);
    connect(ui.leaveButton, &QAbstractButton::clicked, this, &WatchingWindow::leaveButtonClicked);
    connect(ui.joinButton, &QAbstractButton::clicked, this, &WatchingWindow::joinButtonClicked);
}

void WatchingWindow::setWatchingFromLobby(bool fromLobby)
{
    ui.pickedUpInfo->setVisible(!fromLobby);
    qDebug().noquote() << QStringLiteral("setVisible: ") + (fromLobby ? QStringLiteral("false") : QStringLiteral("true"));
}

void WatchingWindow::onJoinableChanged(bool joinable)
{
    ui.joinButton->setEnabled(joinable);
}

void WatchingWindow::changeEvent(QEvent* event)
{
    // The texts all come from the form, so retranslateUi is enough and nothing has to be rebuilt
    // by hand.
    if (event->type() == QEvent::LanguageChange)
        ui.retranslateUi(content);
    MahjongDialog::changeEvent(event);
}
