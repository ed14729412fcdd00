#pragma once
// Sends every key the player presses where he aimed it. KeyRoute::route decides each key from its class, where he
// aims and the box in front with when it came; this gathers what it decides from and carries the decision out, the
// one place a key event from the window system goes through (PlayerInput::Delivery hands it over). Its release and
// its repeats follow the press.
//
// Where the player aims is the widget he last put the keyboard in, in each window: by a click, Tab or typing (the
// keyboard moved while his input was delivered), or the box he asked for that took it as its answer (give), or the
// form the client shows him to fill (present). The client's own moves of the keyboard (a box that came, a page it
// brought in front, a widget hidden under the keyboard) move no aim: the toolkit's keyboard follows the aim where he
// can see it (the box in front over what takes no text shows it instead), and rests with no field he did not aim at.
// A key pressed before he could see the box that took his keyboard goes where he aimed before; when a box he is in
// goes, he aims where he was before he entered it.
//
// The box in front of a window is the front-most box over its pages, else the part of the page's picture in front
// (a table's seat box). It came by itself unless it came anew as the answer to his input (MahjongDialog decides), or
// back with the page he brought in front, or with his aim in it; it answers a key by itself only after his pause.

#include "base/key_route.h"
#include "base/player_input.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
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

    // Where the player aims in the window, whether or not he can see it; null before he aimed anywhere there.
    QWidget* aim(const QWidget* window) const;
    // A box the player asked for takes the keyboard as its answer: he aims at it from now, but for a key he pressed
    // before he could see it.
    void give(MahjongDialog* box);
    // The player aims at the widget: the field of the form the client shows him to fill (the login), or where he was
    // on a page he brought in front.
    void aimAt(QWidget* widget);

    // A box showed (anew, or back with its page), or was moved or raised: the box in front may be another, and the
    // keyboard follows. Shown anew as asked for, it takes the keyboard as its answer.
    void boxShown(MahjongDialog* box, bool anew);
    // The box went (closed or answered), not put away with its page: an aim in it goes back where he aimed before
    // he entered it.
    void boxGone(MahjongDialog* box);
    // The window's page in front changed, or the boxes changed under it: the keyboard follows the aim, else the box
    // in front, and rests with no field he did not aim at.
    void settle(QWidget* window);
    // While one lives, the boxes come and go without the keyboard following them; then it follows once.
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

    // The box in front of the window.
    MahjongDialog* boxInFront(const QWidget* window);
    // When the box in front that came by itself answers keys, on the clock of the player's inputs: after his pause
    // since it came in front and since his last key; 0 for a box that waits for nothing.
    qint64 waitEndsAt(const MahjongDialog* box) const;

    // The next of a count that orders the client's placing of boxes and the player's aiming.
    static quint64 order();
    // Whether a box (another than the one the widget lies in) that the client placed since `aimedAt` (order()) lies over
    // where the player aims at the widget: any part of the box he is in, else a list's current row, the middle of any
    // other widget. One that lay there when he aimed hid nothing of what he aimed at.
    static bool isCovered(const QWidget* widget, quint64 aimedAt);

    // Brings back the page of a field the player typed into, which the client put away after he pressed the key at
    // `pressedAt`: whether it did.
    using PageKeeper = std::function<bool(QWidget* field, qint64 pressedAt)>;
    void setPageKeeper(QWidget* window, PageKeeper keeper);

private:
    KeyRouter();
    ~KeyRouter() override;

    struct Window;
    // What a key was decided to do: go to a widget, or be dropped, or answer the box in front.
    struct Decision
    {
        KeyRoute::Receiver receiver = KeyRoute::Receiver::Window;
        KeyRoute::Key key;
        QPointer<QWidget> to;
        QPointer<MahjongDialog> front;
    };

    bool route(QObject* receiver, QEvent* event, KeyRoute::Key key, bool& result) override;
    void pressed(QObject* receiver) override;
    void pressHandled(QObject* receiver) override;
    void onFocusChanged(QWidget* old, QWidget* now);

    Window* windowOf(const QWidget* window) const;
    Window& ensure(QWidget* window);
    Decision decide(Window& window, QEvent* event, KeyRoute::Key key);
    // `followUp`: a release or a repeat, which goes where its press went and moves no keyboard.
    bool carryOut(const Decision& decision, QObject* receiver, QEvent* event, bool& result, bool followUp = false);
    // The aim as a key pressed at `pressedAt` finds it: where he aimed before the box that took the keyboard if he
    // could not see it yet (`dropped` where that takes no text), the page of a field he typed into brought back; null
    // when he cannot see it.
    QWidget* aimFor(Window& window, qint64 pressedAt, bool& dropped);
    void setAim(Window& window, QWidget* widget, bool given);
    void giveTo(Window& window, MahjongDialog* box);
    void updateFront(Window& window, const MahjongDialog* anew);
    void refreshWaiting(Window& window);
    void moveFocus(QWidget* widget);
    // The key is one that a box's mnemonic answers: a shown box of the window has a button with it.
    static bool isMnemonic(const QWidget* window, const QKeyEvent* key);

    std::vector<std::unique_ptr<Window>> windows;
    // The decision on the player's input in hand (a key's shortcut override, then the key), and those of the keys
    // held down, by physical key: their repeats and releases follow them.
    PlayerInput::Serial decidedFor = 0;
    int decidedKey = 0;
    Decision decided;
    std::map<quint64, Decision> held;
    // Set while the router moves the keyboard itself: no aim of the player's.
    bool moving = false;
};
