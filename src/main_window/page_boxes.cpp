#include "main_window/page_boxes.h"

#include "app/key_router.h"
#include "app/mahjong_dialog.h"
#include "base/clock.h"
#include "base/player_input.h"
#include "main_window/web_pieces.h"

#include <QDebug>
#include <QGuiApplication>
#include <QStyleHints>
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

} // namespace

PageBoxes::PageBoxes(QWidget* window, Pages pages) : QObject(window), window(window), pages(std::move(pages))
{
    window->installEventFilter(this);
    KeyRouter::instance().setPageKeeper(window, [this](qint64 pressedAt, QWidget*& to) {
        return keepThePageTypedOn(pressedAt, to);
    });
}

PageBoxes::~PageBoxes()
{
    window->removeEventFilter(this);
    KeyRouter::instance().setPageKeeper(window, {});
}

bool PageBoxes::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window || event->type() != DialogEvent::eventType())
        return false;
    auto* dialogEvent = static_cast<DialogEvent*>(event);
    dialogEvent->setAccepted(handleDialogEvent(*dialogEvent));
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
        if (!parking)
            keepQuestionsClear();
        scheduleTurn();
        return true;
    case DialogEvent::Raised:
    case DialogEvent::Moved:
        if (!parking && !dialog->staysInSight())
            keepQuestionsClear();
        return true;
    case DialogEvent::AskedAgain:
        onAskedAgain(dialog);
        return true;
    case DialogEvent::StaysInSight:
        onStaysInSight(dialog);
        return true;
    case DialogEvent::Closed:
        // A box closed while it waits stays closed.
        stopWaiting(dialog);
        std::erase(inTurn, dialog);
        scheduleTurn();
        return true;
    case DialogEvent::Hidden:
        // Put away with its page, or to wait its turn: it has not gone.
        if (parking)
            return true;
        // The boxes that kept out of its way come, in turn, a beat after it went.
        keepQuestionsClear();
        scheduleTurn();
        return false;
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
    // One that came by itself waits its turn behind a box the player can answer, and behind those that wait theirs.
    const bool waitsItsTurn =
        dialog->isUnasked() && !qobject_cast<const EmbeddedBrowserDialog*>(dialog)
        && (boxToAnswerShows(dialog) || std::any_of(inTurn.begin(), inTurn.end(), [dialog](const QPointer<MahjongDialog>& box) {
               return box && box != dialog;
           }));
    QWidget* const page = pages.of(dialog);
    if (!page) {
        if (dialog->isUnasked() && !dialog->belongsToPage() && !dialog->staysInSight() && !isMovedUp(dialog)
            && dialog->home() == window)
            holdWithShownPage(dialog);
        if (waitsItsTurn || (dialog->staysInSight() && askedBoxShows()))
            waitTurn(dialog, event);
        return;
    }
    if (!hasCoverOver(dialog, page)) {
        if (waitsItsTurn && dialog->parentWidget()->isVisible())
            waitTurn(dialog, event);
        return;
    }
    const bool seen = dialog->parentWidget()->isVisible();
    moveUp(dialog, page);
    if (!seen) {
        wait(dialog, page);
        event.keepHidden();
    }
}

void PageBoxes::waitTurn(MahjongDialog* box, DialogEvent& event)
{
    qDebug().noquote() << QStringLiteral("box \"%1\" waits its turn").arg(box->windowTitle());
    inTurn.emplace_back(box);
    event.keepHidden();
    scheduleTurn();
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

void PageBoxes::onStaysInSight(MahjongDialog* dialog)
{
    std::erase_if(movedUp, [dialog](const PageOf& entry) { return !entry.box || entry.box == dialog; });
    // Held hidden for a page of another group, it comes to the page in front, in its turn.
    if (stopWaiting(dialog))
        inTurn.emplace_back(dialog);
    // The questions put away as it showed, when it looked like a box the player asked for, are back as they were.
    std::erase_if(keptForAsked, [](const QPointer<MahjongDialog>& box) { return !box || !box->isHidden(); });
    if (!askedBoxShows()) {
        const QScopedValueRollback comesBack(parking, true);
        for (const QPointer<MahjongDialog>& box : std::exchange(keptForAsked, {})) {
            std::erase(inTurn, box);
            box->show();
        }
    }
    keepQuestionsClear();
    scheduleTurn();
}

bool PageBoxes::askedBoxShows() const
{
    const QList<MahjongDialog*> boxes = window->findChildren<MahjongDialog*>();
    return std::any_of(boxes.begin(), boxes.end(), [this](const MahjongDialog* box) {
        return box->isVisible() && !box->isUnasked() && !box->staysInSight() && box->window() == window;
    });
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
    return entryOf(waiting, box) != waiting.end() || std::find(inTurn.begin(), inTurn.end(), box) != inTurn.end();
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

void PageBoxes::keepQuestionsClear()
{
    const bool asked = askedBoxShows();
    const KeyRouter::Batch keyboardOnce(window);
    const QScopedValueRollback putAway(parking, true);
    // A question that shows stays where it leaves the boxes beneath it in sight, else steps aside, else waits its
    // turn; while a box the player asked for shows, it waits.
    for (MahjongDialog* box : window->findChildren<MahjongDialog*>()) {
        if (!box->staysInSight() || box->isHidden() || box->window() != window)
            continue;
        if (!asked && (box->leavesBoxesBeneathInSight() || box->centerOnParent()))
            continue;
        if (asked)
            keptForAsked.emplace_back(box);
        inTurn.insert(inTurn.begin(), box);
        box->hide();
    }
}

bool PageBoxes::isToAnswer(const MahjongDialog* box) const
{
    // The client's browser is a page he reads in a box: a box that came by itself may show over it, outside his
    // keyboard; the parts of a table's picture that came by themselves run on with the table.
    return box->window() == window && !qobject_cast<const EmbeddedBrowserDialog*>(box)
           && !(box->isPartOfPage() && box->isUnasked());
}

bool PageBoxes::boxToAnswerShows(const MahjongDialog* except) const
{
    const QList<MahjongDialog*> boxes = window->findChildren<MahjongDialog*>();
    return std::any_of(boxes.begin(), boxes.end(), [this, except](const MahjongDialog* box) {
        return box != except && box->isVisible() && isToAnswer(box);
    });
}



bool PageBoxes::mayComeNow(const MahjongDialog* box) const
{
    return !boxToAnswerShows(box) && !(box->staysInSight() && askedBoxShows());
}

void PageBoxes::scheduleTurn()
{
    std::erase_if(inTurn, [](const QPointer<MahjongDialog>& box) { return !box; });
    if (inTurn.empty() || !mayComeNow(inTurn.front()))
        return;
    Clock& clock = PlayerInput::clock();
    if (!turnTimer || turnTimerClock != &clock) {
        turnTimer = clock.createTimer([this] { showNextInTurn(); });
        turnTimerClock = &clock;
    }
    if (!turnTimer->isActive())
        turnTimer->start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void PageBoxes::showNextInTurn()
{
    std::erase_if(inTurn, [](const QPointer<MahjongDialog>& box) { return !box; });
    if (inTurn.empty() || !mayComeNow(inTurn.front()))
        return;
    const QPointer<MahjongDialog> box = inTurn.front();
    inTurn.erase(inTurn.begin());
    // One held for the lobby while a table came in front meanwhile waits for the lobby.
    if (isMovedUp(box) && !showsWith(pageOfBox(box), pages.shown())) {
        wait(box, pageOfBox(box));
        scheduleTurn();
        return;
    }
    // Placed afresh: clear of the boxes beneath, and of the pointer that answered the one before.
    if (!box->centerOnParent() && box->staysInSight()) {
        // No place clear of the pointer and the boxes beneath yet: tried again a beat later.
        inTurn.push_back(box);
        scheduleTurn();
        return;
    }
    qDebug().noquote() << QStringLiteral("box \"%1\" comes in its turn").arg(box->windowTitle());
    {
        const QScopedValueRollback comesBack(parking, true);
        box->show();
        box->raise();
    }
}

void PageBoxes::onShownPageChanged()
{
    QWidget* const page = pages.shown();
    const QPointer<QWidget> left = std::exchange(lastShown, page);
    if (page == left)
        return;
    // The page the player brings in front himself takes the place of one the client was to bring.
    const bool byPlayer = PlayerInput::isDelivering() && !keepingTypedOn;
    if (byPlayer) {
        pendingPage = nullptr;
        pageWaitsForPause = false;
    }
    const KeyRouter::Batch keyboardOnce(window);
    // A box that could be seen on the page that went waits for that page. One opened behind another
    // page (a tournament's details behind a table) is seen first where it shows.
    if (left) {
        const QScopedValueRollback putAway(parking, true);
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
    }
    const std::vector<QPointer<MahjongDialog>> released =
        releaseWaiting([page](const PageOf& entry) { return showsWith(entry.page, page); });
    {
        // Back as they were, in the order they lie: none is moved for the others.
        const QScopedValueRollback comesBack(parking, true);
        for (const QPointer<MahjongDialog>& box : released)
            if (box)
                box->show();
    }
    keepQuestionsClear();
    scheduleTurn();
    if (byPlayer && page)
        handKeyboardToPage(page, released);
}

void PageBoxes::handKeyboardToPage(QWidget* page, const std::vector<QPointer<MahjongDialog>>& cameBack)
{
    // The box in front that came back with the page, or lies on it (the seat box), has his keyboard again, as when he
    // left it: he brought it back, and asked for it.
    KeyRouter& router = KeyRouter::instance();
    if (MahjongDialog* const front = router.boxInFront(window);
        front && (page->isAncestorOf(front) || std::find(cameBack.begin(), cameBack.end(), front) != cameBack.end()))
        router.giveBack(front);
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
            const QScopedValueRollback comesBack(parking, true);
            box->show();
            continue;
        }
        box->close();
    }
}

bool PageBoxes::keyboardInAField() const
{
    QWidget* const focus = window->focusWidget();
    return focus && focus->isVisible() && KeyRouter::takesText(focus) && isOnPage(focus, pages.shown());
}

void PageBoxes::bringInFront(std::function<void()> show)
{
    pendingPage = std::move(show);
    // Asked for again, it waits only if he types into a field now.
    pageWaitsForPause = false;
    if (keyboardInAField())
        afterQueuedInput();
    else
        showPendingPage();
}

void PageBoxes::afterQueuedInput()
{
    // The window system's input already queued is read in the pass of the event loop in which this call is posted
    // again: whether he types is decided on his keys' stamps, not on how soon the client is free.
    QMetaObject::invokeMethod(
        this, [this] { QMetaObject::invokeMethod(this, [this] { showPendingPage(); }, Qt::QueuedConnection); },
        Qt::QueuedConnection);
}

void PageBoxes::showPendingPage()
{
    if (!pendingPage)
        return;
    // Typing into a field: a key (a letter, an editing key, any) pressed or let go less than a pause ago.
    const qint64 typedAt = PlayerInput::lastKeyAt();
    if ((pageWaitsForPause || keyboardInAField()) && KeyRoute::typesOn(PlayerInput::now(), typedAt)) {
        pageWaitsForPause = true;
        Clock& clock = PlayerInput::clock();
        if (!pauseTimer || pauseTimerClock != &clock) {
            pauseTimer = clock.createTimer([this] { afterQueuedInput(); });
            pauseTimerClock = &clock;
        }
        const qint64 left = typedAt + KeyRoute::keyPauseMs - clock.monotonicMilliseconds();
        pauseTimer->start(int(std::clamp<qint64>(left, 1, KeyRoute::keyPauseMs)));
        return;
    }
    pageWaitsForPause = false;
    QWidget* const page = pages.shown();
    Switch made{pendingPage, PlayerInput::now(), page, keyboardInAField() ? window->focusWidget() : nullptr};
    std::exchange(pendingPage, nullptr)();
    lastSwitch = page && pages.shown() != page ? std::move(made) : Switch{};
}

bool PageBoxes::keepThePageTypedOn(qint64 pressedAt, QWidget*& to)
{
    to = nullptr;
    if (!lastSwitch.show)
        return false;
    // Pressed once he could see the page, or not typed into a field, the key is for where the keyboard is.
    if (pressedAt >= lastSwitch.at + KeyRoute::reactionMs || !lastSwitch.from || !window->isAncestorOf(lastSwitch.from)
        || !lastSwitch.field) {
        lastSwitch = {};
        return false;
    }
    Switch made = std::exchange(lastSwitch, {});
    qDebug().noquote() << QStringLiteral("key typed before the page came in front: the page typed on comes back");
    {
        const QScopedValueRollback keeping(keepingTypedOn, true);
        pages.bringBack(made.from);
    }
    bringInFront(std::move(made.show));
    if (!made.field->isVisible() || !made.field->isEnabled())
        return true;
    made.field->setFocus(Qt::OtherFocusReason);
    to = made.field;
    return true;
}
