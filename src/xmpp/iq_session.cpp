/*
 * Gives session iqs their own type code, IQ_SESSION.
 */
#include "xmpp/iq_session.h"

namespace xmpp {

int IqSession::type() const
{
    return IQ_SESSION;
}

} // namespace xmpp
