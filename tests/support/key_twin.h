#pragma once
// The keyboard judged against a plain Qt window. A scene (the client's real widgets on a page of a window) is run
// twice on the same script of the player's clicks, keys and pauses, handed over stamped through the window system
// on a settable clock: once under the client's delivery with its router and the main window's keeper of boxes
// (PageBoxes) (Under::Client), once with no router
// (Under::Plain), where every key goes where Qt sends it. What each run leaves (KeyOutcome: where the keyboard is,
// what each widget holds, what was clicked, answered and sent, in order) must be the same.
//
// The plain window shows the client's boxes as a desktop shows dialogs: a box the player asked for is a window of
// its own, activated once he can see it (the reaction time after it came), with the keyboard where a QDialog puts
// it (its first field, or its default button when the first is a push button); keys he pressed before go where they
// were aimed. A dialog shown for a page hides while another page shows, as the client keeps its boxes with their
// pages; back with its page, it is one that came by itself. The holds of the client's are the plain window's too, as
// the player sees them:
// - a box that came by itself, or came while he was typing a line (a printable key less than a pause before it showed,
//   or before he could see it), is not in the plain window until he enters it: a click on it, or F6 once he could
//   see it, brings it as a dialog he asked for; after his pause since it came in front (no key or button pressed or
//   let go), Escape that the page makes no use of declines it and Alt with its mnemonic answers it. Such boxes wait
//   their turn: the first to come is in front, the next from when it went, and none while he is in a dialog;
// - the page in front changes while he types into a field only once he has paused (atHisPause);
// - a Space or Return that is part of a line he types (a printable key less than a pause before it, no Tab or click
//   between) presses nothing at the button or the list he clicked last.

#include "named_keys.h"
#include "settable_clock.h"
#include "window_input.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class MahjongDialog;

namespace mahjong::test {

// The client's delivery and router, or a plain window's.
enum class Under { Client, Plain };

// What a run left.
struct KeyOutcome
{
    // The widget with the keyboard, or "nowhere".
    QString focus;
    // "<widget>: <value>" for each field, list, check box, combo box and scrolled view, by name.
    QStringList values;
    // What happened, in order: "clicked <button>", "closed <box>", and what the scene told.
    QStringList happened;

    bool operator==(const KeyOutcome&) const = default;
    // The whole outcome, a line each.
    QString text() const;
    // What differs from the other outcome, a line each; empty when they are the same.
    QString differencesFrom(const KeyOutcome& other) const;
};

class KeyTwin : public QObject
{
public:
    // Builds the scene's widgets on the page, which fills the window. Called once, before the window shows.
    using Scene = std::function<void(KeyTwin& twin, QWidget* page)>;

    // The pause after which the player has stopped typing, and the time before he can see what came.
    static constexpr qint64 pauseMs = 600;
    static constexpr qint64 reactionMs = 200;
    // How far apart he presses the keys he types on, and how long after a click his next input comes at once.
    static constexpr qint64 keyEveryMs = 80;

    KeyTwin(Under under, const Scene& scene);
    ~KeyTwin() override;
    KeyTwin(const KeyTwin&) = delete;
    KeyTwin& operator=(const KeyTwin&) = delete;

    Under under() const { return under_; }
    QWidget* window() const { return window_.get(); }
    qint64 now() const { return clock.monotonicMilliseconds(); }

    // The scene tells what its widgets did that counts: what they sent to the service, a box's answer.
    void tell(const QString& happened);
    // What the scene adds to the outcome's values, read when it is taken (a web page's fields).
    void setStateReader(std::function<QStringList()> reader) { stateReader = std::move(reader); }
    // Keeps what the scene's widgets use (a connection, a player directory) until the window is gone.
    void keep(std::shared_ptr<void> object) { kept.push_back(std::move(object)); }
    // What the scene does when the player answers Yes to an invitation that came by itself.
    void setInvitationAccepted(std::function<void()> accepted) { invitationAccepted = std::move(accepted); }
    // What runs after each of the player's inputs until what it started has happened (a web page's answer).
    void setSettler(std::function<void()> settler) { settlers.push_back(std::move(settler)); }
    // Where a click on a target the scene names lands: its widget and the point in it; false for none.
    using TargetFinder = std::function<bool(const QString& target, QWidget*& widget, QPoint& at)>;
    void setTargetFinder(TargetFinder finder) { targetFinder = std::move(finder); }
    // The targets of the scene's own that are buttons (a web page's), which a line typed on presses not.
    void setButtonTargets(QStringList targets) { buttonTargets = std::move(targets); }

    // A step of the scene's own, by its whole text ("came page").
    void addStep(const QString& step, std::function<void()> run) { sceneSteps.emplace_back(step, std::move(run)); }
    // The plain window's page in front changes only when the player is not typing into a field: the action runs now,
    // or once he has paused and could see that he did (the client shows the page at his pause; a key he presses
    // before he could see it is still meant for the page he typed on).
    void atHisPause(std::function<void()> action);

    // Plays the script's steps, separated by "; ":
    //   "click <target>"  the player clicks it (see find()), and lets go 40 ms later;
    //   "type <text>"     he types the text, a key every 80 ms;
    //   "<Key>"           he presses the key (see keyNamed()) and lets go 20 ms later;
    //   "wait <ms>"       the time passes, on the clock of his inputs;
    //   "click again"     he clicks where he clicked last, on whatever lies there now;
    //   "came <box>"      a box comes by itself over where he aims: "invitation" (Table invitation), "rejoin"
    //                     (Rejoin Table), "round" (New tournament round), each with Yes and No, or "notice" (System
    //                     message, OK). Boxes that came by itself wait their turn in the plain window: the first
    //                     to come is in front, the next from when it went, and none while he is in a dialog.
    // After each click or key, 80 ms pass before the next step.
    // False, with what went wrong, when a step found nothing to click.
    bool play(const QString& script, QString* failure = nullptr);
    bool step(const QString& step);
    // The time passes while the event loop runs: what the client does at a moment, it does then.
    void pass(qint64 ms);

    // A widget by name: an object name, unique among the window's and its boxes' widgets ("loginEdit"); a box's
    // button by its text ("[Leave Table] Yes"); a widget of a box by its object name ("[Seat] playButton").
    QWidget* find(const QString& name) const;
    // Whether a box shown over the page lies where a click on the page's target would land.
    bool coveredByABox(const QString& target) const;
    // A box by its title, wherever it is.
    MahjongDialog* box(const QString& title) const;

    // What the run left, once a box the last input asked for shows; with what the scene adds (a web page's fields)
    // when `withScene`.
    KeyOutcome outcome(bool withScene = true);
    // What happened so far, in order (see KeyOutcome::happened).
    const QStringList& happenedSoFar() const { return happened; }
    // When the player last pressed or let go a key, on the clock.
    qint64 lastKeyAt() const { return keyAt; }

    SettableClock clock;

private:
    struct Waiting
    {
        QPointer<MahjongDialog> box;
        qint64 cameAt;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The plain window keeps back a box the client shows in it: true when it does.
    bool keepBack(MahjongDialog* box);
    void present(MahjongDialog* box);
    void activateFront();
    void keepKeyboardOutOfHiddenBoxes();
    // A dialog of a page hides while another page shows and comes back with its page, as the client's boxes do.
    void followPages();
    // The page a dialog lies over, or the window.
    QWidget* pageOf(MahjongDialog* box) const;
    bool click(const QString& target);
    void key(const QString& name);
    void boxCame(const QString& kind);
    // Before a key in the plain window: whether the holds take it instead of the page. `answering` is the box that
    // came by itself that his key after a pause answers by its mnemonic.
    bool heldBack(const NamedKey& key, MahjongDialog* answering);
    bool inADialog() const;
    void wait(MahjongDialog* box, qint64 cameAt);
    void forget(MahjongDialog* box);
    QWidget* widgetAt(QPoint global, QPoint& at) const;
    void delivered();
    void watchNewWidgets();
    QString nameOf(const QWidget* widget) const;
    QWidget* aimPoint(QPoint& at) const;
    bool resolve(const QString& target, QWidget*& widget, QPoint& at) const;
    std::vector<QWidget*> roots() const;
    MahjongDialog* waitingFront() const;

    const Under under_;
    std::vector<std::shared_ptr<void>> kept;
    std::unique_ptr<QWidget> window_;
    QWidget* page = nullptr;
    WindowInput input;
    std::function<QStringList()> stateReader;
    std::vector<std::function<void()>> settlers;
    TargetFinder targetFinder;
    QStringList buttonTargets;
    std::function<void()> invitationAccepted;
    std::vector<std::pair<QString, std::function<void()>>> sceneSteps;
    std::vector<std::function<void()>> atPause;
    QStringList happened;
    // The plain window's boxes: those that came by itself and wait for the player, those he asked for that show
    // once he can see them, and those shown as windows of their own.
    std::vector<Waiting> waiting;
    struct Seeing
    {
        QPointer<MahjongDialog> box;
        qint64 shownAt;
        std::unique_ptr<Clock::Timer> showing;
    };
    std::vector<Seeing> unseen;
    std::vector<QPointer<MahjongDialog>> presented;
    // The page each dialog shown for a page lies over, and whether it waits hidden for it.
    struct PageDialog
    {
        QPointer<MahjongDialog> box;
        QPointer<QWidget> page;
        bool away = false;
    };
    std::vector<PageDialog> pageDialogs;
    // The box in hand comes by itself.
    bool comingByItself = false;
    // The page a box came with shows now, once the player could see it: so does the box.
    bool seenAtOnce = false;
    // The player's input, on the clock: his last click or key pressed or let go, his last key, his last printable
    // key, the same since his last Tab or click, and what he clicked last.
    qint64 inputAt;
    qint64 keyAt;
    qint64 printableAt;
    qint64 typingAt;
    QPointer<QWidget> clicked;
    bool clickedAButton = false;
    // The plain window's widget with the keyboard last, outside the dialogs it does not show.
    QPointer<QWidget> windowFocus;
    QPoint lastClickAt;
    // When the box in front of the plain window's waiting ones came in front.
    qint64 frontSince;
    // Escape reached the plain window without a widget that made use of it.
    bool escapeUnused = false;
    // Closes a modal window (a file chooser) as the player would, so that no run waits for him.
    QTimer modalCloser;
};

} // namespace mahjong::test
