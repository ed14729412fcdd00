/*
 * Stores the converted message in the exception, so the pointer from what() lives as long as the
 * object and its text are unchanged.
 */
#include "xmpp/exception.h"

namespace xmpp {

Exception::Exception(const QString& text)
    : whatText(text.toLocal8Bit())
{
}

const char* Exception::what() const noexcept
{
    return whatText.constData();
}

} // namespace xmpp
