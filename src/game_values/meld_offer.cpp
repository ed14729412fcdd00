#include "game_values/meld_offer.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, const meld_offer& offer)
{
    return out << "MeldOffer<" << meld_name(offer.type) << ',' << offer.tile << '>';
}

std::ostream& operator<<(std::ostream& out, const meld_offer_vector& offers)
{
    const char* separator = "";
    for (const meld_offer& offer : offers) {
        out << separator << offer;
        separator = ",";
    }
    return out;
}
