// The server's notices and the fatal paths: protocol errors, the forced logout, system and player
// messages, picture changes, tournament removals, and the answers to the deposit and registration
// questions.
#include "main_window/main_window.h"

#include "app/message_box.h"
#include "main_window/embedded_browser.h"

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
    // Separate windows only: the in-window dialogs and boxes are widgets inside this window.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != this)
            widget->close();
    if (auto* browser = findChild<EmbeddedBrowser*>())
        browser->hide();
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
    ModelessMsgBox::information(this, tr("Information"), msg, QDialogButtonBox::Ok);
}

void MainWindow::onChangePictureOk() {}

void MainWindow::onChangePictureFailed()
{
    // The avatar chooser shows its own box.
    qWarning("changing avatar picture failed :(");
}

void MainWindow::onPlayerDiscardedFromTournament(qint32 tournamentId)
{
    ModelessMsgBox::information(
        this, tr("Information"),
        tr("Unfortunately you were among the last players to register for tournament %1 and you have been "
           "unregistered to make sure every\ntournament table has exactly four players. Your buy-in and fee will be "
           "repaid.")
            .arg(QString::number(tournamentId)),
        QDialogButtonBox::Ok);
}

void MainWindow::onPlayerTournamentAborted(qint32 tournamentId)
{
    ModelessMsgBox::information(this, tr("Information"),
                                tr("A server error occured during tournament %1 and the tournament was aborted.\nCheck "
                                   "tournament rules for details regarding the distribution of the prize pool.")
                                    .arg(QString::number(tournamentId)),
                                QDialogButtonBox::Ok);
}

void MainWindow::onDepositAnswer(int button)
{
    if (button == QDialogButtonBox::Yes)
        connectionManager.query_web_page(WebPageRequest::ACCOUNT);
}

void MainWindow::onCompleteRegistrationAnswer(int button)
{
    if (button == QDialogButtonBox::Yes)
        connectionManager.query_web_page(WebPageRequest::ACCOUNT);
}
