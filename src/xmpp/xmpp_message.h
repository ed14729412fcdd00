#pragma once

#include "xmpp/message_stanza.h"
#include "xmpp/xmpp_jid.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

// A chat message as the rest of the client sees it. Bodies and subjects are kept per language: the key
// "UND" holds the text in the message's own language (its xml:lang, else the default language).
class XMPPMessage
{
public:
    enum type_t : int {
        ERROR,
        CHAT,
        GROUPCHAT,
        HEADLINE,
        NORMAL,
    };

    // A normal message with every field empty, so messages can live in containers and variants.
    XMPPMessage();
    // A message to send: default language "UND", no delay record.
    XMPPMessage(const XMPPJid& to, type_t type);
    // A received message; `language` (the stream's) is the language of texts without xml:lang.
    XMPPMessage(const xmpp::MessageStanza& stanza, const QString& language);

    type_t type() const { return messageType; }
    // Sets the code and the type text; a code outside the enumeration writes no type attribute.
    void setType(type_t type);
    const XMPPJid& from() const { return message.from; }
    void setFrom(const XMPPJid& from) { message.from = from; }
    // The message's own language.
    const QString& lang() const;
    void setLang(const QString& lang) { message.lang = lang; }
    const QString& thread() const { return message.thread; }
    void setThread(const QString& thread) { message.thread = thread; }

    // The text in that language; null when there is none. No fallback between languages.
    QString body(const QString& lang) const;
    QString body() const;
    void setBody(const QString& lang, const QString& text);
    void setBody(const QString& text);
    QString subject(const QString& lang) const;
    QString subject() const;
    void setSubject(const QString& lang, const QString& text);
    void setSubject(const QString& text);

    // Only a record with a readable stamp counts: without one the message is shown at its arrival time.
    bool hasDelayedDelivery() const;
    // In UTC; invalid when there is no record.
    QDateTime delayStamp() const;
    // Who delayed the message; null without a record or when the record names nobody.
    XMPPJid delayedBy() const;
    // Forgets the record, so that the message counts as sent when it arrived.
    void dropDelayedDelivery() { message.delayedDelivery.reset(); }

    // The stanza, for writing it to the stream.
    const xmpp::MessageStanza& stanza() const { return message; }

    // "error", "chat", "groupchat", "headline", "normal"; null for a code outside the enumeration.
    static QString typeName(type_t type);
    // The code of a type attribute text, compared exactly; NORMAL for every other text.
    static type_t parseType(const QString& text);

private:
    // The map key a text in this language is kept under.
    QString keyOf(const QString& lang) const;

    type_t messageType;
    xmpp::MessageStanza message;
};

Q_DECLARE_METATYPE(XMPPMessage)
