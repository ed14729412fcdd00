#pragma once

#include "ui_mahjong_dialog.h"

#include "base/clock.h"
#include "base/player_input.h"

#include <QEvent>
#include <QFrame>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <memory>
#include <vector>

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
// A press anywhere in it raises it and gives it the keyboard, as a click on a window does on a desktop.
//
// Whether the player asked for it is decided as it shows (PlayerInput): it is asked when it shows while
// the player's last input is handled, or the reply to a request of that input; every other dialog comes
// unasked. A key the player pressed before it showed on the screen (its window painted it), or within
// reactionMs after, that comes only after it showed (queued behind the client's work) makes it unasked after
// all. Such a key, and those he types on without a pause after it, go where he aimed them if that is a text
// field he can see, and else answer nothing. An asked dialog takes the keyboard (its window decides when it
// can be seen) and answers at once; the window decides what an unasked one does.
//
// What a key may do in it: a letter, a digit or a Space answers it only where the player put the keyboard in it
// himself (a press, Tab); where it took the keyboard by itself, such a key is typing meant for a field, and its
// window names the field it goes into (else it answers nothing). Return, Escape and its mnemonics answer it.
// Told to (guardKeys), a dialog answers no key until the player has paused: a key pressed less than keyPauseMs
// after the wait began, or after the key he pressed or let go before it, is dropped, so that a Return meant for
// what he was typing into neither answers it nor reaches what lies behind it. The times are those the player
// pressed the keys at (PlayerInput), whenever the client reads them. A key that repeats (held down) never answers
// it. While it waits, its buttons look inactive. A press in it is the player aiming at it and ends the wait.
//
// It tells its window when it is about to show, when it has shown, hides, is raised, moved or resized, is
// asked for again and asks for the keyboard (DialogEvent): a window with pages keeps boxes in front of what
// covers their page and gives the keyboard to what the player can see. A window that does not handle them
// leaves the dialog be, but for an asked dialog, which takes the keyboard as it shows.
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
        // It asks for an answer before a count-down runs out (the claim box, the seat box, the box that asks
        // an inactive player back): no question of the window's may cover it.
        RunsOnAClock = 16,
    };
    Q_DECLARE_FLAGS(Options, Option)

    // The pause, with no key pressed or let go, after which a guarded dialog answers keys.
    static constexpr int keyPauseMs = PlayerInput::keyPauseMs;
    // No person answers a box this soon after it showed: a key pressed before is meant for what was there.
    static constexpr int reactionMs = 200;
    // How far a box centred over another steps aside at a time.
    static constexpr int cascadeStep = 28;

    explicit MahjongDialog(QWidget* parent, Options options = {});

    // The clock of every dialog's pause; null for the system's.
    static void setClock(Clock* clock);
    // Whether a key is being sent where the player aimed it, away from where the keyboard is (see InputWatcher).
    static bool isPassingKeyOn();
    // Watches the application's input for every dialog and for the player's inputs (PlayerInput): the first
    // dialog does it, and a window that needs it before any dialog exists.
    static void watchInput();
    // Whether the key answers a box: Return, Enter, Escape and Space press its buttons.
    static bool answersABox(const QKeyEvent* key);
    // Whether the focus comes by the player's own press, Tab or shortcut.
    static bool isPlayersChoice(Qt::FocusReason reason);

    void setWidget(QWidget* content);
    bool belongsToPage() const { return dialogOptions.testFlag(BelongsToPage); }
    bool isPartOfPage() const { return dialogOptions.testFlag(PartOfPage); }
    bool runsOnAClock() const { return dialogOptions.testFlag(RunsOnAClock); }
    // The object the dialog was made for, its first parent. A window may move the dialog to keep it in
    // front; it lives and answers no longer than this object.
    QObject* home() const { return home_; }
    void showDialog(bool center);
    // The player asked for the dialog again: it shows, centred, in front of the page the player looks
    // at, with the keyboard, even when it waited for another page.
    void showAgain();
    // Centres it in its parent, stepped aside from the title bars and buttons of the boxes beneath it (a box that
    // stays in sight from those of the parts of a page too, and from the whole of those that run on a clock), its
    // title bar and close button inside the window; whether such a place was found.
    bool centerOnParent();
    // Whether the box, where it lies, leaves the boxes beneath it in sight as centerOnParent() places it.
    bool leavesBoxesBeneathInSight() const;

    // The button that Escape presses, for a dialog whose cancel answer is not its close button's.
    void setCancelButton(QAbstractButton* button);
    // The player asked for the dialog (the work in hand answers his last input): it answers at once and gets
    // the keyboard, now or once it can be seen (the window decides; a window that does not gives it at once).
    // Called for the client's own work, it does nothing: a dialog the player did not ask for takes no keyboard.
    void takeFocus();
    // Moves the keyboard focus into the dialog now: onto its default button, or else its first
    // focusable widget.
    void focusIn();
    // Where the focus was when focusIn() took it, if that is still there: what the player was in before the
    // dialog came, not a box that covered the dialog since and closed.
    QWidget* focusBefore() const { return focusBefore_; }

    // A box about a table or a tournament rather than about the page it came over: it stays in sight on whatever
    // page is in front until answered, and keeps out of the way of a box the player asked for (its window
    // decides). The dialog itself.
    MahjongDialog* stayInSight();
    bool staysInSight() const { return inSight; }
    // Whether the dialog came without the player asking for it: decided as it showed, and known after, when a
    // key he pressed before he could see it comes.
    bool isUnasked() const { return unasked; }
    // Told by its window: its keys count only after the player's pause, from now.
    void guardKeys();
    // Told by its window or the player's press: its keys count at once.
    void endWait();
    // Whether it drops the keys aimed at it now.
    bool guardsKeys() const;
    // Whether the player put the keyboard in it himself (a press in it, Tab), rather than it taking the keyboard
    // by itself: only then do a letter and a Space answer it.
    bool hasPlayersKeyboard() const { return playersKeyboard; }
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
    // When the wait for the player's pause ends as it stands: the pause after the wait began and after his last key.
    qint64 waitEndsAt() const;
    // The window's areas the dialog keeps clear of: the boxes beneath it that run on a clock (a question's), the
    // title bars and buttons of the others.
    std::vector<QRect> areasToKeepClear() const;
    // Whether the dialog placed at `area` (in its parent) covers none of them.
    bool leavesClear(const QRect& area, const std::vector<QRect>& keepClear) const;
    // Shows the buttons inactive while it waits, and looks again once the pause may be over.
    void showWaiting();
    // A key the player pressed before he could see it came after it showed as asked for: it came unasked.
    void foundUnasked(QWidget* aimedAt);

    // Watches the application's presses and keys for every dialog.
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
    bool inSight = false;
    // Shown as asked for: the input it answers, and when the player was shown it (its window painted).
    quint64 answers = 0;
    qint64 shownAt = 0;
    // Waiting for the player's pause since keyWaitFrom, on the clock of his inputs.
    bool keyGuard = false;
    qint64 keyWaitFrom = 0;
    bool dropTold = false;
    bool playersKeyboard = false;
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
        // The dialog itself has shown, or was raised over its siblings, moved or resized while shown (not
        // by the player's press or drag): the window moves the keyboard if the dialog newly covers where the
        // player aims. A move or resize tells where the dialog lay before (previous).
        Shown,
        Raised,
        Moved,
        // The dialog itself was hidden (closed, answered): the window gives the keyboard back.
        Hidden,
        // takeFocus(): the window gives the dialog the keyboard now, or once the player can see it.
        FocusWanted,
        // showAgain(): the window brings the dialog to the page in front before it shows.
        AskedAgain,
        // Shown as asked for, it came unasked after all: a key the player pressed before he could see it came
        // and went where he aimed it (aimedAt, null when it went nowhere or where the keyboard is). The window has
        // it wait for his pause, and gives the keyboard back where he aimed if it can.
        FoundUnasked,
        // A letter, a digit or a Space reached the dialog, which took the keyboard by itself: the window names the
        // field the key is typed into (setAimedAt), which then has the keyboard, or none and the key answers nothing.
        KeyTyped,
        // stayInSight(): the window lets go of the dialog wherever it held it for a page.
        StaysInSight,
    };

    DialogEvent(Kind kind, MahjongDialog* dialog, QRect previous = QRect())
        : QEvent(eventType()), kind_(kind), dialog_(dialog), previous_(previous)
    {
        ignore();
    }
    static QEvent::Type eventType();

    Kind kind() const { return kind_; }
    MahjongDialog* dialog() const { return dialog_; }
    // Moved: the dialog's geometry before, in its parent's coordinates.
    QRect previous() const { return previous_; }
    void keepHidden() { hidden_ = true; }
    // AboutToShow: the window brings back a dialog that waited for its page; it has not come anew, and
    // whether it was asked for stays as it was decided when it came.
    void comesBack() { back_ = true; }
    bool isComingBack() const { return back_; }
    bool keepsHidden() const { return hidden_; }
    void focusWhenShown() { focus_ = true; }
    bool focusesWhenShown() const { return focus_; }
    void setAimedAt(QWidget* widget) { aimedAt_ = widget; }
    QWidget* aimedAt() const { return aimedAt_; }

private:
    Kind kind_;
    MahjongDialog* dialog_;
    QRect previous_;
    bool hidden_ = false;
    bool focus_ = false;
    bool back_ = false;
    QWidget* aimedAt_ = nullptr;
};
