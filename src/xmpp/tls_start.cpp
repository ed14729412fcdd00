/*
 * Identifies this content-free element by the type code TLS_START.
 */
#include "xmpp/tls_start.h"

namespace xmpp {

int TLSStart::type() const
{
    return TLS_START;
}

} // namespace xmpp
