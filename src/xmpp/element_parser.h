#pragma once

#include "xmpp/stream_element.h"

#include <QDomElement>

#include <memory>

namespace xmpp {

// Turns one complete top-level child of the server's stream into an element object. Throws
// xmpp::stream_parse_error for an element the stream must not carry (an unknown top-level element, an
// unknown stream error or SASL failure condition); faults inside one stanza come out of parseStanza as
// xmpp::malformed_stanza or xmpp::stanza_error, and the stream goes on.
std::unique_ptr<StreamElement> parseElement(const QDomElement& element);

} // namespace xmpp
