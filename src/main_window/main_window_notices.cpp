// The server's notices and the fatal paths: protocol errors, the forced logout, system and player
// messages, picture changes and tournament removals.
#include "main_window/main_window.h"

#include "app/message_box.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>

void MainWindow::onExceptionCaught(const std::string& what)
{
    // Exception texts are UTF-8, like every text from the server.
    QMessageBox box(QMessageBox::Critical, tr("Error"), QString::fromStdString(what), QMessageBox::Ok, this);
    // The text may quote what the server sent: never read it as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    connectionUi->exit(1);
}

void MainWindow::onForcedLogout()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != this)
            widget->close();
    ui.centralWidget->hide();
    // The server closes the connection next; that is part of this report, not a second one.
    connectionManager.set_disconnect_notified(true);
    QMessageBox::critical(this, tr("Forced logout"), tr("You were forcefully logged out!"), QMessageBox::Ok);
    connectionUi->exit(1);
}

void MainWindow::onSystemMessage(qint32, qint32, const QString& message)
{
    ModelessMsgBox::information(this, tr("System message"), message, QDialogButtonBox::Ok);
}

void MainWindow::onPlayerMessage(const QString& msg)
{
    ModelessMsgBox::information(this, tr("Message"), msg, QDialogButtonBox::Ok);
}

void MainWindow::onChangePictureOk() {}

void MainWindow::onChangePictureFailed() {}

void MainWindow::onPlayerDiscardedFromTournament(qint32 tournamentId)
{
    qDebug().noquote() << QStringLiteral("discarded from tournament %1").arg(tournamentId);
}

void MainWindow::onPlayerTournamentAborted(qint32 tournamentId)
{
    qDebug().noquote() << QStringLiteral("tournament %1 of the player was aborted").arg(tournamentId);
}
