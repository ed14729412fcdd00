#include "base/key_route.h"

#include <QInputMethodEvent>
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
        return {Class::Answering, Answer::Enter};
    if (key == Qt::Key_Escape && held == Qt::NoModifier)
        return {Class::Answering, Answer::Escape};
    if ((held == Qt::AltModifier || held == (Qt::AltModifier | Qt::ShiftModifier))
        && ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)))
        return {Class::Answering, Answer::Mnemonic};
    if (edits(key) && (held & ~(Qt::ShiftModifier | Qt::ControlModifier)) == Qt::NoModifier)
        return {Class::Editing};
    if (editsWithControl(key) && (held == Qt::ControlModifier || held == (Qt::ControlModifier | Qt::ShiftModifier)))
        return {Class::Editing};
    const QString text = event.text();
    if (shiftAtMost && !text.isEmpty() && text.front().isPrint())
        return {Class::Typing};
    return {Class::Shortcut};
}

bool paused(const Situation& s)
{
    return std::min(s.pressedAt - s.frontCameAt, s.pressedAt - s.inputBefore) >= keyPauseMs;
}

} // namespace

Key classOf(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return classOfKey(static_cast<const QKeyEvent&>(event));
    case QEvent::InputMethod:
        return {Class::Editing};
    default:
        return {};
    }
}

bool frontAnswers(const Situation& s)
{
    switch (s.front) {
    case Front::Asked:
        return !s.stamped || s.pressedAt - s.frontCameAt >= reactionMs;
    case Front::ByItself:
        return paused(s);
    case Front::None:
    case Front::Covered:
        break;
    }
    return false;
}

Receiver route(const Situation& s)
{
    const bool aimed = s.aim != Aim::Nothing;
    const bool answers = frontAnswers(s);
    // What he aims at in the box in front: put there by his click or Tab, it is his, and the box answers as a dialog
    // does, but while another box covers its buttons; given to him, it answers as the box in front does, and takes
    // his typing only into a field.
    if (s.aimInFront) {
        const bool boxAnswers = s.aimGiven ? answers : s.front != Front::Covered;
        switch (s.key.type) {
        case Class::Typing:
        case Class::Editing:
            if (s.aim == Aim::Field)
                return Receiver::Aim;
            return s.aimGiven || s.front == Front::Covered ? Receiver::Nothing : Receiver::Aim;
        case Class::Answering:
            if (s.key.answer == Answer::Mnemonic)
                return boxAnswers && s.frontHasMnemonic ? Receiver::Front : Receiver::Nothing;
            // The Return that ends a line he types answers no box that gave itself the keyboard.
            if (s.key.answer == Answer::Enter && s.aimGiven && s.aim != Aim::Field && s.typedOn)
                return Receiver::Nothing;
            return boxAnswers ? Receiver::Aim : Receiver::Nothing;
        case Class::Moving:
            return Receiver::Aim;
        case Class::None:
        case Class::Shortcut:
            return Receiver::Window;
        }
    }
    // Aimed at something that takes no text, a key answers only what he sees: a box over it hides it; and a line he
    // types right after a click is not for what he clicked.
    const bool widgetTakes = s.aim == Aim::Widget && !s.aimCovered;
    const bool widgetTakesTyping = widgetTakes && !s.typedOnAfterClick;
    switch (s.key.type) {
    // A modifier types and answers nothing by itself: it goes with the keyboard, which it moves nowhere.
    case Class::None:
    case Class::Shortcut:
        return Receiver::Window;
    case Class::Typing:
    case Class::Editing:
        // Never into a box, nor into a field he did not aim at.
        return s.aim == Aim::Field || widgetTakesTyping ? Receiver::Aim : Receiver::Nothing;
    case Class::Moving:
        // Before his pause, Tab would walk the keyboard into the box that came by itself.
        if (answers || (s.front == Front::Covered && paused(s)))
            return Receiver::Front;
        if (s.front != Front::None)
            return Receiver::Nothing;
        return aimed ? Receiver::Aim : Receiver::Window;
    case Class::Answering:
        switch (s.key.answer) {
        case Answer::Enter:
            // The Return that ends a line sends it, and one in a list opens its row; elsewhere it answers the box in
            // front after his pause, but as the end of a line he types.
            if (s.aim == Aim::Field || (widgetTakesTyping && s.aimUsesEnter))
                return Receiver::Aim;
            if (answers && !s.typedOn)
                return Receiver::Front;
            return widgetTakesTyping ? Receiver::Aim : Receiver::Nothing;
        case Answer::Escape:
            // Nothing outside a box makes use of Escape but to leave what it is in.
            if (answers)
                return Receiver::Front;
            return s.aim == Aim::Field || widgetTakes ? Receiver::Aim : Receiver::Nothing;
        case Answer::Mnemonic:
            return answers && s.frontHasMnemonic ? Receiver::Front : Receiver::Nothing;
        case Answer::None:
            break;
        }
        break;
    }
    return Receiver::Nothing;
}

} // namespace KeyRoute
