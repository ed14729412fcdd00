/*
 * Plays one script of clicks, keys and waits against a scene, either as the client with its
 * KeyRouter or as a plain Qt window whose boxes become dialogs of their own, and collects an
 * outcome that can be compared between the two. play() cuts the script into steps; a step delivers
 * input through the simulated player and then lets pass() move the test clock and the event loop
 * on. In the plain form eventFilter() catches a box about to show, and the box then moves through
 * the lists unseen, waiting and presented. The times of the last input, key and typing decide when
 * that happens. outcome() finally reads the focus, the values and the recorded events.
 */
#include "key_twin.h"

#include "as_the_player.h"

#include "app/key_router.h"
#include "app/mahjong_dialog.h"
#include "app/message_box.h"
#include "base/player_input.h"
#include "main_window/page_boxes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <limits>
#include <map>

namespace mahjong::test {

namespace {

// Half the minimum, so that now() - longAgo is a very large positive number; subtracting the full
// minimum from a time of zero or more would overflow.
constexpr qint64 longAgo = std::numeric_limits<qint64>::min() / 2;
// Set on a widget once watchNewWidgets() has connected it, so that later passes skip it.
constexpr const char* watchedProperty = "keyTwinWatched";

// A widget counts as within itself; a null on either side gives false.
bool within(const QWidget* widget, const QWidget* around)
{
    return widget && around && (widget == around || around->isAncestorOf(widget));
}

// The search begins at the widget itself, so a box is its own answer, and for nested boxes the
// innermost one is found. A null widget gives null, which lets callers pass the focus widget
// untested.
MahjongDialog* boxAround(const QWidget* widget)
{
    for (const QWidget* at = widget; at; at = at->parentWidget())
        if (auto* box = qobject_cast<MahjongDialog*>(const_cast<QWidget*>(at)))
            return box;
    return nullptr;
}

// The text of a button without its mnemonic's mark.
QString plainText(const QAbstractButton* button)
{
    return button->text().remove(QLatin1Char('&'));
}

// Where a QDialog puts the keyboard as it shows: its first widget that takes focus by Tab, or its default button when
// that first widget is a push button. The box's own title bar is a desktop dialog's frame, not its content.
QWidget* dialogFocus(MahjongDialog* box)
{
    const QWidget* const bar = box->findChild<QWidget*>(QStringLiteral("topBar"), Qt::FindDirectChildrenOnly);
    QWidget* first = nullptr;
    // The focus chain is a ring through the whole window, so the walk ends when it is back at the
    // box, and widgets outside the box are skipped. isVisibleTo() asks about visibility inside the
    // box, whatever its own ancestors show.
    for (QWidget* next = box->nextInFocusChain(); next != box; next = next->nextInFocusChain()) {
        if (within(next, box) && !within(next, bar) && next->isVisibleTo(box) && next->isEnabled()
            && (next->focusPolicy() & Qt::TabFocus)) {
            first = next;
            break;
        }
    }
    if (qobject_cast<QPushButton*>(first))
        for (QPushButton* button : box->findChildren<QPushButton*>())
            if (button->isDefault() && button->isVisibleTo(box) && button->isEnabled())
                return button;
    return first;
}

// A widget whose value is read as part of another's (a combo box's field and list) or as the web engine's.
bool isPartOfAnother(const QWidget* widget)
{
    if (qobject_cast<const QHeaderView*>(widget))
        return true;
    // The search starts at the parent, so the combo box itself is still read while its field and
    // list are not.
    for (const QWidget* at = widget->parentWidget(); at; at = at->parentWidget())
        if (qobject_cast<const QComboBox*>(at) || at->inherits("QWebEngineView"))
            return true;
    return false;
}

} // namespace

QString KeyOutcome::text() const
{
    QStringList lines{QStringLiteral("keyboard: ") + focus};
    for (const QString& value : values)
        lines << QStringLiteral("  ") + value;
    lines << QStringLiteral("happened: ") + happened.join(QStringLiteral(" | "));
    return lines.join(QLatin1Char('\n'));
}

// An empty text means that both outcomes agree. Lines name this outcome first and the other one as
// "plain", so call it on the client's outcome with the plain window's as the argument.
QString KeyOutcome::differencesFrom(const KeyOutcome& other) const
{
    QStringList lines;
    if (focus != other.focus)
        lines << QStringLiteral("keyboard: %1, plain: %2").arg(focus, other.focus);
    // Values are paired by name, this outcome's first and the other's second. "field: abc|3" is
    // cut at the first ": " into "field" and "abc|3"; a name found on one side leaves an empty
    // text on the other, so a widget missing from one window shows up as a difference.
    std::map<QString, std::pair<QString, QString>> both;
    const auto split = [](const QString& value) {
        const qsizetype colon = value.indexOf(QStringLiteral(": "));
        return std::pair(value.left(colon), value.mid(colon + 2));
    };
    for (const QString& value : values)
        both[split(value).first].first = split(value).second;
    for (const QString& value : other.values)
        both[split(value).first].second = split(value).second;
    for (const auto& [name, pair] : both)
        if (pair.first != pair.second)
            lines << QStringLiteral("%1: \"%2\", plain: \"%3\"").arg(name, pair.first, pair.second);
    if (happened != other.happened)
        lines << QStringLiteral("happened: %1\n   plain: %2")
                     .arg(happened.join(QStringLiteral(" | ")), other.happened.join(QStringLiteral(" | ")));
    return lines.join(QLatin1Char('\n'));
}

// The clock, the router and the event filter are set up before the scene runs, because the scene
// may already make and show boxes. The times start long ago, so that no pause is counted from an
// input that never happened.
KeyTwin::KeyTwin(Under under, const Scene& scene)
    : under_(under)
    , window_(std::make_unique<QWidget>())
    , input(window_.get(), clock)
    , inputAt(longAgo)
    , keyAt(longAgo)
    , printableAt(longAgo)
    , typingAt(longAgo)
    , frontSince(longAgo)
{
    // What an earlier run stored (a check box of the lobby's or the preferences') is not where this one starts.
    QSettings().clear();
    MahjongDialog::setClock(&clock);
    // The router is a process-wide setting, as is the dialogs' clock, so the destructor sets both
    // back and two twins must not live at the same time.
    PlayerInput::setRouter(under == Under::Client ? static_cast<PlayerInput::Router*>(&KeyRouter::instance()) : nullptr);
    input.followWindows();
    window_->resize(1000, 700);
    page = new QWidget(window_.get());
    page->setObjectName(QStringLiteral("page"));
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    // Boxes announce themselves to the window before they show; the filter has to be in place
    // before the scene can open one.
    window_->installEventFilter(this);
    // A modal box would run its own event loop and stall the script. This timer runs on real time,
    // not on the test clock, so it still fires inside such a loop; what it closes is recorded and
    // shows in the outcome.
    connect(&modalCloser, &QTimer::timeout, this, [this] {
        if (QWidget* const modal = QApplication::activeModalWidget()) {
            happened << QStringLiteral("closed a modal %1").arg(QLatin1String(modal->metaObject()->className()));
            modal->close();
        }
    });
    modalCloser.start(20);
    if (under == Under::Plain) {
        // Where the window's keyboard is, outside the dialogs it does not show yet.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            const MahjongDialog* const box = boxAround(now);
            if (now && now->window() == window_.get() && (!box || box->isVisible()))
                windowFocus = now;
        });
    }
    scene(*this, page);
    // The client's window keeps its boxes with its pages, as the main window does; a scene with pages of its own has
    // made its keeper already.
    if (under == Under::Client && !window_->findChild<PageBoxes*>()) {
        // Copied into a local, so that the keeper's functions stay with this page even if the
        // member is changed later.
        QWidget* const shown = page;
        new PageBoxes(window_.get(), {[shown] { return shown; },
                                      [shown](const QWidget* widget) -> QWidget* {
                                          return shown->isAncestorOf(widget) ? shown : nullptr;
                                      },
                                      [](QWidget* group) { return group; }, [](QWidget*) {}});
    }
    window_->show();
    // Keys go to the focus widget of the active window, so without activation the script's input
    // would reach nothing; the run stops here instead of giving a misleading outcome.
    window_->activateWindow();
    if (!QTest::qWaitForWindowActive(window_.get()))
        qFatal("the window did not become active");
    watchNewWidgets();
    // Nothing the scene's building did counts as the player's.
    clock.advance(2000);
    QCoreApplication::processEvents();
}

// The filter goes first, so that taking the window down is not handled as the player's doing.
// Presented boxes have no parent any more and are deleted by hand; the pointers of those already
// gone are null. Deferred deletions run while the kept objects still exist, and the static
// settings are replaced last, before the clock they point to is destroyed.
KeyTwin::~KeyTwin()
{
    window_->removeEventFilter(this);
    for (const QPointer<MahjongDialog>& box : presented)
        delete box.data();
    window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // What was kept later may use what was kept before: it goes first.
    while (!kept.empty())
        kept.pop_back();
    PlayerInput::setRouter(&KeyRouter::instance());
    MahjongDialog::setClock(nullptr);
}

void KeyTwin::tell(const QString& what)
{
    happened << what;
}

// Steps are separated by "; ", so "click name; type ab; <Tab>" makes three. The run stops at the
// first click that finds no target and names it in failure, which may be null; a step of an
// unknown kind ends the program instead.
bool KeyTwin::play(const QString& script, QString* failure)
{
    for (const QString& part : script.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        if (!step(part)) {
            if (failure)
                *failure = QStringLiteral("nothing to click at \"%1\"").arg(part);
            return false;
        }
    }
    return true;
}

bool KeyTwin::step(const QString& step)
{
    const QString what = step.section(QLatin1Char(' '), 0, 0);
    const QString rest = step.section(QLatin1Char(' '), 1);
    // The scene's own steps are compared by their whole text and come first, so one of them can
    // replace a built-in step.
    for (const auto& [name, run] : sceneSteps) {
        if (step == name) {
            run();
            pass(keyEveryMs);
            return true;
        }
    }
    if (what == QLatin1String("click")) {
        return click(rest);
    } else if (what == QLatin1String("type")) {
        // One key press for each character, and each takes keyEveryMs on the clock: "type a b" is
        // three presses, the middle one named Space.
        for (const QChar character : rest)
            key(character == QLatin1Char(' ') ? QStringLiteral("Space") : QString(character));
    } else if (what.startsWith(QLatin1Char('<')) && step.endsWith(QLatin1Char('>'))) {
        // The name is cut from the whole step, not from its first word, so a key name may contain
        // a blank. "<Tab>" gives "Tab".
        key(step.mid(1, step.size() - 2));
    } else if (what == QLatin1String("wait")) {
        pass(rest.toLongLong());
    } else if (what == QLatin1String("came")) {
        boxCame(rest);
    } else {
        qFatal("no step \"%s\"", qPrintable(step));
    }
    return true;
}

// Runs the action now, unless the focus takes text and the last key is less than pauseMs old. Then
// it is queued, and pass() runs it once the player has stopped for long enough.
void KeyTwin::atHisPause(std::function<void()> action)
{
    if (KeyRouter::takesText(QApplication::focusWidget()) && now() - keyAt < pauseMs)
        atPause.push_back(std::move(action));
    else
        action();
}

// Time moves in slices of at most 50 ms, 120 ms as 50, 50 and 20, with events handled after each,
// so that a timer's effects are seen before later timers are due. With zero or less no time goes
// by, but the settling at the end is still done.
void KeyTwin::pass(qint64 ms)
{
    for (qint64 left = ms; left > 0; left -= 50) {
        clock.advance(std::min<qint64>(left, 50));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // What went is deleted, as the event loop does when it has control again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!atPause.empty() && now() - keyAt >= pauseMs + reactionMs) {
            // The action has already waited for the player's reaction time, so a box it opens is
            // presented without a second wait. The list is emptied before it is walked, so an
            // action may queue another one.
            const QScopedValueRollback seen(seenAtOnce, true);
            for (const std::function<void()>& action : std::exchange(atPause, {}))
                action();
        }
    }
    // The order matters: new boxes must be watched before pages hide or bring back dialogs, and a
    // window can be made active only after that. The keyboard is checked last, when the active
    // window is settled.
    watchNewWidgets();
    followPages();
    activateFront();
    keepKeyboardOutOfHiddenBoxes();
}

// Returns false if the target is not found or not visible, except for a box that waits in the
// plain window. "again" clicks the same point of the screen as the last click, whatever lies there
// now.
bool KeyTwin::click(const QString& target)
{
    QWidget* widget = nullptr;
    QPoint at;
    if (target == QLatin1String("again")) {
        // Beside every window, the click reaches none.
        widget = widgetAt(lastClickAt, at);
        if (!widget) {
            pass(keyEveryMs);
            return true;
        }
    } else if (!resolve(target, widget, at) || !widget->isVisible()) {
        // Shown in the client, waiting in the plain window: the player enters it by his click.
        const MahjongDialog* const box = widget ? boxAround(widget) : nullptr;
        if (!box || std::none_of(waiting.begin(), waiting.end(), [box](const Waiting& w) { return w.box == box; }))
            return false;
    }
    // Presenting turns the box into a window of its own, so it must happen before the click's
    // place on the screen is worked out below.
    if (under_ == Under::Plain)
        if (MahjongDialog* const box = boxAround(widget);
            box && std::any_of(waiting.begin(), waiting.end(), [box](const Waiting& w) { return w.box == box; }))
            present(box);
    lastClickAt = widget->mapToGlobal(at);
    input.click(widget, at, input.stampIn(0));
    input.deliver();
    inputAt = now();
    // A click ends the typing. heldBack() therefore lets Space and Return through until something
    // printable is typed after the click.
    typingAt = longAgo;
    clicked = widget;
    // buttonTargets names places that act as buttons without being a QAbstractButton.
    clickedAButton = qobject_cast<QAbstractButton*>(widget) || buttonTargets.contains(target);
    delivered();
    pass(keyEveryMs);
    return true;
}

// The time and the waiting box are taken before the key is delivered, since delivery can change
// both. In the plain window the key may be held back, answer a waiting box by its mnemonic, or, as
// F6 or Escape, enter or close that box.
void KeyTwin::key(const QString& name)
{
    const NamedKey pressed = keyNamed(name);
    if (pressed.key == 0)
        qFatal("no key \"%s\"", qPrintable(name));
    const qint64 at = now();
    // Only a box in front of the page answers him; one that waits behind a dialog he is in waits on.
    const QPointer<MahjongDialog> front = under_ == Under::Plain && !inADialog() ? waitingFront() : nullptr;
    // Both the last input and the box's coming to the front must be at least pauseMs old; a key
    // typed on in haste must not answer a box the player has hardly seen.
    const bool paused = at - inputAt >= pauseMs && at - frontSince >= pauseMs;
    // The one intended difference (docs/keyboard.md): the client cannot ask a web page whether it uses Escape, which
    // the engine keeps, and takes Escape there as unused.
    escapeUnused = false;
    // Besides this loop, eventFilter() sets the flag when an Escape press gets as far as the
    // window itself.
    for (const QWidget* at = QApplication::focusWidget(); at && !escapeUnused; at = at->parentWidget())
        escapeUnused = at->inherits("QWebEngineView");
    // The client gets each key and decides for itself; heldBack() stands in for that decision in
    // the plain window and may already have clicked a button there.
    if (under_ == Under::Client || !heldBack(pressed, front && paused ? front.data() : nullptr)) {
        input.key(pressed.key, pressed.text, input.stampIn(0), pressed.modifiers);
        input.deliver();
        delivered();
    }
    // Tested again through the QPointer, as the key may have deleted the box.
    if (front) {
        // F6 enters the box once he could see it; before, it means nothing.
        if (pressed.key == Qt::Key_F6 && at - frontSince >= reactionMs)
            present(front);
        else if (pressed.key == Qt::Key_Escape && pressed.modifiers == Qt::NoModifier && paused && escapeUnused)
            front->close();
        delivered();
    }
    // The release stamped 20 ms later is handed over with the press: the client sees it, and times it, then.
    inputAt = keyAt = at;
    if (pressed.isPrintable()) {
        printableAt = typingAt = at;
        // A box he asked for that he could not see yet came in front while he typed on.
        for (Seeing& seeing : std::exchange(unseen, {}))
            if (seeing.box && seeing.box->parentWidget())
                wait(seeing.box, seeing.shownAt);
    }
    // Tab moves the keyboard on purpose, so a Space or Return after it is meant for the new place
    // and is not held back.
    if (pressed.key == Qt::Key_Tab || pressed.key == Qt::Key_Backtab)
        typingAt = longAgo;
    pass(keyEveryMs);
}

// True means that the focus widget must not get the key. That is so when a mnemonic has answered
// the waiting box, or when Space or Return comes in the middle of typing and would press what was
// clicked before.
bool KeyTwin::heldBack(const NamedKey& pressed, MahjongDialog* answering)
{
    if (answering && pressed.modifiers == Qt::AltModifier) {
        // The button's own text supplies the shortcut: "&Yes" gives Alt+Y, which is compared with
        // the pressed key. Disabled buttons are passed over.
        const QKeySequence mnemonic(QKeyCombination(Qt::AltModifier, Qt::Key(pressed.key)));
        for (QAbstractButton* button : answering->findChildren<QAbstractButton*>()) {
            if (button->isEnabled() && QKeySequence::mnemonic(button->text()) == mnemonic) {
                // Answered, it waits no more.
                forget(answering);
                button->click();
                return true;
            }
        }
    }
    if (pressed.key != Qt::Key_Space && pressed.key != Qt::Key_Return)
        return false;
    QWidget* const focus = QApplication::focusWidget();
    // Containment is tested both ways, because a click may land on a child of the focus widget,
    // such as a list's viewport, or on a parent of it. After pauseMs without typing the key counts
    // as meant, and in a text field it is part of the text.
    if (!focus || !clicked || (!within(clicked, focus) && !within(focus, clicked)) || now() - typingAt >= pauseMs
        || KeyRouter::takesText(focus))
        return false;
    // On a button both keys would act, so both are held back; in an item view only Return is.
    return clickedAButton || (pressed.key == Qt::Key_Return && qobject_cast<QAbstractItemView*>(focus));
}

// Shows one of four fixed boxes the way the server would bring it, not asked for by the player. An
// unknown kind ends the program.
void KeyTwin::boxCame(const QString& kind)
{
    struct Kind
    {
        const char* name;
        const char* title;
        const char* text;
        QDialogButtonBox::StandardButtons buttons;
    };
    static const Kind kinds[] = {
        {"invitation", "Table invitation", "Hiro has invited you to table Pine, do you want to join?",
         QDialogButtonBox::Yes | QDialogButtonBox::No},
        {"rejoin", "Rejoin Table", "You were seated at table Crane. Do you want to rejoin it?",
         QDialogButtonBox::Yes | QDialogButtonBox::No},
        {"round", "New tournament round", "The next round of the Spring Cup begins. Show it now?",
         QDialogButtonBox::Yes | QDialogButtonBox::No},
        {"notice", "System message", "The server restarts at noon.", QDialogButtonBox::Ok},
    };
    const auto made = std::find_if(std::begin(kinds), std::end(kinds),
                                   [&kind](const Kind& k) { return kind == QLatin1String(k.name); });
    if (made == std::end(kinds))
        qFatal("no box \"%s\"", qPrintable(kind));
    // The box is centred on the point the player is working at, so that it covers what he might
    // click or type into next.
    QPoint aim;
    aimPoint(aim);
    // Tells keepBack() to let the box wait instead of presenting it after the reaction time. The
    // guard clears it at the end of the function, after the events below have been handled.
    comingByItself = true;
    const auto byItself = qScopeGuard([this] { comingByItself = false; });
    ModelessMsgBox::MsgBox* box = nullptr;
    asTheClient([&] {
        box = ModelessMsgBox::question(window_.get(), QLatin1String(made->title), QLatin1String(made->text),
                                       made->buttons, QDialogButtonBox::NoButton);
        box->move(aim - QPoint(box->width() / 2, box->height() / 2));
    });
    if (kind == QLatin1String("invitation"))
        ModelessMsgBox::connectFinished(box, [this](int answer) {
            if (answer == QDialogButtonBox::Yes && invitationAccepted)
                invitationAccepted();
        });
    watchNewWidgets();
    QCoreApplication::processEvents();
}

// Decides what becomes of a box about to show in the plain window. One that came by itself, or
// within pauseMs of a printable key, waits for the player; one he asked for is presented after
// reactionMs, or at once if that time has already gone by. All paths return true, so the box stays
// hidden for now.
bool KeyTwin::keepBack(MahjongDialog* box)
{
    if (std::any_of(waiting.begin(), waiting.end(), [box](const Waiting& w) { return w.box == box; }))
        return true;
    if (comingByItself || now() - printableAt < pauseMs) {
        wait(box, now());
        return true;
    }
    // Asked for: a dialog once he can see it.
    if (seenAtOnce) {
        // Deferred by a zero timer, because the event that announces the box is still being
        // handled and the caller has yet to mark it as kept hidden.
        QTimer::singleShot(0, this, [this, box = QPointer<MahjongDialog>(box)] {
            if (box)
                present(box);
        });
        return true;
    }
    // Those shown since are forgotten here, not in a timer's own call.
    std::erase_if(unseen, [](const Seeing& s) { return !s.box || !s.box->parentWidget(); });
    // A presented box has lost its parent, so the parent test keeps one that was entered in the
    // meantime from being presented again.
    Seeing seeing{box, now(), clock.createTimer([this, box = QPointer<MahjongDialog>(box)] {
                      if (box && box->parentWidget())
                          present(box);
                  })};
    seeing.showing->start(int(reactionMs));
    unseen.push_back(std::move(seeing));
    return true;
}

// frontSince moves only if nothing waited in front before; a box that queues behind another does
// not restart that one's time. cameAt may lie in the past, when the box was asked for before the
// typing went on.
void KeyTwin::wait(MahjongDialog* box, qint64 cameAt)
{
    if (!waitingFront())
        frontSince = cameAt;
    waiting.push_back({box, cameAt});
}

// Turns a kept back box into a dialog with its own window. A page dialog that is already known has
// been through this and only needs to be shown again; any other box without a parent was presented
// before and is left alone.
void KeyTwin::present(MahjongDialog* box)
{
    forget(box);
    const bool pageDialog = std::any_of(pageDialogs.begin(), pageDialogs.end(),
                                        [box](const PageDialog& dialog) { return dialog.box == box; });
    if (!pageDialog) {
        if (!box->parentWidget())
            return;
        presented.emplace_back(box);
        // The parent is about to be cleared, so the page is noted here for followPages() and
        // pageOf().
        if (box->parentWidget() != window_.get())
            pageDialogs.push_back({box, box->parentWidget()});
        // Where the client would show it, on the screen: a click there reaches it in both windows.
        const QPoint place = box->parentWidget()->mapToGlobal(box->pos());
        box->setParent(nullptr);
        box->move(place);
    }
    box->show();
    // A QDialog chooses its focus as it shows; this box is a plain child turned window, so the
    // choice is made here.
    if (QWidget* const focus = dialogFocus(box))
        focus->setFocus(Qt::ActiveWindowFocusReason);
    // Activation is handed to Qt directly and takes effect before the call returns, so the next
    // key finds the box active without waiting for the window system.
    QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
        box->windowHandle(), Qt::ActiveWindowFocusReason);
    QCoreApplication::processEvents();
    watchNewWidgets();
}

// After a dialog closes no window may be active, and the next key would be lost. A visible active
// window is left as it is; otherwise the visible dialog presented last is taken, or the main
// window if there is none.
void KeyTwin::activateFront()
{
    if (QWidget* const active = QApplication::activeWindow(); active && active->isVisible())
        return;
    QWidget* front = window_.get();
    for (const QPointer<MahjongDialog>& box : presented)
        if (box && box->isVisible())
            front = box;
    QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
        front->windowHandle(), Qt::ActiveWindowFocusReason);
    QCoreApplication::processEvents();
}

void KeyTwin::keepKeyboardOutOfHiddenBoxes()
{
    // A dialog the plain window does not show yet (made hidden, or kept back) has a window of its own: its widgets'
    // own setFocus took no keyboard from the window's.
    QWidget* const focus = QApplication::focusWidget();
    const MahjongDialog* const box = boxAround(focus);
    if (under_ != Under::Plain || !box || box->isVisible() || box->window() != window_.get())
        return;
    // windowFocus holds the last place of the keyboard outside unshown boxes. If that widget is
    // hidden or disabled by now, the keyboard is taken away altogether rather than left in the
    // hidden box.
    if (windowFocus && windowFocus->isVisible() && windowFocus->isEnabled())
        windowFocus->setFocus(Qt::OtherFocusReason);
    else
        focus->clearFocus();
}

// Settles both forms after input. Handling one event can post another, so the loop is run three
// times before the scene's settlers, which then see the input's effects; the closing steps have
// the same order as in pass().
void KeyTwin::delivered()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    for (const std::function<void()>& settle : settlers)
        settle();
    watchNewWidgets();
    followPages();
    activateFront();
    keepKeyboardOutOfHiddenBoxes();
}

// The noted page comes first, because a presented box has no parent to ask. For a box still in the
// window its parent is the page.
QWidget* KeyTwin::pageOf(MahjongDialog* box) const
{
    for (const PageDialog& dialog : pageDialogs)
        if (dialog.box == box && dialog.page)
            return dialog.page;
    return box->parentWidget() ? box->parentWidget() : window_.get();
}

void KeyTwin::followPages()
{
    // Entries whose box or page was deleted go first, so the loop below can use both pointers
    // untested.
    std::erase_if(pageDialogs, [](const PageDialog& dialog) { return !dialog.box || !dialog.page; });
    for (PageDialog& dialog : pageDialogs) {
        if (!dialog.away && dialog.box->isVisible() && !dialog.page->isVisible()) {
            // The mark separates a dialog hidden with its page from one the player closed: without
            // it a closed dialog would come back with the page.
            dialog.away = true;
            dialog.box->hide();
        } else if (dialog.away && dialog.page->isVisible()) {
            // Back with its page, which only the client brings in front in these scenes, it came by itself: it waits
            // for the player to enter it, as the client's does.
            dialog.away = false;
            wait(dialog.box, now());
        }
    }
}

// The list is in order of arrival, so the oldest box whose page shows is in front.
MahjongDialog* KeyTwin::waitingFront() const
{
    // One that waits for its page while another page shows is not in front.
    for (const Waiting& w : waiting)
        if (w.box && pageOf(w.box)->isVisible())
            return w.box;
    return nullptr;
}

bool KeyTwin::inADialog() const
{
    return std::any_of(presented.begin(), presented.end(),
                       [](const QPointer<MahjongDialog>& box) { return box && box->isVisible(); });
}

void KeyTwin::forget(MahjongDialog* box)
{
    // Asked before the entry is erased; afterwards the box could no longer be found in front.
    // Entries of deleted boxes are cleared in the same go.
    const bool wasFront = waitingFront() == box;
    std::erase_if(waiting, [box](const Waiting& w) { return !w.box || w.box == box; });
    // The next box waits its turn from now.
    if (wasFront)
        frontSince = now();
}

// Watches the window for boxes about to show and for unused Escape presses, and each box for
// closing and hiding. Except for a box that is kept back, it returns false, so the events take
// their normal course.
bool KeyTwin::eventFilter(QObject* watchedObject, QEvent* event)
{
    if (watchedObject == window_.get()) {
        if (event->type() == DialogEvent::eventType() && under_ == Under::Plain) {
            auto* const told = static_cast<DialogEvent*>(event);
            if (told->kind() == DialogEvent::AboutToShow && keepBack(told->dialog())) {
                told->keepHidden();
                told->accept();
                return true;
            }
        }
        // A press gets here from a child only if no widget on the way accepted it, which is how
        // key() learns that Escape was free.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            escapeUnused = true;
        return false;
    }
    if (event->type() == QEvent::Close) {
        if (auto* const box = qobject_cast<MahjongDialog*>(watchedObject)) {
            happened << QStringLiteral("closed [%1]").arg(box->windowTitle());
            forget(box);
        }
    }
    // The dialog he was in went: the boxes that waited behind it come in front from now.
    if (event->type() == QEvent::Hide && !watchedObject->parent())
        frontSince = std::max(frontSince, now());
    return false;
}

// The window comes first and the dialogs follow in the order they were presented; widgetAt()
// relies on that order. A box that still has a parent is left out, as it is found among the
// window's children.
std::vector<QWidget*> KeyTwin::roots() const
{
    std::vector<QWidget*> all{window_.get()};
    for (const QPointer<MahjongDialog>& box : presented)
        if (box && !box->parentWidget())
            all.push_back(box);
    return all;
}

// Called again after each step, since widgets appear while the script runs. The property keeps a
// button from being connected twice, which would record its clicks twice.
void KeyTwin::watchNewWidgets()
{
    for (QWidget* root : roots()) {
        QList<QWidget*> widgets = root->findChildren<QWidget*>();
        widgets.prepend(root);
        for (QWidget* widget : widgets) {
            if (widget->property(watchedProperty).toBool())
                continue;
            widget->setProperty(watchedProperty, true);
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                connect(button, &QAbstractButton::clicked, this,
                        [this, button] { happened << QStringLiteral("clicked ") + nameOf(button); });
            if (qobject_cast<MahjongDialog*>(widget))
                widget->installEventFilter(this);
        }
    }
}

// The name must come out the same in both windows, although boxes have different parents there. It
// is therefore built relative to the box, with the title in front: "[Title] name", or a path where
// neither object name nor button text is unique.
QString KeyTwin::nameOf(const QWidget* widget) const
{
    if (!widget)
        return QStringLiteral("nowhere");
    const MahjongDialog* const box = boxAround(widget);
    const QString prefix = box ? QStringLiteral("[%1]").arg(box->windowTitle()) : QString();
    if (widget == box)
        return prefix;
    const QWidget* const root = box ? static_cast<const QWidget*>(box) : window_.get();
    const auto named = [](const QWidget* w) {
        if (!w->objectName().isEmpty())
            return w->objectName();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && !button->text().isEmpty())
            return plainText(button);
        const QWidget* const parent = w->parentWidget();
        // Counts the siblings of the same class that come before, so the third QLabel of a parent
        // is "QLabel#2".
        int index = 0;
        if (parent)
            for (const QObject* sibling : parent->children()) {
                if (sibling == w)
                    break;
                if (sibling->metaObject() == w->metaObject())
                    ++index;
            }
        return QStringLiteral("%1#%2").arg(QLatin1String(w->metaObject()->className())).arg(index);
    };
    // A name or a button's text that no other widget of the same box (or of the page, outside its boxes) has is
    // enough: a box that shows or not changes no name.
    const auto join = [&prefix](const QString& name) {
        return prefix.isEmpty() ? name : prefix + QLatin1Char(' ') + name;
    };
    // The widget is among those counted, so a count of one means that no other has the name.
    const auto unique = [&](const std::function<bool(const QWidget*)>& same) {
        const QList<QWidget*> all = root->findChildren<QWidget*>();
        return std::count_if(all.begin(), all.end(), [&](const QWidget* other) {
                   return boxAround(other) == box && same(other);
               })
               == 1;
    };
    if (!widget->objectName().isEmpty()
        && unique([widget](const QWidget* other) { return other->objectName() == widget->objectName(); }))
        return join(widget->objectName());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget);
        button && widget->objectName().isEmpty() && unique([button](const QWidget* other) {
            const auto* otherButton = qobject_cast<const QAbstractButton*>(other);
            return otherButton && plainText(otherButton) == plainText(button);
        }))
        return join(plainText(button));
    // The path runs from the outermost parent to the widget, such as "page/QWidget#0/QLineEdit#1";
    // the window or box itself is not part of it.
    QStringList chain;
    for (const QWidget* at = widget; at && at != root && at != window_.get(); at = at->parentWidget())
        chain.prepend(named(at));
    return prefix.isEmpty() ? chain.join(QLatin1Char('/')) : prefix + QLatin1Char(' ') + chain.join(QLatin1Char('/'));
}

MahjongDialog* KeyTwin::box(const QString& title) const
{
    // The one that shows, else one that waits.
    MahjongDialog* found = nullptr;
    for (QWidget* root : roots()) {
        QList<MahjongDialog*> boxes = root->findChildren<MahjongDialog*>();
        if (auto* self = qobject_cast<MahjongDialog*>(root))
            boxes.prepend(self);
        for (MahjongDialog* box : boxes)
            if (box->windowTitle() == title && (!found || (box->isVisible() && !found->isVisible())))
                found = box;
    }
    return found;
}

// "[Rejoin Table] Yes" looks in the box of that title, first for a button with the text and then
// for an object name. A name without brackets is an object name searched in all windows, where a
// visible widget wins over a hidden one found earlier.
QWidget* KeyTwin::find(const QString& name) const
{
    if (name.startsWith(QLatin1Char('['))) {
        const qsizetype end = name.indexOf(QLatin1String("] "));
        MahjongDialog* const in = box(name.mid(1, end - 1));
        if (!in)
            return nullptr;
        const QString part = name.mid(end + 2);
        for (QAbstractButton* button : in->findChildren<QAbstractButton*>())
            if (plainText(button) == part)
                return button;
        return in->findChild<QWidget*>(part);
    }
    QWidget* found = nullptr;
    for (QWidget* root : roots())
        for (QWidget* widget : root->findChildren<QWidget*>(name))
            if (!found || (widget->isVisible() && !found->isVisible()))
                found = widget;
    return found;
}

// The scene's finder is asked first. Otherwise a target is a name with an optional ":row N" or
// "@left" or "@right": "players:row 2" is the middle of row 2, counted from 0, and "field@right"
// lies 4 pixels inside the right edge. Without either it is the centre.
bool KeyTwin::resolve(const QString& target, QWidget*& widget, QPoint& at) const
{
    if (targetFinder && targetFinder(target, widget, at))
        return true;
    QString name = target;
    QString where;
    if (const qsizetype mark = target.indexOf(QLatin1Char('@')); mark > 0) {
        name = target.left(mark);
        where = target.mid(mark + 1);
    }
    int row = -1;
    if (const qsizetype colon = name.indexOf(QLatin1String(":row ")); colon > 0) {
        row = name.mid(colon + 5).toInt();
        name = name.left(colon);
    }
    widget = find(name);
    if (!widget)
        return false;
    if (auto* list = qobject_cast<QAbstractItemView*>(widget); list && row >= 0) {
        const QModelIndex index = list->model()->index(row, 0);
        // Item views take the mouse on their viewport, and visualRect() is given in its
        // coordinates.
        widget = list->viewport();
        at = list->visualRect(index).center();
        return index.isValid();
    }
    if (where == QLatin1String("left"))
        at = QPoint(4, widget->height() / 2);
    else if (where == QLatin1String("right"))
        at = QPoint(widget->width() - 4, widget->height() / 2);
    else
        at = widget->rect().center();
    return true;
}

// False for a target that is not found or lies in a box itself; otherwise the topmost widget at
// the target's point decides.
bool KeyTwin::coveredByABox(const QString& target) const
{
    QWidget* widget = nullptr;
    QPoint at;
    if (!resolve(target, widget, at) || boxAround(widget))
        return false;
    QPoint inTop;
    QWidget* const hit = widgetAt(widget->mapToGlobal(at), inTop);
    return hit && boxAround(hit);
}

QWidget* KeyTwin::widgetAt(QPoint global, QPoint& at) const
{
    std::vector<QWidget*> tops = roots();
    // The dialogs lie over the window, the one shown last on top.
    std::reverse(tops.begin(), tops.end());
    for (QWidget* top : tops) {
        if (!top->isVisible() || !top->rect().contains(top->mapFromGlobal(global)))
            continue;
        QWidget* const hit = top->childAt(top->mapFromGlobal(global));
        // childAt() gives null where the window has no child, and the window itself is then hit.
        QWidget* const widget = hit ? hit : top;
        at = widget->mapFromGlobal(global);
        return widget;
    }
    return nullptr;
}

// The result is in the window's coordinates: the text cursor, the current row of a list or the
// middle of the focus widget. If the keyboard is outside the window it is the window's centre,
// with a null return.
QWidget* KeyTwin::aimPoint(QPoint& at) const
{
    QWidget* const focus = QApplication::focusWidget();
    QWidget* const top = window_.get();
    if (!focus || focus->window() != top) {
        at = top->rect().center();
        return nullptr;
    }
    if (KeyRouter::takesText(focus) && focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().isValid())
        at = focus->mapTo(top, focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
    else if (auto* list = qobject_cast<QAbstractItemView*>(focus); list && list->currentIndex().isValid())
        at = list->viewport()->mapTo(top, list->visualRect(list->currentIndex()).center());
    else
        at = focus->mapTo(top, focus->rect().center());
    return focus;
}

KeyOutcome KeyTwin::outcome(bool withScene)
{
    // A box the last key asked for shows in the plain window once the player could see it.
    pass(reactionMs);
    KeyOutcome outcome;
    outcome.focus = nameOf(QApplication::focusWidget());
    for (QWidget* root : roots()) {
        QList<QWidget*> widgets = root->findChildren<QWidget*>();
        for (QWidget* widget : widgets) {
            if (isPartOfAnother(widget))
                continue;
            const QString name = nameOf(widget);
            if (auto* field = qobject_cast<QLineEdit*>(widget))
                outcome.values << QStringLiteral("%1: %2|%3").arg(name, field->text()).arg(field->cursorPosition());
            else if (auto* combo = qobject_cast<QComboBox*>(widget))
                outcome.values << QStringLiteral("%1: %2").arg(name).arg(combo->currentIndex());
            else if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isCheckable())
                outcome.values << QStringLiteral("%1: %2").arg(name, QLatin1String(button->isChecked() ? "on" : "off"));
            // A separate test, not part of the chain above: a list is a scroll area too and adds
            // both its current row and its scroll position.
            if (auto* list = qobject_cast<QAbstractItemView*>(widget))
                outcome.values << QStringLiteral("%1: row %2").arg(name).arg(list->currentIndex().row());
            if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
                outcome.values << QStringLiteral("%1 scrolled: %2").arg(name).arg(area->verticalScrollBar()->value());
        }
    }
    if (stateReader && withScene)
        outcome.values << stateReader();
    // The widgets are met in a different order once boxes have left the window, so the values are
    // sorted; happened keeps its order, which is part of what is compared.
    outcome.values.sort();
    outcome.happened = happened;
    return outcome;
}

} // namespace mahjong::test
