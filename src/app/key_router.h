#pragma once
// Carries out the keyboard rule (KeyRoute::route) for every key the player presses, the one place a key event from the
// window system goes through (PlayerInput::Delivery hands it over): it gathers what the rule decides from and does
// what it decides. Most keys simply go where the keyboard is, as in a plain window. A key's repeats and release follow
// its press.
//
// The boxes of a window (MahjongDialog) are its dialogs. The box the keyboard is in is the player's, as a dialog is,
// and the page's Tab chain never reaches into a box. A box that came by itself, or came in front while he typed a line,
// stays outside the page's keyboard until he enters it by a click on it or F6: nothing moves the keyboard into it
// meanwhile. A box he asked for while not typing takes the keyboard at once (give), but for the keys he pressed before
// he could see it, which go where the keyboard was; the box stays his, unless such a key was printable. When a box he
// is in goes, the keyboard goes back where it was before he entered it, as a window activated again gives it.

#include "base/key_route.h"
#include "base/player_input.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class MahjongDialog;
class QKeyEvent;
class QWidget;

class KeyRouter final : public QObject, public PlayerInput::Router
{
public:
    // The router of the application's keys, made and installed on first use.
    static KeyRouter& instance();

    // Whether the widget takes what the player types: a text field, or a web page while one of its inputs has the caret.
    static bool takesText(const QWidget* widget);
    // The next widget after `from` along the window's Tab chain that lies in no box; null when there is none.
    static QWidget* nextOnThePage(const QWidget* from);

    // A box the player asked for takes the keyboard as its answer; it stays outside instead while he types a line, or
    // waits for its page if that is not in front.
    void give(MahjongDialog* box);
    // The box he was in comes back with the page he brings in front: he is in it again.
    void giveBack(MahjongDialog* box);
    // The box is the form the client shows the player to fill (the screen name the login goes on with): he is in it.
    void present(MahjongDialog* box);
    // A box showed (anew, or back with its page): shown anew without his asking, it stays outside the page's keyboard.
    void boxShown(MahjongDialog* box, bool anew);
    // The box went (closed or answered), not put away with its page: the keyboard in it goes back where it was before
    // he entered it.
    void boxGone(MahjongDialog* box);
    // The window's page in front changed, or its boxes were raised, moved or put away: the box in front may be another.
    void settle(QWidget* window);
    // While one lives, the boxes come and go without the box in front being looked at; then it is, once.
    class Batch
    {
    public:
        explicit Batch(QWidget* window);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        QPointer<QWidget> window;
    };

    // The box in front of the window: the front-most box over its pages, else the part of the page's picture in front.
    MahjongDialog* boxInFront(const QWidget* window);
    // When the box in front that stays outside answers keys, on the clock of the player's inputs: after his pause since
    // it came in front and since his last input; 0 for a box that waits for nothing.
    qint64 waitEndsAt(const MahjongDialog* box) const;

    // Whether the key he pressed at `pressedAt` belongs to a line he typed into a field before he could see the page
    // the client brought in front: then `to` is that field on the page he typed on, which comes back with the keyboard,
    // or null where that field went (the key answers nothing).
    using PageKeeper = std::function<bool(qint64 pressedAt, QWidget*& to)>;
    void setPageKeeper(QWidget* window, PageKeeper keeper);

private:
    KeyRouter();
    ~KeyRouter() override;

    struct Window;
    // What a key was decided to do: the rule's receiver, and the box it answers.
    struct Decision
    {
        KeyRoute::Receiver receiver = KeyRoute::Receiver::Keyboard;
        QPointer<MahjongDialog> box;
        // Where the keyboard went back to, when the key goes there rather than where the window sends it.
        QPointer<QWidget> to;
        // The box he asked for that takes the keyboard again once the key, pressed before he could see it, went where
        // it was aimed.
        QPointer<MahjongDialog> regive;
    };

    bool route(QObject* receiver, QEvent* event, KeyRoute::Key key, bool& result) override;
    void pressed(QObject* receiver) override;
    void onFocusChanged(QWidget* old, QWidget* now);

    Window* windowOf(const QWidget* window) const;
    Window& ensure(QWidget* window);
    Decision decide(Window& window, QEvent* event, KeyRoute::Key key);
    bool carryOut(const Decision& decision, QObject* receiver, QEvent* event, bool& result);
    // Delivers the event as the toolkit does, the page's Tab chain kept out of the boxes the keyboard is not in.
    bool deliver(QWidget* window, QObject* receiver, QEvent* event);
    // The box the player asked for took the keyboard after he pressed a printable key: it came in front of his line,
    // by itself after all.
    void foundUnseen(Window& window);
    // Where the keyboard goes back to the widget that had it, as a window activated again gives it: there, or where
    // that went out of sight, the next widget along the page; null for none.
    static QWidget* comingBackTo(QWidget* widget);
    // The box he asked for takes the keyboard again after a key he pressed before he could see it.
    void regive(Window& window, MahjongDialog* box);
    // The keyboard goes back where it was before that box took it; where that is, or null.
    QWidget* takeBack(Window& window, MahjongDialog* box);
    void giveTo(Window& window, MahjongDialog* box);
    // The player is in the box from now; `again` when he was in it before it went away with its page.
    void enter(MahjongDialog* box, bool again = false);
    void updateFront(Window& window);
    void moveFocus(QWidget* widget);

    std::vector<std::unique_ptr<Window>> windows;
    // The decision on the player's input in hand (a key's shortcut override, then the key).
    PlayerInput::Serial decidedFor = 0;
    int decidedKey = 0;
    Decision decided;
    // The keys held down, by physical key: whether the press answered a box or was dropped, and when it went down.
    struct Held
    {
        quint64 physical = 0;
        bool dropped = false;
        qint64 pressedAt = 0;
    };
    std::vector<Held> held;
    // What the player pressed last.
    QPointer<QWidget> clicked;
    // Set while the router moves the keyboard itself.
    bool moving = false;
};
