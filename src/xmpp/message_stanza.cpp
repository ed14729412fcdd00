/*
 * Gives messages their own type code, MESSAGE.
 */
#include "xmpp/message_stanza.h"

namespace xmpp {

int MessageStanza::type() const
{
    return MESSAGE;
}

} // namespace xmpp
