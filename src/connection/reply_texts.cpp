/*
 * Translates a text picked by index; negative indexes are rejected before the cast to an unsigned
 * size.
 */
#include "connection/reply_texts.h"

#include "base/utils.h"

#include <QCoreApplication>

QString translatedReplyText(std::span<const char* const> texts, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= texts.size())
        return undefinedText();
    return QCoreApplication::translate("ConnectionManager", texts[static_cast<std::size_t>(index)]);
}
