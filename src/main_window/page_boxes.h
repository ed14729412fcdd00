#pragma once
// The in-window dialogs of a window with pages (the login form, the lobby's tabs, the tables), kept
// where the player looks:
// - A box that belongs to a page (MahjongDialog::BelongsToPage, and a box moved up for its page)
//   waits hidden while another page shows and comes back with its page; a box whose page goes is closed.
// - A box that a page opens while a box over the page (the client's browser, a tournament's details,
//   a question of the window) covers it or waits for it is moved up to the window, in front, with the
//   keyboard, and belongs to that page from then on; it lives and answers no longer than what made it.
//   Asked for again, it comes to the page in front, and in front of a box that lies over it there.
// - The keyboard is with what the player sees in front. When a box shows, hides, is raised or comes back
//   with its page, the keyboard goes to the front-most box if what has it is covered or gone (or a box
//   came back), else stays; when a box that had it closes, it goes to the front-most box, else to what
//   had it on the page in front. A box the player asked for takes it (MahjongDialog::takeFocus), once it
//   can be seen; a server's box that covers nothing the player types into leaves the typing alone.
// - A box covers another when it lies over any part of it. A page's text field, and the web page in the
//   client's browser while one of its inputs has the caret, are covered only where the typing goes (the
//   text cursor, else the middle): a box over a corner leaves the player's typing there.
// - Handed by this rule rather than by the player (what had it was covered or went, its page came back, or
//   the box that closed had taken it from elsewhere), a box answers keys only after the player's pause
//   (MahjongDialog::guardKeys), so that the rest of a line typed for something else answers nothing.
// - Return, Enter, Space and Escape, and the mnemonics, never act on what a box covers: such a key is
//   dropped and the keyboard goes to the box in front.

#include <QObject>
#include <QPointer>

#include <functional>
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
    };

    // Watches the window's dialogs, as a child of the window; the window deletes it before its pages.
    PageBoxes(QWidget* window, Pages pages);
    ~PageBoxes() override;

    // The page in front may have changed: the boxes of the page that went wait for it, those of the
    // page that came show again.
    void onShownPageChanged();
    // A page goes: the boxes that wait for it are closed.
    void closeBoxesOf(const QObject* page);
    // Takes the box off the waiting list, to be shown elsewhere; false when it was not waiting.
    bool stopWaiting(const QObject* box);
    // Whether a box lies over the widget, or over the box the widget is in, and hides a part of it; for a
    // page's text field or the web page in the client's browser, whether it hides where the typing goes.
    bool isCovered(const QWidget* widget) const;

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
    void onFocusWanted(MahjongDialog* dialog);
    void onHidden(MahjongDialog* dialog);
    void onFocusChanged(QWidget* now);
    // Drops a key that would act on what a box covers; true when it was dropped.
    bool dropCoveredKey(QObject* receiver, QEvent* event);

    bool isMovedUp(const MahjongDialog* box) const;
    // The page a box belongs to: the one it was moved up for, else the page it lies on.
    QWidget* pageOfBox(const MahjongDialog* box) const;
    bool isWaitingFor(const MahjongDialog* box, const QWidget* page) const;
    // Whether a box over the page would hide the dialog: one that shows over it now, or waits for its page.
    bool hasCoverOver(const MahjongDialog* dialog, const QWidget* page) const;
    void moveUp(MahjongDialog* box, QWidget* page);
    void wait(MahjongDialog* box, QWidget* page);
    // Takes the boxes that are `done` waiting (and those gone) off the list, then releases each.
    std::vector<QPointer<MahjongDialog>> releaseWaiting(const std::function<bool(const PageOf&)>& done);
    // The front-most box the player can answer, other than `except`: every shown box lies over the page in front.
    MahjongDialog* boxInFront(const MahjongDialog* except) const;
    // Whether the keyboard is nowhere the player can see: with nothing, with a hidden widget, or covered.
    bool keyboardIsLost() const;
    // How the keyboard moves: back from a box that had it and closed, or by the rule while the player's typing
    // may be aimed at what lost it (covered, gone, or a page that came back with its boxes).
    enum class Handing { Back, Unasked };
    // The keyboard goes to the front-most box, else to `before` if it lies on the page in front, else to
    // what the page gave it last; whatever takes it must be seen. Handed unasked, or to a box other than the
    // one `before` lies in, the box that takes it answers keys only after the player's pause.
    void giveKeyboardToFront(Handing handing, const MahjongDialog* except = nullptr, QWidget* before = nullptr);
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
    std::vector<PageOf> movedUp;
    // Per page, what the page gave the keyboard last (a widget in it, or a dialog of it that asked).
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> lastFocus;
    QPointer<QWidget> lastShown;
    // Set while the boxes of a page that went are put away.
    bool parking = false;
};
