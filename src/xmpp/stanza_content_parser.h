#pragma once

#include "xmpp/message_stanza.h"
#include "xmpp/presence_stanza.h"

#include <QDomElement>

#include <memory>

// The payload readers of a received message and presence. parseStanza calls them first and then fills the
// common stanza fields; a value that cannot be represented throws xmpp::stream_error (invalid-xml), which
// parseStanza reports as a malformed stanza.
namespace xmpp {

// Delay record, bodies and subjects per language key, thread. Where `error` is given, the first child named
// "error" (in any namespace) is found in the same walk over the children and stored there.
std::unique_ptr<MessageStanza> parseMessage(const QDomElement& message, QDomElement* error = nullptr);

// A MucPresenceStanza when a multi-user-chat join element stands anywhere inside, else a PresenceStanza;
// muc#user data, table paths, avatar hash, show, statuses per language key, priority. `error` as for
// parseMessage.
std::unique_ptr<PresenceStanza> parsePresence(const QDomElement& presence, QDomElement* error = nullptr);

} // namespace xmpp
