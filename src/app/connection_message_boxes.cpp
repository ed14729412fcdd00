/*
 * Shows modal boxes and waits in exec() for the user's answer; only Retry makes askRetry() return
 * true.
 */
#include "app/connection_message_boxes.h"

#include <QMessageBox>

bool ConnectionMessageBoxes::askRetry(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, tr("Error"), text, QMessageBox::Retry | QMessageBox::Abort);
    box.setDefaultButton(static_cast<QPushButton*>(nullptr));
    // Closing the box answers with its escape button, Abort.
    return box.exec() == QMessageBox::Retry;
}

void ConnectionMessageBoxes::showError(const QString& text)
{
    // Ok is the only button, so the result is ignored.
    QMessageBox box(QMessageBox::Critical, tr("Error"), text, QMessageBox::Ok);
    box.exec();
}
