#pragma once

#include "app/mahjong_dialog.h"

#include "ui_set_screenname_dialog.h"

#include <QString>

// Asks the player, once, for the screen name other players will see. It cannot be dismissed: the
// main window deletes it when the server has answered, and opens a fresh one for another try. It is the form the
// login goes on with: what the player types goes into its field.
class SetScreennameDialog : public MahjongDialog
{
    Q_OBJECT

public:
    explicit SetScreennameDialog(QWidget* parent);
    ~SetScreennameDialog() override;

    // Shows the reason of a refused name above the field; an empty text takes the line away.
    void setErrorMessage(const QString& message);

signals:
    void setScreenname(const QString& screenname);

protected:
    void showEvent(QShowEvent* event) override;

public slots:
    void setClicked();
    void textChanged(const QString& text);

private:
    Ui_SetScreennameDialog ui;
};
