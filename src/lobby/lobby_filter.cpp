/*
 * Holds the interface's one function with a body, its virtual destructor.
 */
#include "lobby/lobby_filter.h"

LobbyFilter::~LobbyFilter() = default;
