/*
 * Sorts key events into classes and picks who receives each key. classOf turns an event into a
 * Key, which goes into a Situation with the times and the state of the keyboard; route then
 * applies the first rule that fits and otherwise leaves the key where the keyboard is. Nothing is
 * remembered between calls, so equal Situations give equal Receivers. Times are only subtracted
 * from each other, so they must all be milliseconds of one clock.
 */
#include "base/key_route.h"

#include <QKeyEvent>

#include <algorithm>

namespace KeyRoute {

namespace {

bool isModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

// The keys that move the cursor or change the text in a field, with Shift or Control or none.
bool edits(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Insert:
        return true;
    default:
        return false;
    }
}

// Select all, copy, paste, cut, undo, redo.
bool editsWithControl(int key)
{
    switch (key) {
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
    case Qt::Key_Z:
    case Qt::Key_Y:
        return true;
    default:
        return false;
    }
}

// The tests run from special to general and the first match wins: Space passes them all down to
// the text test, while Ctrl+Tab, Alt+Left or a function key other than plain F6 ends as Shortcut.
Key classOfKey(const QKeyEvent& event)
{
    const int key = event.key();
    if (isModifier(key))
        return {};
    // The keypad and the keyboard's group (a second layout) change no class.
    const Qt::KeyboardModifiers held = event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const bool shiftAtMost = (held & ~Qt::ShiftModifier) == Qt::NoModifier;
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && shiftAtMost)
        return {Class::Moving};
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && shiftAtMost)
        return {Class::Enter};
    if (key == Qt::Key_Escape && held == Qt::NoModifier)
        return {Class::Escape};
    if (key == Qt::Key_F6 && held == Qt::NoModifier)
        return {Class::Entering};
    if ((held == Qt::AltModifier || held == (Qt::AltModifier | Qt::ShiftModifier))
        && ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)))
        return {Class::Mnemonic};
    if (edits(key) && (held & ~(Qt::ShiftModifier | Qt::ControlModifier)) == Qt::NoModifier)
        return {Class::Editing};
    if (editsWithControl(key) && (held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier)))
        return {Class::Editing};
    const QString text = event.text();
    if (shiftAtMost && !text.isEmpty() && text.front().isPrint())
        return {Class::Typing, key == Qt::Key_Space};
    return {Class::Shortcut};
}

} // namespace

Key classOf(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return classOfKey(static_cast<const QKeyEvent&>(event));
    // What an input method composes is what he types.
    case QEvent::InputMethod:
        return {Class::Typing};
    default:
        return {};
    }
}

bool outsideBoxAnswers(const Situation& s)
{
    // The smaller difference is the time since the later of the two events. With the box at 300
    // and the input before at 500, a key at 1000 gives min(700, 500) = 500 and is refused; one at
    // 1100 gives 600 and is accepted.
    return s.outsideBox && std::min(s.pressedAt - s.boxCameAt, s.pressedAt - s.inputBefore) >= keyPauseMs;
}

bool typesOn(qint64 at, qint64 lastPrintableAt)
{
    // A gap of exactly 600 ms no longer counts as typing on, in step with the >= in
    // outsideBoxAnswers.
    return at - lastPrintableAt < keyPauseMs;
}

Receiver route(const Situation& s)
{
    if (s.key.type == Class::None)
        return Receiver::Keyboard;
    // Tested ahead of the classes, so even Escape or F6 goes back; only class None, returned
    // above, is exempt.
    if (s.beforeSeen)
        return Receiver::Back;
    switch (s.key.type) {
    case Class::Typing:
    case Class::Enter:
        // The Space or Return of a line typed right after a click ends the line; it presses nothing he clicked.
        if ((s.key.type == Class::Enter || s.key.space) && s.at != At::Field && s.lineAfterClick)
            return Receiver::Nothing;
        return Receiver::Keyboard;
    case Class::Escape:
        if (s.usesKey)
            return Receiver::Keyboard;
        // The box the player is in comes before one outside when both could take Escape.
        if (s.inBox)
            return Receiver::OwnBox;
        return outsideBoxAnswers(s) ? Receiver::OutsideBox : Receiver::Keyboard;
    case Class::Mnemonic:
        return !s.inBox && s.hasKey && outsideBoxAnswers(s) ? Receiver::OutsideBox : Receiver::Keyboard;
    // F6 waits for the reaction time only, not for the typing pause: with the box at 1000, a
    // stamped key at 1150 stays with the keyboard and one at 1200 enters.
    case Class::Entering:
        // Pressed before he could see the box, F6 was not for it.
        return s.outsideBox && (!s.stamped || s.pressedAt - s.boxCameAt >= reactionMs) ? Receiver::OutsideBox
                                                                                       : Receiver::Keyboard;
    case Class::None:
    case Class::Editing:
    case Class::Moving:
    case Class::Shortcut:
        break;
    }
    return Receiver::Keyboard;
}

} // namespace KeyRoute
