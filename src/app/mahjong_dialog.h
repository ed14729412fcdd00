#pragma once

#include "ui_mahjong_dialog.h"

#include "base/clock.h"
#include "base/key_route.h"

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
// It is a dialog of the window: with the player's keyboard inside, it answers as a dialog does. Return presses the
// focused push button, or else the default one; Escape gives the cancel answer, that of the cancel button when one is
// set, else that of the title bar's close button when it is shown; Tab and the arrows on its buttons cycle within it,
// and its buttons' mnemonics answer only it. A press anywhere in it raises it and gives it the keyboard, as a click on
// a window does on a desktop.
//
// Whether the player asked for it is decided as it shows (PlayerInput): it is asked when it shows while the player's
// last input is handled, or the reply to a request of that input; every other dialog comes unasked (by itself). Where
// each key goes is the router's (KeyRouter): an asked dialog takes the keyboard as its answer, and one that came by
// itself stays outside the page's keyboard until he enters it (staysOutside), its buttons looking inactive until his
// pause.
//
// It tells its window when it is about to show, when it has shown, hides, closes, is raised, moved or resized, and
// is asked for again (DialogEvent): a window with pages keeps boxes in front of what covers their page.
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

    // The pause, with no key pressed or let go, after which a box that came by itself answers keys.
    static constexpr int keyPauseMs = int(KeyRoute::keyPauseMs);
    // No person answers a box this soon after it showed: a key pressed before is meant for what was there.
    static constexpr int reactionMs = int(KeyRoute::reactionMs);
    // How far a box centred over another steps aside at a time.
    static constexpr int cascadeStep = 28;

    explicit MahjongDialog(QWidget* parent, Options options = {});

    // The clock of every dialog's pause; null for the system's.
    static void setClock(Clock* clock);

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
    // stays in sight from those of the parts of a page too, and from the whole of those that run on a clock), and for a
    // box that came by itself its buttons from under the pointer, its title bar and close button inside the window;
    // whether such a place was found.
    bool centerOnParent();
    // Whether the box, where it lies, leaves the boxes beneath it in sight as centerOnParent() places it.
    bool leavesBoxesBeneathInSight() const;

    // The button that Escape presses, for a dialog whose cancel answer is not its close button's.
    void setCancelButton(QAbstractButton* button);
    // The player asked for the dialog (the work in hand answers his last input): it answers at once and gets
    // the keyboard (KeyRouter::give). Called for the client's own work, it does nothing: a dialog the player did not
    // ask for takes no keyboard.
    void takeFocus();
    // Moves the keyboard focus into the dialog now, as a dialog that shows takes it: onto its first focusable widget (a
    // field, for one that has), or its default button where that first widget is a push button.
    void focusIn();
    // Answers the key as the dialog does: Return, Enter and Escape (see above), and its mnemonics; whether it answered.
    bool answerKey(const QKeyEvent* key);
    // Its button that the key's mnemonic presses, or null.
    QAbstractButton* mnemonicButton(const QKeyEvent* key) const;
    // Raised by the player's press: the window hears nothing to answer.
    void raiseAsPressed();

    // A box about a table or a tournament rather than about the page it came over: it stays in sight on whatever
    // page is in front until answered, and keeps out of the way of a box the player asked for (its window
    // decides). The dialog itself.
    MahjongDialog* stayInSight();
    bool staysInSight() const { return inSight; }
    // Whether the dialog came without the player asking for it: decided as it showed.
    bool isUnasked() const { return unasked; }
    // Shown as asked for, it came by itself after all: a key the player pressed before he could see it came.
    void foundUnasked() { unasked = true; }
    // Whether it stays outside the page's keyboard: it came by itself, or in front while the player typed a line, and
    // he has not entered it yet. Its default button shows no default frame meanwhile, and its tooltip tells how to
    // enter it.
    bool staysOutside() const { return outside; }
    void setStaysOutside(bool staysOutside);
    // Whether its buttons look inactive, as they do while it waits for the player's pause (KeyRouter::waitEndsAt).
    bool showsWaitingForPause() const { return showsWaiting; }
    // Shows its buttons inactive while it waits, and looks again once the pause may be over.
    void showWaiting();

    void setVisible(bool visible) override;

public slots:
    void onCloseClicked();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void clampToParent();
    void retranslateCloseButton();
    void retranslateOutsideTip();
    // Its push buttons take the look of the state they are in.
    void restyleButtons(const char* property, bool value);
    // The enabled default push button among the shown ones, or null.
    QPushButton* defaultButton() const;
    // The window's areas the dialog keeps clear of: the boxes beneath it that run on a clock (a question's), the
    // title bars and buttons of the others.
    std::vector<QRect> areasToKeepClear() const;
    // Whether the dialog placed at `area` (in its parent) covers none of them.
    bool leavesClear(const QRect& area, const std::vector<QRect>& keepClear) const;

    Ui_MahjongDialog ui;
    const Options dialogOptions;
    QWidget* content = nullptr;
    bool dragging = false;
    QPoint dragOffset;
    bool shownOnce = false;
    // Shown and hidden once to take its size, which is nothing to tell the window.
    bool sizing = false;
    QPointer<QAbstractButton> cancelButton;
    const QPointer<QObject> home_;
    bool unasked = false;
    bool outside = false;
    bool inSight = false;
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
        // The dialog itself is about to show: the window may move it to another parent first, or keep it
        // hidden (keepHidden) while its page is not in front.
        AboutToShow,
        // The dialog itself has shown, or was raised over its siblings, moved or resized while shown (not
        // by the player's press or drag).
        Shown,
        Raised,
        Moved,
        // The dialog itself was hidden: the window accepts it when it put the dialog away to wait for its page;
        // else the dialog went (closed, answered).
        Hidden,
        // The dialog was closed, maybe while it waited hidden: it stays closed.
        Closed,
        // showAgain(): the window brings the dialog to the page in front before it shows.
        AskedAgain,
        // stayInSight(): the window lets go of the dialog wherever it held it for a page.
        StaysInSight,
    };

    DialogEvent(Kind kind, MahjongDialog* dialog) : QEvent(eventType()), kind_(kind), dialog_(dialog)
    {
        ignore();
    }
    static QEvent::Type eventType();

    Kind kind() const { return kind_; }
    MahjongDialog* dialog() const { return dialog_; }
    void keepHidden() { hidden_ = true; }
    // AboutToShow: the window brings back a dialog that waited for its page; it has not come anew, and
    // whether it was asked for stays as it was decided when it came.
    void comesBack() { back_ = true; }
    bool isComingBack() const { return back_; }
    bool keepsHidden() const { return hidden_; }

private:
    Kind kind_;
    MahjongDialog* dialog_;
    bool hidden_ = false;
    bool back_ = false;
};
