#pragma once
// The large word beside a seat for what its player has just declared (chow, pong, kong, riichi,
// mahjong), drawn from the current language's text images.

#include "graphics/claim_image_item.h"

#include <QString>

class PlayerActionView : public ClaimImageItem
{
public:
    // `orientation`: the seat's place on screen, 0 bottom, 1 right, 2 top, 3 left.
    explicit PlayerActionView(int orientation);

    // A client meld value (1 chow, 2 pong, 8 kong, 16 mahjong, 128 riichi) and, with mahjong, the
    // win kind (2 ron, 3 tsumo); any other action shows nothing.
    void setAction(int action, int kind);
    // Loads the image again, after a language change.
    void refresh();
    // Takes effect with the next action or refresh.
    void setRuleset(int ruleset);
    void setGameScale(double scale) override;
    // Centred on the item's position rather than beside it on the seat's side.
    void setCentered(bool centered) override;

    int action() const { return action_; }
    int kind() const { return kind_; }

    // The text image that shows `action` on a table of `ruleset`; empty when there is none.
    static QString imageName(int action, int kind, int ruleset);

private:
    int orientation_;
    int action_ = 0;
    int kind_ = 0;
    int ruleset_ = 0;
    bool centered_ = false;
    double gameScale_ = 1.0;
};
