/*
 * Turns a received message, iq or presence element into a typed stanza, and writes a message's
 * texts back out. parseStanza picks the kind from the element name, hands the children to that
 * kind's reader, then fills the fields the kinds share and checks the error child last. A
 * stream_error or invalid_argument raised on the way becomes a malformed_stanza carrying the
 * stanza's id. The address, delay and language helpers near the end also serve the message and
 * presence readers, so those follow the same rules.
 */
#include "xmpp/stanza_parser.h"

#include "xmpp/condition_names.h"
#include "xmpp/element_attributes.h"
#include "xmpp/iq_bind.h"
#include "xmpp/iq_disco_info.h"
#include "xmpp/iq_disco_items.h"
#include "xmpp/iq_roster.h"
#include "xmpp/iq_search.h"
#include "xmpp/iq_session.h"
#include "xmpp/iq_vcard.h"
#include "xmpp/malformed_stanza.h"
#include "xmpp/namespaces.h"
#include "xmpp/qdom_helper.h"
#include "xmpp/qdom_helper_writer.h"
#include "xmpp/stanza_content_parser.h"
#include "xmpp/stream_parse_error.h"


#include <stdexcept>

namespace xmpp {

namespace {

// Both children are optional: a missing one leaves its field as constructed, while a present but
// empty jid still goes through jidFromString.
std::unique_ptr<IqBind> parseIqBind(const QDomElement& bind)
{
    auto iq = std::make_unique<IqBind>();
    const QDomElement resource = qdom_helper::firstChildElementNamed(bind, QStringLiteral("resource"));
    if (!resource.isNull())
        iq->resource = resource.text();
    const QDomElement jid = qdom_helper::firstChildElementNamed(bind, QStringLiteral("jid"));
    if (!jid.isNull())
        iq->jid = jidFromString(jid.text());
    return iq;
}

std::unique_ptr<IqDiscoItems> parseDiscoItems(const QDomElement& query)
{
    auto iq = std::make_unique<IqDiscoItems>();
    for (QDomElement item = qdom_helper::firstChildElementNamed(query, QStringLiteral("item")); !item.isNull();
         item = qdom_helper::nextSiblingElementNamed(item, QStringLiteral("item"))) {
        const qdom_helper::ElementAttributes attributes(item);
        const QString jid = attributes.named(QStringLiteral("jid"));
        // Only an absent jid gives a default address here; a present but empty one is parsed,
        // unlike in addressAttribute. An exception from one item's jid ends the reading of the
        // whole stanza.
        iq->items.append({jid.isNull() ? XMPPJid() : jidFromString(jid), attributes.named(QStringLiteral("name")),
                          attributes.named(QStringLiteral("node"))});
    }
    return iq;
}

std::unique_ptr<IqDiscoInfo> parseDiscoInfo(const QDomElement& query)
{
    auto iq = std::make_unique<IqDiscoInfo>();
    for (QDomElement identity = qdom_helper::firstChildElementNamed(query, QStringLiteral("identity"));
         !identity.isNull(); identity = qdom_helper::nextSiblingElementNamed(identity, QStringLiteral("identity"))) {
        const qdom_helper::ElementAttributes attributes(identity);
        iq->identities.append({attributes.named(QStringLiteral("category")), attributes.named(QStringLiteral("name")),
                               attributes.named(QStringLiteral("type"))});
    }
    for (QDomElement feature = qdom_helper::firstChildElementNamed(query, QStringLiteral("feature"));
         !feature.isNull(); feature = qdom_helper::nextSiblingElementNamed(feature, QStringLiteral("feature"))) {
        // A feature without var adds a null string, so the list keeps one entry for each feature
        // element.
        iq->features.append(qdom_helper::attributeNamed(feature, QStringLiteral("var")));
    }
    return iq;
}

// Only the first child element chooses the class; a payload this client does not model is a plain iq.
std::unique_ptr<Iq> parseIqPayload(const QDomElement& iq)
{
    // Text nodes are stepped over, so whitespace ahead of the payload does not matter. If the
    // error element comes first, no case below matches and the result is a plain Iq.
    const QDomElement child = iq.firstChildElement();
    if (child.isNull())
        return std::make_unique<Iq>();
    const QString namespaceUri = child.namespaceURI();
    const QString name = child.localName();
    // Name and namespace must both match: four of the payloads below are called query, and only
    // the namespace tells them apart.
    if (namespaceUri == ns::bind && name == u"bind")
        return parseIqBind(child);
    if (namespaceUri == ns::vCard && name == u"vCard")
        return std::make_unique<IqVCard>(child);
    if (namespaceUri == ns::roster && name == u"query")
        return std::make_unique<IqRoster>(child);
    if (namespaceUri == ns::session && name == u"session")
        return std::make_unique<IqSession>();
    if (namespaceUri == ns::discoItems && name == u"query")
        return parseDiscoItems(child);
    if (namespaceUri == ns::discoInfo && name == u"query")
        return parseDiscoInfo(child);
    if (namespaceUri == ns::search && name == u"query")
        return std::make_unique<IqSearch>(child);
    return std::make_unique<Iq>();
}

std::unique_ptr<Iq> parseIq(const QDomElement& element, const QString& type)
{
    std::unique_ptr<Iq> iq = parseIqPayload(element);
    // The payload is read first, so its exceptions come ahead of a bad type. A missing type is a
    // null string, matches none of the four values and is refused too.
    if (type != u"get" && type != u"set" && type != u"result" && type != u"error")
        throw stream_parse_error(StreamError::BAD_FORMAT, QStringLiteral("invalid iq type attribute <%1>").arg(type));
    return iq;
}

XMPPJid addressAttribute(const qdom_helper::ElementAttributes& attributes, const QString& name)
{
    const QString text = attributes.named(name);
    // Absent and empty attributes both give a default address, so neither reaches jidFromString.
    return text.isEmpty() ? XMPPJid() : jidFromString(text);
}

// `error` is the stanza's first child named "error", or null.
void readErrorChild(Stanza& stanza, const QDomElement& error)
{
    // Needs stanzaType to be set already. The type and the error child must agree in both
    // directions: neither an error type without the child nor the child under another type is
    // accepted.
    if (stanza.stanzaType != u"error") {
        if (!error.isNull())
            throw stream_parse_error(StreamError::INVALID_XML, QStringLiteral("non-error stanza included an error tag"));
        return;
    }
    if (error.isNull())
        throw stream_parse_error(StreamError::INVALID_XML, QStringLiteral("error stanza didn't include an error tag"));

    const QString typeText = qdom_helper::attributeNamed(error, QStringLiteral("type"));
    const std::optional<Stanza::error_type_t> type = stanzaErrorTypeFromName(typeText);
    if (!type)
        throw stream_parse_error(StreamError::BAD_FORMAT, QStringLiteral("unknown stanza error type %1").arg(typeText));

    QDomElement conditionElement = error.firstChildElement();
    // One leading text element is stepped over: with the children text and conflict, the name
    // looked up is conflict.
    if (conditionElement.localName() == u"text")
        conditionElement = conditionElement.nextSiblingElement();
    const QString conditionName = conditionElement.localName();
    const std::optional<Stanza::error_t> condition = stanzaErrorConditionFromName(conditionName);
    if (!condition) {
        throw stream_parse_error(StreamError::BAD_FORMAT,
                                 QStringLiteral("unknown stanza error condition <%1>").arg(conditionName));
    }
    // Assigned only after both names are recognized, so a failed lookup changes neither field.
    stanza.errorType = *type;
    stanza.errorCondition = *condition;
}

// The stamp parser reads the stamp attribute's text: XEP-0203's form or the legacy one.
std::optional<DelayedDeliveryInfo> parseDelayElement(const QDomElement& element,
                                                     QDateTime (*parseStamp)(const QString&))
{
    const qdom_helper::ElementAttributes attributes(element);
    const QDateTime stamp = parseStamp(attributes.named(QStringLiteral("stamp")));
    // An invalid stamp costs only the delay record and the stanza is still read, whereas an
    // exception from the address below fails the stanza.
    if (!stamp.isValid())
        return std::nullopt;
    return DelayedDeliveryInfo{addressAttribute(attributes, QStringLiteral("from")), stamp};
}

void writeTexts(XmlWriter& writer, const QString& name, const QMap<QString, QString>& texts,
                const QString& ownLanguage)
{
    // A single text without a language is written without xml:lang. Beside others it needs one to
    // stay distinct: with UND and de as keys and en as ownLanguage, the elements carry en and de.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        qdom_helper::writer::Element element(writer, name);
        if (it.key() != undeterminedLanguage())
            writer.writeAttribute(QStringLiteral("xml:lang"), it.key());
        else if (texts.size() > 1)
            writer.writeAttribute(QStringLiteral("xml:lang"), ownLanguage);
        writer.writeCharacters(it.value());
    }
}

} // namespace

std::unique_ptr<Stanza> parseStanza(const QDomElement& element)
{
    const QString name = element.localName();
    // Chosen outside the try block, so an unknown element name leaves as stream_parse_error and is
    // not turned into a malformed_stanza.
    stanza_error::stanza_type_t kind;
    if (name == u"message")
        kind = stanza_error::MESSAGE;
    else if (name == u"iq")
        kind = stanza_error::IQ;
    else if (name == u"presence")
        kind = stanza_error::PRESENCE;
    else
        throw stream_parse_error(StreamError::UNSUPPORTED_STANZA_TYPE, QString());

    // One read of the stanza's attributes serves all its lookups.
    const qdom_helper::ElementAttributes attributes(element);
    // Read ahead of the try block so that the handlers can attach it.
    const QString id = attributes.named(QStringLiteral("id"));
    try {
        const QString type = attributes.named(QStringLiteral("type"));
        std::unique_ptr<Stanza> stanza;
        // The message and presence readers find the error child in their own walk over the children.
        QDomElement error;
        switch (kind) {
        case stanza_error::MESSAGE:
            stanza = parseMessage(element, &error);
            break;
        case stanza_error::IQ:
            stanza = parseIq(element, type);
            // parseIq looks only at the first child element, and the error child may follow the
            // payload, so it gets its own lookup.
            error = qdom_helper::firstChildElementNamed(element, QStringLiteral("error"));
            break;
        case stanza_error::PRESENCE:
            stanza = parsePresence(element, &error);
            break;
        }
        stanza->to = addressAttribute(attributes, QStringLiteral("to"));
        stanza->from = addressAttribute(attributes, QStringLiteral("from"));
        stanza->id = id;
        stanza->stanzaType = type;
        stanza->lang = attributes.named(QStringLiteral("lang"));
        readErrorChild(*stanza, error);
        return stanza;
    } catch (const malformed_stanza& e) {
        // An exception that already has an id passes on unchanged; otherwise its kind and text are
        // kept and this stanza's id is added.
        if (!e.id.isNull())
            throw;
        throw malformed_stanza(e.stanzaType, e.text, id);
    } catch (const stream_error& e) {
        // Everything inside one stanza is another entity's data, not the stream's structure.
        throw malformed_stanza(kind, e.text, id);
    } catch (const std::invalid_argument& e) {
        throw malformed_stanza(kind, QString::fromLocal8Bit(e.what()), id);
    }
}

XMPPJid jidFromString(const QString& text)
{
    const qsizetype at = text.indexOf(u'@');
    // The search starts behind the at sign, or at 0 when there is none and at is -1. For a@b/c, at
    // is 1 and slash is 3.
    const qsizetype slash = text.indexOf(u'/', at + 1);
    // A text within one part's length whose node and resource, where marked, are not empty comes out of
    // the address constructor unchanged: take it whole.
    if (text.size() <= XMPPJid::maxPartLength && at != 0 && slash != text.size() - 1)
        return XMPPJid(text, QString(), QString());

    // Reached by a long text, a leading at sign or a trailing slash, and by an empty text, where
    // slash and size() - 1 are both -1. For a@b/ the parts are node a, domain b and an empty
    // resource.
    QString node;
    QString domain = text;
    QString resource;
    if (at >= 0) {
        node = text.left(at);
        domain = text.mid(at + 1);
    }
    if (slash >= 0) {
        resource = text.mid(slash + 1);
        // The domain taken so far still includes the resource, so it is cut again: with at 1 and
        // slash 3, mid(2, 1) leaves one character.
        domain = text.mid(at + 1, slash - at - 1);
    }
    try {
        return XMPPJid(domain, node, resource);
    } catch (const std::invalid_argument& e) {
        throw stream_parse_error(StreamError::BAD_FORMAT,
                                 QStringLiteral("invalid JID <%1>: %2").arg(text, QString::fromLocal8Bit(e.what())));
    }
}

std::optional<DelayedDeliveryInfo> parseDelay(const QDomElement& delay)
{
    return parseDelayElement(delay, &DelayedDeliveryInfo::parseStamp);
}

std::optional<DelayedDeliveryInfo> parseLegacyDelay(const QDomElement& x)
{
    return parseDelayElement(x, &DelayedDeliveryInfo::parseLegacyStamp);
}

QString languageKey(const QDomElement& element)
{
    // The flag decides, not the text: a present but empty xml:lang keeps the empty string as its
    // key, apart from texts without the attribute.
    bool found = false;
    const QString language = qdom_helper::attributeNamed(element, QStringLiteral("lang"), &found);
    return found ? language : undeterminedLanguage();
}

// Writes child elements only, so the caller must have opened the message element and written its
// attributes before.
void writeMessageContent(const MessageStanza& message, XmlWriter& writer)
{
    // Used by writeTexts only for a text under the undetermined key that stands beside others.
    const QString ownLanguage = message.lang.isEmpty() ? message.defaultLang : message.lang;
    writeTexts(writer, QStringLiteral("subject"), message.subjects, ownLanguage);
    writeTexts(writer, QStringLiteral("body"), message.bodies, ownLanguage);
    if (!message.thread.isEmpty())
        writer.writeTextElement(QStringLiteral("thread"), message.thread);
}

} // namespace xmpp
