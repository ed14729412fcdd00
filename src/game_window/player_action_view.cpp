/*
 * Picks the text image for a declared action and places it beside the item's position or centred
 * on it, turned for the seat. Action, win kind, ruleset, scale and centring are kept as fields,
 * and setAction builds picture and transform from them. A new scale or centring goes through
 * refresh, which replays the stored action; a new ruleset waits for the next such call.
 */
#include "game_window/player_action_view.h"

#include "game_values/meld.h"
#include "game_values/ruleset.h"

#include <QPixmap>
#include <QTransform>

PlayerActionView::PlayerActionView(int orientation) : orientation_(orientation)
{
    setTransformationMode(Qt::SmoothTransformation);
}

// The ruleset changes the wording of chow, pong and kong; the win kind counts for mahjong alone,
// where 2 and 3 pick ron and tsumo under any ruleset.
QString PlayerActionView::imageName(int action, int kind, int ruleset)
{
    const bool riichi = ruleset == Ruleset::Riichi;
    switch (action) {
    case CHOW:
        return riichi ? QStringLiteral("textimages:claim-chii.png") : QStringLiteral("textimages:claim-chow.png");
    case PONG:
        return riichi ? QStringLiteral("textimages:claim-pon.png") : QStringLiteral("textimages:claim-pong.png");
    case KONG:
        return riichi ? QStringLiteral("textimages:claim-kan.png") : QStringLiteral("textimages:claim-kong.png");
    case MAHJONG:
        if (kind == 2)
            return QStringLiteral("textimages:claim-ron.png");
        if (kind == 3)
            return QStringLiteral("textimages:claim-tsumo.png");
        return QStringLiteral("textimages:claim-mahjong-game-view.png");
    case RIICHI:
        return QStringLiteral("textimages:claim-riichi.png");
    default:
        return {};
    }
}

void PlayerActionView::setAction(int action, int kind)
{
    action_ = action;
    kind_ = kind;
    const QString name = imageName(action, kind, ruleset_);
    setPixmap(name.isEmpty() ? QPixmap() : QPixmap(name));
    const int w = pixmap().width();
    const int h = pixmap().height();

    // Qt composes left to right: the first factor applies first to a point of the image.
    QTransform transform;
    if (centered_)
        transform *= QTransform::fromTranslate(-(w / 2), -(h / 2));
    if (orientation_ == 1)
        transform *= QTransform().rotate(270);
    else if (orientation_ == 3)
        transform *= QTransform().rotate(90);
    if (!centered_) {
        // Beside the position, on the seat's side of it.
        switch (orientation_) {
        case 0: transform *= QTransform::fromTranslate(-w, 0); break;
        // A 100 by 40 picture turned by 270 degrees covers x 0 to 40 and y -100 to 0; moving it
        // down by w = 100 brings it to y 0 to 100.
        case 1: transform *= QTransform::fromTranslate(0, w); break;
        case 2: transform *= QTransform::fromTranslate(0, -h); break;
        case 3: transform *= QTransform::fromTranslate(0, -w); break;
        }
    }
    // Scaling comes last, so the offsets above are in unscaled picture pixels and grow with the
    // picture.
    const double scale = 1.5 * gameScale_;
    transform *= QTransform::fromScale(scale, scale);
    setTransform(transform);
}

void PlayerActionView::refresh()
{
    setAction(action_, kind_);
}

void PlayerActionView::setRuleset(int ruleset)
{
    ruleset_ = ruleset;
}

void PlayerActionView::setGameScale(double scale)
{
    gameScale_ = scale;
    refresh();
}

void PlayerActionView::setCentered(bool centered)
{
    centered_ = centered;
    refresh();
}
