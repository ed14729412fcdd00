#include "app/key_router.h"

#include "app/is_widget.h"
#include "app/mahjong_dialog.h"
#include "app/stacking.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QWindow>

#include <algorithm>

struct KeyRouter::Window
{
    QPointer<QWidget> widget;
    QPointer<QWidget> aim;
    // When the aim was set, in the order of order().
    quint64 aimedAt = 0;
    // The keyboard came to the aim without his click or key.
    bool given = false;
    bool aimedOnce = false;
    // The box he asked for that took the keyboard, where he aimed before, and when and for which input it took it.
    QPointer<MahjongDialog> givenBox;
    QPointer<QWidget> aimBefore;
    qint64 givenAt = 0;
    PlayerInput::Serial givenFor = 0;
    QPointer<MahjongDialog> front;
    qint64 frontCameAt = 0;
    bool frontByItself = false;
    // The box in front was told that it dropped keys while it waited.
    bool dropTold = false;
    // Where he aimed before he entered each box he is in.
    std::vector<std::pair<QPointer<MahjongDialog>, QPointer<QWidget>>> returnTo;
    // The boxes he asked for whose page was not in front, with the input they answer.
    std::vector<std::pair<QPointer<MahjongDialog>, PlayerInput::Serial>> unseen;
    PageKeeper keeper;
    int batch = 0;
};

namespace {

// The top-level widget a key event goes to: the window system's window's, or the widget's.
QWidget* topLevelOf(QObject* receiver)
{
    if (isWidget(receiver))
        return static_cast<QWidget*>(receiver)->window();
    if (!QWindow::staticMetaObject.cast(receiver))
        return nullptr;
    const QWindow* const window = static_cast<QWindow*>(receiver);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window)
            return top;
    return nullptr;
}

// The dialogs the widget lies in, itself included, outermost first.
QList<MahjongDialog*> dialogsAround(QWidget* widget)
{
    QList<MahjongDialog*> dialogs;
    for (QWidget* at = widget; at && !at->isWindow(); at = at->parentWidget())
        if (auto* dialog = qobject_cast<MahjongDialog*>(at))
            dialogs.prepend(dialog);
    return dialogs;
}

bool within(const QWidget* widget, const QWidget* around)
{
    return widget && around && (widget == around || around->isAncestorOf(widget));
}

// A physical key: the platform's scan code where it gives one, else the key code. A typist who lets Shift go before
// the key gets the release under the unshifted key code ("_" goes down, "-" comes up), but under the same scan code.
quint64 physicalKey(const QKeyEvent* key)
{
    constexpr quint64 scanned = quint64(1) << 32;
    return key->nativeScanCode() != 0 ? scanned | key->nativeScanCode() : quint64(quint32(key->key()));
}

// Where the player aims in a widget, in the window's coordinates: a list's current row, else the middle of what shows
// of it. A widget in a box answers for the whole box.
QRect aimArea(const QWidget* widget)
{
    const QWidget* const window = widget->window();
    const QList<MahjongDialog*> around = dialogsAround(const_cast<QWidget*>(widget));
    if (!around.isEmpty())
        return shownArea(around.last(), window);
    if (auto* list = qobject_cast<const QAbstractItemView*>(widget); list && list->currentIndex().isValid()) {
        // The current row, not the cell that was clicked: the part of it that shows.
        const QModelIndex current = list->currentIndex();
        QRect row = list->visualRect(current);
        if (const QAbstractItemModel* model = current.model())
            for (int column = 0; column < model->columnCount(current.parent()); ++column)
                row |= list->visualRect(current.siblingAtColumn(column));
        const QWidget* const viewport = list->viewport();
        if (row = row & viewport->rect(); !row.isEmpty())
            return QRect(viewport->mapTo(window, row.center()), QSize(1, 1));
    }
    return QRect(shownArea(widget, window).center(), QSize(1, 1));
}

// Whether a box drawn over the box covers any of its buttons (a claim box that runs on a clock over a question).
bool buttonsCovered(const MahjongDialog* box)
{
    const QWidget* const window = box->window();
    for (const MahjongDialog* cover : window->findChildren<MahjongDialog*>()) {
        if (cover == box || !cover->isVisible() || cover->isAncestorOf(box) || box->isAncestorOf(cover)
            || !isDrawnOver(cover, box, window))
            continue;
        const QRect area = shownArea(cover, window);
        for (const QAbstractButton* button : box->findChildren<QAbstractButton*>())
            if (button->isVisible() && area.intersects(shownArea(button, window)))
                return true;
    }
    return false;
}

} // namespace

KeyRouter& KeyRouter::instance()
{
    static KeyRouter* const router = new KeyRouter;
    return *router;
}

KeyRouter::KeyRouter()
{
    PlayerInput::setRouter(this);
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(application, &QApplication::focusChanged, this, &KeyRouter::onFocusChanged);
}

KeyRouter::~KeyRouter()
{
    PlayerInput::setRouter(nullptr);
}

bool KeyRouter::takesText(const QWidget* widget)
{
    return widget && widget->testAttribute(Qt::WA_InputMethodEnabled);
}

KeyRouter::Window* KeyRouter::windowOf(const QWidget* window) const
{
    std::erase_if(const_cast<KeyRouter*>(this)->windows, [](const std::unique_ptr<Window>& w) { return !w->widget; });
    for (const std::unique_ptr<Window>& w : windows)
        if (w->widget == window)
            return w.get();
    return nullptr;
}

KeyRouter::Window& KeyRouter::ensure(QWidget* window)
{
    if (Window* known = windowOf(window))
        return *known;
    windows.push_back(std::make_unique<Window>());
    windows.back()->widget = window;
    return *windows.back();
}

QWidget* KeyRouter::aim(const QWidget* window) const
{
    const Window* const w = windowOf(window);
    return w ? w->aim.data() : nullptr;
}

void KeyRouter::setAim(Window& w, QWidget* widget, bool given)
{
    const QPointer<QWidget> before = w.aim;
    // Entering a box from outside it: when it goes, he aims where he was before.
    for (MahjongDialog* box : dialogsAround(widget)) {
        if (within(before, box))
            continue;
        std::erase_if(w.returnTo, [box](const auto& entry) { return !entry.first || entry.first == box; });
        w.returnTo.emplace_back(box, before);
    }
    w.aim = widget;
    w.aimedAt = order();
    w.given = given;
    w.aimedOnce = true;
    if (!given)
        w.aimBefore = nullptr;
    refreshWaiting(w);
}

void KeyRouter::give(MahjongDialog* box)
{
    QWidget* const top = box->window();
    Window& w = ensure(top);
    // One whose page is not in front takes it once its page comes, unless he presses a key meanwhile.
    if (!box->isVisible()) {
        std::erase_if(w.unseen, [box](const auto& entry) { return !entry.first || entry.first == box; });
        w.unseen.emplace_back(box, PlayerInput::cause());
        return;
    }
    giveTo(w, box);
    settle(top);
}

void KeyRouter::giveTo(Window& w, MahjongDialog* box)
{
    // Where he aimed before, or where the keyboard showed if he aimed nowhere yet: it goes back there when the box goes.
    QWidget* const before = w.aim ? w.aim.data() : box->window()->focusWidget();
    const bool inside = within(before, box);
    {
        const QScopedValueRollback byRouter(moving, true);
        box->focusIn();
    }
    QWidget* const focus = box->window()->focusWidget();
    if (!inside)
        w.aim = before;
    setAim(w, within(focus, box) ? focus : box, true);
    if (!inside)
        w.aimBefore = before;
    w.givenBox = box;
    w.givenAt = PlayerInput::now();
    w.givenFor = PlayerInput::cause();
    if (w.front == box)
        w.frontByItself = false;
}

void KeyRouter::aimAt(QWidget* widget)
{
    setAim(ensure(widget->window()), widget, false);
    settle(widget->window());
}

void KeyRouter::boxShown(MahjongDialog* box, bool anew)
{
    Window& w = ensure(box->window());
    // Asked for, it takes the keyboard as its answer, from where it was.
    if (anew && !box->isUnasked())
        giveTo(w, box);
    updateFront(w, anew ? box : nullptr);
    settle(box->window());
}

void KeyRouter::boxGone(MahjongDialog* box)
{
    Window* const w = windowOf(box->window());
    if (!w)
        return;
    QPointer<QWidget> back;
    if (const auto entry = std::find_if(w->returnTo.begin(), w->returnTo.end(),
                                        [box](const auto& e) { return e.first == box; });
        entry != w->returnTo.end()) {
        back = entry->second;
        w->returnTo.erase(entry);
    }
    if (within(w->aimBefore, box))
        w->aimBefore = nullptr;
    if (within(w->aim, box) || (!w->aim && back)) {
        // His typing goes on into the field he typed into before he entered it; else the keyboard goes to the box in
        // front, which came in front by itself and answers as it does, else back where he was.
        const QList<MahjongDialog*> around = dialogsAround(back);
        const bool gone = std::any_of(around.begin(), around.end(), [](const MahjongDialog* d) { return d->isHidden(); });
        updateFront(*w, nullptr);
        if (back && !gone && takesText(back)) {
            w->aim = back;
            w->given = false;
        } else if (MahjongDialog* const front = w->front) {
            {
                const QScopedValueRollback byRouter(moving, true);
                front->focusIn();
            }
            QWidget* const focus = front->window()->focusWidget();
            w->aim = within(focus, front) ? focus : front;
            w->given = true;
        } else {
            w->aim = gone ? nullptr : back.data();
            w->given = false;
        }
        w->aimedAt = order();
    }
    settle(box->window());
}

void KeyRouter::setPageKeeper(QWidget* window, PageKeeper keeper)
{
    ensure(window).keeper = std::move(keeper);
}

KeyRouter::Batch::Batch(QWidget* window) : window(window)
{
    ++KeyRouter::instance().ensure(window).batch;
}

KeyRouter::Batch::~Batch()
{
    if (!window)
        return;
    Window& w = KeyRouter::instance().ensure(window);
    if (--w.batch == 0)
        KeyRouter::instance().settle(window);
}

MahjongDialog* KeyRouter::boxInFront(const QWidget* window)
{
    Window* const w = windowOf(window);
    if (!w)
        return nullptr;
    updateFront(*w, nullptr);
    return w->front;
}

qint64 KeyRouter::waitEndsAt(const MahjongDialog* box) const
{
    const Window* const w = windowOf(box->window());
    if (!w || w->front != box || !w->frontByItself || within(w->aim, box))
        return 0;
    return std::max(w->frontCameAt, PlayerInput::lastInputAt()) + KeyRoute::keyPauseMs;
}

void KeyRouter::updateFront(Window& w, const MahjongDialog* anew)
{
    MahjongDialog* front = nullptr;
    MahjongDialog* part = nullptr;
    const QWidget* const top = w.widget;
    for (MahjongDialog* box : top->findChildren<MahjongDialog*>()) {
        if (!box->isVisible() || !box->isEnabled() || box->window() != top)
            continue;
        MahjongDialog*& frontOfKind = box->isPartOfPage() ? part : front;
        if (!frontOfKind || isDrawnOver(box, frontOfKind, top))
            frontOfKind = box;
    }
    if (!front)
        front = part;
    if (front != w.front) {
        const QPointer<MahjongDialog> before = w.front;
        w.front = front;
        w.frontCameAt = PlayerInput::now();
        w.dropTold = false;
        // Come anew, it is asked as the answer to his input. Come in front any other way (the box over it went, back
        // with its page), it came by itself, but for the box with his keyboard that the client's work bared: a page he
        // brings in front gives its box his keyboard (PageBoxes).
        if (front && front == anew)
            w.frontByItself = front->isUnasked();
        else
            w.frontByItself = front && !(within(w.aim, front) && !PlayerInput::isDelivering());
        if (before)
            before->showWaiting();
        if (const auto asked = std::find_if(w.unseen.begin(), w.unseen.end(),
                                            [front](const auto& entry) { return front && entry.first == front; });
            asked != w.unseen.end()) {
            w.unseen.erase(asked);
            giveTo(w, front);
        }
    }
    refreshWaiting(w);
}

void KeyRouter::refreshWaiting(Window& w)
{
    if (w.front)
        w.front->showWaiting();
}

quint64 KeyRouter::order()
{
    static quint64 last = 0;
    return ++last;
}

bool KeyRouter::isCovered(const QWidget* widget, quint64 aimedAt)
{
    if (!widget || !widget->isVisible())
        return false;
    const QWidget* const window = widget->window();
    const QList<MahjongDialog*> around = dialogsAround(const_cast<QWidget*>(widget));
    const QWidget* const target = around.isEmpty() ? widget : around.last();
    const QRect area = aimArea(widget);
    for (const MahjongDialog* cover : window->findChildren<MahjongDialog*>()) {
        if (cover->isVisible() && cover->placedAt() > aimedAt && cover != target && !cover->isAncestorOf(target)
            && !target->isAncestorOf(cover) && isDrawnOver(cover, target, window)
            && shownArea(cover, window).intersects(area))
            return true;
    }
    return false;
}

bool KeyRouter::isMnemonic(const QWidget* window, const QKeyEvent* key)
{
    for (const MahjongDialog* box : window->findChildren<MahjongDialog*>())
        if (box->isVisible() && box->mnemonicButton(key))
            return true;
    return false;
}

void KeyRouter::moveFocus(QWidget* widget)
{
    const QScopedValueRollback byRouter(moving, true);
    if (auto* box = qobject_cast<MahjongDialog*>(widget))
        box->focusIn();
    else
        widget->setFocus(Qt::OtherFocusReason);
}

void KeyRouter::settle(QWidget* top)
{
    Window* const w = windowOf(top);
    if (!w)
        return;
    if (w->batch > 0)
        return;
    updateFront(*w, nullptr);
    // A window not shown yet shows the keyboard nowhere: its widgets' focus waits for it.
    if (!top->isVisible())
        return;
    QWidget* const focus = top->focusWidget();
    QWidget* const aim = w->aim;
    if (aim && aim->isVisible() && aim->isEnabled() && (takesText(aim) || !isCovered(aim, w->aimedAt))) {
        if (!within(focus, aim))
            moveFocus(aim);
        return;
    }
    // Over what takes no text, or with nothing aimed at, the box in front shows the keyboard, answering what the
    // rule lets it.
    if (MahjongDialog* const front = w->front) {
        if (!within(focus, front))
            moveFocus(front);
        return;
    }
    // The keyboard rests with the window: no widget he did not aim at has it.
    if (w->aimedOnce && focus && focus != top) {
        const QScopedValueRollback byRouter(moving, true);
        focus->clearFocus();
    }
}

QWidget* KeyRouter::aimFor(Window& w, qint64 pressedAt, bool& dropped)
{
    // Pressed before he could see the box that took his keyboard, the key is for where he aimed before if that takes
    // text, and else answers nothing; the box came by itself after all.
    if (w.given && w.givenBox && within(w.aim, w.givenBox) && PlayerInput::lastIsStamped()
        && PlayerInput::last() > w.givenFor && pressedAt < w.givenAt + KeyRoute::reactionMs) {
        const QList<MahjongDialog*> around = dialogsAround(w.aim);
        if (!around.isEmpty()) {
            around.last()->foundUnasked();
            if (around.last() == w.front)
                w.frontByItself = true;
        }
        QWidget* const before = w.aimBefore;
        if (before && takesText(before)) {
            qDebug().noquote() << QStringLiteral("key pressed before the box that took the keyboard showed goes back to the field");
            w.aim = before;
            w.given = false;
            w.aimBefore = nullptr;
            settle(w.widget);
        } else {
            qDebug().noquote() << QStringLiteral("key pressed before the box that took the keyboard showed answers nothing");
            w.givenFor = PlayerInput::last();
            dropped = true;
            return nullptr;
        }
    }
    QWidget* const aim = w.aim;
    // A field whose page the client put away after the key was pressed: the page typed on comes back.
    if (aim && !aim->isVisible() && takesText(aim) && w.keeper)
        w.keeper(aim, pressedAt);
    return aim && aim->isVisible() && aim->isEnabled() && aim->window() == w.widget ? aim : nullptr;
}

KeyRouter::Decision KeyRouter::decide(Window& w, QEvent* event, KeyRoute::Key key)
{
    using namespace KeyRoute;
    const auto* const keyEvent = event->type() == QEvent::InputMethod ? nullptr : static_cast<QKeyEvent*>(event);
    // A modifier types nothing of its own: the key that comes with it is the one decided.
    if (key.type == Class::None)
        return {Receiver::Window, key, nullptr, nullptr};
    if (key.answer == Answer::Mnemonic && !isMnemonic(w.widget, keyEvent))
        key = {Class::Shortcut};
    // A key he pressed while a box he asked for waited for its page: he could not see it, and it came by itself.
    if (PlayerInput::lastIsStamped())
        std::erase_if(w.unseen, [](const auto& entry) {
            if (entry.first && PlayerInput::last() > entry.second)
                entry.first->foundUnasked();
            return !entry.first || PlayerInput::last() > entry.second;
        });
    updateFront(w, nullptr);
    Situation s;
    s.key = key;
    s.stamped = PlayerInput::lastIsStamped();
    s.pressedAt = PlayerInput::lastPressedAt();
    s.inputBefore = PlayerInput::inputBefore();
    s.typedOnAfterClick = PlayerInput::typedOnAfterClick();
    s.typedOn = PlayerInput::typedOn();
    bool dropped = false;
    QWidget* const aim = aimFor(w, s.pressedAt, dropped);
    if (dropped)
        return {Receiver::Nothing, key, nullptr, nullptr};
    MahjongDialog* const front = w.front;
    s.front = !front ? Front::None : buttonsCovered(front) ? Front::Covered : w.frontByItself ? Front::ByItself : Front::Asked;
    s.frontCameAt = w.frontCameAt;
    s.frontHasMnemonic = front && keyEvent && key.answer == Answer::Mnemonic && front->mnemonicButton(keyEvent);
    s.aim = !aim ? Aim::Nothing : takesText(aim) ? Aim::Field : Aim::Widget;
    s.aimUsesEnter = aim && (takesText(aim) || qobject_cast<const QAbstractItemView*>(aim));
    s.aimInFront = aim && within(aim, front);
    s.aimGiven = w.given;
    s.aimCovered = aim && isCovered(aim, w.aimedAt);
    Decision decision{KeyRoute::route(s), key, aim, front};
    // A key that would answer the box after the player's pause, pressed before: once a wait, the box hears of it.
    Situation paused = s;
    paused.frontCameAt = paused.inputBefore = s.pressedAt - keyPauseMs;
    paused.typedOn = false;
    if (decision.receiver != Receiver::Front && front && !w.dropTold && KeyRoute::route(paused) == Receiver::Front) {
        w.dropTold = true;
        qDebug().noquote() << QStringLiteral("keys for box \"%1\" dropped until the player pauses").arg(front->windowTitle());
        front->tellKeysDropped();
    }
    return decision;
}

bool KeyRouter::route(QObject* receiver, QEvent* event, KeyRoute::Key key, bool& result)
{
    QWidget* const top = topLevelOf(receiver);
    // A popup, a modal window and a grab keep the keys the toolkit gives them.
    if (!top || QApplication::activePopupWidget() || QApplication::activeModalWidget() || QWidget::keyboardGrabber())
        return false;
    Window* w = windowOf(top);
    // A window where the player never aimed and no box shows leaves its keys to the toolkit; typing into the field
    // it shows him is aiming there.
    if (!w || (!w->aimedOnce && !w->front)) {
        QWidget* const focus = top->focusWidget();
        if ((key.type != KeyRoute::Class::Typing && key.type != KeyRoute::Class::Editing) || !takesText(focus))
            return false;
        w = &ensure(top);
        setAim(*w, focus, false);
    }
    if (event->type() == QEvent::InputMethod) {
        const Decision decision = decide(*w, event, key);
        return carryOut(decision, receiver, event, result);
    }
    const auto* const keyEvent = static_cast<QKeyEvent*>(event);
    const quint64 physical = physicalKey(keyEvent);
    const auto down = held.find(physical);
    if (event->type() == QEvent::KeyRelease) {
        if (down == held.end())
            return false;
        Decision release = down->second;
        if (!keyEvent->isAutoRepeat())
            held.erase(down);
        // The box it answered has nothing more of it.
        if (release.receiver == KeyRoute::Receiver::Front)
            release.receiver = KeyRoute::Receiver::Nothing;
        return carryOut(release, receiver, event, result, true);
    }
    Decision decision;
    const bool repeat = keyEvent->isAutoRepeat();
    if (repeat) {
        // A key held down answers a box by its first press only; it goes on where it went down, or where the player
        // moved the keyboard with it (an arrow between a box's buttons), not into a box he asked for meanwhile.
        if (down != held.end())
            decision = down->second;
        else if (key.type != KeyRoute::Class::Answering)
            decision = decide(*w, event, key);
        else
            decision.receiver = KeyRoute::Receiver::Nothing;
        if (decision.receiver == KeyRoute::Receiver::Front)
            decision.receiver = KeyRoute::Receiver::Nothing;
        if (decision.receiver == KeyRoute::Receiver::Aim && w->aim && !w->given)
            decision.to = w->aim;
    } else if (decidedFor != 0 && decidedFor == PlayerInput::last() && decidedKey == keyEvent->key()) {
        // The key that follows its shortcut override.
        decision = decided;
    } else {
        decision = decide(*w, event, key);
        decidedFor = PlayerInput::last();
        decidedKey = keyEvent->key();
        decided = decision;
    }
    if (event->type() == QEvent::KeyPress && !keyEvent->isAutoRepeat())
        held[physical] = decision;
    const bool handled = carryOut(decision, receiver, event, result, repeat);
    // Each key starts the player's pause again.
    if (Window* const after = windowOf(top))
        refreshWaiting(*after);
    return handled;
}

bool KeyRouter::carryOut(const Decision& decision, QObject* receiver, QEvent* event, bool& result, bool followUp)
{
    using KeyRoute::Receiver;
    switch (decision.receiver) {
    case Receiver::Window:
        // The window's shortcuts have the key first; one none of them took goes where the player aims, or answers
        // nothing. Tab with nothing aimed at walks the window's focus chain; a modifier goes with the keyboard.
        if (event->type() == QEvent::ShortcutOverride || decision.key.type == KeyRoute::Class::None
            || (!decision.to && decision.key.type == KeyRoute::Class::Moving))
            return false;
        if (QWidget* const to = decision.to) {
            PlayerInput::reached(to);
            if (within(to->window()->focusWidget(), to) && (!isWidget(receiver) || within(static_cast<QWidget*>(receiver), to)))
                return false;
            result = QCoreApplication::instance()->notify(to, event);
            return true;
        }
        break;
    case Receiver::Aim:
        if (QWidget* const to = decision.to) {
            PlayerInput::reached(to);
            QWidget* focus = to->window()->focusWidget();
            // The keyboard goes where he aims; the window passes the key on to the widget with the keyboard.
            if (!within(focus, to) && !followUp) {
                moveFocus(to);
                focus = to->window()->focusWidget();
            }
            if (within(focus, to) && (!isWidget(receiver) || within(static_cast<QWidget*>(receiver), to)))
                return false;
            result = QCoreApplication::instance()->notify(within(focus, to) ? focus : to, event);
            return true;
        }
        break;
    case Receiver::Front:
        // The box answers it as a box does (MahjongDialog::answerKey); its shortcut override claims it for the box.
        if (MahjongDialog* const front = decision.front; front && event->type() == QEvent::KeyPress) {
            PlayerInput::reached(front);
            result = QCoreApplication::instance()->notify(front, event);
            return true;
        }
        break;
    case Receiver::Nothing:
        break;
    }
    event->accept();
    result = true;
    return true;
}

void KeyRouter::pressed(QObject* receiver)
{
    if (!isWidget(receiver))
        return;
    auto* const widget = static_cast<QWidget*>(receiver);
    PlayerInput::reached(widget);
    // The dialogs a press lands in come in front, outermost first, the innermost with the keyboard unless the press
    // gives it to a widget inside: the presses a dialog's widgets take never reach the dialog itself.
    const QList<MahjongDialog*> around = dialogsAround(widget);
    if (around.isEmpty())
        return;
    for (MahjongDialog* dialog : around)
        dialog->raiseAsPressed();
    MahjongDialog* const pressedIn = around.last();
    if (!within(pressedIn->window()->focusWidget(), pressedIn))
        pressedIn->focusIn();
}

void KeyRouter::pressHandled(QObject* receiver)
{
    if (!isWidget(receiver))
        return;
    // A press where the keyboard is already, or in the box that has it, is aiming there too.
    auto* const widget = static_cast<QWidget*>(receiver);
    QWidget* const focus = widget->window()->focusWidget();
    const QList<MahjongDialog*> around = dialogsAround(widget);
    if (focus && (within(focus, widget) || (!around.isEmpty() && within(focus, around.last()))))
        if (Window* const w = windowOf(widget->window()); !w || w->aim != focus)
            setAim(ensure(widget->window()), focus, false);
}

void KeyRouter::onFocusChanged(QWidget* old, QWidget* now)
{
    // Moved while the player's input is delivered, the keyboard is where he put it: by a click, Tab or a key; but
    // not when it left a widget that went away or was disabled (the toolkit moves it on).
    if (moving || !now || !PlayerInput::isDelivering() || (old && (!old->isVisible() || !old->isEnabled())))
        return;
    setAim(ensure(now->window()), now, false);
}
