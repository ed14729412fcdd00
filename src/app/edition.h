#pragma once

// The word that names this edition of the client: it fills "{sku}" in the web host's URLs and picks
// the edition's entries in the files the web host serves.
inline constexpr char editionWord[] = "saffrell";
