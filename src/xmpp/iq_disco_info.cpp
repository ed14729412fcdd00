/*
 * Reports IQ_DISCO_INFO through the virtual type(), setting these queries apart from a plain Iq.
 */
#include "xmpp/iq_disco_info.h"

namespace xmpp {

int IqDiscoInfo::type() const
{
    return IQ_DISCO_INFO;
}

} // namespace xmpp
