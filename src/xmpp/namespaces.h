#pragma once

#include <QString>

// XML namespaces of the XMPP stream, compared as exact strings.
namespace xmpp::ns {

inline const QString client = QStringLiteral("jabber:client");
inline const QString stream = QStringLiteral("http://etherx.jabber.org/streams");
// The conditions and text of a stream error.
inline const QString streamErrors = QStringLiteral("urn:ietf:params:xml:ns:xmpp-streams");
inline const QString tls = QStringLiteral("urn:ietf:params:xml:ns:xmpp-tls");
inline const QString sasl = QStringLiteral("urn:ietf:params:xml:ns:xmpp-sasl");
inline const QString bind = QStringLiteral("urn:ietf:params:xml:ns:xmpp-bind");
inline const QString session = QStringLiteral("urn:ietf:params:xml:ns:xmpp-session");
// The conditions of a stanza error.
inline const QString stanzas = QStringLiteral("urn:ietf:params:xml:ns:xmpp-stanzas");
inline const QString xml = QStringLiteral("http://www.w3.org/XML/1998/namespace");

inline const QString roster = QStringLiteral("jabber:iq:roster");
inline const QString search = QStringLiteral("jabber:iq:search");
inline const QString vCard = QStringLiteral("vcard-temp");
inline const QString vCardUpdate = QStringLiteral("vcard-temp:x:update");
inline const QString discoInfo = QStringLiteral("http://jabber.org/protocol/disco#info");
inline const QString discoItems = QStringLiteral("http://jabber.org/protocol/disco#items");
inline const QString muc = QStringLiteral("http://jabber.org/protocol/muc");
inline const QString mucUser = QStringLiteral("http://jabber.org/protocol/muc#user");
inline const QString mucOwner = QStringLiteral("http://jabber.org/protocol/muc#owner");
inline const QString dataForms = QStringLiteral("jabber:x:data");
inline const QString delay = QStringLiteral("urn:xmpp:delay");
inline const QString legacyDelay = QStringLiteral("jabber:x:delay");

// The service's own presence extension: the tables a user sits at.
inline const QString tablePresence = QStringLiteral("http://jadewick.com/protocol/tablepresence");

} // namespace xmpp::ns
