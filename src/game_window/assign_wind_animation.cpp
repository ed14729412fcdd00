/*
 * Spreads the four wind markers from their common middle to their seats. The constructor puts the
 * markers in the middle and computes the key positions, start() runs the time line that moves
 * them, and finish() sets the stored places whether or not the time line ran.
 */
#include "game_window/assign_wind_animation.h"

#include "game_window/game_window.h"
#include "game_window/sound_player.h"
#include "graphics/wind_view.h"

#include <QTransform>

namespace {

constexpr int windAssignmentSound = 12;

} // namespace

AssignWindAnimation::AssignWindAnimation(GameWindow* window) : GameWindowAnimation(duration), window(window)
{
    QPointF centre;
    for (int seat = 0; seat < 4; ++seat)
        centre += window->windPosition(seat);
    centre *= 0.25;
    for (int seat = 0; seat < 4; ++seat) {
        WindView* marker = window->windView(seat);
        marker->setPos(centre);
        QGraphicsItemAnimation& move = markerMoves[std::size_t(seat)];
        move.setItem(marker);
        move.setTimeLine(&timeLine());
        const QPointF place = window->windPosition(seat);
        for (int k = 0; k < keyCount; ++k) {
            const double t = k / double(keyCount - 1);
            move.setPosAt(t, spiralPoint(centre, place, t));
        }
    }
}

// The moves go before the time line they follow; setTimeLine(nullptr) would delete that time line.
AssignWindAnimation::~AssignWindAnimation() = default;

QPointF AssignWindAnimation::spiralPoint(const QPointF& centre, const QPointF& place, double t)
{
    // QTransform puts each later call in front: the point is taken relative to the centre, turned,
    // scaled by t and moved back. At t = 0.5 it lies half way out, turned by 180 degrees.
    QTransform m(t, 0, 0, t, centre.x(), centre.y());
    m.rotate(t * -360.0);
    m.translate(-centre.x(), -centre.y());
    return m.map(place);
}

void AssignWindAnimation::start(bool immediate)
{
    if (window->isVisible())
        SoundPlayer::instance()->play(windAssignmentSound);
    if (!immediate)
        timeLine().start();
}

void AssignWindAnimation::finish(bool)
{
    // Stopped first, so that no later step moves a marker off its place.
    timeLine().stop();
    for (int seat = 0; seat < 4; ++seat)
        window->windView(seat)->setPos(window->windPosition(seat));
}
