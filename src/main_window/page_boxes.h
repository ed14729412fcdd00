#pragma once
// The in-window dialogs of a window with pages (the login form, the lobby's tabs, the tables), kept
// where the player looks:
// - A box that belongs to a page (MahjongDialog::BelongsToPage, a box moved up for its page, and a box of
//   the window that came unasked while the page's group showed: the lobby's tabs, or one table) waits
//   hidden while another page shows and comes back with its page. A box made by a page goes with it; a box
//   of the window whose table goes shows on the page in front.
// - A box that a page opens while a box over the page (the client's browser, a tournament's details,
//   a question of the window) covers it or waits for it is moved up to the window, in front, and belongs to
//   that page from then on; it lives and answers no longer than what made it. Asked for again, it comes to the
//   page in front, and in front of a box that lies over it there.
// - A box that comes by itself never comes in front of another box the player can answer (one he asked for, one he is
//   in, one he reads; not the client's browser, a page he reads in a box, nor the parts of a table's picture that
//   came by themselves): it waits its turn, hidden, and shows when the one in front is answered, after a beat (the
//   double-click interval) and not with its buttons under the pointer, so that no click or key meant for the first
//   answers it.
// - A box about a table or a tournament (MahjongDialog::stayInSight) stays in sight on whatever page is in front
//   until answered, but for while a box the player asked for shows (the seat box after his join): then it waits its
//   turn, so that it neither lies over that box nor takes its keys. It never covers a box that runs on a clock, nor
//   the title or buttons of a box beneath it: it steps aside, or waits while that box shows.
// - The page in front does not change while the player types into a field: a page the client brings in front
//   (bringInFront) then comes once he pauses, judged on his keys' stamps once the keys he pressed meanwhile are read;
//   and a key he typed into a field before he could see such a page brings the page he typed on back.
// - A page he brings in front himself has his keyboard where he left it: in its box in front that came back with it,
//   where he was in that box; else where the toolkit keeps it for the page. Where each key goes is the router's
//   (KeyRouter).

#include "base/clock.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class MahjongDialog;
class QWidget;

class PageBoxes : public QObject
{
    Q_OBJECT

public:
    struct Pages
    {
        // The page in front, or null.
        std::function<QWidget*()> shown;
        // The page a widget lies on; null for what floats above every page (the window's own boxes).
        std::function<QWidget*(const QWidget*)> of;
        // What holds the boxes of the window that come unasked over the page: the page itself, or a widget
        // around the pages that share them (the lobby's tabs); null where they float over every page.
        std::function<QWidget*(QWidget*)> group;
        // Brings a page in front again.
        std::function<void(QWidget*)> bringBack;
    };

    // Watches the window's dialogs, as a child of the window; the window deletes it before its pages.
    PageBoxes(QWidget* window, Pages pages);
    ~PageBoxes() override;

    // The page in front may have changed: the boxes of the page that went wait for it, those of the
    // page that came show again.
    void onShownPageChanged();
    // A page goes: the boxes that wait for it are closed, but for the window's own, which show where the
    // player is.
    void closeBoxesOf(const QObject* page);
    // Takes the box off the waiting list, to be shown elsewhere; false when it was not waiting.
    bool stopWaiting(const QObject* box);
    // Whether the box waits hidden, for its page or its turn: it has not gone.
    bool isWaiting(const QObject* box) const;
    // The client brings a page in front (`show` does it): while the player types into a field of the page in front, once
    // he pauses; elsewhere at once. A page he brings in front himself meanwhile takes its place; the latest the
    // client brings replaces an earlier one.
    void bringInFront(std::function<void()> show);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PageOf
    {
        QPointer<MahjongDialog> box;
        QPointer<QWidget> page;
    };

    bool handleDialogEvent(class DialogEvent& event);
    void onAboutToShow(DialogEvent& event);
    void onAskedAgain(MahjongDialog* dialog);
    // A box about a table or a tournament: no page holds it.
    void onStaysInSight(MahjongDialog* dialog);
    // The boxes that stay in sight hide while a box the player asked for shows, or where no place leaves the boxes
    // beneath in sight: they wait their turn.
    void keepQuestionsClear();
    // Whether the box is one the player can answer, while it shows.
    bool isToAnswer(const MahjongDialog* box) const;
    // Whether a box the player can answer shows, other than `except`.
    bool boxToAnswerShows(const MahjongDialog* except) const;

    // Whether the box that waits its turn may come now: no box to answer shows, and for a question that stays in
    // sight no box the player asked for.
    bool mayComeNow(const MahjongDialog* box) const;
    // The box that is about to show waits its turn, hidden.
    void waitTurn(MahjongDialog* box, DialogEvent& event);
    // Once no box to answer shows, the first box that waits its turn shows after a beat.
    void scheduleTurn();
    void showNextInTurn();

    // Whether a box the player asked for shows, other than one that stays in sight.
    bool askedBoxShows() const;
    // The player brought the page in front: his keyboard goes to its box in front that came back with it, where he
    // was in that box.
    void handKeyboardToPage(QWidget* page, const std::vector<QPointer<MahjongDialog>>& cameBack);
    // Whether the keyboard is in a field of the page in front.
    bool keyboardInAField() const;
    // Decides once the keys the player pressed while the client was busy are read: they come before what it posts now.
    void afterQueuedInput();
    // Brings the page the client was to bring in front, once the player is not typing into a field.
    void showPendingPage();
    // A key the player pressed into a field before he could see the page the client brought in front at his pause: the
    // page he typed on comes back with the keyboard in that field (`to`), the other waiting for his pause again.
    // Whether the key was such a key.
    bool keepThePageTypedOn(qint64 pressedAt, QWidget*& to);

    bool isMovedUp(const MahjongDialog* box) const;
    // The page a box belongs to: the one it was moved up for or held by, else the page it lies on.
    QWidget* pageOfBox(const MahjongDialog* box) const;
    // Whether a box of `boxPage` shows while `page` is in front: the page itself, or a page of its group.
    static bool showsWith(const QWidget* boxPage, const QWidget* page);
    bool isWaitingFor(const MahjongDialog* box, const QWidget* page) const;
    // Whether a box over the page would hide the dialog: one that shows over it now, or waits for its page.
    bool hasCoverOver(const MahjongDialog* dialog, const QWidget* page) const;
    void moveUp(MahjongDialog* box, QWidget* page);
    // A box of the window that came unasked stays with the group of the page in front.
    void holdWithShownPage(MahjongDialog* box);
    void wait(MahjongDialog* box, QWidget* page);
    // Takes the boxes that are `done` waiting (and those gone) off the list, then releases each.
    std::vector<QPointer<MahjongDialog>> releaseWaiting(const std::function<bool(const PageOf&)>& done);
    // Whether the widget lies on the page (or beside it, as the lobby's chat beside the tab in front) or in a
    // box shown over it.
    bool isOnPage(const QWidget* widget, const QWidget* page) const;

    QWidget* const window;
    const Pages pages;
    std::vector<PageOf> waiting;
    // The boxes moved up to the window for a page, and the window's boxes held by a page's group.
    std::vector<PageOf> movedUp;
    QPointer<QWidget> lastShown;
    // The boxes that wait their turn, in the order they came; those of them that showed until a box the player asked
    // for came.
    std::vector<QPointer<MahjongDialog>> inTurn;
    std::vector<QPointer<MahjongDialog>> keptForAsked;
    std::unique_ptr<Clock::Timer> turnTimer;
    const Clock* turnTimerClock = nullptr;
    // Set while the boxes of a page that went are put away, or come back.
    bool parking = false;
    // Set while the client brings back the page the player typed on: his keyboard stays in its field.
    bool keepingTypedOn = false;
    // The page the client brings in front once the player pauses.
    std::function<void()> pendingPage;
    // The page came while he typed into a field: it waits for his pause, wherever he types on.
    bool pageWaitsForPause = false;
    // The page the client brought in front last, while the player may not have seen it yet: how, when, and the page
    // it took the place of with the field the keyboard was in there.
    struct Switch
    {
        std::function<void()> show;
        qint64 at = 0;
        QPointer<QWidget> from;
        QPointer<QWidget> field;
    } lastSwitch;
    std::unique_ptr<Clock::Timer> pauseTimer;
    const Clock* pauseTimerClock = nullptr;
};
