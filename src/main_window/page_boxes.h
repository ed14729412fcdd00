#pragma once
// The in-window dialogs of a window with pages (the login form, the lobby's tabs, the tables), kept
// where the player looks, and the one rule of who has the keyboard:
// - A box that belongs to a page (MahjongDialog::BelongsToPage, a box moved up for its page, and a box of
//   the window that came unasked while the page's group showed: the lobby's tabs, or one table) waits
//   hidden while another page shows and comes back with its page. A box made by a page goes with it; a box
//   of the window whose table goes shows on the page in front.
// - A box that a page opens while a box over the page (the client's browser, a tournament's details,
//   a question of the window) covers it or waits for it is moved up to the window, in front, with the
//   keyboard, and belongs to that page from then on; it lives and answers no longer than what made it.
//   Asked for again, it comes to the page in front, and in front of a box that lies over it there.
// - A box about a table or a tournament (MahjongDialog::stayInSight) stays in sight on whatever page is in
//   front until answered, but for while a box the player asked for shows (the seat box after his join): then
//   it waits hidden, so that it neither lies over that box nor takes its keys, and comes back once none does.
//   It never covers a box that runs on a clock, nor the title or buttons of a box beneath it: it steps aside,
//   or waits hidden while that box shows.
// - The page in front changes under the player's typing only by his own doing: a page the client brings in front
//   (bringInFront) comes once he pauses, and a key he typed into a field before he could see such a page brings
//   the page he typed on back.
// - A box the player asked for (MahjongDialog decides as it shows, from the player's last input) has the
//   keyboard once it can be seen, and answers at once.
// - A box that comes unasked, or comes in front by itself when the box over it closes, answers no key, its
//   mnemonics included, until the player has paused (startWait, the one place a wait starts). A box that
//   comes unasked takes the keyboard only as it shows, or as the client raises, moves or grows it, newly over
//   where the player aims: any part of the box he is in, else the aim point of the page's widget (a text
//   field's cursor, a list's current row, else its middle; in the client's browser, the caret of the page's
//   input), or where the client, not the player, put the keyboard. It never takes it because the player's
//   typing moved the aim point under it.
// - A letter or a Space typed at a box that took the keyboard by itself goes into the field the player typed
//   into on the page in front, else the page's field to type into, which has the keyboard from then.
// - The keyboard moves when the player moves it: a press, Tab, a page he brings in front (its box in front
//   has it again, the seat box too, else what he had there). A box that had it closing gives it to the box
//   beneath that had it, else the box in front, else to what he typed into on the page.
// - A key goes where the keyboard is. Only Return, Enter, Space and Escape, and the mnemonics, aimed at a
//   widget in a box (a table's seat box too) that another box covers (a part of the page, as the claim box,
//   too), are dropped, and the keyboard goes to the box in front.

#include "base/clock.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class MahjongDialog;
class QKeyEvent;
class QWidget;

class PageBoxes : public QObject
{
    Q_OBJECT

public:
    // How long a page the client brings in front waits for the keys already pressed to be read, once the client
    // is free again: they tell whether the player is typing.
    static constexpr int queuedKeysMs = 50;

    struct Pages
    {
        // The page in front, or null.
        std::function<QWidget*()> shown;
        // The page a widget lies on; null for what floats above every page (the window's own boxes).
        std::function<QWidget*(const QWidget*)> of;
        // What holds the boxes of the window that come unasked over the page: the page itself, or a widget
        // around the pages that share them (the lobby's tabs); null where they float over every page.
        std::function<QWidget*(QWidget*)> group;
        // The field to type into on a page (a table's chat field, the lobby's beside its tab), or null.
        std::function<QWidget*(QWidget*)> field;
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
    // Whether the box waits hidden for its page.
    bool isWaiting(const QObject* box) const;
    // Whether a box lies over where the player aims at the widget: any part of the box the widget is in, else
    // (a widget of a page, or what the player types into in the client's browser) its aim point.
    bool isCovered(const QWidget* widget) const;
    // The client brings a page in front (`show` does it): the page in front never changes under the player's
    // typing into a field, so once he pauses; the keys he pressed while the client was busy, still queued, are read
    // first. Elsewhere it comes at once. A page he brings in front himself meanwhile takes its place; the latest the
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

    // What a widget answers for: the box it is in, whole, or the point where the player aims at it.
    struct Aim
    {
        const QWidget* target;
        QRect area;
    };

    // Who moves the keyboard: the player (a box that had it closed, a page he brought in front), or the rule
    // while his typing is aimed at what lost it (a box came over it, or it went).
    enum class Handing { Player, Rule };
    // Why a box waits for the player's pause: it came unasked, or it came in front with the keyboard by itself.
    enum class Came { Unasked, InFront };

    bool handleDialogEvent(class DialogEvent& event);
    void onAboutToShow(DialogEvent& event);
    // A box came (not back with its page): asked, it takes the keyboard; unasked, it waits for the pause,
    // and takes the keyboard only where the player aims or where the client put it.
    void onArrived(MahjongDialog* dialog);
    // Raised, moved or grown by the client: the keyboard comes to it only if it now covers where the player
    // aims and did not before.
    void onPlaced(MahjongDialog* dialog, bool raised, QRect previous);
    void onAskedAgain(MahjongDialog* dialog);
    void onFocusWanted(MahjongDialog* dialog);
    // The page in front came: the keyboard goes to it as its boxes come back, or stays where the player left it.
    void handKeyboardToPage(Handing handing, bool boxesCameBack);
    // Keys never act on a widget of a page that is not in front: the keyboard goes to the page in front (its box in
    // front, else where the player was on it, else its field) if it is elsewhere, or else to no widget.
    void enterPage(Handing handing);
    // Whether the field the player typed into went with a page the client put away: his typing is not for `page`.
    bool playersAimWentWith(const QWidget* page) const;
    // A key aimed at a widget that no longer shows (its page went) goes to the page in front; true when it was
    // taken from that widget.
    bool keyForAHiddenWidget(QObject* receiver, QEvent* event);
    // Shown as asked for, it came unasked after all: it waits, and the keyboard goes back to where the player's
    // key went if he can see it.
    void onFoundUnasked(MahjongDialog* dialog, QWidget* aimedAt);
    // A box about a table or a tournament: no page holds it.
    void onStaysInSight(MahjongDialog* dialog);
    // The boxes that stay in sight hide while a box the player asked for shows, and come back once none does.
    void keepQuestionsClear();
    // Whether a box the player asked for shows, other than one that stays in sight.
    bool askedBoxShows() const;
    // The one place a wait starts: the boxes the widget lies in (but for those around `from`, where the keyboard
    // was) that came unasked, or that came in front without the player putting the keyboard in them, answer keys
    // only after his pause.
    void startWait(QWidget* widget, const QWidget* from = nullptr, Came came = Came::Unasked);
    // Where a letter or a Space typed at a box that took the keyboard by itself goes: the field the player typed
    // into, if it shows on the page in front, else the page's field to type into; null for none.
    QWidget* fieldForTyping() const;
    // Brings the page the client was to bring in front, once the player is not typing into a field.
    void showPendingPage();
    // Whether the keyboard is where the player types into a field: the field itself, or a box that took it by itself
    // and hands his letters to a field.
    bool typesIntoAField() const;
    // A key the player pressed into a field before he could see the page the client brought in front over it: he
    // was typing, and the page he typed on comes back, the other waiting for his pause.
    void keepThePageTypedOn(const QKeyEvent* key);
    void onHidden(MahjongDialog* dialog);
    void onFocusChanged(QWidget* old, QWidget* now);
    // The player chose where the keyboard is: by a press, Tab or a shortcut, or by typing there.
    void notePlayersAim(QWidget* widget);
    // Drops a key that would act on a widget in a box that another box covers; true when it was dropped.
    bool dropCoveredKey(QObject* receiver, QEvent* event);
    Aim aimOf(const QWidget* widget) const;
    // Whether `cover` lies over the aim; a part of a page's picture counts only with partsOfPage.
    bool hides(const MahjongDialog* cover, const Aim& aim, bool partsOfPage = false) const;
    bool isCoveredBy(const QWidget* widget, const MahjongDialog* cover) const;
    // Whether the widget lies in a box (a table's seat box too) that a box over it covers in part; what the
    // player types into in the client's browser answers for its typing only, which moves as he types.
    bool isInCoveredBox(const QWidget* widget) const;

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
    // The front-most box the player can answer, other than `except`: every shown box lies over the page in
    // front. With partsOfPage, a shown part of the page's picture (the seat box) counts, beneath the others.
    MahjongDialog* boxInFront(const MahjongDialog* except, bool partsOfPage = false) const;
    // Whether the keyboard is with nothing, a hidden widget, or a widget of a page that the client put it
    // on rather than the player: the player aims at nothing there.
    bool keyboardIsLoose() const;
    Handing handingNow() const;
    // The keyboard goes to the front-most box (a part of the page's picture beneath the others), else to the
    // fallback, else to where the player was on the page in front. Handed by the rule, an unasked box that
    // takes it answers keys only after the player's pause.
    void handKeyboard(Handing handing, const MahjongDialog* except = nullptr, QWidget* fallback = nullptr);
    // Whether the widget lies on the page (or beside it, as the lobby's chat beside the tab in front) or in a
    // box shown over it.
    bool isOnPage(const QWidget* widget, const QWidget* page) const;
    bool canTakeFocus(const QWidget* widget) const;
    void giveFocus(QWidget* widget);
    QWidget* lastFocusOf(const QWidget* page) const;
    void setLastFocus(QWidget* page, QWidget* widget);

    QWidget* const window;
    const Pages pages;
    std::vector<PageOf> waiting;
    // The boxes moved up to the window for a page, and the window's boxes held by a page's group.
    std::vector<PageOf> movedUp;
    // Per page, where the player was on it (a widget he chose), or a box of it that asked for the keyboard.
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> lastFocus;
    // The widget the player last put the keyboard on, or typed into.
    QPointer<QWidget> playersAim;
    QPointer<QWidget> lastShown;
    // The boxes that stay in sight, hidden while a box the player asked for shows.
    std::vector<QPointer<MahjongDialog>> clearOfAsked;
    // Set while the boxes of a page that went are put away, or come back.
    bool parking = false;
    // Set while the rule hands the keyboard over: a box it goes to waits, as for the client's doing.
    bool ruleHands = false;
    // The player's input whose key was taken from a widget that no longer shows.
    quint64 keyMovedFor = 0;
    // The page the client brings in front once the player pauses, and the timers it waits for.
    std::function<void()> pendingPage;
    // The page the client brought in front last, while the player may not have seen it yet: how, when, and the page
    // it took the place of with the field he typed into there.
    struct Switch
    {
        std::function<void()> show;
        qint64 at = 0;
        QPointer<QWidget> from;
        QPointer<QWidget> field;
    } lastSwitch;
    quint64 switchCheckedFor = 0;
    QTimer queuedKeys;
    std::unique_ptr<Clock::Timer> pauseTimer;
    const Clock* pauseTimerClock = nullptr;
};
