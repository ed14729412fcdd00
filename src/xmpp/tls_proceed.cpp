/*
 * Identifies this content-free element by the type code TLS_PROCEED.
 */
#include "xmpp/tls_proceed.h"

namespace xmpp {

int TLSProceed::type() const
{
    return TLS_PROCEED;
}

} // namespace xmpp
