/*
 * Animates the deal by creating one flying tile for each dealt tile. A table per player count
 * gives the wind that receives each tile, and start() turns that wind into a seat, takes the tile
 * off the wall view and schedules its flight on the shared time line. The window holds the tiles
 * in its deal slots, while this object keeps plain pointers so that finish() can send them to
 * their ends.
 */
#include "game_window/deal_start_hand_animation.h"

#include "game_window/game_window.h"
#include "graphics/city_view.h"
#include "graphics/hidden_hand_view.h"
#include "graphics/tile_animation.h"
#include "graphics/tile_animation_source.h"
#include "graphics/tile_style.h"
#include "game_window/tile_animation_set.h"

namespace {

// Three passes of four tiles to each player in wind order, then one each, then one more to East.
std::vector<int> dealOrder(const std::vector<int>& winds)
{
    // Four players get 3 * 16 + 4 + 1 = 53 tiles, which is maxDealt; three get 40 and two get 27.
    std::vector<int> order;
    for (int pass = 0; pass < 3; ++pass)
        for (int wind : winds)
            order.insert(order.end(), 4, wind);
    order.insert(order.end(), winds.begin(), winds.end());
    order.push_back(0);
    return order;
}

const std::vector<int>& orderFor(int playerCount)
{
    static const std::vector<int> none;
    // Two players hold the winds 0 and 2, so they sit opposite each other.
    static const std::vector<int> two = dealOrder({0, 2});
    static const std::vector<int> three = dealOrder({0, 1, 2});
    static const std::vector<int> four = dealOrder({0, 1, 2, 3});
    switch (playerCount) {
    case 2: return two;
    case 3: return three;
    case 4: return four;
    default: return none;
    }
}

int playerCountOf(const GameWindow& window)
{
    const GameModel* model = window.gameModel();
    return model ? static_cast<int>(model->players().size()) : 0;
}

int bottomWindOf(const GameWindow& window)
{
    const PlayerData* bottom = window.seatPlayer(0);
    return bottom ? bottom->wind() : -1;
}

} // namespace

// Wind and player count are read at construction, so a change in the model before start() does not
// alter this deal.
DealStartHandAnimation::DealStartHandAnimation(GameWindow* window)
    : DealStartHandAnimation(window, bottomWindOf(*window), playerCountOf(*window))
{
}

DealStartHandAnimation::DealStartHandAnimation(GameWindow* window, int bottomWind, int playerCount)
    : GameWindowAnimation(duration), window(window), bottomWind(bottomWind), playerCount(playerCount)
{
}

DealStartHandAnimation::~DealStartHandAnimation() = default;

int DealStartHandAnimation::dealWind(int playerCount, int i)
{
    const std::vector<int>& order = orderFor(playerCount);
    return i >= 0 && i < static_cast<int>(order.size()) ? order[std::size_t(i)] : -1;
}

int DealStartHandAnimation::dealtCount(int playerCount)
{
    return static_cast<int>(orderFor(playerCount).size());
}

void DealStartHandAnimation::start(bool immediate)
{
    if (immediate)
        return;
    // Without a bottom player or a deal order for the count, no deal shows; the time line still
    // runs, so the queue goes on when it ends.
    CityView* city = window->cityView();
    TileAnimationSource* wall = city ? city->wallSource(false) : nullptr;
    const int count = dealtCount(playerCount);
    if (bottomWind >= 0 && bottomWind < 4 && wall) {
        std::array<int, 4> perSeat{};
        for (int i = 0; i < count; ++i) {
            // Seats count from the bottom player. With South (1) at the bottom, a tile for East
            // (0) goes to seat (0 - 1 + 4) % 4 = 3; the + 4 keeps the remainder from going
            // negative.
            const int seat = (dealWind(playerCount, i) - bottomWind + 4) % 4;
            // The integer division gives four tiles in a row the same start: tiles 4 to 7 all
            // begin at 4 * 0.667 / 53, about 0.05. The last tile, 52, begins at about 0.654 and
            // ends at 0.987, within the time line.
            const double begin = (i / 4 * 4) * 0.667 / maxDealt;
            const double end = begin + 0.333;
            // Asked anew for each tile, because removeTiles() below changes what the wall offers
            // next.
            const std::vector<TileView::State> from = wall->sourceStates(1);
            if (from.empty())
                break;
            // A reference to the window's slot: the tile of an earlier deal is deleted and the new
            // one stored in its place.
            TileAnimation*& item = window->dealItem(i);
            delete item;
            item = new TileAnimation(window->gameScene(), &timeLine(), WALL_SINGLE, from[0].orientation, seat,
                                     begin, end);
            HiddenHandView* hidden = window->hiddenHandView(seat);
            // The item is drawn as a wall tile in the orientation of the receiving seat, so both
            // scales are ratios to that extent.
            const double base = TileAnimationSet::tileExtent(WALL_SINGLE, seat);
            const int place = perSeat[std::size_t(seat)];
            item->setStartState(from[0]);
            item->setStartScale(TileAnimationSet::tileExtent(WALL_SINGLE, from[0].orientation) / base);
            item->setEndPos(hidden->tileScenePos(place));
            item->setEndScale(TileAnimationSet::tileExtent(HIDDEN, hidden->orientation()) / base);
            item->setRestingZValue(from[0].pos.y());
            item->setMovingZValue(i + 1000);
            // The side hands stack in opposite directions: later tiles lie above earlier ones at
            // seat 1 and below them at seat 3.
            item->setEndZValue(seat == 1 ? place : seat == 3 ? -place : 0);
            dealt.push_back(item);
            wall->removeTiles(1);
            ++perSeat[std::size_t(seat)];
        }
    }
    timeLine().start();
}

void DealStartHandAnimation::finish(bool immediate)
{
    if (immediate && timeLine().state() == QTimeLine::Running)
        timeLine().stop();
    // Finished early (a flush), the dealt tiles take their places rather than stop in flight.
    if (!immediate)
        for (TileAnimation* item : dealt)
            item->jumpToEnd();
}
