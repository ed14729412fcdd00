#pragma once
// Where a key the player presses goes, decided once for each key by one function (route) from what the key is
// (its class), where the player aims, the box in front and when it came: a box that came by itself is answered
// only by his deliberate act, and every typing or editing key reaches the field he aimed it at unchanged. Pure and
// cheap: no widget is looked at here; what it needs of the window is handed to it (KeyRouter gathers it).

#include <QtGlobal>

class QEvent;
class QString;

namespace KeyRoute {

// The pause, with no key pressed or let go, after which the player is taken to have stopped typing: about the
// double-click interval of desktops, short enough not to be felt by a player who waits for what he asked for.
constexpr qint64 keyPauseMs = 600;
// No person answers what he sees sooner than this after it showed: a key pressed before is meant for what was there.
constexpr qint64 reactionMs = 200;

enum class Class {
    // A modifier by itself (Shift, Control, Alt, ...): it types and answers nothing.
    None,
    // A printable character, Space among them.
    Typing,
    // Backspace, Delete, the arrows with or without Shift or Control, Home, End, Page Up and Down, Ctrl+A, C, V, X,
    // Z and Y, and an input method's text.
    Editing,
    // Return, Enter, Escape, Alt and a letter or digit (a box's mnemonic).
    Answering,
    // Tab, Backtab.
    Moving,
    // Everything else: the window's shortcuts (Ctrl+F and the like), function keys.
    Shortcut,
};

// Which answering key.
enum class Answer { None, Enter, Escape, Mnemonic };

struct Key
{
    Class type = Class::None;
    Answer answer = Answer::None;
};

// The class of a key event from the window system (a key press, its shortcut override, or an input method's text);
// None for any other event.
Key classOf(const QEvent& event);

// Where the player aims, as the key finds it.
enum class Aim {
    // No widget he aimed at that he can see: none yet, or it went with its box or its page.
    Nothing,
    // A widget that takes text: a text field, a web page while one of its inputs has the caret.
    Field,
    // Any other widget: a list, a button, a web page, the table's felt.
    Widget,
};

// The box in front of the window: none, one the player asked for (the answer to his input), one that came (or came
// in front) by itself, or one whose buttons another box covers (a claim box that runs on a clock).
enum class Front { None, Asked, ByItself, Covered };

struct Situation
{
    Key key;
    Aim aim = Aim::Nothing;
    // What he aims at makes use of Return: a field sends its line, a list opens its row.
    bool aimUsesEnter = false;
    // The aim lies in the box in front: the player put the keyboard there himself, or the box gave it to him.
    bool aimInFront = false;
    // The keyboard came to the aim without his click or key: the box he asked for took it as its answer, or the box
    // he was in closed and the keyboard went to the one in front.
    bool aimGiven = false;
    // The box in front lies over where he aims.
    bool aimCovered = false;
    // The key is typed on, with no pause, after the player's click: part of a line he types, not meant for what he
    // clicked.
    bool typedOnAfterClick = false;
    // The key comes less than a pause after a typing or editing key: part of a line he types, as the Return that
    // ends it.
    bool typedOn = false;
    Front front = Front::None;
    // The box in front has a button with the key's mnemonic.
    bool frontHasMnemonic = false;
    // On the clock of the player's inputs: when he pressed the key, when the box in front came in front, and his
    // input before this key (a key pressed or let go, a button pressed). A key the window system gave no stamp is
    // timed when the client reads it, after all it showed before: it came after he could see that.
    bool stamped = true;
    qint64 pressedAt = 0;
    qint64 frontCameAt = 0;
    qint64 inputBefore = 0;
};

enum class Receiver {
    // The widget the player aims at.
    Aim,
    // The box in front: Return presses its default button, Escape gives its cancel answer, Tab moves into it, a
    // mnemonic presses its button.
    Front,
    // Nothing: the key is dropped.
    Nothing,
    // The window's shortcuts, or its focus chain from where the keyboard is.
    Window,
};

// Whether the box in front answers a key pressed now: one asked for once the player could see it, one that came by
// itself once he has paused since it came in front and since his input before.
bool frontAnswers(const Situation& situation);

// The one decision.
Receiver route(const Situation& situation);

} // namespace KeyRoute
