#include "app/mahjong_dialog.h"

#include "app/is_widget.h"
#include "base/clock.h"
#include "base/player_input.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QKeyEvent>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

QEvent::Type DialogEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

namespace {

// Whether the dialog's window handled what the dialog told it.
bool tellWindow(DialogEvent& event)
{
    QWidget* window = event.dialog()->window();
    if (window == event.dialog())
        return false;
    QCoreApplication::sendEvent(window, &event);
    return event.isAccepted();
}

Clock* dialogsClock = nullptr;

// How often a dialog looks again whether a key held since it came is let go, when the release went elsewhere.
constexpr int heldKeyLookMs = 100;

Clock& keyClock()
{
    return dialogsClock ? *dialogsClock : Clock::system();
}

// Set while the player raises a dialog by his press or drags it: the window hears of nothing that it
// would have to answer, since the dialog has the keyboard by his press.
bool placedByPlayer = false;

// A physical key: the platform's scan code where it gives one, else the key code. A typist who lets Shift
// go before the key gets the release under the unshifted key code ("_" goes down, "-" comes up), but under
// the same scan code.
quint64 physicalKey(const QKeyEvent* key)
{
    constexpr quint64 scanned = quint64(1) << 32;
    return key->nativeScanCode() != 0 ? scanned | key->nativeScanCode() : quint64(quint32(key->key()));
}

// The keys held down now, with when each was last seen pressed or repeating, on the dialogs' clock.
std::map<quint64, qint64>& keysDown()
{
    static std::map<quint64, qint64> down;
    return down;
}

// Whether the key is held still: let go where the application saw it not, it stops repeating.
bool isDown(quint64 key, qint64 now)
{
    const auto it = keysDown().find(key);
    return it != keysDown().end() && now - it->second < MahjongDialog::keyHoldExpiryMs;
}

bool isModifierKey(int key)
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
        return true;
    default:
        return false;
    }
}

// Auto-repeats come as a press and a release each, both marked: a repeat tells that the key is still down,
// the last release that it went up. A modifier answers nothing by itself.
void trackKey(const QKeyEvent* key)
{
    if (key->key() == 0 || isModifierKey(key->key()))
        return;
    if (key->type() == QEvent::KeyPress)
        keysDown().insert_or_assign(physicalKey(key), keyClock().monotonicMilliseconds());
    else if (!key->isAutoRepeat())
        keysDown().erase(physicalKey(key));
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

// Posted as an input begins: once its handling is over and the event loop comes round, nothing the client
// does answers that input any more.
class InputHandled : public QEvent
{
public:
    explicit InputHandled(PlayerInput::Serial serial) : QEvent(type()), serial(serial) {}
    static QEvent::Type type()
    {
        static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
        return registered;
    }
    const PlayerInput::Serial serial;
};

} // namespace

// Numbers the player's inputs (PlayerInput) and keeps the keys held down. Raises the dialogs a press lands
// in, outermost first, and gives the innermost the keyboard unless the press gave it to a widget inside: the
// presses a dialog's widgets take never reach the dialog itself. The player aims at what he presses: it ends
// their wait for a pause. The keys reach the focused widget before any of its parents, so only the
// application sees them in time for a dialog that waits to drop them.
class MahjongDialog::InputWatcher : public QObject
{
public:
    using QObject::QObject;

    static void watch()
    {
        static QPointer<InputWatcher> watcher;
        auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
        if (watcher || !application)
            return;
        watcher = new InputWatcher(application);
        application->installEventFilter(watcher);
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != InputHandled::type())
            return QObject::event(event);
        if (PlayerInput::cause() == static_cast<InputHandled*>(event)->serial)
            PlayerInput::ended();
        return true;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            inputBegan(watched, event);
            if (event->type() == QEvent::MouseButtonPress && isWidget(watched))
                pressed(static_cast<QWidget*>(watched));
            return false;
        case QEvent::MouseButtonRelease:
            lastSighting = {};
            PlayerInput::continued();
            return false;
        // Work that no input of the player's started: a timer's, the network's, a queued call's.
        case QEvent::Timer:
        case QEvent::SockAct:
        case QEvent::SockClose:
        case QEvent::MetaCall:
            PlayerInput::ended();
            return false;
        // A key let go while another application has the keyboard is never seen let go.
        case QEvent::ApplicationDeactivate:
            keysDown().clear();
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // Seen once at each widget the key passes on to: tracking it again changes nothing.
            const auto* key = static_cast<const QKeyEvent*>(event);
            trackKey(key);
            if (event->type() == QEvent::KeyPress && !isModifierKey(key->key())) {
                inputBegan(watched, event);
            } else {
                if (event->type() == QEvent::KeyRelease)
                    lastSighting = {};
                PlayerInput::continued();
            }
            return dropsKey(watched, event);
        }
        // A key that a shortcut takes is never pressed at the widget: its override is where it begins.
        case QEvent::ShortcutOverride:
            if (!isModifierKey(static_cast<const QKeyEvent*>(event)->key()))
                inputBegan(watched, event);
            else
                PlayerInput::continued();
            return dropsKey(watched, event);
        case QEvent::Shortcut:
            PlayerInput::continued();
            return dropsKey(watched, event);
        // What an input method composed from the player's keys.
        case QEvent::InputMethod:
            if (!static_cast<const QInputMethodEvent*>(event)->commitString().isEmpty())
                inputBegan(watched, event);
            else
                PlayerInput::continued();
            return dropsKey(watched, event);
        default:
            return false;
        }
    }

private:
    // A press or a key is seen at every object it passes on to (the window first, then the widget; a key's
    // shortcut override, then the key), until its release: it is one input. The system's events tell it by
    // their time; those without one, by the event itself.
    void inputBegan(QObject* target, const QEvent* event)
    {
        // Composed text is no input event and has no time.
        const quint64 time =
            event->type() == QEvent::InputMethod ? 0 : static_cast<const QInputEvent*>(event)->timestamp();
        const QEvent::Type type = event->type() == QEvent::ShortcutOverride ? QEvent::KeyPress : event->type();
        const int key = type == QEvent::KeyPress ? static_cast<const QKeyEvent*>(event)->key() : 0;
        const Sighting sighting{time == 0 ? event : nullptr, type, key, time};
        if (sighting == lastSighting && PlayerInput::cause() == PlayerInput::last() && PlayerInput::last() != 0)
            return;
        lastSighting = sighting;
        PlayerInput::began(target);
        QCoreApplication::postEvent(this, new InputHandled(PlayerInput::last()));
    }

    static bool dropsKey(QObject* watched, QEvent* event)
    {
        if (!isWidget(watched))
            return false;
        const QList<MahjongDialog*> dialogs = dialogsAround(static_cast<QWidget*>(watched));
        return std::any_of(dialogs.begin(), dialogs.end(), [event](MahjongDialog* dialog) { return dialog->dropsKey(event); });
    }

    static void pressed(QWidget* widget)
    {
        const QList<MahjongDialog*> dialogs = dialogsAround(widget);
        if (dialogs.isEmpty())
            return;
        {
            const QScopedValueRollback byPlayer(placedByPlayer, true);
            for (MahjongDialog* dialog : dialogs)
                dialog->raise();
        }
        MahjongDialog* const pressedIn = dialogs.last();
        const QWidget* const focus = pressedIn->window()->focusWidget();
        if (focus != pressedIn && !pressedIn->isAncestorOf(focus))
            pressedIn->takeFocus();
        for (MahjongDialog* dialog : dialogs)
            dialog->endWait();
    }

    struct Sighting
    {
        const QEvent* event = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        quint64 timestamp = 0;
        bool operator==(const Sighting&) const = default;
    };
    Sighting lastSighting;
};

void MahjongDialog::watchInput()
{
    InputWatcher::watch();
}

void MahjongDialog::setClock(Clock* clock)
{
    dialogsClock = clock;
}

MahjongDialog::MahjongDialog(QWidget* parent, Options options)
    : QFrame(parent), dialogOptions(options), home_(parent)
{
    InputWatcher::watch();
    ui.setupUi(this);
    // Titles may carry a tournament's or a player's name.
    ui.titleText->setTextFormat(Qt::PlainText);
    ui.closeButton->setVisible(options.testFlag(ShowCloseButton));
    if (options.testFlag(HideTopBar))
        ui.topBar->hide();
    connect(ui.closeButton, &QToolButton::clicked, this, &MahjongDialog::onCloseClicked);
    retranslateCloseButton();
}

void MahjongDialog::setWidget(QWidget* widget)
{
    content = widget;
    setWindowTitle(content->windowTitle());
    ui.layout->addWidget(content);
    content->installEventFilter(this);
    updateGeometry();
    setVisible(content->isVisible());
}

void MahjongDialog::showDialog(bool center)
{
    if (!shownOnce) {
        // Showing once lets the layout give the dialog its size before it is centred; the window is
        // told of the showing that counts.
        shownOnce = true;
        const QScopedValueRollback sizingNow(sizing, true);
        show();
        hide();
    }
    show();
    raise();
    if (center)
        centerOnParent();
}

void MahjongDialog::showAgain()
{
    DialogEvent asked(DialogEvent::AskedAgain, this);
    tellWindow(asked);
    showDialog(true);
    // One that lies behind another page (a table's) shows there later and leaves the typing alone.
    if (isVisible())
        takeFocus();
}

void MahjongDialog::centerOnParent()
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return;
    move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
}

void MahjongDialog::setCancelButton(QAbstractButton* button)
{
    cancelButton = button;
}

void MahjongDialog::setVisible(bool visible)
{
    const bool showing = visible && isHidden() && !sizing;
    bool focus = false;
    bool windowDecides = false;
    if (showing) {
        // Come anew, it is asked for only as the answer to the player's last input.
        const bool wasUnasked = std::exchange(unasked, !PlayerInput::answersLast());
        DialogEvent aboutToShow(DialogEvent::AboutToShow, this);
        windowDecides = tellWindow(aboutToShow);
        if (windowDecides) {
            if (aboutToShow.isComingBack())
                unasked = wasUnasked;
            if (aboutToShow.keepsHidden())
                return;
            focus = aboutToShow.focusesWhenShown();
        }
    }
    QFrame::setVisible(visible);
    if (!showing || !isVisible())
        return;
    if (focus)
        focusIn();
    DialogEvent shown(DialogEvent::Shown, this);
    if (!tellWindow(shown) && !windowDecides && !unasked)
        focusIn();
}

bool MahjongDialog::event(QEvent* event)
{
    // Raised over a sibling, or placed (centred once shown, grown to a longer text): it may now cover what
    // has the keyboard.
    const QEvent::Type type = event->type();
    if ((type == QEvent::ZOrderChange || type == QEvent::Move || type == QEvent::Resize) && isVisible() && !sizing
        && !placedByPlayer) {
        QRect previous;
        if (type == QEvent::Move)
            previous = QRect(static_cast<QMoveEvent*>(event)->oldPos(), size());
        else if (type == QEvent::Resize)
            previous = QRect(pos(), static_cast<QResizeEvent*>(event)->oldSize());
        const bool handled = QFrame::event(event);
        DialogEvent placed(type == QEvent::ZOrderChange ? DialogEvent::Raised : DialogEvent::Moved, this, previous);
        tellWindow(placed);
        return handled;
    }
    return QFrame::event(event);
}

void MahjongDialog::takeFocus()
{
    if (!PlayerInput::answersLast())
        return;
    unasked = false;
    endWait();
    DialogEvent wanted(DialogEvent::FocusWanted, this);
    if (!tellWindow(wanted))
        focusIn();
}

void MahjongDialog::focusIn()
{
    QWidget* before = window()->focusWidget();
    const bool inside = before == this || isAncestorOf(before);
    // Coming back from a box that covered it and closed, it keeps what the player was in before it came.
    const auto closingBox = [before] {
        const QList<MahjongDialog*> around = dialogsAround(before);
        return std::any_of(around.begin(), around.end(), [](const MahjongDialog* box) { return box->isHidden(); });
    };
    if (!inside && !(focusBefore_ && before && closingBox()))
        focusBefore_ = before;
    if (QPushButton* button = defaultButton()) {
        button->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (inside || !content)
        return;
    // The first of the content's widgets in the window's focus chain, which is a ring.
    for (QWidget* next = content->nextInFocusChain(); next != content; next = next->nextInFocusChain()) {
        if (content->isAncestorOf(next) && next->isVisibleTo(this) && next->isEnabled()
            && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void MahjongDialog::guardKeys()
{
    const qint64 now = keyClock().monotonicMilliseconds();
    keyGuard = true;
    keyWaitFrom = now;
    dropTold = false;
    // A key already down when the wait began was meant for something else: its repeats answer nothing.
    holdKeysDownAt(now);
    showWaiting();
}

void MahjongDialog::holdKeysDown()
{
    const qint64 now = keyClock().monotonicMilliseconds();
    if (!holdKeysDownAt(now))
        return;
    keyGuard = true;
    keyWaitFrom = now - keyPauseMs;
    dropTold = false;
    showWaiting();
}

bool MahjongDialog::holdKeysDownAt(qint64 now)
{
    heldKeys.clear();
    for (const auto& [key, seen] : keysDown())
        if (isDown(key, now))
            heldKeys.insert(key);
    return !heldKeys.empty();
}

void MahjongDialog::endWait()
{
    keyGuard = false;
    heldKeys.clear();
    showWaiting();
}

bool MahjongDialog::holdsKeys() const
{
    const qint64 now = keyClock().monotonicMilliseconds();
    return std::any_of(heldKeys.begin(), heldKeys.end(), [now](quint64 key) { return isDown(key, now); });
}

bool MahjongDialog::guardsKeys() const
{
    return keyGuard && (keyClock().monotonicMilliseconds() - keyWaitFrom < keyPauseMs || holdsKeys());
}

bool MahjongDialog::dropsKey(QEvent* event)
{
    if (!keyGuard)
        return false;
    const qint64 now = keyClock().monotonicMilliseconds();
    const QEvent::Type type = event->type();
    const bool isKey = type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
    const auto* key = isKey ? static_cast<const QKeyEvent*>(event) : nullptr;
    const bool held = key && heldKeys.count(physicalKey(key)) != 0;
    if (held && !key->isAutoRepeat()) {
        // Let go, the key that was down when the wait began starts the pause; pressed anew, it is a key like
        // any other.
        heldKeys.erase(physicalKey(key));
        if (type == QEvent::KeyRelease) {
            // An unasked dialog waits for the pause from then; an asked one answers at once.
            if (unasked)
                keyWaitFrom = now;
            showWaiting();
            return true;
        }
    } else if (held) {
        if (type == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }
    if (type == QEvent::KeyRelease)
        return false;
    if (now - keyWaitFrom >= keyPauseMs && !holdsKeys()) {
        endWait();
        return false;
    }
    if (type == QEvent::ShortcutOverride) {
        // Claimed for the focused widget, so that no shortcut or mnemonic acts: the key press that follows
        // is dropped, and counts.
        event->accept();
        return true;
    }
    keyWaitFrom = now;
    showWaiting();
    if (!std::exchange(dropTold, true)) {
        qDebug().noquote() << QStringLiteral("keys for box \"%1\" dropped until the player pauses").arg(windowTitle());
        emit keysDropped();
    }
    return true;
}

void MahjongDialog::showWaiting()
{
    const bool waiting = guardsKeys();
    // Until the pause is over, looked at again when it may be: the clock may be a test's, which fires its
    // timers as it is moved on.
    if (waiting) {
        Clock& clock = keyClock();
        if (!waitTimer || waitTimerClock != &clock) {
            waitTimer = clock.createTimer([this] { showWaiting(); });
            waitTimerClock = &clock;
        }
        const qint64 left = keyWaitFrom + keyPauseMs - clock.monotonicMilliseconds();
        // Past the pause only while a key that was down when it came is still held: looked at now and then.
        waitTimer->start(left > 0 ? int(std::min<qint64>(left, keyPauseMs)) : heldKeyLookMs);
    } else if (waitTimer) {
        waitTimer->stop();
    }
    if (waiting == showsWaiting)
        return;
    showsWaiting = waiting;
    // Its buttons look inactive while they answer nothing, as the delayed buttons of a browser's prompt do.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setProperty("waitsForPause", waiting);
        button->style()->unpolish(button);
        button->style()->polish(button);
        button->update();
    }
}

QPushButton* MahjongDialog::defaultButton() const
{
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons)
        if (button->isDefault() && button->isVisibleTo(this) && button->isEnabled())
            return button;
    return nullptr;
}

void MahjongDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        // A focused push button answers as in a dialog of the toolkit, where every button is an auto-default one.
        auto* focused = qobject_cast<QPushButton*>(window()->focusWidget());
        QPushButton* button = focused && isAncestorOf(focused) && focused->isEnabled() ? focused : defaultButton();
        if (button) {
            button->click();
            return;
        }
    } else if (event->matches(QKeySequence::Cancel)) {
        if (cancelButton && cancelButton->isVisibleTo(this) && cancelButton->isEnabled()) {
            cancelButton->click();
            return;
        }
        if (ui.closeButton->isVisibleTo(this)) {
            onCloseClicked();
            return;
        }
    }
    QFrame::keyPressEvent(event);
}

void MahjongDialog::hideEvent(QHideEvent* event)
{
    // Only when the dialog itself goes, not when a page it lies on is put away.
    if (isHidden() && !sizing) {
        DialogEvent hidden(DialogEvent::Hidden, this);
        const bool handled = tellWindow(hidden);
        const QPointer<QWidget> before = std::exchange(focusBefore_, nullptr);
        if (!handled && before && before->isVisible() && before->isEnabled() && isAncestorOf(window()->focusWidget()))
            before->setFocus(Qt::OtherFocusReason);
    }
    QFrame::hideEvent(event);
}

void MahjongDialog::onCloseClicked()
{
    close();
}

bool MahjongDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == content) {
        switch (event->type()) {
        case QEvent::Resize:
            clampToParent();
            break;
        case QEvent::Close:
            close();
            break;
        case QEvent::ShowToParent:
            clampToParent();
            show();
            break;
        case QEvent::HideToParent:
            hide();
            break;
        case QEvent::WindowTitleChange:
            setWindowTitle(content->windowTitle());
            break;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void MahjongDialog::mousePressEvent(QMouseEvent* event)
{
    // Every press is taken here, so that nothing reaches the window beneath the dialog; the press watcher
    // has raised it already.
    event->accept();
    const QPoint position = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !ui.topBar->geometry().contains(position))
        return;
    dragOffset = position;
    dragging = true;
}

void MahjongDialog::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    dragging = false;
}

void MahjongDialog::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!dragging)
        return;
    const QPoint global = event->globalPosition().toPoint();
    const QWidget* parent = parentWidget();
    const QScopedValueRollback byPlayer(placedByPlayer, true);
    if (!parent) {
        // A top-level dialog is placed by its window frame: move it by how far the grip is from the pointer.
        move(pos() + global - mapToGlobal(dragOffset));
        return;
    }
    const QPoint inParent = parent->mapFromGlobal(global);
    // Only the pointer must stay inside the parent; the dialog may move partly out of it.
    if (!parent->rect().contains(inParent))
        return;
    move(inParent - dragOffset);
}

void MahjongDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateCloseButton();
    if (event->type() == QEvent::WindowTitleChange) {
        ui.titleText->setText(windowTitle());
        // The content's title change comes back here through the event filter; Qt reports every
        // change to an empty title, equal or not, so only a different title is passed on.
        if (content && content->windowTitle() != windowTitle())
            content->setWindowTitle(windowTitle());
    }
    QFrame::changeEvent(event);
}

void MahjongDialog::clampToParent()
{
    // A dialog without a parent has nothing to be kept inside.
    const QWidget* parent = parentWidget();
    if (!parent)
        return;
    resize(std::min(parent->width(), width()), std::min(parent->height(), height()));
}

void MahjongDialog::retranslateCloseButton()
{
    // The button shows only a picture of the style sheet's.
    ui.closeButton->setAccessibleName(tr("Close"));
    ui.closeButton->setToolTip(tr("Close"));
}
