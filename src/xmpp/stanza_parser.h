#pragma once

#include "xmpp/delayed_delivery_info.h"
#include "xmpp/message_stanza.h"
#include "xmpp/stanza.h"
#include "xmpp/xml_writer.h"
#include "xmpp/xmpp_jid.h"

#include <QDomElement>
#include <QString>

#include <memory>
#include <optional>

namespace xmpp {

// A message, iq or presence of the jabber:client namespace with its common attributes and stanza error.
// Any other element name is an xmpp::stream_parse_error (unsupported-stanza-type). A fault inside the
// stanza (a bad address, show, priority, iq type or error child) throws xmpp::malformed_stanza with the
// stanza's kind and id, so the client drops that one stanza and reads on; the search payload's own
// xmpp::stanza_error passes unchanged.
std::unique_ptr<Stanza> parseStanza(const QDomElement& stanza);

// node@domain/resource split at the first "@" and the first "/" after it. A part of more than
// XMPPJid::maxPartLength characters throws xmpp::stream_parse_error (bad-format).
XMPPJid jidFromString(const QString& text);

// The delay records of XEP-0203 (a delay element) and XEP-0091 (an x element of jabber:x:delay). Another
// user's client may write the stamp, so one that cannot be read drops the record, not the stanza.
std::optional<DelayedDeliveryInfo> parseDelay(const QDomElement& delay);
std::optional<DelayedDeliveryInfo> parseLegacyDelay(const QDomElement& x);

// The language key of a body, subject or status: its xml:lang, or "UND" when it has none.
QString languageKey(const QDomElement& element);

// The subjects, bodies and thread of an outgoing message, between its start tag and its error child. A text
// under "UND" carries the message's own language only when other languages stand beside it.
void writeMessageContent(const MessageStanza& message, XmlWriter& writer);

} // namespace xmpp
