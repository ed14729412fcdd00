#pragma once
// Display names of the scoring elements the server numbers 0 to 156, translated in the
// context "Scores".

#include <QString>

#include <cstddef>

inline constexpr std::size_t scoringElementCount = 157;

// The name of an element of a points list; "UNKNOWN SCORE NAME" for a number without a name.
QString pointsElementName(unsigned element);
// The name of an element of a doubles or limit-hands list; "UNKNOWN DOUBLE NAME" for a number
// without a name.
QString doublesElementName(unsigned element);
