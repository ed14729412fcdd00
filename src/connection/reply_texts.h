#pragma once
// The texts that the server's numbered replies (status codes, text ids) stand for. They are
// translated when a reply arrives, so that a language chosen while the client runs applies.

#include <QString>

#include <span>

// The translation, in the "ConnectionManager" context, of the text at `index`; the text for
// undefined values when the index is outside the list.
QString translatedReplyText(std::span<const char* const> texts, int index);
