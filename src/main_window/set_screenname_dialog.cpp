#include "main_window/set_screenname_dialog.h"

#include "app/key_router.h"

#include <QFrame>

SetScreennameDialog::SetScreennameDialog(QWidget* parent)
    : MahjongDialog(parent)
{
    // The frame follows its content's title, so the content is adopted before the form sets it.
    auto* content = new QFrame;
    setWidget(content);
    ui.setupUi(content);
    // The reason comes from the server: plain text.
    ui.errorMessage->setTextFormat(Qt::PlainText);
    ui.errorMessage->hide();
    connect(ui.setButton, &QPushButton::clicked, this, &SetScreennameDialog::setClicked);
    connect(ui.screennameEdit, &QLineEdit::returnPressed, this, &SetScreennameDialog::setClicked);
    connect(ui.screennameEdit, &QLineEdit::textChanged, this, &SetScreennameDialog::textChanged);
    ui.setButton->setEnabled(false);
    ui.screennameEdit->setFocus(Qt::OtherFocusReason);
}

SetScreennameDialog::~SetScreennameDialog() = default;

void SetScreennameDialog::showEvent(QShowEvent* event)
{
    MahjongDialog::showEvent(event);
    KeyRouter::instance().present(this);
}

void SetScreennameDialog::setErrorMessage(const QString& message)
{
    ui.errorMessage->setVisible(!message.isEmpty());
    if (!message.isEmpty())
        ui.errorMessage->setText(message);
}

void SetScreennameDialog::setClicked()
{
    if (ui.screennameEdit->text().isEmpty() || !ui.screennameEdit->isEnabled())
        return;
    emit setScreenname(ui.screennameEdit->text());
    // One name per dialog; another try takes a new one.
    ui.setButton->setEnabled(false);
    ui.screennameEdit->setEnabled(false);
}

void SetScreennameDialog::textChanged(const QString& text)
{
    ui.setButton->setEnabled(!text.isEmpty());
}
