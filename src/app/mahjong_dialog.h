#pragma once

#include "ui_mahjong_dialog.h"

#include <QFrame>
#include <QPoint>
#include <QPointer>

class QAbstractButton;
class QHideEvent;
class QKeyEvent;
class QPushButton;

// The frame of a dialog shown inside one of the client's windows: a frameless child of that
// window with a title bar to drag it by, a close button, and one content widget below the bar.
// The frame follows its content: it shows, hides, closes and takes its title with it.
//
// While the focus is inside it, it answers the keyboard as a dialog does: Return presses the
// focused push button, or else the default one; Escape gives the cancel answer, that of the
// cancel button when one is set, else that of the title bar's close button when it is shown.
// It never takes the focus by itself: a dialog the user's own action opened calls takeFocus(),
// and hands the focus back to where it was when it hides.
class MahjongDialog : public QFrame
{
    Q_OBJECT

public:
    enum Option {
        ShowCloseButton = 1,
        HideTopBar = 2,
        // A dialog of the page of the window it was opened on rather than of the whole window: the
        // main window hides it while another of its pages shows, and shows it again with its page.
        BelongsToPage = 4,
    };
    Q_DECLARE_FLAGS(Options, Option)

    explicit MahjongDialog(QWidget* parent, Options options = {});

    void setWidget(QWidget* content);
    bool belongsToPage() const { return dialogOptions.testFlag(BelongsToPage); }
    void showDialog(bool center);
    void centerOnParent();

    // The button that Escape presses, for a dialog whose cancel answer is not its close button's.
    void setCancelButton(QAbstractButton* button);
    // Moves the keyboard focus into the dialog: onto its default button, or else its first
    // focusable widget.
    void takeFocus();

public slots:
    void onCloseClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void clampToParent();
    void retranslateCloseButton();
    // The enabled default push button among the shown ones, or null.
    QPushButton* defaultButton() const;

    Ui_MahjongDialog ui;
    const Options dialogOptions;
    QWidget* content = nullptr;
    bool dragging = false;
    QPoint dragOffset;
    bool shownOnce = false;
    QPointer<QAbstractButton> cancelButton;
    // Where the focus was when takeFocus() took it.
    QPointer<QWidget> focusBefore;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MahjongDialog::Options)
