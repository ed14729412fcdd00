/*
 * Reports IQ_DISCO_ITEMS through the virtual type(), setting these queries apart from a plain Iq.
 */
#include "xmpp/iq_disco_items.h"

namespace xmpp {

int IqDiscoItems::type() const
{
    return IQ_DISCO_ITEMS;
}

} // namespace xmpp
