#include "xmpp/stanza_content_parser.h"

#include "xmpp/element_attributes.h"
#include "xmpp/muc_presence_stanza.h"
#include "xmpp/name_table.h"
#include "xmpp/namespaces.h"
#include "xmpp/qdom_helper.h"
#include "xmpp/stanza_parser.h"
#include "xmpp/stream_error.h"

#include <array>

namespace xmpp {

namespace {

// Calls visit(child, localName) for each child element of parent, in document order, and keeps the first child
// named "error" in `error`. The stanza parsers look for all the children they read in one such walk, so a stanza
// of many children costs one pass, not one a name. The child comes as a plain node: most are only named.
template<class Visit>
void forEachChildElement(const QDomElement& parent, QDomElement* error, Visit visit)
{
    for (QDomNode node = parent.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement())
            continue;
        const QString name = node.localName();
        if (error && name == u"error" && error->isNull())
            *error = node.toElement();
        visit(node, name);
    }
}

// The first element found keeps its place.
void keepFirst(QDomElement& kept, const QDomNode& element)
{
    if (kept.isNull())
        kept = element.toElement();
}

// Texts of children of one name, in document order, stored under their language keys; a later one replaces an
// earlier.
void addText(QMap<QString, QString>& texts, const QDomNode& node)
{
    const QDomElement child = node.toElement();
    texts.insert(languageKey(child), child.text());
}

PresenceStanza::show_t parsePresenceShow(const QDomElement& show)
{
    static constexpr std::array<const char*, 5> names{"", "away", "chat", "dnd", "xa"};
    if (show.isNull())
        return PresenceStanza::SHOW_NONE;
    const int value = nameIndex(names, show.text());
    if (value < 1)
        throw stream_error(StreamError::INVALID_XML, QStringLiteral("invalid presence show data"));
    return static_cast<PresenceStanza::show_t>(value);
}

int parsePriority(const QDomElement& priority)
{
    const QString text = priority.text();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < -128 || value > 127)
        throw stream_error(StreamError::INVALID_XML, QStringLiteral("invalid presence priority"));
    return value;
}

// "none", an empty text and no attribute all read as none.
MucUserPresenceExt::affiliation_t parseMucAffiliation(const QString& text)
{
    static constexpr std::array<const char*, 5> names{"none", "admin", "member", "outcast", "owner"};
    if (text.isEmpty())
        return MucUserPresenceExt::AFFILIATION_NONE;
    const int value = nameIndex(names, text);
    if (value < 0)
        throw stream_error(StreamError::INVALID_XML, QStringLiteral("invalid muc affiliation data"));
    return static_cast<MucUserPresenceExt::affiliation_t>(value);
}

MucUserPresenceExt::role_t parseMucRole(const QString& text)
{
    static constexpr std::array<const char*, 4> names{"none", "moderator", "participant", "visitor"};
    if (text.isEmpty())
        return MucUserPresenceExt::ROLE_NONE;
    const int value = nameIndex(names, text);
    if (value < 0)
        throw stream_error(StreamError::INVALID_XML, QStringLiteral("invalid muc role data"));
    return static_cast<MucUserPresenceExt::role_t>(value);
}

XMPPJid optionalJid(const QString& text)
{
    return text.isEmpty() ? XMPPJid() : jidFromString(text);
}

MucUserPresenceExt parseMucUser(const QDomElement& x)
{
    MucUserPresenceExt user;
    const QDomElement item = qdom_helper::firstChildElementNamed(x, QStringLiteral("item"));
    if (!item.isNull()) {
        const qdom_helper::ElementAttributes attributes(item);
        user.jid = optionalJid(attributes.named(QStringLiteral("jid")));
        user.affiliation = parseMucAffiliation(attributes.named(QStringLiteral("affiliation")));
        user.role = parseMucRole(attributes.named(QStringLiteral("role")));
        user.nick = attributes.named(QStringLiteral("nick"));
        const QDomElement actor = qdom_helper::firstChildElementNamed(item, QStringLiteral("actor"));
        if (!actor.isNull())
            user.actor = optionalJid(qdom_helper::attributeNamed(actor, QStringLiteral("jid")));
        const QDomElement reason = qdom_helper::firstChildElementNamed(item, QStringLiteral("reason"));
        if (!reason.isNull())
            user.reason = reason.text();
        const QDomElement continueElement = qdom_helper::firstChildElementNamed(item, QStringLiteral("continue"));
        if (!continueElement.isNull())
            user.continueThread = qdom_helper::attributeNamed(continueElement, QStringLiteral("thread"));
    }
    for (QDomElement status = qdom_helper::firstChildElementNamed(x, QStringLiteral("status")); !status.isNull();
         status = qdom_helper::nextSiblingElementNamed(status, QStringLiteral("status"))) {
        bool ok = false;
        const int code = qdom_helper::attributeNamed(status, QStringLiteral("code")).toInt(&ok, 10);
        if (!ok)
            throw stream_error(StreamError::INVALID_XML, QStringLiteral("invalid muc status code"));
        user.statusCodes.append(code);
    }
    return user;
}

// Raw hash bytes from hexadecimal in either case; a photo without text is an empty, not a null, hash.
QByteArray parsePhotoHash(const QDomElement& x)
{
    const QDomElement photo = qdom_helper::firstChildElementNamed(x, QStringLiteral("photo"));
    if (photo.isNull())
        return {};
    const QByteArray hash = QByteArray::fromHex(photo.text().toLatin1());
    return hash.isNull() ? QByteArray("") : hash;
}

} // namespace

std::unique_ptr<MessageStanza> parseMessage(const QDomElement& element, QDomElement* error)
{
    auto message = std::make_unique<MessageStanza>();
    // Every entity that delays a message adds its record after the earlier ones, so the last record is the
    // one of the entity that delivers it; in a chat room's history that is the room, whatever a sender added.
    QDomElement delay, legacyDelay, thread;
    forEachChildElement(element, error, [&](const QDomNode& child, const QString& name) {
        if (name == u"body")
            addText(message->bodies, child);
        else if (name == u"subject")
            addText(message->subjects, child);
        else if (name == u"thread")
            keepFirst(thread, child);
        else if (name == u"delay" && child.namespaceURI() == ns::delay)
            delay = child.toElement();
        else if (name == u"x" && child.namespaceURI() == ns::legacyDelay)
            keepFirst(legacyDelay, child);
    });
    if (!delay.isNull())
        message->delayedDelivery = parseDelay(delay);
    else if (!legacyDelay.isNull())
        message->delayedDelivery = parseLegacyDelay(legacyDelay);
    if (!thread.isNull())
        message->thread = thread.text();
    return message;
}

std::unique_ptr<PresenceStanza> parsePresence(const QDomElement& element, QDomElement* error)
{
    std::unique_ptr<PresenceStanza> presence;
    if (qdom_helper::hasDescendantNS(element, ns::muc, QStringLiteral("x")))
        presence = std::make_unique<MucPresenceStanza>();
    else
        presence = std::make_unique<PresenceStanza>();

    QDomElement mucUser, tables, vCardUpdate, show, priority;
    forEachChildElement(element, error, [&](const QDomNode& child, const QString& name) {
        if (name == u"status") {
            addText(presence->statuses, child);
        } else if (name == u"show") {
            keepFirst(show, child);
        } else if (name == u"priority") {
            keepFirst(priority, child);
        } else if (name == u"x") {
            const QString namespaceUri = child.namespaceURI();
            if (namespaceUri == ns::mucUser)
                keepFirst(mucUser, child);
            else if (namespaceUri == ns::vCardUpdate)
                keepFirst(vCardUpdate, child);
        } else if (name == u"tables" && child.namespaceURI() == ns::tablePresence) {
            keepFirst(tables, child);
        }
    });
    if (!mucUser.isNull()) {
        presence->mucUser = parseMucUser(mucUser);
        presence->hasMucUser = true;
    }
    if (!tables.isNull()) {
        for (QDomElement path = qdom_helper::firstChildElementNamed(tables, QStringLiteral("path")); !path.isNull();
             path = qdom_helper::nextSiblingElementNamed(path, QStringLiteral("path"))) {
            presence->tables.insert(path.text());
        }
    }
    if (!vCardUpdate.isNull())
        presence->photoHash = parsePhotoHash(vCardUpdate);
    presence->show = parsePresenceShow(show);
    presence->priority = parsePriority(priority);
    return presence;
}

} // namespace xmpp
