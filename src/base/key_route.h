#pragma once
// Where a key the player presses goes, decided once for each key by one function (route). Every key goes where the
// keyboard is and does there what it does in a plain window, with two holds:
// - a box that came by itself, or came in front while he typed a line, stays outside the page's keyboard until he
//   enters it (a click on it, or F6): no key meant for the page moves into it, answers it or is lost because of it;
//   after his pause, Escape from a widget that makes no use of it declines the box and the box's mnemonics answer it;
// - the page in front does not change while he types into a field (typesOn).
// Besides, a Space or Return that is part of a line he types never presses the button or opens the row he clicked
// last. Pure and cheap: what it needs of the window is handed to it (KeyRouter gathers it).

#include <QtGlobal>

class QEvent;

namespace KeyRoute {

// The pause, with no key pressed or let go, after which the player is taken to have stopped typing: about the
// double-click interval of desktops, short enough not to be felt by a player who waits for what he asked for.
constexpr qint64 keyPauseMs = 600;
// No person answers what he sees sooner than this after it showed: a key pressed before is meant for what was there.
constexpr qint64 reactionMs = 200;

enum class Class {
    // A modifier by itself (Shift, Control, Alt, ...).
    None,
    // A printable character, Space among them, and an input method's text.
    Typing,
    // Backspace, Delete, the arrows with or without Shift or Control, Home, End, Page Up and Down, Insert, Ctrl+A, C,
    // V, X, Z and Y.
    Editing,
    // Return, Enter.
    Enter,
    Escape,
    // Alt and a letter or digit: a button's mnemonic.
    Mnemonic,
    // Tab, Backtab.
    Moving,
    // F6, the desktops' key to move between panes: it means nothing in a page, and enters the box outside.
    Entering,
    // Everything else: the window's shortcuts (Ctrl+F and the like), the other function keys.
    Shortcut,
};

struct Key
{
    Class type = Class::None;
    // Space, which presses a button as Return does.
    bool space = false;
};

// The class of a key event from the window system (a key press, its shortcut override or release, or an input
// method's text); None for any other event.
Key classOf(const QEvent& event);

// What has the keyboard.
enum class At {
    Nothing,
    // A widget that takes text: a text field, a web page while one of its inputs has the caret.
    Field,
    // Any other widget: a button, a list, a web page, the table's felt.
    Widget,
};

struct Situation
{
    Key key;
    At at = At::Nothing;
    // What has the keyboard lies in a box the player is in.
    bool inBox = false;
    // What has the keyboard makes use of the key (it takes the key before any shortcut would).
    bool usesKey = false;
    // The key comes less than a pause after a printable key, with no click or Tab between, at the button or row he
    // clicked last: that widget is not what the line is for.
    bool lineAfterClick = false;
    // The box the key may answer from outside it: the box in front that stays outside the page's keyboard, for a
    // mnemonic the front-most box that carries it (hasKey), when it stays outside.
    bool outsideBox = false;
    bool hasKey = false;
    // The key was pressed less than the reaction time after the box he asked for took the keyboard, after the input
    // that asked for it: before he could see the box.
    bool beforeSeen = false;
    // On the clock of the player's inputs: when he pressed the key, when the box outside came in front, and his input
    // before this key (a key pressed or let go, a button pressed). A key the window system gave no stamp is timed
    // when the client reads it: after all it showed before.
    bool stamped = true;
    qint64 pressedAt = 0;
    qint64 boxCameAt = 0;
    qint64 inputBefore = 0;
};

enum class Receiver {
    // Where the keyboard is, as in a plain window: its widget, the widgets it hands keys on to, the shortcuts.
    Keyboard,
    // The box outside the page's keyboard: Escape declines it, its mnemonic presses its button, F6 enters it.
    OutsideBox,
    // The box the player is in declines, as a dialog does with Escape.
    OwnBox,
    // Where the keyboard was before the box he asked for took it: the key goes there, and the box takes the keyboard
    // again, unless the key was a printable one (the box came in front of his line).
    Back,
    // The key is dropped.
    Nothing,
};

// Whether the box outside the page's keyboard answers a key pressed now: once the player has paused since it came in
// front and since his input before.
bool outsideBoxAnswers(const Situation& situation);

// Whether the player types a line at `at`: a printable key of his came less than a pause before.
bool typesOn(qint64 at, qint64 lastPrintableAt);

// The one decision.
Receiver route(const Situation& situation);

} // namespace KeyRoute
