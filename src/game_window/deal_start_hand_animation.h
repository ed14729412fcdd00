#pragma once
// The deal at the start of a hand: tiles fly from the live wall to the four hidden hands in the
// dealing order, four at a time, and stay face down where each hidden tile will stand until the
// first draw hides them. The dealt tiles belong to the window.

#include "game_window/game_window_animation.h"

#include <array>
#include <vector>

class GameWindow;
class TileAnimation;

class DealStartHandAnimation : public GameWindowAnimation
{
    Q_OBJECT

public:
    static constexpr int duration = 1500;
    static constexpr int maxDealt = 53;

    // The bottom player's wind and the model's player count, as they are now.
    explicit DealStartHandAnimation(GameWindow* window);
    // A bottom wind outside 0 to 3 (the bottom seat empty) or a player count outside 2 to 4 deals nothing.
    DealStartHandAnimation(GameWindow* window, int bottomWind, int playerCount);
    ~DealStartHandAnimation() override;

    void start(bool immediate) override;
    void finish(bool immediate) override;

    // The wind receiving dealt tile i with that many players; -1 past the deal or for an unknown count.
    static int dealWind(int playerCount, int i);
    // The number of tiles a deal for that many players deals: 13 each and one more for East.
    static int dealtCount(int playerCount);

private:
    GameWindow* window;
    int bottomWind;
    int playerCount;
    // The tiles this deal put on the table (owned by the window).
    std::vector<TileAnimation*> dealt;
};
