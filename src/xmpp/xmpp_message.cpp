/*
 * Wraps a message stanza and gives access to its texts by language. Body and subject calls all end
 * in a map lookup or insert whose key comes from keyOf. The type is held both as a code and as the
 * stanza's text; setType changes the two together.
 */
#include "xmpp/xmpp_message.h"

#include "xmpp/name_table.h"

#include <array>

namespace {

// In the order of type_t, because parseType casts the index to the code: "chat" is at 1, the value
// of CHAT.
constexpr std::array<const char*, 5> typeNames{"error", "chat", "groupchat", "headline", "normal"};

} // namespace

XMPPMessage::XMPPMessage()
    : messageType(NORMAL)
{
}

XMPPMessage::XMPPMessage(const XMPPJid& to, type_t type)
    : messageType(type)
{
    message.to = to;
    message.stanzaType = typeName(type);
}

XMPPMessage::XMPPMessage(const xmpp::MessageStanza& stanza, const QString& language)
    : messageType(parseType(stanza.stanzaType))
    , message(stanza)
{
    // Set after the stanza is copied, so it replaces the default language that came with it.
    message.defaultLang = language;
}

void XMPPMessage::setType(type_t type)
{
    messageType = type;
    message.stanzaType = typeName(type);
}

const QString& XMPPMessage::lang() const
{
    return message.lang.isEmpty() ? message.defaultLang : message.lang;
}

QString XMPPMessage::keyOf(const QString& lang) const
{
    // With "de" as the own language, "de" maps to the undetermined key and "fr" stays "fr". The
    // language at the time of the call counts; setLang does not move texts already stored.
    return lang == this->lang() ? xmpp::undeterminedLanguage() : lang;
}

QString XMPPMessage::body(const QString& lang) const
{
    return message.bodies.value(keyOf(lang));
}

QString XMPPMessage::body() const
{
    // keyOf returns this key unchanged whatever the message's own language is.
    return body(xmpp::undeterminedLanguage());
}

void XMPPMessage::setBody(const QString& lang, const QString& text)
{
    message.bodies.insert(keyOf(lang), text);
}

void XMPPMessage::setBody(const QString& text)
{
    setBody(xmpp::undeterminedLanguage(), text);
}

QString XMPPMessage::subject(const QString& lang) const
{
    return message.subjects.value(keyOf(lang));
}

QString XMPPMessage::subject() const
{
    return subject(xmpp::undeterminedLanguage());
}

void XMPPMessage::setSubject(const QString& lang, const QString& text)
{
    message.subjects.insert(keyOf(lang), text);
}

void XMPPMessage::setSubject(const QString& text)
{
    setSubject(xmpp::undeterminedLanguage(), text);
}

bool XMPPMessage::hasDelayedDelivery() const
{
    // The record is tested before its stamp is read; delayStamp and delayedBy rely on this check
    // before they dereference it.
    return message.delayedDelivery && message.delayedDelivery->stamp.isValid();
}

QDateTime XMPPMessage::delayStamp() const
{
    return hasDelayedDelivery() ? message.delayedDelivery->stamp : QDateTime();
}

XMPPJid XMPPMessage::delayedBy() const
{
    return hasDelayedDelivery() ? message.delayedDelivery->from : XMPPJid();
}

QString XMPPMessage::typeName(type_t type)
{
    return xmpp::nameText(typeNames, type);
}

XMPPMessage::type_t XMPPMessage::parseType(const QString& text)
{
    const int index = xmpp::nameIndex(typeNames, text);
    // An unknown text gives a negative index and so NORMAL, while a received stanza keeps that
    // text in stanzaType until setType is called.
    return index < 0 ? NORMAL : static_cast<type_t>(index);
}
