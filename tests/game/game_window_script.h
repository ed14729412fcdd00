#pragma once
// Transcripts of a table: each step feeds a server event into a real GameModel (or acts on the
// window as the player would), then states the requests the window sent, in order, and what the
// window shows afterwards. The model's signals reach the window as the game controller connects
// them.
//
// Requests are written as the signal's name and its arguments: "discardTile 77 1 5",
// "callPass 77 1 true", "leave 77". Window probes are "key=value" (see probeWindow()).

#include "game_model_script.h"

#include <QDialogButtonBox>
#include <QObject>

#include <functional>

class GameWindow;

namespace game_script {

// The model's signals to the window's slots, as the game controller makes them.
void connectWindow(GameModel& model, GameWindow& window);

// Records every request and confirmation signal of one window as text.
class WindowRecorder
{
public:
    explicit WindowRecorder(GameWindow& window);

    QStringList take();

private:
    QObject context_;
    QStringList lines_;
};

// What the window shows under a probe key. Per seat (0 bottom .. 3 left, "key:seat"): discards,
// riichiIndex, hidden, melds (type and tiles, ";" between melds), bonus, wind, glow, claim. Else:
// hand (in code order), clickable, selectable (empty when every tile may be taken), wall (live tiles of the city), doras, queue (waiting steps), boxes (the open
// message boxes as "title: text", "|" between), chat (the side bar's last line), pending, and the
// visibility of score, washout, round, watching, waiting, seated, inactive, auction, concealed,
// leave (the side bar's button), furiten, actionTimer, waitTimer, prevalent, invite.
QString probeWindow(GameWindow& window, const QString& key);

// Presses a button of the open message box with the title; false when no such box is open.
bool answerBox(GameWindow& window, const QString& title, QDialogButtonBox::StandardButton button);

using WindowEvent = std::function<void(GameModel&, GameWindow&)>;

struct WindowStep
{
    QString what;
    WindowEvent event;
    // Every request the step makes the window send, in order.
    QStringList requests;
    // Window probes that must hold after the step.
    QStringList stateOut = {};
    // The what() of the exception the step must throw; empty when it must not throw.
    QString error = {};
};

using WindowScript = std::vector<WindowStep>;

// Runs the steps in order, stopping at the first mismatch; returns its description, or an empty
// text when every step matched.
QString run(GameModel& model, GameWindow& window, WindowRecorder& recorder, const WindowScript& script);

// Events for scripts.
WindowEvent onModel(Event event);
tile_vector tilesOf(std::initializer_list<int> codes);

} // namespace game_script

namespace game_script {

// Ready players with round scores, ids from 1: "me" (the own player, id 1), "Akiko", "Bartholomew", "Chen".
std::vector<PlayerData> tablePlayers(int count = 4);
// A hand starts with the players in wind order (EAST first).
Event startHand(qint64 handId, const std::array<qint32, 4>& byWind, bool newRound, int prevalentWind = 0);

} // namespace game_script
