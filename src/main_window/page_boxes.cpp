#include "main_window/page_boxes.h"

#include "app/is_widget.h"
#include "app/mahjong_dialog.h"
#include "main_window/web_pieces.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

template<class Entries>
auto entryOf(Entries& entries, const QObject* box)
{
    return std::find_if(entries.begin(), entries.end(), [box](const auto& entry) { return entry.box == box; });
}

// The widget and its parents up to the window, the window first.
std::vector<const QWidget*> lineage(const QWidget* widget, const QWidget* window)
{
    std::vector<const QWidget*> line;
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        line.push_back(at);
        if (at == window)
            break;
    }
    std::reverse(line.begin(), line.end());
    return line;
}

// Whether `a` is drawn over `b`: below the parent they share, a's branch comes later among its siblings,
// or `a` lies inside `b`.
bool isAbove(const QWidget* a, const QWidget* b, const QWidget* window)
{
    const std::vector<const QWidget*> lineA = lineage(a, window);
    const std::vector<const QWidget*> lineB = lineage(b, window);
    std::size_t shared = 0;
    while (shared < lineA.size() && shared < lineB.size() && lineA[shared] == lineB[shared])
        ++shared;
    if (shared == lineA.size())
        return false;
    if (shared == lineB.size())
        return true;
    if (shared == 0)
        return false;
    const QObjectList& siblings = lineA[shared - 1]->children();
    return siblings.indexOf(const_cast<QWidget*>(lineA[shared])) > siblings.indexOf(const_cast<QWidget*>(lineB[shared]));
}

// The part of the widget its parents let show, in the window's coordinates.
QRect shownArea(const QWidget* widget, const QWidget* window)
{
    QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget* at = widget->parentWidget(); at && at != window; at = at->parentWidget())
        area &= QRect(at->mapTo(window, QPoint(0, 0)), at->size());
    return area;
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
        const QWidget* const viewport = list->viewport();
        if (const QRect row = list->visualRect(list->currentIndex()) & viewport->rect(); !row.isEmpty())
            return viewport->mapTo(window, row.center());
    }
    return shownArea(widget, window).center();
}

// The boxes the widget lies in answer keys only after the player's pause.
void guardBoxesAround(QWidget* widget, const QWidget* window)
{
    for (QWidget* at = widget; at && at != window; at = at->parentWidget())
        if (auto* box = qobject_cast<MahjongDialog*>(at))
            box->guardKeys();
}

bool isActionKey(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

} // namespace

PageBoxes::PageBoxes(QWidget* window, Pages pages) : QObject(window), window(window), pages(std::move(pages))
{
    // The keys reach the focused widget before any of its parents: only the application sees them first.
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        application->installEventFilter(this);
        connect(application, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { onFocusChanged(now); });
    }
}

PageBoxes::~PageBoxes()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool PageBoxes::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::Shortcut:
        return dropCoveredKey(watched, event);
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

bool PageBoxes::dropCoveredKey(QObject* receiver, QEvent* event)
{
    if (!isWidget(receiver))
        return false;
    auto* const widget = static_cast<QWidget*>(receiver);
    if (widget->window() != window)
        return false;
    // A key press is seen at each parent it passes on to: judged once, at the focused widget.
    if (event->type() == QEvent::KeyPress
        && (widget != window->focusWidget() || !isActionKey(static_cast<QKeyEvent*>(event))))
        return false;
    if (!isInCoveredBox(widget))
        return false;
    qDebug().noquote() << QStringLiteral("key for a covered %1 dropped").arg(QString::fromLatin1(widget->metaObject()->className()));
    giveKeyboardToFront(Handing::Rule);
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
    case DialogEvent::Raised:
    case DialogEvent::Moved:
        // Come over where the player aims, the box in front takes the keyboard; what it does not cover keeps it.
        if (!parking && (keyboardIsGone() || isCoveredBy(window->focusWidget(), dialog)))
            giveKeyboardToFront(Handing::Rule);
        return true;
    case DialogEvent::AskedAgain:
        onAskedAgain(dialog);
        return true;
    case DialogEvent::FocusWanted:
        onFocusWanted(dialog);
        return true;
    case DialogEvent::Hidden:
        // Put away with its page, the keyboard goes with the page; a table's seat box or score board
        // gives it back as it took it.
        if (parking)
            return true;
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
    if (parking || dialog->isPartOfPage())
        return;
    // Asked to show while it waits for its page: a box moved up for its page shows with that page; any
    // other shows where it lies, in front of what covers it there.
    if (entryOf(waiting, dialog) != waiting.end()) {
        if (isMovedUp(dialog)) {
            event.keepHidden();
            return;
        }
        stopWaiting(dialog);
    }
    QWidget* const page = pages.of(dialog);
    if (!page || !hasCoverOver(dialog, page))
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

bool PageBoxes::isMovedUp(const MahjongDialog* box) const
{
    return entryOf(movedUp, box) != movedUp.end();
}

QWidget* PageBoxes::pageOfBox(const MahjongDialog* box) const
{
    const auto moved = entryOf(movedUp, box);
    return moved != movedUp.end() ? moved->page.data() : pages.of(box);
}

bool PageBoxes::isWaitingFor(const MahjongDialog* box, const QWidget* page) const
{
    const auto entry = entryOf(waiting, box);
    return entry != waiting.end() && entry->page == page;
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
    // A box that could be seen on the page that went waits for that page. One opened behind another
    // page (a tournament's details behind a table) is seen first where it shows.
    if (left) {
        parking = true;
        for (MahjongDialog* box : window->findChildren<MahjongDialog*>()) {
            if (box->isHidden())
                continue;
            const bool ofLeftPage = isMovedUp(box) ? pageOfBox(box) == left
                                                   : box->belongsToPage() && box->parentWidget()->isAncestorOf(left);
            if (!ofLeftPage)
                continue;
            wait(box, left);
            box->hide();
        }
        parking = false;
    }
    const std::vector<QPointer<MahjongDialog>> released =
        releaseWaiting([page](const PageOf& entry) { return entry.page == page; });
    // Back as they were, in the order they lie: none is moved for the others.
    parking = true;
    for (const QPointer<MahjongDialog>& box : released)
        if (box)
            box->show();
    parking = false;
    // A box came back with its page, with it or as part of it: the box in front has the keyboard again, as
    // when the player left it, and he brought it back.
    const QList<MahjongDialog*> ofPage = page ? page->findChildren<MahjongDialog*>() : QList<MahjongDialog*>();
    const bool cameBack = !released.empty() || std::any_of(ofPage.begin(), ofPage.end(), [](const MahjongDialog* box) {
        return !box->isPartOfPage() && box->isVisible();
    });
    if (cameBack || keyboardIsGone() || isCovered(window->focusWidget()))
        giveKeyboardToFront(Handing::Player);
}

void PageBoxes::closeBoxesOf(const QObject* page)
{
    const std::vector<QPointer<MahjongDialog>> released = releaseWaiting(
        [page](const PageOf& entry) { return !entry.page || static_cast<const QObject*>(entry.page.data()) == page; });
    for (const QPointer<MahjongDialog>& box : released)
        if (box)
            box->close();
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
    // Only when the box had the keyboard (widgets in it no longer count as visible), or left it covered.
    const QWidget* const focus = window->focusWidget();
    const bool hadIt = !focus || focus == dialog || dialog->isAncestorOf(focus);
    if (hadIt)
        giveKeyboardToFront(Handing::Player, dialog, dialog->focusBefore());
    else if (keyboardIsGone())
        giveKeyboardToFront(Handing::Rule, dialog, dialog->focusBefore());
}

bool PageBoxes::keyboardIsGone() const
{
    const QWidget* const focus = window->focusWidget();
    return !focus || !focus->isVisible();
}

void PageBoxes::giveKeyboardToFront(Handing handing, const MahjongDialog* except, QWidget* before)
{
    if (MahjongDialog* front = boxInFront(except)) {
        if (!front->isAncestorOf(window->focusWidget())) {
            if (handing == Handing::Rule)
                front->guardKeys();
            front->focusIn();
        }
        return;
    }
    QWidget* const page = pages.shown();
    QWidget* taker = nullptr;
    if (canTakeFocus(before) && isOnPage(before, page)) {
        taker = before;
        before->setFocus(Qt::OtherFocusReason);
    } else if (QWidget* last = lastFocusOf(page); canTakeFocus(last)) {
        taker = last;
        giveFocus(last);
    }
    // What the page gave the keyboard last is where the player was on it; only the rule's handing waits.
    if (taker && handing == Handing::Rule)
        guardBoxesAround(taker, window);
}

void PageBoxes::onFocusChanged(QWidget* now)
{
    QWidget* const page = now ? pages.shown() : nullptr;
    if (page && page->isAncestorOf(now))
        setLastFocus(page, now);
}

MahjongDialog* PageBoxes::boxInFront(const MahjongDialog* except) const
{
    MahjongDialog* front = nullptr;
    for (MahjongDialog* box : window->findChildren<MahjongDialog*>()) {
        if (box == except || box->isPartOfPage() || !box->isVisible() || !box->isEnabled() || box->window() != window)
            continue;
        if (!front || isAbove(box, front, window))
            front = box;
    }
    return front;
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

bool PageBoxes::hides(const MahjongDialog* cover, const Aim& aim) const
{
    return cover != aim.target && !cover->isPartOfPage() && cover->isVisible() && !cover->isAncestorOf(aim.target)
           && !aim.target->isAncestorOf(cover) && isAbove(cover, aim.target, window)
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
    return std::any_of(boxes.begin(), boxes.end(), [&](const MahjongDialog* cover) { return hides(cover, aim); });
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
