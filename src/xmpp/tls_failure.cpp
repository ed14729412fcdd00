/*
 * Identifies this content-free element by the type code TLS_FAILURE.
 */
#include "xmpp/tls_failure.h"

namespace xmpp {

int TLSFailure::type() const
{
    return TLS_FAILURE;
}

} // namespace xmpp
