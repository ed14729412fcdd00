#pragma once
// The in-window dialogs of a window with pages (the login form, the lobby's tabs, the tables), kept
// where the player looks:
// - A box that belongs to a page (MahjongDialog::BelongsToPage, and a box moved up for its page)
//   waits hidden while another page shows and comes back with its page; a box whose page goes is closed.
// - A box that a page opens while a box over the page (the client's browser, a tournament's details,
//   a question of the window) covers it or waits for it is moved up to the window, in front, with the
//   keyboard, and belongs to that page from then on; it lives and answers no longer than what made it.
//   Asked for again, it comes to the page in front, and in front of a box that lies over it there.
// - The keyboard moves when the player moves it: a press, Tab, a box he asked for (MahjongDialog::takeFocus,
//   once it can be seen), a page he brings in front (the front-most box of the page has it again), and the
//   box that had it closing (it goes to the front-most box, else back to what had it on the page in front).
// - A box that comes unasked takes it only when it shows, or the client raises or moves it, over where the
//   player aims: any part of the box he is in, else the aim point of the page's widget (a text field's
//   cursor, a list's current row, else its middle; in the client's browser, the caret of the page's input).
//   It never takes it later because the player's typing or arrow keys moved the aim point under it. Handed
//   the keyboard so, a box answers keys only after the player's pause (MahjongDialog::guardKeys).
// - A key goes where the keyboard is. Only Return, Enter, Space and Escape, and the mnemonics, aimed at a
//   widget in a box (a table's seat box too) that another box covers, are dropped, and the keyboard goes to
//   the box in front.

#include <QObject>
#include <QPointer>
#include <QRect>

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
    // Whether a box lies over where the player aims at the widget: any part of the box the widget is in, else
    // (a widget of a page, or what the player types into in the client's browser) its aim point.
    bool isCovered(const QWidget* widget) const;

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

    bool handleDialogEvent(class DialogEvent& event);
    void onAboutToShow(DialogEvent& event);
    void onAskedAgain(MahjongDialog* dialog);
    void onFocusWanted(MahjongDialog* dialog);
    void onHidden(MahjongDialog* dialog);
    void onFocusChanged(QWidget* now);
    // Drops a key that would act on a widget in a box that another box covers; true when it was dropped.
    bool dropCoveredKey(QObject* receiver, QEvent* event);
    Aim aimOf(const QWidget* widget) const;
    bool hides(const MahjongDialog* cover, const Aim& aim) const;
    bool isCoveredBy(const QWidget* widget, const MahjongDialog* cover) const;
    // Whether the widget lies in a box (a table's seat box too) that a box over it covers in part; what the
    // player types into in the client's browser answers for its typing only, which moves as he types.
    bool isInCoveredBox(const QWidget* widget) const;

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
    // Whether the keyboard is with nothing, or with a hidden widget.
    bool keyboardIsGone() const;
    // Who moves the keyboard: the player (a box that had it closed, a page he brought in front), or the rule
    // while his typing is aimed at what lost it (a box came over it, or it went).
    enum class Handing { Player, Rule };
    // The keyboard goes to the front-most box, else to `before` if it lies on the page in front, else to
    // what the page gave it last; whatever takes it must be seen. Handed by the rule, the box that takes it
    // answers keys only after the player's pause.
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
