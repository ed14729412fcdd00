#pragma once

#include "xmpp/sasl_failure.h"
#include "xmpp/stanza.h"
#include "xmpp/stream_error_element.h"

#include <QStringView>

#include <optional>

// The names of stream, SASL and stanza error conditions and of stanza error types, both ways. The tables
// hold the names of RFC 3920 in its order (a value is the name's position); RFC 6120 renamed or added a few
// conditions, and those names are read as the RFC 3920 condition that servers sent for the same case:
// not-well-formed as xml-not-well-formed, reset and unsupported-feature as undefined-condition, SASL
// account-disabled and credentials-expired as not-authorized, encryption-required as mechanism-too-weak,
// malformed-request as incorrect-encoding, and the stanza condition policy-violation as not-acceptable.
namespace xmpp {

// The RFC 3920 name of a stream condition.
const char* streamErrorName(StreamError::error_t condition);
// "" for no error, else the type attribute ("cancel" ... "wait").
const char* stanzaErrorTypeName(Stanza::error_type_t type);
// "" for no error, else the RFC 3920 condition name ("bad-request" ... "unexpected-request").
const char* stanzaErrorConditionName(Stanza::error_t condition);

std::optional<StreamError::error_t> streamErrorFromName(QStringView name);
std::optional<SASLFailure::error_t> saslFailureFromName(QStringView name);
std::optional<Stanza::error_type_t> stanzaErrorTypeFromName(QStringView name);
std::optional<Stanza::error_t> stanzaErrorConditionFromName(QStringView name);

} // namespace xmpp
