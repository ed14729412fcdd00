#include "app/mahjong_dialog.h"

#include "app/is_widget.h"
#include "app/stacking.h"
#include "base/clock.h"
#include "base/player_input.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QFocusEvent>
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
#include <vector>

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

// Whether the key types text (a letter, a digit, a Space, a sign) rather than asking for an action.
bool typesText(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !(key->modifiers() & commands) && !key->text().isEmpty() && key->text().front().isPrint();
}

// Whether the widget takes what the player types: a text field, or a web page while one of its inputs has the caret.
bool takesText(const QWidget* widget)
{
    return widget->testAttribute(Qt::WA_InputMethodEnabled);
}

// Whether the widget shows a web page, or lies in one.
bool inWebPage(const QWidget* widget)
{
    for (const QWidget* at = widget; at; at = at->parentWidget())
        if (at->inherits("QWebEngineView"))
            return true;
    return false;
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

// Sends each key where the player aimed it, and keeps typing out of boxes. Raises the dialogs a press lands in,
// outermost first, and gives the innermost the keyboard unless the press gave it to a widget inside: the presses a
// dialog's widgets take never reach the dialog itself. The player aims at what he presses: it ends their wait for a
// pause, and he has put the keyboard there. The keys reach the focused widget before any of its parents, so only the
// application sees them in time for a dialog that waits to drop them.
//
// A key the player pressed before the client moved the keyboard (a box it showed, a page it brought in front), or
// too soon after to have seen where, is still queued when the move is made: it goes where the keyboard was when he
// pressed it if that is a text field he can see, else nowhere, and a box shown as asked for since comes unasked after
// all (the window system's time stamps tell; a key without one goes where the keyboard is, as the toolkit sends it).
// The player sees a move once the window has painted it. The keys he types on without a pause follow it.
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

    // A dialog showed as asked for, maybe on a page not in front: a key pressed before the player could see it
    // makes it unasked.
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
        case QEvent::MouseButtonDblClick: {
            if (isWidget(watched))
                PlayerInput::reached(watched);
            // Aimed at what shows now: the keyboard's moves before it are the ones he saw. A click on a box leaves
            // his typing going where it went.
            moves.clear();
            const bool inABox = isWidget(watched) && !dialogsAround(static_cast<QWidget*>(watched)).isEmpty();
            if (!inABox)
                typing = {};
            if (event->type() == QEvent::MouseButtonPress && inABox)
                pressed(static_cast<QWidget*>(watched));
            return false;
        }
        case QEvent::FocusIn:
            if (isWidget(watched))
                focusCameIn(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: {
            auto* const key = static_cast<QKeyEvent*>(event);
            // A key passed on may be passed on again by what takes it (a graphics view to its scene's widgets): it
            // stays where it was sent.
            if (!passingKeyOn) {
                const Aim aim = aimOf(key);
                if (aim.nowhere) {
                    event->accept();
                    return true;
                }
                if (aim.to && passOn(watched, event, aim.to))
                    return true;
            }
            if (event->type() == QEvent::KeyRelease)
                return false;
            if (isWidget(watched))
                PlayerInput::reached(watched);
            if (!passingKeyOn && typedAtABox(watched, key))
                return true;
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
    // Where a key goes instead of where the keyboard is: to a widget, or nowhere.
    struct Aim
    {
        QPointer<QWidget> to;
        bool nowhere = false;
    };

    // Moved by the client's own work, not by the player's input: where the keyboard was, and when it left.
    void onFocusChanged(QWidget* old, QWidget* now)
    {
        focused = now;
        if (!old || PlayerInput::isDelivering())
            return;
        constexpr std::size_t kept = 16;
        if (moves.size() == kept)
            moves.erase(moves.begin());
        moves.push_back({old, notShownYet});
        somethingUnshown = true;
    }

    // The keyboard came into a widget by the player's press, Tab or shortcut: into the dialogs around it.
    void focusCameIn(QWidget* widget, Qt::FocusReason reason)
    {
        if (!isPlayersChoice(reason))
            return;
        // Put there by the player himself, as by a press: he aims at it.
        for (MahjongDialog* dialog : dialogsAround(widget)) {
            dialog->playersKeyboard = true;
            dialog->endWait();
        }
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
        for (const QPointer<MahjongDialog>& dialog : asked) {
            if (dialog && dialog->shownAt == notShownYet) {
                // One on a page behind another is seen once its page comes in front.
                if (dialog->isVisible())
                    dialog->shownAt = now;
                else
                    somethingUnshown = true;
            }
        }
    }

    // Where the key goes instead of where the keyboard is: decided as its input is first seen, its release
    // following it.
    Aim aimOf(const QKeyEvent* key)
    {
        if (key->type() == QEvent::KeyRelease) {
            const auto held = keysAimed.find(physicalKey(key));
            if (held == keysAimed.end())
                return {};
            const Aim aim{held->second};
            if (!key->isAutoRepeat())
                keysAimed.erase(held);
            return aim;
        }
        if (PlayerInput::isModifierKey(key->key()))
            return {};
        const PlayerInput::Serial input = PlayerInput::last();
        if (input != decidedFor) {
            decidedFor = input;
            aimed = decideAim(input, key);
            if (aimed.to)
                keysAimed.insert_or_assign(physicalKey(key), aimed.to);
        }
        return aimed;
    }

    Aim decideAim(PlayerInput::Serial input, const QKeyEvent* key)
    {
        if (!PlayerInput::lastIsStamped()) {
            moves.clear();
            typing = {};
            return {};
        }
        const qint64 pressedAt = PlayerInput::lastPressedAt();
        std::erase_if(moves, [pressedAt](const Move& move) { return !move.from || seenBefore(move.at, pressedAt); });
        // Keys typed on without a pause after one that was pressed before a move follow it: the player types on into
        // what he was typing into, and only his pause lets what came meanwhile have his keys.
        const bool typedOn = typing.on && pressedAt - typing.lastAt < keyPauseMs;
        QWidget* const aim = !moves.empty() ? moves.front().from.data() : typedOn ? typing.into.data() : nullptr;
        // Only into a text field he can see: a key aimed at anything else (a list, a button, a web page) is no
        // typing, and answers nothing there or where the keyboard went.
        const QList<MahjongDialog*> around = dialogsAround(aim);
        const bool field = aim && aim->isVisible() && aim->isEnabled() && takesText(aim) && !inWebPage(aim)
                           && std::none_of(around.begin(), around.end(), [](const MahjongDialog* box) { return box->isHidden(); });
        std::erase_if(asked, [](const QPointer<MahjongDialog>& dialog) { return !dialog; });
        for (const QPointer<MahjongDialog>& dialog : std::vector(asked)) {
            // It showed after the key was pressed, or too soon before for the player to have seen it.
            if (dialog && !dialog->isHidden() && !dialog->unasked && input > dialog->answers
                && !seenBefore(dialog->shownAt, pressedAt))
                dialog->foundUnasked(field ? aim : nullptr);
        }
        if (moves.empty() && !typedOn) {
            typing = {};
            return {};
        }
        typing = {aim, pressedAt, true};
        // Aimed at a box that had taken the keyboard by itself, a letter is typing, for the field its window names.
        if (!field && aim && typesText(key) && !inWebPage(aim) && !around.isEmpty() && !around.last()->isHidden()
            && !around.last()->hasPlayersKeyboard()) {
            DialogEvent typed(DialogEvent::KeyTyped, around.last());
            if (tellWindow(typed) && typed.aimedAt()) {
                typing.into = typed.aimedAt();
                return {typed.aimedAt()};
            }
        }
        if (!field) {
            qDebug().noquote() << QStringLiteral("key pressed before the keyboard moved answers nothing");
            return {nullptr, true};
        }
        qDebug().noquote() << QStringLiteral("key pressed before the keyboard moved goes to %1")
                                  .arg(QString::fromLatin1(aim->metaObject()->className()));
        return {aim};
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

    // A letter, a digit or a Space at a box that took the keyboard by itself is typing: it goes into the field its
    // window names, which has the keyboard from then, or nowhere. A text field of the box, or a web page in it (the
    // client's browser, where a password may be typed before the page put the caret in its field), keeps what is
    // typed at it. Judged at the widget with the keyboard; whether it was taken.
    static bool typedAtABox(QObject* watched, QKeyEvent* key)
    {
        if (!isWidget(watched) || !typesText(key))
            return false;
        auto* const widget = static_cast<QWidget*>(watched);
        const QList<MahjongDialog*> around = dialogsAround(widget);
        if (around.isEmpty() || widget != widget->window()->focusWidget() || takesText(widget) || inWebPage(widget)
            || around.last()->hasPlayersKeyboard())
            return false;
        // Claimed for the focused widget, so that nothing else takes it: the key press that follows goes to the field.
        if (key->type() == QEvent::ShortcutOverride) {
            key->accept();
            return true;
        }
        DialogEvent typed(DialogEvent::KeyTyped, around.last());
        QWidget* const field = tellWindow(typed) ? typed.aimedAt() : nullptr;
        if (!field || field == widget) {
            qDebug().noquote() << QStringLiteral("key typed at box \"%1\" answers nothing").arg(around.last()->windowTitle());
            return true;
        }
        qDebug().noquote() << QStringLiteral("key typed at box \"%1\" goes into a field").arg(around.last()->windowTitle());
        const QScopedValueRollback passing(passingKeyOn, true);
        QCoreApplication::sendEvent(field, key);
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
        {
            const QScopedValueRollback byPlayer(placedByPlayer, true);
            for (MahjongDialog* dialog : dialogs)
                dialog->raise();
        }
        MahjongDialog* const pressedIn = dialogs.last();
        const QWidget* const focus = pressedIn->window()->focusWidget();
        if (focus != pressedIn && !pressedIn->isAncestorOf(focus))
            pressedIn->takeFocus();
        for (MahjongDialog* dialog : dialogs) {
            dialog->endWait();
            dialog->playersKeyboard = true;
        }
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
    // Where the last key pressed before a move was aimed (and those typed on after it), and when it was pressed.
    struct Typing
    {
        QPointer<QWidget> into;
        qint64 lastAt = 0;
        bool on = false;
    } typing;
    PlayerInput::Serial decidedFor = 0;
    Aim aimed;
    // The keys sent elsewhere while they are down (physical keys): their releases follow them.
    std::map<quint64, QPointer<QWidget>> keysAimed;
    // The widget with the keyboard, as last told.
    QPointer<QWidget> focused;
};

bool MahjongDialog::answersABox(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        return true;
    default:
        return false;
    }
}

bool MahjongDialog::isPlayersChoice(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:
        return false;
    }
}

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

bool MahjongDialog::centerOnParent()
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return true;
    const QPoint centre((parent->width() - width()) / 2, (parent->height() - height()) / 2);
    // Its title bar and close button stay inside the window: a box larger than it shows from its top left corner.
    const auto inside = [&](QPoint at) {
        return QPoint(std::clamp(at.x(), 0, std::max(0, parent->width() - width())),
                      std::clamp(at.y(), 0, std::max(0, parent->height() - height())));
    };
    // Stepped aside from what it would cover, as windows cascade on a desktop: down and to the right first, then
    // every other way, one step further each round, until the window's edges stop it.
    constexpr QPoint ways[] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    const int rounds = std::max(parent->width(), parent->height()) / cascadeStep + 1;
    // What to keep clear of is gathered once; a place the window's edges give twice is tried once.
    const std::vector<QRect> keepClear = areasToKeepClear();
    std::set<std::pair<int, int>> tried;
    for (int round = 0; round <= rounds; ++round) {
        for (const QPoint way : ways) {
            const QPoint at = inside(centre + way * (round * cascadeStep));
            if (tried.emplace(at.x(), at.y()).second && leavesClear(QRect(at, size()), keepClear)) {
                move(at);
                return true;
            }
            if (round == 0)
                break;
        }
    }
    move(inside(centre));
    return false;
}

bool MahjongDialog::leavesBoxesBeneathInSight() const
{
    return leavesClear(geometry(), areasToKeepClear());
}

std::vector<QRect> MahjongDialog::areasToKeepClear() const
{
    std::vector<QRect> areas;
    const QWidget* const top = window();
    if (!parentWidget() || top == this)
        return areas;
    for (const MahjongDialog* box : top->findChildren<MahjongDialog*>()) {
        // A part of a page's picture lies beneath every box over the page; only a question keeps clear of it.
        if (box == this || !box->isVisible() || isAncestorOf(box) || box->isAncestorOf(this)
            || isDrawnOver(box, this, top) || (box->isPartOfPage() && !inSight))
            continue;
        if (inSight && box->runsOnAClock()) {
            areas.push_back(shownArea(box, top));
            continue;
        }
        if (box->ui.topBar->isVisible())
            areas.push_back(shownArea(box->ui.topBar, top));
        for (const QAbstractButton* button : box->findChildren<QAbstractButton*>())
            if (button->isVisible())
                areas.push_back(shownArea(button, top));
    }
    return areas;
}

bool MahjongDialog::leavesClear(const QRect& area, const std::vector<QRect>& keepClear) const
{
    const QWidget* const parent = parentWidget();
    if (!parent || window() == this)
        return true;
    const QRect covers(parent->mapTo(window(), area.topLeft()), area.size());
    return std::none_of(keepClear.begin(), keepClear.end(), [&](const QRect& kept) { return covers.intersects(kept); });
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
    if (!showing)
        return;
    if (cameAnew && !unasked) {
        answers = PlayerInput::cause();
        InputWatcher::shownAsked(this);
    }
    if (!isVisible())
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
    tellWindow(found);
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
    // Coming in, it takes the keyboard by itself.
    if (!inside)
        playersKeyboard = false;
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
    keyGuard = true;
    keyWaitFrom = keyClock().monotonicMilliseconds();
    dropTold = false;
    showWaiting();
}

void MahjongDialog::endWait()
{
    keyGuard = false;
    showWaiting();
}

qint64 MahjongDialog::waitEndsAt() const
{
    return std::max(keyWaitFrom, PlayerInput::lastKeyAt()) + keyPauseMs;
}

bool MahjongDialog::guardsKeys() const
{
    return keyGuard && keyClock().monotonicMilliseconds() < waitEndsAt();
}

bool MahjongDialog::dropsKey(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyRelease)
        return false;
    // A key held down (its repeats) was meant for what it went down on, or answered already.
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        QWidget* const held = window()->focusWidget();
        if (key->isAutoRepeat() && answersABox(key) && !(held && takesText(held))) {
            if (type == QEvent::ShortcutOverride)
                event->accept();
            return true;
        }
    }
    if (!keyGuard)
        return false;
    // Text typed into a field of the dialog answers nothing: it waits for what would.
    QWidget* const focus = window()->focusWidget();
    if (focus && takesText(focus)
        && (type == QEvent::InputMethod
            || ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && typesText(static_cast<QKeyEvent*>(event)))))
        return false;
    // The player's pause before he pressed the key: since the wait began, and since the key before it.
    const qint64 pressedAt = PlayerInput::lastPressedAt();
    if (std::min(pressedAt - keyWaitFrom, PlayerInput::pauseBeforeKey()) >= keyPauseMs) {
        endWait();
        return false;
    }
    if (type == QEvent::ShortcutOverride) {
        // Claimed for the focused widget, so that no shortcut or mnemonic acts: the key press that follows
        // is dropped.
        event->accept();
        return true;
    }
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
        waitTimer->start(int(std::clamp<qint64>(waitEndsAt() - clock.monotonicMilliseconds(), 1, keyPauseMs)));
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
