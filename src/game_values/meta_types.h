#pragma once
// Registers the game value types that travel in queued signals and variants under their names.
// Call once at start-up, before the first connection that carries them.

void registerGameValueMetaTypes();
