#pragma once

#include "app/mahjong_dialog.h"

#include <QDialogButtonBox>

#include <functional>

class QAbstractButton;
class QCloseEvent;
class QLabel;
class CustomDialogButtonBox;

// Message boxes that never block: each is shown inside its parent window at once and answers
// later, exactly once, with the clicked standard button or 0 when it is closed without one.
namespace ModelessMsgBox {

class MsgBox : public MahjongDialog
{
    Q_OBJECT

public:
    MsgBox(const QString& title, const QString& text, QWidget* parent);

    // Shows another text in the open box, which takes the size the new text needs.
    void setText(const QString& text);

signals:
    void finished(int result);

public slots:
    void onClicked(QAbstractButton* button);
    void onFinished(int result);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CustomDialogButtonBox* buttonBox;
    QLabel* label;
    bool answered = false;
};

MsgBox* information(QWidget* parent, const QString& title, const QString& text,
                    QDialogButtonBox::StandardButtons buttons,
                    QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton);
MsgBox* warning(QWidget* parent, const QString& title, const QString& text,
                QDialogButtonBox::StandardButtons buttons,
                QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton);
MsgBox* critical(QWidget* parent, const QString& title, const QString& text,
                 QDialogButtonBox::StandardButtons buttons,
                 QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton);
MsgBox* question(QWidget* parent, const QString& title, const QString& text,
                 QDialogButtonBox::StandardButtons buttons,
                 QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton);

// Binds the callback to the box's answer. Bind right after the box is returned, before control
// goes back to the event loop, so that no answer is missed.
void connectFinished(QObject* box, const std::function<void(int)>& callback);

} // namespace ModelessMsgBox
