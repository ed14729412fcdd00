#include "main_window/page_boxes.h"

#include "app/is_widget.h"
#include "app/mahjong_dialog.h"
#include "app/stacking.h"
#include "base/clock.h"
#include "base/player_input.h"
#include "main_window/web_pieces.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDebug>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

template<class Entries>
auto entryOf(Entries& entries, const QObject* box)
{
    return std::find_if(entries.begin(), entries.end(), [box](const auto& entry) { return entry.box == box; });
}

// The box a widget answers for: the innermost box around it that is not part of a page's picture.
const QWidget* boxAround(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* at = widget; at && at != window; at = at->parentWidget())
        if (auto* box = qobject_cast<const MahjongDialog*>(at); box && !box->isPartOfPage())
            return box;
    return nullptr;
}

// The innermost dialog around the widget, a part of a page's picture too (a table's seat box).
const MahjongDialog* dialogAround(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* at = widget; at && at != window; at = at->parentWidget())
        if (auto* dialog = qobject_cast<const MahjongDialog*>(at))
            return dialog;
    return nullptr;
}

// Whether the widget answers only for the place where the typing goes: a text field of a page, or the web
// page in the client's browser while one of its inputs has the caret. Every other widget answers for all of
// itself, and a widget in a box for all of the box.
bool answersForItsTyping(const QWidget* widget, const QWidget* box)
{
    return widget->testAttribute(Qt::WA_InputMethodEnabled)
           && (!box || qobject_cast<const EmbeddedBrowserDialog*>(box));
}

// Where the player aims in a widget of a page, in the window's coordinates: a text field's cursor, a list's
// current row, else the middle of what shows of it.
QPoint aimPoint(const QWidget* widget, const QWidget* window)
{
    const auto within = [](QPoint at, const QRect& inside) {
        return QPoint(std::clamp(at.x(), inside.left(), inside.right()), std::clamp(at.y(), inside.top(), inside.bottom()));
    };
    if (widget->testAttribute(Qt::WA_InputMethodEnabled)) {
        if (const QVariant cursor = widget->inputMethodQuery(Qt::ImCursorRectangle); cursor.isValid())
            return widget->mapTo(window, within(cursor.toRectF().center().toPoint(), widget->rect()));
    } else if (auto* list = qobject_cast<const QAbstractItemView*>(widget); list && list->currentIndex().isValid()) {
        // The current row, not the cell that was clicked: the part of it that shows.
        const QModelIndex current = list->currentIndex();
        QRect row = list->visualRect(current);
        if (const QAbstractItemModel* model = current.model())
            for (int column = 0; column < model->columnCount(current.parent()); ++column)
                row |= list->visualRect(current.siblingAtColumn(column));
        const QWidget* const viewport = list->viewport();
        if (row = row & viewport->rect(); !row.isEmpty())
            return viewport->mapTo(window, row.center());
    }
    return shownArea(widget, window).center();
}

} // namespace

PageBoxes::PageBoxes(QWidget* window, Pages pages) : QObject(window), window(window), pages(std::move(pages))
{
    // The player's inputs count from the start, before any dialog. The page a key was typed on is known before the
    // dialogs' watcher decides where the key goes: installed later, this filter sees the events first.
    MahjongDialog::watchInput();
    // The keys reach the focused widget before any of its parents: only the application sees them first.
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        application->installEventFilter(this);
        connect(application, &QApplication::focusChanged, this, &PageBoxes::onFocusChanged);
    }
    queuedKeys.setSingleShot(true);
    queuedKeys.setInterval(queuedKeysMs);
    connect(&queuedKeys, &QTimer::timeout, this, &PageBoxes::showPendingPage);
}

PageBoxes::~PageBoxes()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool PageBoxes::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        keepThePageTypedOn(static_cast<const QKeyEvent*>(event));
        return keyForAHiddenWidget(watched, event);
    case QEvent::MouseButtonPress:
        if (isWidget(watched) && static_cast<QWidget*>(watched)->window() == window) {
            auto* const widget = static_cast<QWidget*>(watched);
            // Pressing where the keyboard is already is aiming there; a press on a field that takes no keyboard
            // (disabled) leaves it on the page in front.
            if (widget == window->focusWidget())
                notePlayersAim(widget);
            else if (!widget->isEnabled())
                enterPage(Handing::Player);
        }
        return false;
    case QEvent::KeyPress:
        keepThePageTypedOn(static_cast<const QKeyEvent*>(event));
        if (keyForAHiddenWidget(watched, event))
            return true;
        // Typing into a field is aiming at it, wherever the keyboard came from.
        if (isWidget(watched) && watched == QApplication::focusWidget()
            && static_cast<QWidget*>(watched)->testAttribute(Qt::WA_InputMethodEnabled))
            notePlayersAim(static_cast<QWidget*>(watched));
        return dropCoveredKey(watched, event);
    case QEvent::Shortcut:
        return dropCoveredKey(watched, event);
    case QEvent::FocusIn:
        if (isWidget(watched) && MahjongDialog::isPlayersChoice(static_cast<QFocusEvent*>(event)->reason()))
            notePlayersAim(static_cast<QWidget*>(watched));
        return false;
    // A box closed while it waits stays closed.
    case QEvent::Close:
        stopWaiting(watched);
        return false;
    default:
        break;
    }
    if (watched == window && event->type() == DialogEvent::eventType()) {
        auto* dialogEvent = static_cast<DialogEvent*>(event);
        dialogEvent->setAccepted(handleDialogEvent(*dialogEvent));
        return true;
    }
    return false;
}

bool PageBoxes::keyForAHiddenWidget(QObject* receiver, QEvent* event)
{
    if (!isWidget(receiver) || MahjongDialog::isPassingKeyOn())
        return false;
    auto* const widget = static_cast<QWidget*>(receiver);
    // Seen at the widget with the keyboard; the rest of the same key follows it to where it went.
    if (widget->window() != window || widget->isVisible()
        || (widget != window->focusWidget() && PlayerInput::last() != keyMovedFor))
        return false;
    keyMovedFor = PlayerInput::last();
    enterPage(Handing::Player);
    QWidget* const now = window->focusWidget();
    qDebug().noquote() << QStringLiteral("key for a hidden %1 goes to the page in front")
                              .arg(QString::fromLatin1(widget->metaObject()->className()));
    if (now && now != widget && now->isVisible())
        QCoreApplication::sendEvent(now, event);
    return true;
}

bool PageBoxes::dropCoveredKey(QObject* receiver, QEvent* event)
{
    if (!isWidget(receiver))
        return false;
    auto* const widget = static_cast<QWidget*>(receiver);
    if (widget->window() != window)
        return false;
    // A key press is seen at each parent it passes on to: judged once, at the focused widget.
    if (event->type() == QEvent::KeyPress
        && (widget != window->focusWidget() || !MahjongDialog::answersABox(static_cast<QKeyEvent*>(event))))
        return false;
    // A Space at a box that took the keyboard by itself is typing, for the field typed into (MahjongDialog); the
    // client's browser keeps it.
    const MahjongDialog* const dialog = dialogAround(widget, window);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && dialog
        && !dialog->hasPlayersKeyboard() && !qobject_cast<const EmbeddedBrowserDialog*>(boxAround(widget, window)))
        return false;
    if (!isInCoveredBox(widget))
        return false;
    qDebug().noquote() << QStringLiteral("key for a covered %1 dropped").arg(QString::fromLatin1(widget->metaObject()->className()));
    handKeyboard(Handing::Rule);
    return true;
}

bool PageBoxes::handleDialogEvent(DialogEvent& event)
{
    MahjongDialog* const dialog = event.dialog();
    switch (event.kind()) {
    case DialogEvent::AboutToShow:
        onAboutToShow(event);
        return true;
    case DialogEvent::Shown:
        if (!parking) {
            onArrived(dialog);
            keepQuestionsClear();
        }
        return true;
    case DialogEvent::Raised:
    case DialogEvent::Moved:
        if (!parking) {
            onPlaced(dialog, event.kind() == DialogEvent::Raised, event.previous());
            if (!dialog->staysInSight())
                keepQuestionsClear();
        }
        return true;
    case DialogEvent::AskedAgain:
        onAskedAgain(dialog);
        return true;
    case DialogEvent::FocusWanted:
        onFocusWanted(dialog);
        return true;
    case DialogEvent::FoundUnasked:
        onFoundUnasked(dialog, event.aimedAt());
        keepQuestionsClear();
        return true;
    case DialogEvent::KeyTyped:
        event.setAimedAt(fieldForTyping());
        if (QWidget* const field = event.aimedAt())
            field->setFocus(Qt::OtherFocusReason);
        return true;
    case DialogEvent::StaysInSight:
        onStaysInSight(dialog);
        return true;
    case DialogEvent::Hidden:
        // Put away with its page, the keyboard goes with the page; a table's seat box or score board
        // gives it back as it took it.
        if (parking)
            return true;
        // The questions that kept out of its way come back first: the keyboard may go to one in front.
        keepQuestionsClear();
        if (dialog->isPartOfPage())
            return false;
        onHidden(dialog);
        return true;
    }
    return false;
}

void PageBoxes::onAboutToShow(DialogEvent& event)
{
    MahjongDialog* const dialog = event.dialog();
    if (parking) {
        event.comesBack();
        return;
    }
    if (dialog->isPartOfPage())
        return;
    // Asked to show while it waits for its page: a box moved up for its page, or held by it, shows with that
    // page; any other shows where it lies, in front of what covers it there.
    if (entryOf(waiting, dialog) != waiting.end()) {
        if (isMovedUp(dialog)) {
            event.keepHidden();
            return;
        }
        stopWaiting(dialog);
    }
    QWidget* const page = pages.of(dialog);
    if (!page && dialog->staysInSight()) {
        if (askedBoxShows()) {
            clearOfAsked.emplace_back(dialog);
            event.keepHidden();
        }
        return;
    }
    if (!page) {
        if (dialog->isUnasked() && !dialog->belongsToPage() && !isMovedUp(dialog) && dialog->home() == window)
            holdWithShownPage(dialog);
        return;
    }
    if (!hasCoverOver(dialog, page))
        return;
    const bool seen = dialog->parentWidget()->isVisible();
    moveUp(dialog, page);
    if (!seen) {
        wait(dialog, page);
        event.keepHidden();
        return;
    }
    // In front of what had the keyboard, it takes it: Escape and Return answer the box the player sees.
    event.focusWhenShown();
}

void PageBoxes::onArrived(MahjongDialog* dialog)
{
    if (!dialog->isUnasked()) {
        dialog->endWait();
        onFocusWanted(dialog);
        return;
    }
    // It came while the player's keys were meant for something else: they answer it only after his pause,
    // its mnemonics too, from wherever they are aimed at it.
    startWait(dialog);
    if (!keyboardIsLoose() && !isCoveredBy(window->focusWidget(), dialog))
        return;
    if (dialog->isVisible() && !isCovered(dialog)) {
        const QScopedValueRollback byRule(ruleHands, true);
        dialog->focusIn();
        return;
    }
    handKeyboard(Handing::Rule);
}

void PageBoxes::onFoundUnasked(MahjongDialog* dialog, QWidget* aimedAt)
{
    startWait(dialog);
    // The player's typing goes on where he aimed it, if he can see it there.
    if (aimedAt && dialog->isAncestorOf(window->focusWidget()) && canTakeFocus(aimedAt) && isOnPage(aimedAt, pages.shown()))
        giveFocus(aimedAt);
}

void PageBoxes::onStaysInSight(MahjongDialog* dialog)
{
    std::erase_if(movedUp, [dialog](const PageOf& entry) { return !entry.box || entry.box == dialog; });
    // Held hidden for a page of another group, it comes to the page in front.
    if (stopWaiting(dialog))
        clearOfAsked.emplace_back(dialog);
    keepQuestionsClear();
}

bool PageBoxes::askedBoxShows() const
{
    const QList<MahjongDialog*> boxes = window->findChildren<MahjongDialog*>();
    return std::any_of(boxes.begin(), boxes.end(), [this](const MahjongDialog* box) {
        return box->isVisible() && !box->isUnasked() && !box->staysInSight() && box->window() == window;
    });
}

void PageBoxes::keepQuestionsClear()
{
    std::erase_if(clearOfAsked, [](const QPointer<MahjongDialog>& box) { return !box; });
    const bool asked = askedBoxShows();
    std::vector<QPointer<MahjongDialog>> back;
    {
        const QScopedValueRollback putAway(parking, true);
        // A question that shows stays where it leaves the boxes beneath it in sight, else steps aside, else waits
        // hidden; while a box the player asked for shows, it waits.
        for (MahjongDialog* box : window->findChildren<MahjongDialog*>()) {
            if (!box->staysInSight() || box->isHidden() || box->window() != window)
                continue;
            if (!asked && (box->leavesBoxesBeneathInSight() || box->centerOnParent()))
                continue;
            clearOfAsked.emplace_back(box);
            const bool hadKeyboard = box->isAncestorOf(window->focusWidget());
            box->hide();
            // Taken as it came, before it was known to stay in sight: the keyboard goes back.
            if (hadKeyboard) {
                const QScopedValueRollback handing(parking, false);
                onHidden(box);
            }
        }
        if (asked)
            return;
        for (const QPointer<MahjongDialog>& box : std::exchange(clearOfAsked, {})) {
            if (!box)
                continue;
            if (box->leavesBoxesBeneathInSight() || box->centerOnParent()) {
                box->show();
                back.push_back(box);
            } else {
                clearOfAsked.push_back(box);
            }
        }
    }
    for (const QPointer<MahjongDialog>& box : back)
        if (box && box->isVisible())
            onPlaced(box, false, QRect());
}

void PageBoxes::startWait(QWidget* widget, const QWidget* from, Came came)
{
    for (QWidget* at = widget; at && at != window; at = at->parentWidget()) {
        auto* box = qobject_cast<MahjongDialog*>(at);
        if (!box || box == from || box->isAncestorOf(from))
            continue;
        if (came == Came::Unasked ? box->isUnasked() : !box->hasPlayersKeyboard())
            box->guardKeys();
    }
}

void PageBoxes::onPlaced(MahjongDialog* dialog, bool raised, QRect previous)
{
    QWidget* const focus = window->focusWidget();
    if (keyboardIsLoose()) {
        handKeyboard(Handing::Rule);
        return;
    }
    if (dialog->isAncestorOf(focus) || !isCoveredBy(focus, dialog))
        return;
    const Aim aim = aimOf(focus);
    if (raised) {
        // The boxes lie over every page already: raised, one covers no more of a page's widget than before.
        if (!boxAround(focus, window))
            return;
    } else if (previous.isValid() && dialog->parentWidget()) {
        // Grown or moved over a cursor that lay under it already, it leaves the typing where it is.
        QRect before(dialog->parentWidget()->mapTo(window, previous.topLeft()), previous.size());
        before &= shownArea(dialog->parentWidget(), window);
        if (before.intersects(aim.area))
            return;
    }
    handKeyboard(Handing::Rule);
}

void PageBoxes::onAskedAgain(MahjongDialog* dialog)
{
    // Where the player asked for it: off its wait, and one moved up belongs to the page in front now.
    stopWaiting(dialog);
    QWidget* const page = pages.shown();
    if (const auto moved = entryOf(movedUp, dialog); moved != movedUp.end()) {
        moved->page = page;
        return;
    }
    // One that lies behind the page in front (a tournament's, under a table's page), or under a box over its
    // page (the client's browser opened since), comes up in front of it.
    if (page && !dialog->isPartOfPage() && (!dialog->parentWidget()->isVisible() || hasCoverOver(dialog, page)))
        moveUp(dialog, page);
}

bool PageBoxes::hasCoverOver(const MahjongDialog* dialog, const QWidget* page) const
{
    const QWidget* const parent = dialog->parentWidget();
    const bool seen = parent->isVisible();
    for (MahjongDialog* cover : window->findChildren<MahjongDialog*>()) {
        if (cover == dialog || cover->isPartOfPage() || cover->isAncestorOf(dialog) || dialog->isAncestorOf(cover))
            continue;
        // A box beside it is beneath it: the one that shows last is raised.
        const QWidget* const over = cover->parentWidget();
        if (!over || over == parent || !over->isAncestorOf(dialog))
            continue;
        if ((seen && cover->isVisible()) || isWaitingFor(cover, page))
            return true;
    }
    return false;
}

void PageBoxes::moveUp(MahjongDialog* box, QWidget* page)
{
    const QPoint at = box->parentWidget()->mapTo(window, box->pos());
    box->setParent(window);
    box->move(at);
    std::erase_if(movedUp, [](const PageOf& entry) { return !entry.box; });
    movedUp.push_back({box, page});
    // It goes with what made it, as a child of that would, and gives no answer then.
    if (QObject* home = box->home())
        connect(home, &QObject::destroyed, box, [box] { delete box; });
    qDebug().noquote() << QStringLiteral("box \"%1\" shown in front of the boxes over its page").arg(box->windowTitle());
}

void PageBoxes::holdWithShownPage(MahjongDialog* box)
{
    QWidget* const shown = pages.shown();
    QWidget* const group = shown ? pages.group(shown) : nullptr;
    std::erase_if(movedUp, [box](const PageOf& entry) { return !entry.box || entry.box == box; });
    if (group)
        movedUp.push_back({box, group});
}

bool PageBoxes::isMovedUp(const MahjongDialog* box) const
{
    return entryOf(movedUp, box) != movedUp.end();
}

QWidget* PageBoxes::pageOfBox(const MahjongDialog* box) const
{
    const auto moved = entryOf(movedUp, box);
    return moved != movedUp.end() ? moved->page.data() : pages.of(box);
}

bool PageBoxes::showsWith(const QWidget* boxPage, const QWidget* page)
{
    return boxPage && page && (boxPage == page || boxPage->isAncestorOf(page));
}

bool PageBoxes::isWaitingFor(const MahjongDialog* box, const QWidget* page) const
{
    const auto entry = entryOf(waiting, box);
    return entry != waiting.end() && showsWith(entry->page, page);
}

void PageBoxes::wait(MahjongDialog* box, QWidget* page)
{
    stopWaiting(box);
    waiting.push_back({box, page});
}

bool PageBoxes::stopWaiting(const QObject* box)
{
    const auto entry = entryOf(waiting, box);
    if (entry == waiting.end())
        return false;
    waiting.erase(entry);
    return true;
}

bool PageBoxes::isWaiting(const QObject* box) const
{
    return entryOf(waiting, box) != waiting.end();
}

std::vector<QPointer<MahjongDialog>> PageBoxes::releaseWaiting(const std::function<bool(const PageOf&)>& done)
{
    // Off the list first: releasing a box may end another's wait.
    std::vector<QPointer<MahjongDialog>> released;
    std::erase_if(waiting, [&](const PageOf& entry) {
        if (entry.box && !done(entry))
            return false;
        if (entry.box)
            released.push_back(entry.box);
        return true;
    });
    return released;
}

void PageBoxes::onShownPageChanged()
{
    QWidget* const page = pages.shown();
    const QPointer<QWidget> left = std::exchange(lastShown, page);
    if (page == left)
        return;
    const Handing handing = handingNow();
    // The page the player brings in front himself takes the place of one the client was to bring.
    if (handing == Handing::Player)
        pendingPage = nullptr;
    // A box that could be seen on the page that went waits for that page. One opened behind another
    // page (a tournament's details behind a table) is seen first where it shows.
    if (left) {
        parking = true;
        for (MahjongDialog* box : window->findChildren<MahjongDialog*>()) {
            if (box->isHidden())
                continue;
            QWidget* const boxPage = pageOfBox(box);
            const bool ofLeftPage = isMovedUp(box) ? showsWith(boxPage, left) && !showsWith(boxPage, page)
                                                   : box->belongsToPage() && box->parentWidget()->isAncestorOf(left);
            if (!ofLeftPage)
                continue;
            wait(box, isMovedUp(box) ? boxPage : left.data());
            box->hide();
        }
        parking = false;
    }
    const std::vector<QPointer<MahjongDialog>> released =
        releaseWaiting([page](const PageOf& entry) { return showsWith(entry.page, page); });
    // Back as they were, in the order they lie: none is moved for the others.
    parking = true;
    for (const QPointer<MahjongDialog>& box : released)
        if (box)
            box->show();
    parking = false;
    keepQuestionsClear();
    handKeyboardToPage(handing, !released.empty());
    // Keys never act on a widget of a page that is not in front.
    enterPage(handing);
}

void PageBoxes::handKeyboardToPage(Handing handing, bool boxesCameBack)
{
    // A box came back with its page, with it or as part of it: the box in front has the keyboard again, as
    // when the player left it, and he brought it back. Brought by the client, the page takes the keyboard
    // from what the player typed into only for a box, which waits for his pause.
    QWidget* const page = pages.shown();
    const QList<MahjongDialog*> ofPage = page ? page->findChildren<MahjongDialog*>() : QList<MahjongDialog*>();
    const bool cameBack = boxesCameBack
                          || std::any_of(ofPage.begin(), ofPage.end(), [](const MahjongDialog* box) { return box->isVisible(); });
    QWidget* const focus = window->focusWidget();
    if (handing == Handing::Player) {
        if (cameBack || keyboardIsLoose() || isCovered(focus) || !isOnPage(focus, page))
            handKeyboard(Handing::Player);
        return;
    }
    if (MahjongDialog* front = boxInFront(nullptr, true); front && (cameBack || keyboardIsLoose() || isCovered(focus))) {
        if (!front->isAncestorOf(focus)) {
            const QScopedValueRollback byRule(ruleHands, true);
            front->focusIn();
        }
        return;
    }
    // The field the player typed into went with the page: one that the toolkit gave the keyboard to on this
    // page takes none of his typing, and the keyboard rests with the window until a box comes.
    if (playersAim && !playersAim->isVisible() && focus && focus != playersAim && !dialogAround(focus, window)
        && focus->testAttribute(Qt::WA_InputMethodEnabled))
        window->setFocus(Qt::OtherFocusReason);
}

void PageBoxes::enterPage(Handing handing)
{
    QWidget* const page = pages.shown();
    QWidget* const focus = window->focusWidget();
    // A window not shown yet shows no page, and its widgets' focus waits for it.
    if (!page || !window->isVisible() || (focus && focus->isVisible() && isOnPage(focus, page)))
        return;
    // Its box in front, else where the player was on it, else its field to type into; else no widget has it.
    QWidget* taker = boxInFront(nullptr, true);
    if (!taker)
        if (QWidget* last = lastFocusOf(page); canTakeFocus(last))
            taker = last;
    if (!taker)
        if (QWidget* field = pages.field(page); canTakeFocus(field) && !playersAimWentWith(page))
            taker = field;
    if (!taker) {
        if (focus)
            focus->clearFocus();
        return;
    }
    const QScopedValueRollback byRule(ruleHands, handing == Handing::Rule);
    giveFocus(taker);
}

bool PageBoxes::playersAimWentWith(const QWidget* page) const
{
    return handingNow() == Handing::Rule && playersAim && !playersAim->isVisible() && !isOnPage(playersAim, page);
}

void PageBoxes::closeBoxesOf(const QObject* page)
{
    const std::vector<QPointer<MahjongDialog>> released = releaseWaiting(
        [page](const PageOf& entry) { return !entry.page || static_cast<const QObject*>(entry.page.data()) == page; });
    for (const QPointer<MahjongDialog>& box : released) {
        if (!box)
            continue;
        // The window's own box outlives the table it came over: it shows where the player is.
        if (box->home() == window && isMovedUp(box)) {
            holdWithShownPage(box);
            parking = true;
            box->show();
            parking = false;
            onPlaced(box, false, QRect());
            continue;
        }
        box->close();
    }
}

void PageBoxes::onFocusWanted(MahjongDialog* dialog)
{
    if (dialog->isVisible() && !isCovered(dialog)) {
        dialog->focusIn();
        return;
    }
    // It gets the keyboard when it can be seen: once what covers it closes.
    QWidget* const page = pageOfBox(dialog);
    if (page && page->isAncestorOf(dialog))
        setLastFocus(page, dialog);
}

void PageBoxes::onHidden(MahjongDialog* dialog)
{
    // Only when the box had the keyboard (widgets in it no longer count as visible), or left it loose.
    const QWidget* const focus = window->focusWidget();
    const bool hadIt = !focus || focus == dialog || dialog->isAncestorOf(focus);
    if (!hadIt && !keyboardIsLoose())
        return;
    QWidget* const before = dialog->focusBefore();
    const bool usable = canTakeFocus(before) && isOnPage(before, pages.shown());
    // The box beneath that had the keyboard before this one came has it back, else the box in front; either came in
    // front by itself, and answers keys only after the player's pause, but where he put the keyboard himself. With
    // no box left, the keyboard goes back to the field he typed into, else to what he had on the page.
    QWidget* taker = usable && dialogAround(before, window) ? before : boxInFront(dialog, true);
    if (!taker && usable)
        taker = before;
    if (!taker)
        if (QWidget* last = lastFocusOf(pages.shown()); canTakeFocus(last))
            taker = last;
    if (taker) {
        const QScopedValueRollback byRule(ruleHands, true);
        giveFocus(taker);
    }
    // With nothing to go back to, it stays on the page in front, not on whatever comes next in the window.
    enterPage(Handing::Rule);
    startWait(window->focusWidget(), nullptr, Came::InFront);
}

bool PageBoxes::keyboardIsLoose() const
{
    const QWidget* const focus = window->focusWidget();
    if (!focus || !focus->isVisible())
        return true;
    // A box has it by the rule or by the player: it answers for it.
    return !dialogAround(focus, window) && focus != playersAim;
}

PageBoxes::Handing PageBoxes::handingNow() const
{
    return PlayerInput::answersLast() ? Handing::Player : Handing::Rule;
}

void PageBoxes::handKeyboard(Handing handing, const MahjongDialog* except, QWidget* fallback)
{
    QWidget* taker = nullptr;
    if (MahjongDialog* front = boxInFront(except, true)) {
        if (front->isAncestorOf(window->focusWidget()))
            return;
        taker = front;
    } else if (fallback) {
        taker = fallback;
    } else if (QWidget* last = lastFocusOf(pages.shown()); canTakeFocus(last)) {
        taker = last;
    }
    if (!taker)
        return;
    const QScopedValueRollback byRule(ruleHands, handing == Handing::Rule);
    giveFocus(taker);
}

void PageBoxes::onFocusChanged(QWidget* old, QWidget* now)
{
    // Moved into a box that came unasked by anything but the player's own move (from nowhere too, as when its page
    // comes in front), the keyboard meets his keys meant for something else: the box waits for his pause.
    if (!now || (PlayerInput::answersLast() && !ruleHands))
        return;
    startWait(now, old);
}

void PageBoxes::notePlayersAim(QWidget* widget)
{
    playersAim = widget;
    QWidget* const page = pages.shown();
    if (page && !dialogAround(widget, window) && isOnPage(widget, page))
        setLastFocus(page, widget);
}

MahjongDialog* PageBoxes::boxInFront(const MahjongDialog* except, bool partsOfPage) const
{
    MahjongDialog* front = nullptr;
    MahjongDialog* part = nullptr;
    const QWidget* const page = pages.shown();
    for (MahjongDialog* box : window->findChildren<MahjongDialog*>()) {
        if (box == except || !box->isVisible() || !box->isEnabled() || box->window() != window)
            continue;
        if (box->isPartOfPage()) {
            if (partsOfPage && page && page->isAncestorOf(box) && (!part || isDrawnOver(box, part, window)) && !isCovered(box))
                part = box;
            continue;
        }
        if (!front || isDrawnOver(box, front, window))
            front = box;
    }
    return front ? front : part;
}

bool PageBoxes::isOnPage(const QWidget* widget, const QWidget* page) const
{
    if (!page)
        return false;
    if (page->isAncestorOf(widget))
        return true;
    for (const QWidget* at = widget; at && at != window; at = at->parentWidget())
        if (auto* box = qobject_cast<const MahjongDialog*>(at))
            return !box->isPartOfPage() && box->isVisible() && box->parentWidget()->isAncestorOf(page);
    // What shows beside every page of a group, such as the lobby's chat beside its tabs, is on each of them.
    return pages.of(widget) == page;
}

PageBoxes::Aim PageBoxes::aimOf(const QWidget* widget) const
{
    // A box answers as a whole: a box over any part of it is in front of it. A widget of a page, and a field
    // of the client's browser, answer for where the player aims: a box over their corner leaves them alone.
    const QWidget* const box = boxAround(widget, window);
    if (box && !answersForItsTyping(widget, box))
        return {box, shownArea(box, window)};
    return {widget, QRect(aimPoint(widget, window), QSize(1, 1))};
}

bool PageBoxes::hides(const MahjongDialog* cover, const Aim& aim, bool partsOfPage) const
{
    return cover != aim.target && (partsOfPage || !cover->isPartOfPage()) && cover->isVisible()
           && !cover->isAncestorOf(aim.target)
           && !aim.target->isAncestorOf(cover) && isDrawnOver(cover, aim.target, window)
           && shownArea(cover, window).intersects(aim.area);
}

bool PageBoxes::isCovered(const QWidget* widget) const
{
    if (!widget || widget->window() != window)
        return false;
    const Aim aim = aimOf(widget);
    const QList<MahjongDialog*> boxes = window->findChildren<MahjongDialog*>();
    return std::any_of(boxes.begin(), boxes.end(), [&](const MahjongDialog* cover) { return hides(cover, aim); });
}

bool PageBoxes::isCoveredBy(const QWidget* widget, const MahjongDialog* cover) const
{
    return widget && widget->window() == window && hides(cover, aimOf(widget));
}

bool PageBoxes::isInCoveredBox(const QWidget* widget) const
{
    // What the player types into keeps his keys, wherever his typing moves.
    const MahjongDialog* const dialog = dialogAround(widget, window);
    if (!dialog || answersForItsTyping(widget, boxAround(widget, window)))
        return false;
    const Aim aim{dialog, shownArea(dialog, window)};
    const QList<MahjongDialog*> boxes = window->findChildren<MahjongDialog*>();
    return std::any_of(boxes.begin(), boxes.end(), [&](const MahjongDialog* cover) { return hides(cover, aim, true); });
}

QWidget* PageBoxes::fieldForTyping() const
{
    // What the player typed into a box's field or a page in the client's browser (a password, a form) is his alone:
    // it never goes on into a chat field.
    if (playersAim) {
        const QWidget* const box = boxAround(playersAim, window);
        if (box && (playersAim->testAttribute(Qt::WA_InputMethodEnabled) || qobject_cast<const EmbeddedBrowserDialog*>(box)))
            return nullptr;
    }
    QWidget* const page = pages.shown();
    if (playersAim && playersAim->isVisible() && playersAim->isEnabled()
        && playersAim->testAttribute(Qt::WA_InputMethodEnabled) && !dialogAround(playersAim, window)
        && isOnPage(playersAim, page))
        return playersAim;
    QWidget* const field = page ? pages.field(page) : nullptr;
    return field && field->isVisible() && field->isEnabled() ? field : nullptr;
}

bool PageBoxes::typesIntoAField() const
{
    QWidget* const focus = window->focusWidget();
    if (!focus || !focus->isVisible())
        return false;
    const MahjongDialog* const box = dialogAround(focus, window);
    return focus->testAttribute(Qt::WA_InputMethodEnabled) || (box && !box->hasPlayersKeyboard() && fieldForTyping());
}

void PageBoxes::bringInFront(std::function<void()> show)
{
    pendingPage = std::move(show);
    // Where the player types into a field, the keys he pressed while the client was busy are read first: they tell
    // whether he is typing. Elsewhere the page comes at once, and a key he pressed before he could see it answers
    // nothing.
    if (typesIntoAField())
        queuedKeys.start();
    else
        showPendingPage();
}

void PageBoxes::showPendingPage()
{
    if (!pendingPage)
        return;
    // Typing into a field: a key less than a pause ago, the Return that sent a line too (the next one may come).
    QWidget* const focus = window->focusWidget();
    if (typesIntoAField() && PlayerInput::now() - PlayerInput::lastKeyAt() < PlayerInput::keyPauseMs) {
        Clock& clock = PlayerInput::clock();
        if (!pauseTimer || pauseTimerClock != &clock) {
            pauseTimer = clock.createTimer([this] { showPendingPage(); });
            pauseTimerClock = &clock;
        }
        const qint64 left = PlayerInput::lastKeyAt() + PlayerInput::keyPauseMs - clock.monotonicMilliseconds();
        pauseTimer->start(int(std::clamp<qint64>(left, 1, PlayerInput::keyPauseMs)));
        return;
    }
    QWidget* const page = pages.shown();
    Switch made{pendingPage, PlayerInput::now(), page,
                focus && focus->testAttribute(Qt::WA_InputMethodEnabled) && isOnPage(focus, page) ? focus : nullptr};
    std::exchange(pendingPage, nullptr)();
    lastSwitch = made.field && pages.shown() != page ? std::move(made) : Switch{};
}

void PageBoxes::keepThePageTypedOn(const QKeyEvent* key)
{
    // A modifier types nothing: the input it belongs to is the key that comes with it.
    if (PlayerInput::isModifierKey(key->key()) || !lastSwitch.show || !PlayerInput::lastIsStamped() || std::exchange(switchCheckedFor, PlayerInput::last()) == PlayerInput::last())
        return;
    Switch made = std::exchange(lastSwitch, {});
    // Pressed once he could see the page, the key is for it.
    if (PlayerInput::lastPressedAt() >= made.at + MahjongDialog::reactionMs || !made.from || !made.field
        || !window->isAncestorOf(made.from))
        return;
    qDebug().noquote() << QStringLiteral("key typed before the page came in front: the page typed on comes back");
    pages.bringBack(made.from);
    if (made.field->isVisible() && made.field->isEnabled())
        made.field->setFocus(Qt::OtherFocusReason);
    bringInFront(std::move(made.show));
}

bool PageBoxes::canTakeFocus(const QWidget* widget) const
{
    return widget && widget->isVisible() && widget->isEnabled() && !isCovered(widget);
}

void PageBoxes::giveFocus(QWidget* widget)
{
    if (auto* dialog = qobject_cast<MahjongDialog*>(widget))
        dialog->focusIn();
    else
        widget->setFocus(Qt::OtherFocusReason);
}

QWidget* PageBoxes::lastFocusOf(const QWidget* page) const
{
    for (const auto& [of, widget] : lastFocus)
        if (of == page)
            return widget;
    return nullptr;
}

void PageBoxes::setLastFocus(QWidget* page, QWidget* widget)
{
    std::erase_if(lastFocus, [page](const auto& entry) { return !entry.first || entry.first == page; });
    lastFocus.emplace_back(page, widget);
}
