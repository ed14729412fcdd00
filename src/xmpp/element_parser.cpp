/*
 * Builds typed stream elements from DOM elements that have arrived complete. parseElement picks
 * the branch by namespace and then by local name, hands stanzas to parseStanza, and leaves
 * elements with content to the helpers above it. The helpers fill a fresh object and return
 * ownership of it. Unknown conditions and unknown top-level elements end in stream_parse_error,
 * while children that the helpers do not look for are ignored.
 */
#include "xmpp/element_parser.h"

#include "xmpp/condition_names.h"
#include "xmpp/namespaces.h"
#include "xmpp/qdom_helper.h"
#include "xmpp/sasl_abort.h"
#include "xmpp/sasl_auth.h"
#include "xmpp/sasl_challenge.h"
#include "xmpp/sasl_failure.h"
#include "xmpp/sasl_response.h"
#include "xmpp/sasl_success.h"
#include "xmpp/stanza_parser.h"
#include "xmpp/stream_features.h"
#include "xmpp/stream_parse_error.h"
#include "xmpp/tls_failure.h"
#include "xmpp/tls_proceed.h"
#include "xmpp/tls_start.h"

namespace xmpp {

namespace {

// RFC 3920 puts the conditions and text of a stream error in a namespace of their own; older servers wrote
// them in the stream namespace itself. Both are read, any other namespace is skipped.
bool isStreamErrorChild(const QDomElement& child)
{
    const QString namespaceUri = child.namespaceURI();
    return namespaceUri == ns::streamErrors || namespaceUri == ns::stream;
}

// Children may come in any order. An error without a condition child keeps the condition that
// StreamError starts with; if several are present, the last one wins.
std::unique_ptr<StreamError> parseStreamError(const QDomElement& element)
{
    auto error = std::make_unique<StreamError>();
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (!isStreamErrorChild(child))
            continue;
        const QString name = child.localName();
        // Tested before the condition lookup, which does not know "text" and would lead to the
        // throw below.
        if (name == u"text") {
            error->text = child.text();
            continue;
        }
        const std::optional<StreamError::error_t> condition = streamErrorFromName(name);
        if (!condition)
            throw stream_parse_error(StreamError::BAD_FORMAT, QStringLiteral("unknown stream error %1").arg(name));
        error->condition = *condition;
        // For this condition the element's own text names the host to go to, so it is kept beside
        // the condition.
        if (*condition == StreamError::SEE_OTHER_HOST)
            error->otherHost = child.text();
    }
    return error;
}

// Every descendant of `element` with this local name and namespace, in document order.
void collectDescendantTexts(const QDomElement& element, const QString& namespaceUri, const QString& localName,
                            QStringList& texts)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // Taken before descending, which keeps the texts in document order. The search also
        // continues inside a matching element.
        if (child.localName() == localName && child.namespaceURI() == namespaceUri)
            texts << child.text();
        collectDescendantTexts(child, namespaceUri, localName, texts);
    }
}

// Each feature is looked up on its own, so their order does not matter and a missing one just
// leaves its flag false or its list empty.
std::unique_ptr<StreamFeatures> parseStreamFeatures(const QDomElement& element)
{
    auto features = std::make_unique<StreamFeatures>();
    const QDomElement startTls = qdom_helper::firstChildElementNamed(element, QStringLiteral("starttls"));
    if (!startTls.isNull()) {
        features->startTls = true;
        // Searched below starttls only, so a "required" belonging to another feature does not make
        // TLS mandatory.
        features->tlsRequired = qdom_helper::hasDescendantNS(startTls, ns::tls, QStringLiteral("required"));
    }
    // Mechanisms are collected at any depth, which finds them inside their wrapper element without
    // naming it. The server's order is kept.
    collectDescendantTexts(element, ns::sasl, QStringLiteral("mechanism"), features->mechanisms);
    features->bind = qdom_helper::hasDescendantNS(element, ns::bind, QStringLiteral("bind"));
    features->session = qdom_helper::hasDescendantNS(element, ns::session, QStringLiteral("session"));
    // The search above accepts a session element at any depth, but the optional mark is read only
    // from a session that is a direct child. Without such a child, sessionOptional stays false
    // even when session is true.
    const QDomElement session = qdom_helper::firstChildElementNS(element, ns::session, QStringLiteral("session"));
    features->sessionOptional = !session.isNull() && qdom_helper::hasDescendantNS(session, ns::session, QStringLiteral("optional"));
    return features;
}

// SASL data travels in Base64; characters outside its alphabet are skipped. No text leaves the payload null.
QByteArray saslPayload(const QDomElement& element)
{
    const QString text = element.text();
    return text.isEmpty() ? QByteArray() : QByteArray::fromBase64(text.toUtf8());
}

// The mechanism name is taken as written and not checked against any list; the payload stays null
// when the element has no text.
std::unique_ptr<SASLAuth> parseSASLAuth(const QDomElement& element)
{
    auto auth = std::make_unique<SASLAuth>();
    auth->mechanism = qdom_helper::attributeNamed(element, QStringLiteral("mechanism"));
    auth->payload = saslPayload(element);
    return auth;
}

std::unique_ptr<SASLChallenge> parseSASLChallenge(const QDomElement& element)
{
    auto challenge = std::make_unique<SASLChallenge>();
    challenge->payload = saslPayload(element);
    return challenge;
}

std::unique_ptr<SASLResponse> parseSASLResponse(const QDomElement& element)
{
    auto response = std::make_unique<SASLResponse>();
    response->payload = saslPayload(element);
    return response;
}

// Only the first child element is read as the condition. A failure without children is accepted
// and keeps the condition that SASLFailure starts with.
std::unique_ptr<SASLFailure> parseSASLFailure(const QDomElement& element)
{
    auto failure = std::make_unique<SASLFailure>();
    const QDomElement conditionElement = element.firstChildElement();
    if (conditionElement.isNull())
        return failure;
    const QString name = conditionElement.localName();
    const std::optional<SASLFailure::error_t> condition = saslFailureFromName(name);
    // The lookup has already tried the newer names through its aliases, so a miss here is a name
    // from neither list.
    if (!condition)
        throw stream_parse_error(StreamError::BAD_FORMAT, QStringLiteral("unknown SASL failure code <%1>").arg(name));
    failure->condition = *condition;
    return failure;
}

} // namespace

std::unique_ptr<StreamElement> parseElement(const QDomElement& element)
{
    const QString namespaceUri = element.namespaceURI();
    const QString name = element.localName();
    // Every name in the client namespace goes to parseStanza, so the throw at the end never sees a
    // stanza.
    if (namespaceUri == ns::client)
        return parseStanza(element);
    if (namespaceUri == ns::stream) {
        if (name == u"error")
            return parseStreamError(element);
        // Another name in the stream namespace matches no later branch and falls through to the
        // throw, as it does in the TLS and SASL branches.
        if (name == u"features")
            return parseStreamFeatures(element);
    } else if (namespaceUri == ns::tls) {
        if (name == u"starttls")
            return std::make_unique<TLSStart>();
        if (name == u"proceed")
            return std::make_unique<TLSProceed>();
        // TLS and SASL both have a "failure" element, so the namespace must be settled before the
        // name is compared.
        if (name == u"failure")
            return std::make_unique<TLSFailure>();
    } else if (namespaceUri == ns::sasl) {
        if (name == u"auth")
            return parseSASLAuth(element);
        if (name == u"challenge")
            return parseSASLChallenge(element);
        if (name == u"response")
            return parseSASLResponse(element);
        // Abort is known by its type alone; nothing is read from the element's content.
        if (name == u"abort")
            return std::make_unique<SASLAbort>();
        if (name == u"success")
            return std::make_unique<SASLSuccess>();
        if (name == u"failure")
            return parseSASLFailure(element);
    }
    throw stream_parse_error(StreamError::UNSUPPORTED_STANZA_TYPE, name);
}

} // namespace xmpp
