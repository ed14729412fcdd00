#include "app/mahjong_dialog.h"

#include "app/is_widget.h"
#include "base/clock.h"
#include "base/player_input.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>

#include <algorithm>
#include <limits>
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

// How often a dialog looks again whether a key held since it came is let go, when the release went elsewhere.
constexpr int heldKeyLookMs = 100;

Clock& keyClock()
{
    return PlayerInput::clock();
}

// Set while the player raises a dialog by his press or drags it: the window hears of nothing that it
// would have to answer, since the dialog has the keyboard by his press.
bool placedByPlayer = false;

// Set while a key goes where the player aimed it rather than where the keyboard is.
bool passingKeyOn = false;

// The time of what the client did that the player has not been shown yet: the window has not painted since.
constexpr qint64 notShownYet = std::numeric_limits<qint64>::max();

// Whether the player, pressing at `pressedAt`, had seen what was shown at `shownAt` long enough to aim at it.
bool seenBefore(qint64 shownAt, qint64 pressedAt)
{
    return shownAt != notShownYet && shownAt + MahjongDialog::reactionMs <= pressedAt;
}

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

// Auto-repeats come as a press and a release each, both marked: a repeat tells that the key is still down,
// the last release that it went up. A modifier answers nothing by itself.
void trackKey(const QKeyEvent* key)
{
    if (key->key() == 0 || PlayerInput::isModifierKey(key->key()))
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

} // namespace

// Keeps the keys held down, and sends each key where the player aimed it. Raises the dialogs a press lands
// in, outermost first, and gives the innermost the keyboard unless the press gave it to a widget inside: the
// presses a dialog's widgets take never reach the dialog itself. The player aims at what he presses: it ends
// their wait for a pause. The keys reach the focused widget before any of its parents, so only the
// application sees them in time for a dialog that waits to drop them.
//
// A key the player pressed before the client moved the keyboard (a box it showed, a page it brought in
// front), or too soon after to have seen where, is still queued when the move is made: it goes where the
// keyboard was when he pressed it, and a box shown as asked for since comes unasked after all (the window
// system's time stamps tell; a key without one goes where the keyboard is, as the toolkit sends it). The
// player sees a move once the window has painted it. The keys he types on without a pause follow it.
class MahjongDialog::InputWatcher : public QObject
{
public:
    using QObject::QObject;

    static void watch()
    {
        auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
        if (watcher || !application)
            return;
        watcher = new InputWatcher(application);
        application->installEventFilter(watcher);
        connect(application, &QApplication::focusChanged, watcher, &InputWatcher::onFocusChanged);
        // Idle, the event loop has painted whatever the client did.
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, watcher, &InputWatcher::shown);
    }

    // A dialog showed as asked for: a key pressed before the player could see it makes it unasked.
    static void shownAsked(MahjongDialog* dialog)
    {
        if (!watcher)
            return;
        std::erase_if(watcher->asked, [dialog](const QPointer<MahjongDialog>& shown) { return !shown || shown == dialog; });
        watcher->asked.emplace_back(dialog);
        dialog->shownAt = notShownYet;
        watcher->somethingUnshown = true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (isWidget(watched))
                PlayerInput::reached(watched);
            // Aimed at what shows now: the keyboard's moves before it are the ones he saw.
            moves.clear();
            typing = {};
            if (event->type() == QEvent::MouseButtonPress && isWidget(watched))
                pressed(static_cast<QWidget*>(watched));
            return false;
        // A key let go while another application has the keyboard is never seen let go.
        case QEvent::ApplicationDeactivate:
            keysDown().clear();
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: {
            // Seen once at each widget the key passes on to: tracking it again changes nothing.
            auto* const key = static_cast<QKeyEvent*>(event);
            if (event->type() != QEvent::ShortcutOverride)
                trackKey(key);
            // A key passed on may be passed on again by what takes it (a graphics view to its scene's
            // widgets): it stays where it was sent.
            if (QWidget* aimedAt = passingKeyOn ? nullptr : aimOf(key); aimedAt && passOn(watched, event, aimedAt))
                return true;
            if (event->type() != QEvent::KeyRelease && isWidget(watched))
                PlayerInput::reached(watched);
            return dropsKey(watched, event);
        }
        case QEvent::Shortcut:
        case QEvent::InputMethod:
            return dropsKey(watched, event);
        // A window paints what the client did since it last painted: the player sees it from now.
        case QEvent::UpdateRequest:
            shown();
            return false;
        default:
            return false;
        }
    }

private:
    // Moved by the client's own work, not by the player's input: where the keyboard was, and when it left.
    void onFocusChanged(QWidget* old, QWidget*)
    {
        if (!old || PlayerInput::isDelivering())
            return;
        constexpr std::size_t kept = 16;
        if (moves.size() == kept)
            moves.erase(moves.begin());
        moves.push_back({old, notShownYet});
        somethingUnshown = true;
    }

    // What the client did is on the screen: the keyboard's moves and the boxes that showed count from now. A
    // key pressed while the client was busy doing it, still queued, came before the player could see any of it.
    void shown()
    {
        if (!std::exchange(somethingUnshown, false))
            return;
        const qint64 now = PlayerInput::now();
        for (Move& move : moves)
            if (move.at == notShownYet)
                move.at = now;
        for (const QPointer<MahjongDialog>& dialog : asked)
            if (dialog && dialog->shownAt == notShownYet)
                dialog->shownAt = now;
    }

    // Where the key goes instead of where the keyboard is now, null for there: decided as its input is first
    // seen, its release following it.
    QWidget* aimOf(const QKeyEvent* key)
    {
        if (key->type() == QEvent::KeyRelease) {
            const auto held = keysAimed.find(physicalKey(key));
            if (held == keysAimed.end())
                return nullptr;
            QWidget* const aimedAt = held->second;
            if (!key->isAutoRepeat())
                keysAimed.erase(held);
            return aimedAt;
        }
        if (PlayerInput::isModifierKey(key->key()))
            return nullptr;
        const PlayerInput::Serial input = PlayerInput::last();
        if (input != decidedFor) {
            decidedFor = input;
            aimedAt = decideAim(input);
            if (aimedAt)
                keysAimed.insert_or_assign(physicalKey(key), aimedAt);
        }
        return aimedAt;
    }

    QWidget* decideAim(PlayerInput::Serial input)
    {
        if (!PlayerInput::lastIsStamped()) {
            moves.clear();
            typing = {};
            return nullptr;
        }
        const qint64 pressedAt = PlayerInput::lastPressedAt();
        std::erase_if(moves, [pressedAt](const Move& move) { return !move.from || seenBefore(move.at, pressedAt); });
        std::erase_if(asked, [](const QPointer<MahjongDialog>& dialog) { return !dialog; });
        for (const QPointer<MahjongDialog>& dialog : std::vector(asked)) {
            // It showed after the key was pressed, or too soon before for the player to have seen it.
            if (dialog && dialog->isVisible() && !dialog->unasked && input > dialog->answers
                && !seenBefore(dialog->shownAt, pressedAt))
                dialog->foundUnasked(moves.empty() ? nullptr : moves.front().from.data());
        }
        // Keys typed on without a pause after one that went back where it was aimed follow it: the player
        // types on into what he was typing into, and only his pause lets what came meanwhile have his keys.
        QWidget* aim = nullptr;
        if (!moves.empty())
            aim = moves.front().from;
        else if (typing.into && pressedAt - typing.lastAt < keyPauseMs)
            aim = typing.into;
        // Not into a box that has gone since.
        const QList<MahjongDialog*> around = dialogsAround(aim);
        if (!aim || !aim->isEnabled()
            || std::any_of(around.begin(), around.end(), [](const MahjongDialog* box) { return box->isHidden(); })) {
            typing = {};
            return nullptr;
        }
        typing = {aim, pressedAt};
        qDebug().noquote() << QStringLiteral("key pressed before the keyboard moved goes to %1")
                                  .arg(QString::fromLatin1(aim->metaObject()->className()));
        return aim;
    }

    // Sends the key to where it was aimed, unless it is on its way there; whether it was sent.
    static bool passOn(QObject* watched, QEvent* event, QWidget* aimedAt)
    {
        if (isWidget(watched)) {
            const auto* widget = static_cast<const QWidget*>(watched);
            if (widget == aimedAt || widget->isAncestorOf(aimedAt))
                return false;
        }
        const QScopedValueRollback passing(passingKeyOn, true);
        QCoreApplication::sendEvent(aimedAt, event);
        return true;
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

    struct Move
    {
        QPointer<QWidget> from;
        // When the player was shown the move.
        qint64 at = notShownYet;
    };
    static inline QPointer<InputWatcher> watcher;
    // The client's moves of the keyboard that a key still queued may come from before, oldest first.
    std::vector<Move> moves;
    // The dialogs that showed as asked for.
    std::vector<QPointer<MahjongDialog>> asked;
    // A move or a dialog waits for the window to paint it.
    bool somethingUnshown = false;
    // Where the last key that went back where it was aimed went, and when it was pressed.
    struct Typing
    {
        QPointer<QWidget> into;
        qint64 lastAt = 0;
    } typing;
    PlayerInput::Serial decidedFor = 0;
    QPointer<QWidget> aimedAt;
    // The keys sent elsewhere while they are down (physical keys): their releases follow them.
    std::map<quint64, QPointer<QWidget>> keysAimed;
};

void MahjongDialog::watchInput()
{
    InputWatcher::watch();
}

bool MahjongDialog::isPassingKeyOn()
{
    return passingKeyOn;
}

void MahjongDialog::setClock(Clock* clock)
{
    PlayerInput::setClock(clock);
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
    QPoint at((parent->width() - width()) / 2, (parent->height() - height()) / 2);
    // Centred right over a box beneath it, it would hide that box whole: it steps aside, as windows cascade
    // on a desktop, so that the title of the one beneath still shows.
    const QObjectList& siblings = parent->children();
    const qsizetype own = siblings.indexOf(this);
    const auto hidesOne = [&](QPoint corner) {
        const QRect area(corner, size());
        for (qsizetype i = 0; i < own; ++i)
            if (auto* box = qobject_cast<const MahjongDialog*>(siblings.at(i));
                box && box->isVisible() && !box->isPartOfPage() && area.contains(box->geometry()))
                return true;
        return false;
    };
    for (int step = 0; step < maxCascade && hidesOne(at); ++step)
        at += QPoint(cascadeStep, cascadeStep);
    move(at);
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
    bool cameAnew = false;
    if (showing) {
        // Come anew, it is asked for only as the answer to the player's last input.
        const bool wasUnasked = std::exchange(unasked, !PlayerInput::answersLast());
        DialogEvent aboutToShow(DialogEvent::AboutToShow, this);
        windowDecides = tellWindow(aboutToShow);
        cameAnew = !windowDecides || !aboutToShow.isComingBack();
        if (!cameAnew)
            unasked = wasUnasked;
        if (windowDecides) {
            if (aboutToShow.keepsHidden())
                return;
            focus = aboutToShow.focusesWhenShown();
        }
    }
    QFrame::setVisible(visible);
    if (!showing || !isVisible())
        return;
    if (cameAnew && !unasked) {
        answers = PlayerInput::cause();
        InputWatcher::shownAsked(this);
    }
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

MahjongDialog* MahjongDialog::stayInSight()
{
    inSight = true;
    DialogEvent told(DialogEvent::StaysInSight, this);
    tellWindow(told);
    return this;
}

void MahjongDialog::foundUnasked(QWidget* aimedAt)
{
    unasked = true;
    DialogEvent found(DialogEvent::FoundUnasked, this);
    found.setAimedAt(aimedAt);
    if (tellWindow(found))
        return;
    guardKeys();
    if (aimedAt && aimedAt->isVisible() && isAncestorOf(window()->focusWidget()))
        aimedAt->setFocus(Qt::OtherFocusReason);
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
