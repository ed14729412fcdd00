#include "app/mahjong_dialog.h"

#include "app/key_router.h"
#include "app/stacking.h"
#include "base/clock.h"
#include "base/player_input.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>

#include <algorithm>
#include <optional>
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

// Set while the player raises a dialog by his press or drags it: the window hears of nothing that it
// would have to answer, since the dialog has the keyboard by his press.
bool placedByPlayer = false;

} // namespace

void MahjongDialog::setClock(Clock* clock)
{
    PlayerInput::setClock(clock);
}

MahjongDialog::MahjongDialog(QWidget* parent, Options options)
    : QFrame(parent), dialogOptions(options), home_(parent)
{
    KeyRouter::instance();
    // A window of its own for the keyboard: its Tab chain cycles within it, and its buttons' mnemonics answer only
    // while the keyboard is in it.
    if (parent)
        setWindowFlags(Qt::SubWindow);
    ui.setupUi(this);
    // Titles may carry a tournament's or a player's name.
    ui.titleText->setTextFormat(Qt::PlainText);
    ui.closeButton->setVisible(options.testFlag(ShowCloseButton));
    if (options.testFlag(HideTopBar))
        ui.topBar->hide();
    connect(ui.closeButton, &QToolButton::clicked, this, &MahjongDialog::onCloseClicked);
    // Part of the title bar, as a window's close button, it is not in the keyboard's chain: Escape does what it does.
    ui.closeButton->setFocusPolicy(Qt::NoFocus);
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
    // What to keep clear of is gathered once; a place the window's edges give twice is tried once. A box that came
    // by itself keeps its buttons from under the pointer, where the player's next click may fall.
    const std::vector<QRect> keepClear = areasToKeepClear();
    const std::optional<QPoint> pointer =
        outside ? std::optional(parent->mapFromGlobal(QCursor::pos())) : std::nullopt;
    QRect buttons;
    for (const QAbstractButton* button : findChildren<QAbstractButton*>())
        if (button->isVisibleTo(this))
            buttons |= QRect(button->mapTo(this, QPoint(0, 0)), button->size());
    std::set<std::pair<int, int>> tried;
    for (int round = 0; round <= rounds; ++round) {
        for (const QPoint way : ways) {
            const QPoint at = inside(centre + way * (round * cascadeStep));
            if (tried.emplace(at.x(), at.y()).second && leavesClear(QRect(at, size()), keepClear)
                && !(pointer && buttons.translated(at).contains(*pointer))) {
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
        // A part of a page's picture lies beneath every box over the page, but for one that runs on a clock; only a
        // question keeps clear of all of it.
        if (box == this || !box->isVisible() || isAncestorOf(box) || box->isAncestorOf(this)
            || isDrawnOver(box, this, top) || (box->isPartOfPage() && !inSight && !box->runsOnAClock()))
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
        else
            setStaysOutside(unasked);
        if (windowDecides && aboutToShow.keepsHidden())
            return;
    }
    QFrame::setVisible(visible);
    if (!showing)
        return;
    if (isVisible()) {
        KeyRouter::instance().boxShown(this, cameAnew);
        DialogEvent shown(DialogEvent::Shown, this);
        tellWindow(shown);
    } else if (cameAnew && !unasked) {
        // Asked for on a page not in front: it takes the keyboard as its answer once its page comes.
        KeyRouter::instance().give(this);
    }
}

bool MahjongDialog::event(QEvent* event)
{
    // Raised over a sibling, or placed (centred once shown, grown to a longer text): it may now cover what
    // has the keyboard.
    const QEvent::Type type = event->type();
    if ((type == QEvent::ZOrderChange || type == QEvent::Move || type == QEvent::Resize) && isVisible() && !sizing
        && !placedByPlayer) {
        const bool handled = QFrame::event(event);
        DialogEvent placed(type == QEvent::ZOrderChange ? DialogEvent::Raised : DialogEvent::Moved, this);
        tellWindow(placed);
        KeyRouter::instance().settle(window());
        return handled;
    }
    if (type == QEvent::Close) {
        DialogEvent closed(DialogEvent::Closed, this);
        tellWindow(closed);
    }
    // Moved to another parent (in front of a page's boxes), it stays a window of its own for the keyboard.
    if (type == QEvent::ParentChange && parentWidget() && windowType() != Qt::SubWindow)
        overrideWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::SubWindow);
    return QFrame::event(event);
}

void MahjongDialog::takeFocus()
{
    if (!PlayerInput::answersLast())
        return;
    unasked = false;
    KeyRouter::instance().give(this);
}

MahjongDialog* MahjongDialog::stayInSight()
{
    inSight = true;
    DialogEvent told(DialogEvent::StaysInSight, this);
    tellWindow(told);
    return this;
}

void MahjongDialog::focusIn()
{
    if (isAncestorOf(window()->focusWidget()))
        return;
    // The first of the content's widgets in the window's focus chain, which is a ring; a dialog whose first one is a
    // push button starts on its default button, as a dialog of the toolkit does.
    QWidget* first = nullptr;
    if (content)
        for (QWidget* next = content->nextInFocusChain(); next != content; next = next->nextInFocusChain())
            if (content->isAncestorOf(next) && next->isVisibleTo(this) && next->isEnabled()
                && (next->focusPolicy() & Qt::TabFocus)) {
                first = next;
                break;
            }
    if (QPushButton* const button = defaultButton(); button && (!first || qobject_cast<QPushButton*>(first)))
        first = button;
    if (first)
        first->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

bool MahjongDialog::focusNextPrevChild(bool next)
{
    // Put away with the keyboard in it (with its page), it leaves the keyboard with the window rather than with a
    // widget the player never chose; his page brings it back.
    if (!isVisible()) {
        if (QWidget* const focus = window()->focusWidget(); focus && isAncestorOf(focus))
            focus->clearFocus();
        return false;
    }
    return QFrame::focusNextPrevChild(next);
}

void MahjongDialog::setStaysOutside(bool staysOutside)
{
    if (std::exchange(outside, staysOutside) == staysOutside)
        return;
    restyleButtons("outsideKeyboard", staysOutside);
    retranslateOutsideTip();
}

void MahjongDialog::restyleButtons(const char* property, bool value)
{
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setProperty(property, value);
        button->style()->unpolish(button);
        button->style()->polish(button);
        button->update();
    }
}

void MahjongDialog::retranslateOutsideTip()
{
    setToolTip(outside ? tr("Your keys stay with the page: click this box or press F6 to answer it with the keyboard.")
                       : QString());
}

void MahjongDialog::raiseAsPressed()
{
    const QScopedValueRollback byPlayer(placedByPlayer, true);
    raise();
}

void MahjongDialog::showWaiting()
{
    Clock& clock = PlayerInput::clock();
    const qint64 endsAt = isVisible() ? KeyRouter::instance().waitEndsAt(this) : 0;
    const bool waiting = endsAt > clock.monotonicMilliseconds();
    // Until the pause is over, looked at again when it may be: the clock may be a test's, which fires its
    // timers as it is moved on.
    if (waiting) {
        if (!waitTimer || waitTimerClock != &clock) {
            waitTimer = clock.createTimer([this] { showWaiting(); });
            waitTimerClock = &clock;
        }
        waitTimer->start(int(std::clamp<qint64>(endsAt - clock.monotonicMilliseconds(), 1, keyPauseMs)));
    } else if (waitTimer) {
        waitTimer->stop();
    }
    if (waiting == showsWaiting)
        return;
    showsWaiting = waiting;
    // Its buttons look inactive while they answer nothing, as the delayed buttons of a browser's prompt do.
    restyleButtons("waitsForPause", waiting);
}

QPushButton* MahjongDialog::defaultButton() const
{
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons)
        if (button->isDefault() && button->isVisibleTo(this) && button->isEnabled())
            return button;
    return nullptr;
}

QAbstractButton* MahjongDialog::mnemonicButton(const QKeyEvent* key) const
{
    const QKeySequence mnemonic(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        if (button->isVisible() && button->isEnabled() && button->shortcut() == mnemonic)
            return button;
    return nullptr;
}

bool MahjongDialog::answerKey(const QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers & Qt::AltModifier) {
        QAbstractButton* const button = mnemonicButton(event);
        if (button)
            button->click();
        return button != nullptr;
    }
    if (enter && modifiers == Qt::NoModifier) {
        // A focused push button answers as in a dialog of the toolkit, where every button is an auto-default one.
        auto* const focused = qobject_cast<QPushButton*>(window()->focusWidget());
        if (QPushButton* const button = focused && isAncestorOf(focused) && focused->isEnabled() ? focused : defaultButton()) {
            button->click();
            return true;
        }
    } else if (event->matches(QKeySequence::Cancel)) {
        if (cancelButton && cancelButton->isVisibleTo(this) && cancelButton->isEnabled()) {
            cancelButton->click();
            return true;
        }
        if (ui.closeButton->isVisibleTo(this)) {
            onCloseClicked();
            return true;
        }
    }
    return false;
}

void MahjongDialog::keyPressEvent(QKeyEvent* event)
{
    if (!answerKey(event))
        QFrame::keyPressEvent(event);
}

void MahjongDialog::hideEvent(QHideEvent* event)
{
    // Only when the dialog itself goes, not when a page it lies on is put away; one its window put away to wait
    // for its page has not gone.
    if (isHidden() && !sizing) {
        DialogEvent hidden(DialogEvent::Hidden, this);
        if (!tellWindow(hidden))
            KeyRouter::instance().boxGone(this);
        else
            KeyRouter::instance().settle(window());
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
    // Every press is taken here, so that nothing reaches the window beneath the dialog; the router has raised it
    // already (KeyRouter::pressed).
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
    if (event->type() == QEvent::LanguageChange) {
        retranslateCloseButton();
        retranslateOutsideTip();
    }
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
