#pragma once
// The kind of a hand end: the protocol's end type plus one. 1, 2, 3 and 5 are scored ends
// (mahjong, win on a discard, self-drawn win, and one without claim picture); 4 and 6 to 9 are
// washouts (no reason given, nine honors or terminals, four kongs, same wind discard, all
// players declared riichi).

#include <QMetaType>

using endhand_reason_t = int;
