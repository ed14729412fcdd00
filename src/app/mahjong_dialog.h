#pragma once

#include "ui_mahjong_dialog.h"

#include "base/clock.h"

#include <QEvent>
#include <QFrame>
#include <QPoint>
#include <QPointer>

#include <memory>
#include <set>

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
// and hands the focus back to where it was when it hides. A press anywhere in it raises it and
// gives it the keyboard, as a click on a window does on a desktop.
//
// A dialog that came without the player asking for it (setUnasked), or that its window gave the
// keyboard while the player's typing was aimed elsewhere (guardKeys), answers no key until the player
// has paused: from when it takes the keyboard, every key press aimed at it or at a widget in it is
// dropped until keyPauseMs have passed since it came or since the last such press, so that a Space or
// Return meant for what the player was typing into neither answers it nor reaches what lies behind it.
// A key that was down when the wait began answers nothing either: its auto-repeats are dropped until it
// is let go, and the pause runs from then. While it waits, its buttons look inactive. A press in it is
// the player aiming at it and ends the wait.
//
// It tells its window when it is about to show, when it has shown, hides, is raised, is asked for
// again and asks for the keyboard (DialogEvent): a window with pages keeps boxes in front of what
// covers their page and gives the keyboard to what the player can see. A window that does not
// handle them leaves the dialog be.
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
        // Part of its page's picture (a table's seat box, score board or washout) rather than a box over
        // the page: it stays in its page, beneath any box, and is given the keyboard only where it can be seen.
        PartOfPage = 8,
    };
    Q_DECLARE_FLAGS(Options, Option)

    // The pause, with no key pressed, after which a guarded dialog answers keys: about the double-click
    // interval of desktops, short enough not to be felt by a player who aims at the dialog.
    static constexpr int keyPauseMs = 600;

    explicit MahjongDialog(QWidget* parent, Options options = {});

    // The clock of every dialog's pause; null for the system's.
    static void setClock(Clock* clock);

    void setWidget(QWidget* content);
    bool belongsToPage() const { return dialogOptions.testFlag(BelongsToPage); }
    bool isPartOfPage() const { return dialogOptions.testFlag(PartOfPage); }
    // The object the dialog was made for, its first parent. A window may move the dialog to keep it in
    // front; it lives and answers no longer than this object.
    QObject* home() const { return home_; }
    void showDialog(bool center);
    // The player asked for the dialog again: it shows, centred, in front of the page the player looks
    // at, with the keyboard, even when it waited for another page.
    void showAgain();
    void centerOnParent();

    // The button that Escape presses, for a dialog whose cancel answer is not its close button's.
    void setCancelButton(QAbstractButton* button);
    // Asks for the keyboard focus: the window gives it now, or once the dialog can be seen; a window
    // that does not decide gives it at once (focusIn).
    void takeFocus();
    // Moves the keyboard focus into the dialog now: onto its default button, or else its first
    // focusable widget.
    void focusIn();
    // Where the focus was when focusIn() took it, if that is still there.
    QWidget* focusBefore() const { return focusBefore_; }

    // Marks a dialog the player did not ask for (a server's notice or question): whenever it takes the
    // keyboard other than by the player's press, its keys count only after a pause. Unmarked, it is one
    // the player asked for from now on (a box he asked for again).
    void setUnasked(bool cameUnasked = true);
    bool isUnasked() const { return unasked; }
    // The keyboard came to the dialog while the player's typing was aimed elsewhere: its keys count only
    // after a pause, from now.
    void guardKeys();
    // Whether it drops the keys aimed at it now.
    bool guardsKeys() const;
    // Whether its buttons look inactive, as they do while it waits for the pause.
    bool showsWaitingForPause() const { return showsWaiting; }

    void setVisible(bool visible) override;

signals:
    // Keys aimed at the dialog were dropped while it waited for a pause: once a wait.
    void keysDropped();

public slots:
    void onCloseClicked();

protected:
    bool event(QEvent* event) override;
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
    // Whether the key event, aimed at the dialog or a widget in it, is dropped while it waits for a pause.
    bool dropsKey(QEvent* event);
    void endWait();
    // Whether a key that was down when the wait began is held still.
    bool holdsKeys() const;
    // Shows the buttons inactive while it waits, and looks again once the pause may be over.
    void showWaiting();

    // Watches the application's presses, keys and focus for every dialog.
    class InputWatcher;

    Ui_MahjongDialog ui;
    const Options dialogOptions;
    QWidget* content = nullptr;
    bool dragging = false;
    QPoint dragOffset;
    bool shownOnce = false;
    // Shown and hidden once to take its size, which is nothing to tell the window.
    bool sizing = false;
    QPointer<QAbstractButton> cancelButton;
    // Where the focus was when focusIn() took it.
    QPointer<QWidget> focusBefore_;
    const QPointer<QObject> home_;
    bool unasked = false;
    // Waiting for a pause since keyWaitFrom (when it came, or the last key it dropped), on the dialogs' clock.
    bool keyGuard = false;
    qint64 keyWaitFrom = 0;
    bool dropTold = false;
    // The keys that were down when the wait began, until they are let go.
    std::set<int> heldKeys;
    bool showsWaiting = false;
    std::unique_ptr<Clock::Timer> waitTimer;
    const Clock* waitTimerClock = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MahjongDialog::Options)

// What a dialog tells the window it lies in. The window handles one by accepting it (it arrives
// ignored); unhandled, the dialog does what it does on its own.
class DialogEvent : public QEvent
{
public:
    enum Kind {
        // The dialog itself is about to show: the window may move it to another parent first, keep it
        // hidden (keepHidden) while its page is not in front, or have it take the keyboard once shown.
        AboutToShow,
        // The dialog itself has shown, or was raised over its siblings, moved or resized while shown: the
        // window moves the keyboard if what has it is now covered.
        Shown,
        Raised,
        Moved,
        // The dialog itself was hidden (closed, answered): the window gives the keyboard back.
        Hidden,
        // takeFocus(): the window gives the dialog the keyboard now, or once the player can see it.
        FocusWanted,
        // showAgain(): the window brings the dialog to the page in front before it shows.
        AskedAgain,
    };

    DialogEvent(Kind kind, MahjongDialog* dialog) : QEvent(eventType()), kind_(kind), dialog_(dialog) { ignore(); }
    static QEvent::Type eventType();

    Kind kind() const { return kind_; }
    MahjongDialog* dialog() const { return dialog_; }
    void keepHidden() { hidden_ = true; }
    bool keepsHidden() const { return hidden_; }
    void focusWhenShown() { focus_ = true; }
    bool focusesWhenShown() const { return focus_; }

private:
    Kind kind_;
    MahjongDialog* dialog_;
    bool hidden_ = false;
    bool focus_ = false;
};
