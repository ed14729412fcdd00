#pragma once
// A table-driven script for GameModel: each step feeds one server event into the model and
// states the signals it must emit, in order, and the state it must report afterwards.
//
// Signals are written as their name followed by their arguments separated by blanks; tiles as
// their codes, lists joined by ",": "tileDiscarded 2 5 false", "tilesFromWall 1 3,4 false",
// "meldDeclared 2 PONG 5 from 3 at 0". State probes are "key=value" (see probe()).

#include "game/game_model.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace game_script {

using Event = std::function<void(GameModel&)>;

struct Step
{
    QString what;
    Event event;
    // Every signal the step emits, in order.
    QStringList signalsOut;
    // Probes that must hold after the step.
    QStringList stateOut;
    // The what() of the exception the step must throw; empty when it must not throw.
    QString error = {};
};

using Script = std::vector<Step>;

// Records every signal of one model as text.
class SignalRecorder
{
public:
    explicit SignalRecorder(GameModel& model);

    QStringList take();

private:
    void add(const QString& line) { lines_.append(line); }

    QObject context_;
    QStringList lines_;
};

// The model's state under a probe key:
//   game, player (state names), joinable, joined, inProgress, live, dead, dealt, deadPos, doras,
//   riichi, counter, handId, prevailing, lastDiscarder, lastDiscard, acting, kick, seatsRemaining,
//   players, seated (id lists), hand (the own hand), and per player "key:id": hidden, discards,
//   riichiIndex, melds, score, wins, wind, ready, seated, active, furiten, lastDrawn.
QString probe(const GameModel& model, const QString& key);

// Runs the steps in order and stops at the first mismatch; returns a description of it, or an
// empty text when every step matched.
QString run(GameModel& model, SignalRecorder& recorder, const Script& script);

QString tilesText(const tile_vector& tiles);

} // namespace game_script
