#include "app/error_box.h"

#include <QMessageBox>

void showErrorBox(const QString& title, const QString& text)
{
    // The text may carry what the server sent: never interpret it as markup.
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
