#include "main_window/page_boxes.h"

#include "app/mahjong_dialog.h"

#include <QApplication>
#include <QDebug>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

template<class Entries>
auto entryOf(Entries& entries, const QObject* box)
{
    return std::find_if(entries.begin(), entries.end(), [box](const auto& entry) { return entry.box == box; });
}

} // namespace

PageBoxes::PageBoxes(QWidget* window, Pages pages) : QObject(window), window(window), pages(std::move(pages))
{
    window->installEventFilter(this);
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(application, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { onFocusChanged(now); });
}

PageBoxes::~PageBoxes()
{
    window->removeEventFilter(this);
    for (const PageOf& entry : waiting)
        if (entry.box)
            entry.box->removeEventFilter(this);
}

bool PageBoxes::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window && event->type() == DialogEvent::eventType()) {
        auto* dialogEvent = static_cast<DialogEvent*>(event);
        dialogEvent->setAccepted(handleDialogEvent(*dialogEvent));
        return true;
    }
    // A box closed while it waits stays closed.
    if (event->type() == QEvent::Close)
        stopWaiting(watched);
    return QObject::eventFilter(watched, event);
}

bool PageBoxes::handleDialogEvent(DialogEvent& event)
{
    MahjongDialog* const dialog = event.dialog();
    switch (event.kind()) {
    case DialogEvent::AboutToShow:
        onAboutToShow(event);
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
    // Asked to show while it waits for its page: a box moved up for its page shows with that page; a
    // browser or a tournament's box asked for again belongs to the page in front now.
    if (entryOf(waiting, dialog) != waiting.end()) {
        if (isMovedUp(dialog))
            event.keepHidden();
        else
            stopWaiting(dialog);
        return;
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
    box->installEventFilter(this);
}

bool PageBoxes::stopWaiting(const QObject* box)
{
    const auto entry = entryOf(waiting, box);
    if (entry == waiting.end())
        return false;
    if (entry->box)
        entry->box->removeEventFilter(this);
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
        if (entry.box) {
            entry.box->removeEventFilter(this);
            released.push_back(entry.box);
        }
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
    // The box in front of those that came back has the keyboard again, as when the player left it.
    MahjongDialog* const front = boxInFront(page, nullptr);
    if (front && std::find(released.begin(), released.end(), front) != released.end())
        front->focusIn();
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
    // Only when the box had the keyboard; widgets in it no longer count as visible.
    const QWidget* const focus = window->focusWidget();
    if (focus && focus->isVisible() && focus != dialog && !dialog->isAncestorOf(focus))
        return;
    QWidget* const page = pages.shown();
    if (QWidget* before = dialog->focusBefore(); canTakeFocus(before) && isOnPage(before, page)) {
        before->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (MahjongDialog* front = boxInFront(page, dialog)) {
        front->focusIn();
        return;
    }
    if (QWidget* last = lastFocusOf(page); canTakeFocus(last))
        giveFocus(last);
}

void PageBoxes::onFocusChanged(QWidget* now)
{
    QWidget* const page = now ? pages.shown() : nullptr;
    if (page && page->isAncestorOf(now))
        setLastFocus(page, now);
}

MahjongDialog* PageBoxes::boxInFront(const QWidget* page, const MahjongDialog* except) const
{
    // The window's own boxes lie over every page, then those of each container down to the page.
    std::vector<QWidget*> layers;
    for (QWidget* layer = page ? page->parentWidget() : window; layer; layer = layer->parentWidget()) {
        layers.push_back(layer);
        if (layer == window)
            break;
    }
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const QObjectList& children = (*layer)->children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            auto* box = qobject_cast<MahjongDialog*>(*child);
            if (box && box != except && !box->isPartOfPage() && box->isVisible())
                return box;
        }
    }
    return nullptr;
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
    return false;
}

bool PageBoxes::isCovered(const QWidget* widget) const
{
    const QPoint centre = widget->mapTo(window, widget->rect().center());
    const QWidget* const hit = window->childAt(centre);
    if (!hit || hit == widget || widget->isAncestorOf(hit))
        return false;
    // What shows there belongs to a dialog the widget is not in.
    for (const QWidget* at = hit; at && at != window; at = at->parentWidget())
        if (auto* box = qobject_cast<const MahjongDialog*>(at))
            return !box->isAncestorOf(widget);
    return false;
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
