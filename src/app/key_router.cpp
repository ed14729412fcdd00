#include "app/key_router.h"

#include "app/is_widget.h"
#include "app/mahjong_dialog.h"
#include "app/stacking.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QWindow>

#include <algorithm>

struct KeyRouter::Window
{
    QPointer<QWidget> widget;
    QPointer<MahjongDialog> front;
    qint64 frontCameAt = 0;
    // When each box came in front last, or showed.
    std::vector<std::pair<QPointer<MahjongDialog>, qint64>> cameAt;
    // The box he asked for that took the keyboard: when, as the answer to which input, and what had the keyboard
    // before.
    QPointer<MahjongDialog> given;
    qint64 givenAt = 0;
    PlayerInput::Serial givenFor = 0;
    QPointer<QWidget> givenFrom;
    // Where the keyboard was before he entered each box he is in.
    std::vector<std::pair<QPointer<MahjongDialog>, QPointer<QWidget>>> returnTo;
    // The boxes he asked for whose page is not in front: they take the keyboard once it is.
    std::vector<QPointer<MahjongDialog>> unseen;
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

bool within(const QObject* object, const QWidget* around)
{
    if (!object || !around || !object->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(object);
    return widget == around || around->isAncestorOf(widget);
}

// The box outside the page's keyboard the widget lies in, or null.
MahjongDialog* outsideBoxAround(QWidget* widget)
{
    for (MahjongDialog* box : dialogsAround(widget))
        if (box->staysOutside())
            return box;
    return nullptr;
}

// A physical key: the platform's scan code where it gives one, else the key code. A typist who lets Shift go before
// the key gets the release under the unshifted key code ("_" goes down, "-" comes up), but under the same scan code.
quint64 physicalKey(const QKeyEvent* key)
{
    constexpr quint64 scanned = quint64(1) << 32;
    return key->nativeScanCode() != 0 ? scanned | key->nativeScanCode() : quint64(quint32(key->key()));
}

// Whether the widget takes the key before any shortcut would: it accepts the key's shortcut override, as a field does
// its editing keys.
bool usesKey(QWidget* widget, const QKeyEvent* key)
{
    if (!widget)
        return false;
    QKeyEvent probe(QEvent::ShortcutOverride, key->key(), key->modifiers(), key->nativeScanCode(),
                    key->nativeVirtualKey(), key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
    probe.setTimestamp(key->timestamp());
    probe.ignore();
    QCoreApplication::sendEvent(widget, &probe);
    return probe.isAccepted();
}

// The keys with which a widget hands the keyboard along the Tab chain: Tab and Backtab anywhere, an arrow on a button.
bool movesAlongTheChain(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

// While it lives, the boxes the keyboard is not in keep out of the window's Tab chain: a key that moves the keyboard
// along the page (Tab, an arrow on a button) never walks into a box, as it never walks into another window.
class ChainOfThePage
{
public:
    explicit ChainOfThePage(QWidget* window)
    {
        QWidget* const focus = window->focusWidget();
        for (MahjongDialog* box : window->findChildren<MahjongDialog*>()) {
            if (!box->isVisible() || within(focus, box))
                continue;
            for (QWidget* widget : box->findChildren<QWidget*>()) {
                const Qt::FocusPolicy policy = widget->focusPolicy();
                if (policy & Qt::TabFocus) {
                    kept.emplace_back(widget, policy);
                    widget->setFocusPolicy(Qt::FocusPolicy(policy & ~Qt::TabFocus));
                }
            }
        }
    }
    ~ChainOfThePage()
    {
        // Last first: a box inside another is kept out twice.
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            if (it->first)
                it->first->setFocusPolicy(it->second);
    }
    ChainOfThePage(const ChainOfThePage&) = delete;
    ChainOfThePage& operator=(const ChainOfThePage&) = delete;

private:
    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> kept;
};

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

QWidget* KeyRouter::nextOnThePage(const QWidget* from)
{
    const QWidget* const top = from->window();
    for (QWidget* next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain())
        if (next->window() == top && (next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled()
            && dialogsAround(next).isEmpty())
            return next;
    return nullptr;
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

void KeyRouter::giveBack(MahjongDialog* box)
{
    if (box->isVisible() && !box->staysOutside())
        enter(box, true);
}

void KeyRouter::give(MahjongDialog* box)
{
    Window& w = ensure(box->window());
    if (!box->isVisible()) {
        std::erase_if(w.unseen, [box](const QPointer<MahjongDialog>& entry) { return !entry || entry == box; });
        w.unseen.emplace_back(box);
        return;
    }
    giveTo(w, box);
}

void KeyRouter::giveTo(Window& w, MahjongDialog* box)
{
    std::erase_if(w.unseen, [box](const QPointer<MahjongDialog>& entry) { return !entry || entry == box; });
    QWidget* const before = w.widget->focusWidget();
    if (w.given == box && within(before, box))
        return;
    // Come while he types a line (the Return that ends it asked for it, or he typed on after his click), it came in
    // front of his typing: by itself.
    if (KeyRoute::typesOn(PlayerInput::now(), PlayerInput::lastPrintableAt())) {
        qDebug().noquote() << QStringLiteral("box \"%1\" came while the player typed: it stays outside his keyboard")
                                  .arg(box->windowTitle());
        box->foundUnasked();
        box->setStaysOutside(true);
        updateFront(w);
        return;
    }
    enter(box);
    w.given = box;
    w.givenAt = PlayerInput::now();
    w.givenFor = PlayerInput::cause();
    w.givenFrom = within(before, box) ? nullptr : before;
    updateFront(w);
}

void KeyRouter::present(MahjongDialog* box)
{
    enter(box);
    settle(box->window());
}

void KeyRouter::enter(MahjongDialog* box, bool again)
{
    box->setStaysOutside(false);
    QWidget* const before = box->window()->focusWidget();
    if (!within(before, box)) {
        // When it goes, the keyboard goes back where it was before he entered it; back with its page, before he
        // entered it first.
        Window& w = ensure(box->window());
        std::erase_if(w.returnTo, [box, again](const auto& entry) {
            return !entry.first || !entry.second || (entry.first == box && !again);
        });
        const bool known = std::any_of(w.returnTo.begin(), w.returnTo.end(),
                                       [box](const auto& entry) { return entry.first == box; });
        if (before && !known)
            w.returnTo.emplace_back(box, before);
        moveFocus(box);
    }
    box->showWaiting();
}

void KeyRouter::boxShown(MahjongDialog* box, bool anew)
{
    Window& w = ensure(box->window());
    std::erase_if(w.cameAt, [box](const auto& entry) { return !entry.first || entry.first == box; });
    w.cameAt.emplace_back(box, PlayerInput::now());
    if (anew && !box->isUnasked())
        giveTo(w, box);
    else
        settle(w.widget);
}

void KeyRouter::boxGone(MahjongDialog* box)
{
    Window* const w = windowOf(box->window());
    if (!w)
        return;
    const auto entry = std::find_if(w->returnTo.begin(), w->returnTo.end(),
                                    [box](const auto& returning) { return returning.first == box; });
    QPointer<QWidget> back = entry != w->returnTo.end() ? entry->second : nullptr;
    if (entry != w->returnTo.end())
        w->returnTo.erase(entry);
    // The keyboard in it goes back where it was before he entered it, as it goes back to a window when its dialog
    // closes.
    QWidget* const to = within(back, box) ? nullptr : comingBackTo(back);
    if (QWidget* const focus = w->widget->focusWidget(); within(focus, box)) {
        if (to) {
            moveFocus(to);
        } else {
            const QScopedValueRollback byRouter(moving, true);
            focus->clearFocus();
        }
    }
    // A box entered from this one (the seat box its Yes asked for) returns the keyboard where this one would have: as
    // a dialog's window, once closed, hands the keyboard back to the window that had it.
    for (auto& [entered, from] : w->returnTo)
        if (within(from, box))
            from = to;
    if (within(w->givenFrom, box))
        w->givenFrom = to;
    settle(w->widget);
}

void KeyRouter::settle(QWidget* top)
{
    if (Window* const w = windowOf(top); w && w->batch == 0)
        updateFront(*w);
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
    updateFront(*w);
    return w->front;
}

qint64 KeyRouter::waitEndsAt(const MahjongDialog* box) const
{
    const Window* const w = windowOf(box->window());
    if (!w || w->front != box || !box->staysOutside())
        return 0;
    return std::max(w->frontCameAt, PlayerInput::lastInputAt()) + KeyRoute::keyPauseMs;
}

void KeyRouter::setPageKeeper(QWidget* window, PageKeeper keeper)
{
    ensure(window).keeper = std::move(keeper);
}

void KeyRouter::updateFront(Window& w)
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
        if (front) {
            std::erase_if(w.cameAt, [front](const auto& entry) { return !entry.first || entry.first == front; });
            w.cameAt.emplace_back(front, w.frontCameAt);
        }
        if (before)
            before->showWaiting();
    }
    // A box he asked for takes the keyboard once its page shows it.
    for (const QPointer<MahjongDialog>& asked : std::vector(w.unseen))
        if (asked && asked->isVisible())
            giveTo(w, asked);
    if (w.front)
        w.front->showWaiting();
}

void KeyRouter::moveFocus(QWidget* widget)
{
    const QScopedValueRollback byRouter(moving, true);
    if (auto* box = qobject_cast<MahjongDialog*>(widget))
        box->focusIn();
    else
        widget->setFocus(Qt::OtherFocusReason);
}

void KeyRouter::foundUnseen(Window& w)
{
    const QPointer<MahjongDialog> box = std::exchange(w.given, nullptr);
    box->foundUnasked();
    box->setStaysOutside(true);
}

QWidget* KeyRouter::comingBackTo(QWidget* widget)
{
    if (!widget)
        return nullptr;
    QWidget* const to = widget->isVisible() && widget->isEnabled() ? widget : nextOnThePage(widget);
    return to && !outsideBoxAround(to) ? to : nullptr;
}

QWidget* KeyRouter::takeBack(Window& w, MahjongDialog* box)
{
    QWidget* const from = within(w.givenFrom, box) ? nullptr : comingBackTo(w.givenFrom);
    const QScopedValueRollback byRouter(moving, true);
    if (from) {
        qDebug().noquote() << QStringLiteral("key pressed before box \"%1\" showed goes where the keyboard was")
                                  .arg(box->windowTitle());
        from->setFocus(Qt::OtherFocusReason);
        return from;
    }
    qDebug().noquote() << QStringLiteral("key pressed before box \"%1\" showed answers nothing").arg(box->windowTitle());
    if (QWidget* const focus = w.widget->focusWidget(); within(focus, box))
        focus->clearFocus();
    return nullptr;
}

KeyRouter::Decision KeyRouter::decide(Window& w, QEvent* event, KeyRoute::Key key)
{
    using namespace KeyRoute;
    const auto* const keyEvent = event->type() == QEvent::InputMethod ? nullptr : static_cast<QKeyEvent*>(event);
    Situation s;
    s.key = key;
    s.stamped = PlayerInput::lastIsStamped();
    s.pressedAt = PlayerInput::lastPressedAt();
    s.inputBefore = PlayerInput::inputBefore();
    Decision decision;
    if (key.type == Class::None)
        return decision;
    QWidget* focus = w.widget->focusWidget();
    // Pressed before he could see the box he asked for, the key was not for it: it came by itself after all.
    const QPointer<MahjongDialog> unseen =
        w.given && within(focus, w.given) && s.stamped && PlayerInput::last() > w.givenFor
                && s.pressedAt < w.givenAt + reactionMs
            ? w.given
            : nullptr;
    if (unseen) {
        // A printable key: he typed on, and the box came in front of his line by itself. Any other key goes where it
        // was aimed, and the box he asked for stays his.
        if (key.type == Class::Typing)
            foundUnseen(w);
        else
            decision.regive = unseen;
        decision.to = takeBack(w, unseen);
        focus = decision.to;
    }
    // A key of a line he began before he could see the page the client brought in front goes where he typed it: into
    // the field on the page he typed on, which comes back, else nowhere.
    QWidget* kept = nullptr;
    if (w.keeper && s.stamped && w.keeper(s.pressedAt, kept)) {
        decision.to = kept;
        if (!kept) {
            decision.receiver = Receiver::Nothing;
            return decision;
        }
        focus = kept;
    }
    const QList<MahjongDialog*> around = dialogsAround(focus);
    MahjongDialog* const ownBox = around.isEmpty() ? nullptr : around.last();
    s.beforeSeen = unseen && !kept;
    s.at = !focus ? At::Nothing : takesText(focus) ? At::Field : At::Widget;
    // The guard is for the button or row he clicked last only, not for a box or widget the keyboard went to since.
    s.lineAfterClick = PlayerInput::lineAfterClick() && focus && (within(focus, clicked) || within(clicked, focus));
    s.inBox = ownBox != nullptr;
    updateFront(w);
    MahjongDialog* box = w.front;
    if (key.type == Class::Mnemonic && keyEvent) {
        // The front-most box that carries the mnemonic.
        box = nullptr;
        for (MahjongDialog* candidate : w.widget->findChildren<MahjongDialog*>())
            if (candidate->isVisible() && candidate->window() == w.widget && candidate->mnemonicButton(keyEvent)
                && (!box || isDrawnOver(candidate, box, w.widget)))
                box = candidate;
        s.hasKey = box != nullptr;
    }
    // F6 enters the box in front he is not in, whether it came by itself or he left it.
    if (box && (box->staysOutside() || (key.type == Class::Entering && box != ownBox))) {
        s.outsideBox = true;
        const auto came = std::find_if(w.cameAt.begin(), w.cameAt.end(),
                                       [box](const auto& entry) { return entry.first == box; });
        s.boxCameAt = came != w.cameAt.end() ? came->second : w.frontCameAt;
    }
    if (key.type == Class::Escape && keyEvent)
        s.usesKey = usesKey(focus, keyEvent);
    decision.receiver = KeyRoute::route(s);
    switch (decision.receiver) {
    case Receiver::OutsideBox:
        decision.box = box;
        break;
    case Receiver::OwnBox:
        decision.box = ownBox;
        break;
    case Receiver::Keyboard:
    case Receiver::Back:
    case Receiver::Nothing:
        break;
    }
    return decision;
}

bool KeyRouter::route(QObject* receiver, QEvent* event, KeyRoute::Key key, bool& result)
{
    QWidget* const top = topLevelOf(receiver);
    // A popup, a modal window and a grab keep the keys the toolkit gives them.
    if (!top || QApplication::activePopupWidget() || QApplication::activeModalWidget() || QWidget::keyboardGrabber())
        return false;
    Window& w = ensure(top);
    if (event->type() == QEvent::InputMethod)
        return carryOut(decide(w, event, key), receiver, event, result);
    const auto* const keyEvent = static_cast<QKeyEvent*>(event);
    const quint64 physical = physicalKey(keyEvent);
    const auto down = std::find_if(held.begin(), held.end(), [physical](const Held& key) { return key.physical == physical; });
    // A key held down answers a box by its first press only: one that answered or was dropped is dropped to its
    // release, and its repeats never answer a box that took the keyboard after it went down.
    if (event->type() == QEvent::KeyRelease || keyEvent->isAutoRepeat()) {
        const bool release = event->type() == QEvent::KeyRelease && !keyEvent->isAutoRepeat();
        if (down == held.end())
            return deliver(top, receiver, event);
        const Held key = *down;
        if (release)
            held.erase(down);
        const bool tookKeyboardSince =
            w.given && within(top->focusWidget(), w.given) && w.givenAt >= key.pressedAt;
        if (!key.dropped && (release || !tookKeyboardSince))
            return deliver(top, receiver, event);
        event->accept();
        result = true;
        return true;
    }
    Decision decision;
    if (decidedFor != 0 && decidedFor == PlayerInput::last() && decidedKey == keyEvent->key()) {
        // The key that follows its shortcut override.
        decision = decided;
    } else {
        decision = decide(w, event, key);
        decidedFor = PlayerInput::last();
        decidedKey = keyEvent->key();
        decided = decision;
    }
    if (event->type() == QEvent::KeyPress) {
        const bool dropped =
            decision.receiver != KeyRoute::Receiver::Keyboard && decision.receiver != KeyRoute::Receiver::Back;
        if (down != held.end())
            *down = {physical, dropped, PlayerInput::lastPressedAt()};
        else
            held.push_back({physical, dropped, PlayerInput::lastPressedAt()});
    }
    const bool carried = carryOut(decision, receiver, event, result);
    if (event->type() == QEvent::KeyPress && decision.regive)
        regive(w, decision.regive);
    return carried;
}

void KeyRouter::regive(Window& w, MahjongDialog* box)
{
    QWidget* const now = w.widget->focusWidget();
    if (w.given != box || !box->isVisible() || within(now, box))
        return;
    // Where the key left the keyboard is where it goes back when the box goes.
    w.givenFrom = now;
    for (auto& [entered, from] : w.returnTo)
        if (entered == box)
            from = now;
    moveFocus(box);
}

bool KeyRouter::carryOut(const Decision& decision, QObject* receiver, QEvent* event, bool& result)
{
    using KeyRoute::Receiver;
    QWidget* const top = topLevelOf(receiver);
    switch (decision.receiver) {
    case Receiver::Keyboard:
    case Receiver::Back:
        // Gone back where the keyboard was, the key goes there, not to the box it was sent to.
        if (QWidget* const to = decision.to; to && isWidget(receiver) && !within(receiver, to)) {
            PlayerInput::reached(to);
            result = deliver(top, to, event);
            return true;
        }
        if (decision.receiver == Receiver::Back && !decision.to)
            break;
        if (QWidget* const focus = top->focusWidget())
            PlayerInput::reached(focus);
        result = deliver(top, receiver, event);
        return true;
    case Receiver::OutsideBox:
    case Receiver::OwnBox:
        // Its shortcut override claims the key for the box; the box answers the key itself.
        if (MahjongDialog* const box = decision.box; box && event->type() == QEvent::KeyPress) {
            PlayerInput::reached(box);
            const auto* const key = static_cast<QKeyEvent*>(event);
            if (KeyRoute::classOf(*event).type == KeyRoute::Class::Entering) {
                qDebug().noquote() << QStringLiteral("the player enters box \"%1\" by F6").arg(box->windowTitle());
                enter(box);
            } else {
                box->answerKey(key);
            }
        }
        break;
    case Receiver::Nothing:
        break;
    }
    event->accept();
    result = true;
    return true;
}

bool KeyRouter::deliver(QWidget* window, QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !movesAlongTheChain(static_cast<QKeyEvent*>(event)->key()))
        return QCoreApplication::instance()->notify(receiver, event);
    const ChainOfThePage page(window);
    return QCoreApplication::instance()->notify(receiver, event);
}

void KeyRouter::pressed(QObject* receiver)
{
    if (!isWidget(receiver))
        return;
    auto* const widget = static_cast<QWidget*>(receiver);
    PlayerInput::reached(widget);
    clicked = widget;
    // The dialogs a press lands in come in front, outermost first, the innermost with the keyboard unless the press
    // gives it to a widget inside: the presses a dialog's widgets take never reach the dialog itself.
    const QList<MahjongDialog*> around = dialogsAround(widget);
    for (MahjongDialog* dialog : around) {
        dialog->raiseAsPressed();
        dialog->setStaysOutside(false);
    }
    if (!around.isEmpty())
        enter(around.last());
}

void KeyRouter::onFocusChanged(QWidget* old, QWidget* now)
{
    // The toolkit's own move of the keyboard (a widget hidden under it, a window activated) never puts it into a box
    // outside the page's keyboard, nor from a page's widget hidden under it into a box: it goes on along the page, as
    // it would were the boxes windows of their own.
    if (moving || !now)
        return;
    const QList<MahjongDialog*> around = dialogsAround(now);
    const bool fromHidden = old && !old->isVisible() && old->window() == now->window() && !around.isEmpty()
                            && !within(old, around.first());
    if (!fromHidden && !outsideBoxAround(now))
        return;
    const QScopedValueRollback byRouter(moving, true);
    if (old && old->window() == now->window() && old->isVisible() && old->isEnabled() && !outsideBoxAround(old))
        old->setFocus(Qt::OtherFocusReason);
    else if (QWidget* const next = nextOnThePage(fromHidden ? old : now))
        next->setFocus(Qt::TabFocusReason);
    else if (fromHidden)
        // Nothing shows on the page yet (a page of a stack goes before the next shows): the keyboard stays with the
        // hidden widget, for the page that comes to take it on.
        old->setFocus(Qt::OtherFocusReason);
    else
        now->clearFocus();
}
