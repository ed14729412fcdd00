/*
 * Checks what parseElement() makes of elements that arrive inside an XMPP stream: which kind of
 * StreamElement results, how its fields are filled, and which exception with which text rejects
 * bad input. The helpers form a chain: dom() reads the bytes through one shared StreamDomReader,
 * parse() hands the element on, and parseAs(), presence() and message() check type() before
 * casting to the concrete class. Bad input goes through outcome() instead, which turns the
 * exception into a string that the rows of failures_data() can name. JID parsing and the condition
 * name tables are also called directly, without an element.
 */
#include "test_main.h"

#include "xmpp/condition_names.h"
#include "xmpp/element_parser.h"
#include "xmpp/iq_bind.h"
#include "xmpp/iq_disco_info.h"
#include "xmpp/iq_disco_items.h"
#include "xmpp/malformed_stanza.h"
#include "xmpp/message_stanza.h"
#include "xmpp/muc_presence_stanza.h"
#include "xmpp/sasl_auth.h"
#include "xmpp/sasl_challenge.h"
#include "xmpp/sasl_failure.h"
#include "xmpp/stanza_parser.h"
#include "xmpp/stream_dom_reader.h"
#include "xmpp/stream_features.h"
#include "xmpp/stream_parse_error.h"

using namespace xmpp;

namespace {

// One element as the stream reader builds it, inside a stream whose default namespace is jabber:client. The
// reader's document outlives the element, as in the stream reader.
QDomElement dom(const QByteArray& xml)
{
    static StreamDomReader reader;
    // The call before left its stream element open, so the reader has to start over before new
    // bytes go in; otherwise next() would not report a header again.
    reader.reset();
    reader.addData("<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
                   "version='1.0'>"
                   + xml);
    // The first next() takes the header, the second needs the complete element. XML that is cut
    // short or malformed is a mistake in the test itself, so it ends the whole run through qFatal
    // instead of failing one row.
    if (reader.next() != StreamDomReader::HeaderReady || reader.next() != StreamDomReader::ElementReady)
        qFatal("incomplete test element: %s", xml.constData());
    return reader.takeElement();
}

// Exceptions from parseElement() pass through unchanged, which is what outcome() relies on.
std::unique_ptr<StreamElement> parse(const QByteArray& xml)
{
    return parseElement(dom(xml));
}

// T and type have to name the same class, for instance SASLAuth with StreamElement::SASL_AUTH. The
// compiler can't check the pair, because type is a plain int.
template<class T>
std::unique_ptr<T> parseAs(const QByteArray& xml, int type)
{
    std::unique_ptr<StreamElement> element = parse(xml);
    if (element->type() != type)
        qFatal("element of type %d, not %d: %s", element->type(), type, xml.constData());
    // The cast is unchecked, so the type() test above must come first. release() gives up
    // ownership before the new pointer takes it, so the object is deleted once.
    return std::unique_ptr<T>(static_cast<T*>(element.release()));
}

// The attributes follow the tag name directly, so a non-empty argument must begin with a space, as
// in " xml:lang='en'". The same holds for message().
std::unique_ptr<PresenceStanza> presence(const QByteArray& content, const QByteArray& attributes = QByteArray())
{
    std::unique_ptr<StreamElement> element = parse("<presence" + attributes + ">" + content + "</presence>");
    // A presence can be reported as either of two types, depending on its children (see
    // presenceClass()), so parseAs() with its single type does not fit here. Both are handled
    // through PresenceStanza.
    if (element->type() != StreamElement::PRESENCE && element->type() != StreamElement::MUC_PRESENCE)
        qFatal("not a presence");
    return std::unique_ptr<PresenceStanza>(static_cast<PresenceStanza*>(element.release()));
}

std::unique_ptr<MessageStanza> message(const QByteArray& content, const QByteArray& attributes = QByteArray())
{
    return parseAs<MessageStanza>("<message" + attributes + ">" + content + "</message>", StreamElement::MESSAGE);
}

// "parse <code>: <text>", "malformed <kind> <id>: <text>", a stanza error's message or "ok": what parsing
// the element ends in.
QString outcome(const QByteArray& xml)
{
    try {
        parse(xml);
        return QStringLiteral("ok");
    } catch (const stream_parse_error& e) {
        // The code is printed as a number, which gives results such as "parse 21: foo".
        return QStringLiteral("parse %1: %2").arg(int(e.code)).arg(e.text);
    } catch (const malformed_stanza& e) {
        // All three texts go into a single arg() call, so a "%1" inside an id or a text is not
        // taken for a placeholder. A missing id prints as nothing, which leaves the space before
        // the colon in "malformed iq : ...".
        return QStringLiteral("malformed %1 %2: %3").arg(stanza_error::kindName(e.stanzaType), e.id, e.text);
    } catch (const stanza_error& e) {
        return QString::fromLocal8Bit(e.what());
    }
}

// Builds the JID from its parts with the other two left null, so the comparison in iqPayloads()
// does not go through the string parser.
XMPPJid jid(const QString& text)
{
    return XMPPJid(text, QString(), QString());
}

} // namespace

// Qt Test runs a slot once for each row of the slot that has the same name plus _data, and a slot
// without such a partner once. The helpers' qFatal calls end the program, while a failed QCOMPARE
// ends the current row.
class TestElementParser : public QObject
{
    Q_OBJECT

private slots:
    void streamFeatures()
    {
        const auto features = parseAs<StreamFeatures>(
            "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'><required/></starttls>"
            "<mechanisms xmlns='urn:ietf:params:xml:ns:xmpp-sasl'><mechanism>PLAIN</mechanism>"
            "<mechanism>DIGEST-MD5</mechanism></mechanisms><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/>"
            "<session xmlns='urn:ietf:params:xml:ns:xmpp-session'/></stream:features>",
            StreamElement::STREAM_FEATURES);
        // startTls follows from the starttls element and tlsRequired from its required child; the
        // third case below has the one without the other.
        QVERIFY(features->startTls);
        QVERIFY(features->tlsRequired);
        QVERIFY(features->bind);
        QVERIFY(features->session);
        QVERIFY(!features->sessionOptional);
        // The mechanisms keep the order in which the server listed them, since lists compare
        // element by element.
        QCOMPARE(features->mechanisms, QStringList({QStringLiteral("PLAIN"), QStringLiteral("DIGEST-MD5")}));

        // The session feature is still reported when it is marked optional; the mark just sets a
        // second flag beside it.
        const auto skippable = parseAs<StreamFeatures>(
            "<stream:features><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'/>"
            "<session xmlns='urn:ietf:params:xml:ns:xmpp-session'><optional/></session></stream:features>",
            StreamElement::STREAM_FEATURES);
        QVERIFY(skippable->session);
        QVERIFY(skippable->sessionOptional);

        // Features are matched by namespace as well as by name: mechanisms and bind in urn:other
        // leave their fields unset without causing an error.
        const auto optional = parseAs<StreamFeatures>(
            "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>"
            "<mechanisms xmlns='urn:other'><mechanism>PLAIN</mechanism></mechanisms><bind xmlns='urn:other'/>"
            "</stream:features>",
            StreamElement::STREAM_FEATURES);
        QVERIFY(optional->startTls);
        QVERIFY(!optional->tlsRequired);
        QVERIFY(!optional->bind);
        QVERIFY(optional->mechanisms.isEmpty());

        const auto empty = parseAs<StreamFeatures>("<stream:features/>", StreamElement::STREAM_FEATURES);
        QVERIFY(!empty->startTls && !empty->tlsRequired && !empty->bind && !empty->session);
        QVERIFY(empty->mechanisms.isEmpty());
    }

    void elementKinds_data()
    {
        QTest::addColumn<QByteArray>("xml");
        // The type travels as an int because QTest::addColumn needs a type known to Qt's meta-type
        // system; hence the casts in the rows.
        QTest::addColumn<int>("type");
        const QByteArray tls = " xmlns='urn:ietf:params:xml:ns:xmpp-tls'";
        const QByteArray sasl = " xmlns='urn:ietf:params:xml:ns:xmpp-sasl'";
        QTest::newRow("starttls") << "<starttls" + tls + "/>" << int(StreamElement::TLS_START);
        QTest::newRow("proceed") << "<proceed" + tls + "/>" << int(StreamElement::TLS_PROCEED);
        // A failure element exists in both the TLS and the SASL namespace. The name alone does not
        // settle the type, as the SASL failure row below shows.
        QTest::newRow("tls failure") << "<failure" + tls + "/>" << int(StreamElement::TLS_FAILURE);
        QTest::newRow("abort") << "<abort" + sasl + "/>" << int(StreamElement::SASL_ABORT);
        QTest::newRow("success with data") << "<success" + sasl + ">dj1ZbVdK</success>" << int(StreamElement::SASL_SUCCESS);
        QTest::newRow("response") << "<response" + sasl + "/>" << int(StreamElement::SASL_RESPONSE);
        QTest::newRow("sasl failure") << "<failure" + sasl + "><aborted/></failure>" << int(StreamElement::SASL_FAILURE);
        // An iq has to carry a type attribute to be parsed at all, unlike the message and the
        // presence in the next rows.
        QTest::newRow("iq") << QByteArray("<iq type='result'/>") << int(StreamElement::IQ);
        QTest::newRow("message") << QByteArray("<message/>") << int(StreamElement::MESSAGE);
        QTest::newRow("presence") << QByteArray("<presence/>") << int(StreamElement::PRESENCE);
    }

    void elementKinds()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, type);
        QCOMPARE(parse(xml)->type(), type);
    }

    void saslPayloads()
    {
        const auto auth = parseAs<SASLAuth>(
            "<auth xmlns='urn:ietf:params:xml:ns:xmpp-sasl' mechanism='PLAIN'>AGp1bGlldAByMG0zMG15cjBtMzA=</auth>",
            StreamElement::SASL_AUTH);
        QCOMPARE(auth->mechanism, QStringLiteral("PLAIN"));
        // The length is given because the data contains zero bytes, at which a plain C string
        // would end: 1 + 6 for the first zero and "juliet", then 1 + 12 for the second zero and
        // the password, 20 in all.
        QCOMPARE(auth->payload, QByteArray("\0juliet\0r0m30myr0m30", 20));
        const auto empty = parseAs<SASLChallenge>("<challenge xmlns='urn:ietf:params:xml:ns:xmpp-sasl'/>",
                                                  StreamElement::SASL_CHALLENGE);
        // A challenge without text gives a null payload, not just an empty one.
        QVERIFY(empty->payload.isNull());
        // The line break and the asterisk are not base64 characters and are skipped, so both this
        // text and the expected one come down to the same thirteen characters. The missing padding
        // is accepted too.
        const auto challenge = parseAs<SASLChallenge>(
            "<challenge xmlns='urn:ietf:params:xml:ns:xmpp-sasl'>cj1m\neWtv*K2QyN</challenge>",
            StreamElement::SASL_CHALLENGE);
        QCOMPARE(challenge->payload, QByteArray::fromBase64("cj1meWtvK2QyN"));
    }

    void saslFailureConditions_data()
    {
        QTest::addColumn<QByteArray>("condition");
        QTest::addColumn<int>("value");
        QTest::newRow("aborted") << QByteArray("aborted") << int(SASLFailure::ABORTED);
        QTest::newRow("not-authorized") << QByteArray("not-authorized") << int(SASLFailure::NOT_AUTHORIZED);
        QTest::newRow("temporary-auth-failure") << QByteArray("temporary-auth-failure")
                                                << int(SASLFailure::TEMPORARY_AUTH_FAILURE);
        // From here on several condition names share a value with another one: this and
        // credentials-expired both become NOT_AUTHORIZED, so code that handles a SASLFailure can't
        // tell them from a plain refusal by the condition.
        QTest::newRow("account-disabled") << QByteArray("account-disabled") << int(SASLFailure::NOT_AUTHORIZED);
        QTest::newRow("credentials-expired") << QByteArray("credentials-expired") << int(SASLFailure::NOT_AUTHORIZED);
        QTest::newRow("encryption-required") << QByteArray("encryption-required")
                                             << int(SASLFailure::MECHANISM_TOO_WEAK);
        QTest::newRow("malformed-request") << QByteArray("malformed-request") << int(SASLFailure::INCORRECT_ENCODING);
    }

    void saslFailureConditions()
    {
        QFETCH(QByteArray, condition);
        QFETCH(int, value);
        // The condition stands first and the text after it. That order matters: with the text
        // first, the failures() row "sasl text first" ends in an exception.
        const auto failure = parseAs<SASLFailure>("<failure xmlns='urn:ietf:params:xml:ns:xmpp-sasl'><" + condition
                                                      + "/><text xml:lang='en'>No</text></failure>",
                                                  StreamElement::SASL_FAILURE);
        QCOMPARE(int(failure->condition), value);
    }

    void streamErrors_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("otherHost");
        const QByteArray streams = " xmlns='urn:ietf:params:xml:ns:xmpp-streams'";
        QTest::newRow("conflict") << "<conflict" + streams + "/>" << int(StreamError::CONFLICT) << QString()
                                  << QString();
        // For this condition the element's own text is the host to go to and lands in otherHost,
        // while text stays empty because there is no text element.
        QTest::newRow("see-other-host") << "<see-other-host" + streams + ">chat2.example</see-other-host>"
                                        << int(StreamError::SEE_OTHER_HOST) << QString()
                                        << QStringLiteral("chat2.example");
        // A text without any condition is accepted and counts as UNDEFINED_CONDITION.
        QTest::newRow("only text") << "<text" + streams + ">Going down</text>" << int(StreamError::UNDEFINED_CONDITION)
                                   << QStringLiteral("Going down") << QString();
        // The children may also be in the namespace of the stream prefix instead of the one for
        // stream errors.
        QTest::newRow("in the stream namespace") << QByteArray("<stream:host-gone/><stream:text>bye</stream:text>")
                                                 << int(StreamError::HOST_GONE) << QStringLiteral("bye") << QString();
        // An unknown child is passed over when it is in a foreign namespace. The same name in the
        // stream error namespace is refused, as "unknown stream error" in failures_data() shows.
        QTest::newRow("other namespace skipped")
            << "<system-shutdown" + streams + "/><bogus xmlns='urn:app'/>" << int(StreamError::SYSTEM_SHUTDOWN)
            << QString() << QString();
        QTest::newRow("not-well-formed") << "<not-well-formed" + streams + "/>" << int(StreamError::XML_NOT_WELL_FORMED)
                                         << QString() << QString();
        // reset and unsupported-feature are known names without a value of their own. They give
        // UNDEFINED_CONDITION, where an unknown name would throw.
        QTest::newRow("reset") << "<reset" + streams + "/>" << int(StreamError::UNDEFINED_CONDITION) << QString()
                               << QString();
        QTest::newRow("unsupported-feature") << "<unsupported-feature" + streams + "/>"
                                             << int(StreamError::UNDEFINED_CONDITION) << QString() << QString();
    }

    void streamErrors()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, condition);
        QFETCH(QString, text);
        QFETCH(QString, otherHost);
        const auto error = parseAs<StreamError>("<stream:error>" + content + "</stream:error>", StreamElement::STREAM_ERROR);
        QCOMPARE(int(error->condition), condition);
        QCOMPARE(error->text, text);
        QCOMPARE(error->otherHost, otherHost);
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("expected");
        // 1024 characters are more than XMPPJid::maxPartLength allows, so this text makes any part
        // of a JID too long.
        const QByteArray long1024(1024, 'n');
        QTest::newRow("unknown sasl condition") << QByteArray("<failure xmlns='urn:ietf:params:xml:ns:xmpp-sasl'><bogus/></failure>")
                                               << QStringLiteral("parse 0: unknown SASL failure code <bogus>");
        // The first child is taken as the condition whatever it is called, so a leading text is
        // reported as an unknown condition and the valid one after it is not reached.
        QTest::newRow("sasl text first")
            << QByteArray("<failure xmlns='urn:ietf:params:xml:ns:xmpp-sasl'><text>x</text><aborted/></failure>")
            << QStringLiteral("parse 0: unknown SASL failure code <text>");
        QTest::newRow("unknown stream error")
            << QByteArray("<stream:error><bogus xmlns='urn:ietf:params:xml:ns:xmpp-streams'/></stream:error>")
            << QStringLiteral("parse 0: unknown stream error bogus");
        // An unknown name in the stream namespace, an unknown namespace and an unknown stanza name
        // all give code 21. The first two name the element in the text; the unknown stanza leaves
        // the text empty.
        QTest::newRow("unknown stream element") << QByteArray("<stream:foo/>") << QStringLiteral("parse 21: foo");
        QTest::newRow("unknown namespace") << QByteArray("<r xmlns='urn:xmpp:sm:3'/>") << QStringLiteral("parse 21: r");
        QTest::newRow("unknown stanza") << QByteArray("<foo/>") << QStringLiteral("parse 21: ");
        QTest::newRow("iq without type") << QByteArray("<iq id='q1'/>")
                                         << QStringLiteral("malformed iq q1: invalid iq type attribute <>");
        // The type is compared with case, so GET is as invalid as no type at all.
        QTest::newRow("iq of type GET") << QByteArray("<iq type='GET'/>")
                                        << QStringLiteral("malformed iq : invalid iq type attribute <GET>");
        // A JID error inside a payload is reported as a fault of the stanza around it. The "@d"
        // makes the long text a node; in the next row there is no at sign, so the same text counts
        // as the domain.
        QTest::newRow("long disco item")
            << "<iq type='result'><query xmlns='http://jabber.org/protocol/disco#items'><item jid='" + long1024
                   + "@d'/></query></iq>"
            << QString::fromLatin1("malformed iq : invalid JID <" + long1024 + "@d>: nodeId too long");
        QTest::newRow("long to") << "<message to='" + long1024 + "'/>"
                                 << QString::fromLatin1("malformed message : invalid JID <" + long1024 + ">: domainId too long");
        // The id of the refused stanza is carried along in the exception, which lets a handler tie
        // the error to the stanza.
        QTest::newRow("bogus stanza condition")
            << QByteArray("<message type='error' id='e1'><error type='cancel'><bogus/></error></message>")
            << QStringLiteral("malformed message e1: unknown stanza error condition <bogus>");
        // A text child is not mistaken for a condition here: the error contains no condition, and
        // the message shows an empty name.
        QTest::newRow("no stanza condition")
            << QByteArray("<message type='error'><error type='cancel'><text>x</text></error></message>")
            << QStringLiteral("malformed message : unknown stanza error condition <>");
        QTest::newRow("bogus stanza error type")
            << QByteArray("<iq type='error'><error type='fatal'><conflict/></error></iq>")
            << QStringLiteral("malformed iq : unknown stanza error type fatal");
        // type='error' and an error child have to come together. This row has the type without the
        // child, the next one the child without the type, and both are refused.
        QTest::newRow("error without error child") << QByteArray("<presence type='error'/>")
                                                   << QStringLiteral("malformed presence : error stanza didn't include an error tag");
        QTest::newRow("error child without error type")
            << QByteArray("<presence><error type='cancel'><conflict/></error></presence>")
            << QStringLiteral("malformed presence : non-error stanza included an error tag");
        // This refusal arrives as a stanza_error, so outcome() returns its what() text without the
        // "malformed" prefix. The id s1 of the iq does not appear in it.
        QTest::newRow("search payload refused")
            << QByteArray("<iq type='result' id='s1'><query xmlns='jabber:iq:search'><x xmlns='jabber:x:data' "
                          "type='bogus'/></query></iq>")
            << QStringLiteral("iq_error, type: 1, error: 22, id: ");
        QTest::newRow("bad show") << QByteArray("<presence id='p'><show>Away</show></presence>")
                                  << QStringLiteral("malformed presence p: invalid presence show data");
        // An empty show is an error, whereas an empty priority reads as 0 (see
        // presenceShowStatusPriority()).
        QTest::newRow("empty show") << QByteArray("<presence><show/></presence>")
                                    << QStringLiteral("malformed presence : invalid presence show data");
        // Both children are invalid and the priority comes first in the XML, yet the error is
        // about show: the order of the checks is fixed and does not follow the document.
        QTest::newRow("show before priority") << QByteArray("<presence><priority>x</priority><show>x</show></presence>")
                                              << QStringLiteral("malformed presence : invalid presence show data");
        // One past the top of the range -128 to 127; the next row is one past the bottom. Both
        // limits themselves are accepted in presenceShowStatusPriority().
        QTest::newRow("priority 128") << QByteArray("<presence><priority>128</priority></presence>")
                                      << QStringLiteral("malformed presence : invalid presence priority");
        QTest::newRow("priority -129") << QByteArray("<presence><priority>-129</priority></presence>")
                                       << QStringLiteral("malformed presence : invalid presence priority");
        QTest::newRow("priority text") << QByteArray("<presence><priority>high</priority></presence>")
                                       << QStringLiteral("malformed presence : invalid presence priority");
        // Again two faults at once: the content is checked before the JID in to, so the priority
        // is reported and the long address is not.
        QTest::newRow("content before addresses")
            << "<presence to='" + long1024 + "'><priority>high</priority></presence>"
            << QStringLiteral("malformed presence : invalid presence priority");
        // The x element is left open here, and the rows below close it after adding their own
        // child.
        const QByteArray mucUser = "<x xmlns='http://jabber.org/protocol/muc#user'>";
        // Values are compared with case. An empty affiliation is not an error, though:
        // presenceClass() reads it as AFFILIATION_NONE.
        QTest::newRow("affiliation in capitals") << "<presence>" + mucUser + "<item affiliation='Member'/></x></presence>"
                                                 << QStringLiteral("malformed presence : invalid muc affiliation data");
        QTest::newRow("unknown role") << "<presence>" + mucUser + "<item role='king'/></x></presence>"
                                      << QStringLiteral("malformed presence : invalid muc role data");
        QTest::newRow("status without code") << "<presence>" + mucUser + "<status/></x></presence>"
                                             << QStringLiteral("malformed presence : invalid muc status code");
        // The whole attribute has to be a number; the leading 1 of "1x0" is not taken on its own.
        QTest::newRow("status code not a number") << "<presence>" + mucUser + "<status code='1x0'/></x></presence>"
                                                  << QStringLiteral("malformed presence : invalid muc status code");
        QTest::newRow("long occupant jid") << "<presence>" + mucUser + "<item jid='" + long1024 + "'/></x></presence>"
                                           << QString::fromLatin1("malformed presence : invalid JID <" + long1024 + ">: domainId too long");
    }

    void failures()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, expected);
        QCOMPARE(outcome(xml), expected);
    }

    void iqPayloads()
    {
        // An iq without a payload is still valid and keeps the general type IQ.
        const auto plain = parseAs<Iq>("<iq type='result' id='1'/>", StreamElement::IQ);
        QCOMPARE(plain->stanzaType, QStringLiteral("result"));
        const auto bind = parseAs<IqBind>(
            "<iq type='set'><bind xmlns='urn:ietf:params:xml:ns:xmpp-bind'><jid>user@example/res</jid></bind></iq>",
            StreamElement::IQ_BIND);
        // The text is split into its three parts: "user@example/res" gives the node user, the bare
        // JID user@example and the resource res.
        QCOMPARE(bind->jid.node(), QStringLiteral("user"));
        QCOMPARE(bind->jid.bare().toString(), QStringLiteral("user@example"));
        QCOMPARE(bind->jid.resource(), QStringLiteral("res"));
        QCOMPARE(parse("<iq type='result'><query xmlns='jabber:iq:roster'/></iq>")->type(), int(StreamElement::IQ_ROSTER));
        // The first child decides. The x element in front hides the roster query that the line
        // before recognises, so the iq stays a general one.
        QCOMPARE(parse("<iq type='result'><x/><query xmlns='jabber:iq:roster'/></iq>")->type(), int(StreamElement::IQ));
        // A payload that is not recognised is no error: a query in the vcard-temp namespace, or in
        // the muc#owner one below, gives a general Iq.
        QCOMPARE(parse("<iq type='result'><query xmlns='vcard-temp'/></iq>")->type(), int(StreamElement::IQ));
        QCOMPARE(parse("<iq type='result'><query xmlns='http://jabber.org/protocol/muc#owner'/></iq>")->type(),
                 int(StreamElement::IQ));
        QCOMPARE(parse("<iq type='set'><session xmlns='urn:ietf:params:xml:ns:xmpp-session'/></iq>")->type(),
                 int(StreamElement::IQ_SESSION));

        const auto items = parseAs<IqDiscoItems>(
            "<iq type='result'><query xmlns='http://jabber.org/protocol/disco#items'><item jid='a.example' "
            "name='A' node='n'/><item/></query></iq>",
            StreamElement::IQ_DISCO_ITEMS);
        // The item without attributes is kept with an empty JID, so code that walks the list must
        // expect entries that lead nowhere.
        QCOMPARE(items->items.size(), 2);
        QCOMPARE(items->items[0].jid, jid(QStringLiteral("a.example")));
        QCOMPARE(items->items[0].node, QStringLiteral("n"));
        QVERIFY(items->items[1].jid.toString().isEmpty());
    }

    void jidFromString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("jid");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("resource");
        // Without an at sign, node() returns the whole text instead of nothing. A caller can't use
        // node() to find out whether a JID has a node.
        QTest::newRow("domain") << QStringLiteral("room") << QStringLiteral("room") << QStringLiteral("room") << QString();
        QTest::newRow("node and domain") << QStringLiteral("nick@host") << QStringLiteral("nick@host")
                                         << QStringLiteral("nick") << QString();
        // The node takes the slash; node() and resource() cut the text at its first "@" and "/" all the same.
        QTest::newRow("first at sign counts") << QStringLiteral("host/a@b") << QStringLiteral("host/a@b")
                                              << QStringLiteral("host/a") << QStringLiteral("a@b");
        // The first slash after the domain starts the resource, and later ones belong to it:
        // "r/s".
        QTest::newRow("two slashes") << QStringLiteral("n@d/r/s") << QStringLiteral("n@d/r/s") << QStringLiteral("n")
                                     << QStringLiteral("r/s");
        // An empty node is dropped along with its at sign, so the text does not come back
        // unchanged; the same happens to a trailing slash in the next row. An empty domain,
        // however, keeps the at sign: "n@" stays "n@".
        QTest::newRow("empty node") << QStringLiteral("@host") << QStringLiteral("host") << QStringLiteral("host")
                                    << QString();
        QTest::newRow("empty resource") << QStringLiteral("n@d/") << QStringLiteral("n@d") << QStringLiteral("n")
                                        << QString();
        QTest::newRow("empty domain") << QStringLiteral("n@") << QStringLiteral("n@") << QStringLiteral("n")
                                      << QString();
        QTest::newRow("empty") << QString() << QString() << QString() << QString();
    }

    void jidFromString()
    {
        QFETCH(QString, text);
        QFETCH(QString, jid);
        QFETCH(QString, node);
        QFETCH(QString, resource);
        // The qualifier is needed: inside the class the bare name finds this slot, which takes no
        // arguments, and hides the function of the namespace.
        const XMPPJid result = xmpp::jidFromString(text);
        QCOMPARE(result.toString(), jid);
        QCOMPARE(result.node(), node);
        QCOMPARE(result.resource(), resource);
    }

    void jidPartsAtTheLimit()
    {
        const QString longest(XMPPJid::maxPartLength, u'x');
        // The limit holds for each part and not for the whole: three parts of maxPartLength plus
        // two separators are accepted. The last two lines go one character over, first in the node
        // and then in the domain. Called directly, the parser throws stream_parse_error, while the
        // same fault within a stanza shows up as malformed_stanza in failures().
        QCOMPARE(xmpp::jidFromString(longest + u'@' + longest + u'/' + longest).resource(), longest);
        QCOMPARE(xmpp::jidFromString(longest).toString(), longest);
        QVERIFY_THROWS_EXCEPTION(stream_parse_error, xmpp::jidFromString(u'n' + longest + QStringLiteral("@d")));
        QVERIFY_THROWS_EXCEPTION(stream_parse_error, xmpp::jidFromString(longest + u'x'));
    }

    void stanzaFields()
    {
        const auto stanza = message("", " to='' from='a@b/c' id='7' type='chat' xml:lang='de'");
        // An empty to is accepted and gives an empty JID, not an error.
        QVERIFY(stanza->to.toString().isEmpty());
        QCOMPARE(stanza->from.toString(), QStringLiteral("a@b/c"));
        QCOMPARE(stanza->id, QStringLiteral("7"));
        QCOMPARE(stanza->stanzaType, QStringLiteral("chat"));
        QCOMPARE(stanza->lang, QStringLiteral("de"));
        const auto bare = message("");
        // Attributes that are missing leave null strings, so isNull() tells a missing id from an
        // empty one.
        QVERIFY(bare->id.isNull());
        QVERIFY(bare->stanzaType.isNull());
        QVERIFY(bare->lang.isNull());
    }

    void stanzaErrorConditions_data()
    {
        QTest::addColumn<QByteArray>("error");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("condition");
        const QByteArray stanzas = " xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'";
        // In a stanza error the text may come before the condition and is passed over, unlike in a
        // SASL failure, where the first child has to be the condition.
        QTest::newRow("text first") << "<error type='cancel'><text" + stanzas + ">gone</text><item-not-found" + stanzas
                                           + "/></error>"
                                    << int(Stanza::CANCEL) << int(Stanza::ITEM_NOT_FOUND);
        QTest::newRow("auth forbidden") << "<error type='auth'><forbidden" + stanzas + "/></error>" << int(Stanza::AUTH)
                                        << int(Stanza::FORBIDDEN);
        // policy-violation has no value of its own and is folded into NOT_ACCEPTABLE.
        QTest::newRow("policy-violation") << "<error type='modify'><policy-violation" + stanzas + "/></error>"
                                          << int(Stanza::MODIFY) << int(Stanza::NOT_ACCEPTABLE);
        // The condition has no namespace declaration and so inherits jabber:client from the
        // stream; it is recognised all the same.
        QTest::newRow("unexpected-request") << QByteArray("<error type='wait'><unexpected-request/></error>")
                                            << int(Stanza::WAIT) << int(Stanza::UNEXPECTED_REQUEST);
    }

    void stanzaErrorConditions()
    {
        QFETCH(QByteArray, error);
        QFETCH(int, type);
        QFETCH(int, condition);
        // The type attribute is required here, because an error child in a stanza of another type
        // is refused.
        const auto stanza = message(error, " type='error'");
        QCOMPARE(int(stanza->errorType), type);
        QCOMPARE(int(stanza->errorCondition), condition);
    }

    void conditionNamesRoundTrip()
    {
        // The loops cast every integer between the first and the last enumerator, so the
        // enumerators must stay consecutive and these must stay the ends. One added beyond an end
        // would not be covered. value() throws if a name can't be read back.
        for (int condition = StreamError::BAD_FORMAT; condition <= StreamError::XML_NOT_WELL_FORMED; ++condition) {
            const auto value = static_cast<StreamError::error_t>(condition);
            QCOMPARE(streamErrorFromName(QString::fromLatin1(streamErrorName(value))).value(), value);
        }
        for (int condition = Stanza::BAD_REQUEST; condition <= Stanza::UNEXPECTED_REQUEST; ++condition) {
            const auto value = static_cast<Stanza::error_t>(condition);
            QCOMPARE(stanzaErrorConditionFromName(QString::fromLatin1(stanzaErrorConditionName(value))).value(), value);
        }
        for (int type = Stanza::CANCEL; type <= Stanza::WAIT; ++type) {
            const auto value = static_cast<Stanza::error_type_t>(type);
            QCOMPARE(stanzaErrorTypeFromName(QString::fromLatin1(stanzaErrorTypeName(value))).value(), value);
        }
        QCOMPARE(streamErrorName(StreamError::SEE_OTHER_HOST), "see-other-host");
        // The "none" values have an empty name, and an empty name does not read back as a
        // condition. That is why the loops above start after them.
        QCOMPARE(stanzaErrorConditionName(Stanza::ERROR_NONE), "");
        QCOMPARE(stanzaErrorTypeName(Stanza::ERROR_TYPE_NONE), "");
        QVERIFY(!stanzaErrorConditionFromName(u""));
    }

    void delayStamps_data()
    {
        QTest::addColumn<QByteArray>("delay");
        QTest::addColumn<QDateTime>("stamp");
        // Despite its name the time is 12:30, given in UTC as the stamps are.
        const QDateTime noon(QDate(2009, 5, 1), QTime(12, 30), Qt::UTC);
        const QByteArray current = "<delay xmlns='urn:xmpp:delay' stamp='";
        const QByteArray legacy = "<x xmlns='jabber:x:delay' stamp='";
        QTest::newRow("seconds") << current + "2009-05-01T12:30:00Z'/>" << noon;
        QTest::newRow("milliseconds") << current + "2009-05-01T12:30:00.123Z'/>" << noon.addMSecs(123);
        // The legacy form has no dashes and no zone, and is read as UTC. The x element also
        // accepts the current form (next row), but delay does not accept the legacy one.
        QTest::newRow("legacy") << legacy + "20090501T12:30:00'/>" << noon;
        QTest::newRow("legacy written as current") << legacy + "2009-05-01T12:30:00Z'/>" << noon;
        // An invalid QDateTime in this column means that no delay is expected at all.
        QTest::newRow("legacy form in delay") << current + "20090501T12:30:00'/>" << QDateTime();
        QTest::newRow("date alone") << current + "2009-05-01'/>" << QDateTime();
        // The delay element wins although the legacy one stands after it, so the last record does
        // not simply override the others. The year 2000 in the legacy stamp would show a wrong
        // choice.
        QTest::newRow("delay before legacy") << current + "2009-05-01T12:30:00Z'/>" + legacy + "20000101T00:00:00'/>"
                                             << noon;
        // A room's history: the sender's own record first, the room's appended after it.
        QTest::newRow("last delay counts") << current + "2099-12-31T23:59:00Z' from='x@localhost/a'/>" + current
                                                  + "2009-05-01T12:30:00Z' from='room@conference.localhost'/>"
                                           << noon;
    }

    void delayStamps()
    {
        QFETCH(QByteArray, delay);
        QFETCH(QDateTime, stamp);
        const auto stanza = message("<body>hi</body>" + delay);
        // A stamp that can't be read is treated as if there were no delay. The message is not
        // refused, and its body is still checked below.
        QCOMPARE(stanza->delayedDelivery.has_value(), stamp.isValid());
        if (stanza->delayedDelivery)
            QCOMPARE(stanza->delayedDelivery->stamp, stamp);
        QCOMPARE(stanza->bodies.value(QStringLiteral("UND")), QStringLiteral("hi"));
    }

    void messageTexts()
    {
        const auto stanza = message("<body>first</body><body xml:lang='fr'>salut</body><body>second</body>"
                                    "<subject xml:lang=''>empty key</subject>",
                                    " xml:lang='en'");
        // "UND" is the key for a text without xml:lang of its own. The stanza's language en is not
        // used for it, and of two texts with the same key the later one replaces the earlier:
        // "first" gives way to "second".
        QCOMPARE(stanza->bodies.value(QStringLiteral("UND")), QStringLiteral("second"));
        QCOMPARE(stanza->bodies.value(QStringLiteral("fr")), QStringLiteral("salut"));
        // An explicit but empty xml:lang is a key of its own, different from a missing one. The
        // null string in the expected list compares equal to the empty key.
        QCOMPARE(stanza->subjects.keys(), QStringList({QString()}));
        QCOMPARE(stanza->lang, QStringLiteral("en"));
        QVERIFY(stanza->thread.isEmpty());
        QVERIFY(message("")->bodies.isEmpty());
    }

    void presenceClass()
    {
        // The muc element sits inside another child and still makes the presence a MUC_PRESENCE,
        // so it is looked for below the top level as well.
        QCOMPARE(presence("<c><x xmlns='http://jabber.org/protocol/muc'/></c>")->type(), int(StreamElement::MUC_PRESENCE));
        const auto user = presence("<x xmlns='http://jabber.org/protocol/muc#user'><status code='110'/>"
                                   "<status code='210'/></x>");
        // The muc#user extension does not change the type; it is announced by hasMucUser. Without
        // an item the fields keep their defaults, while the status codes are still collected in
        // document order.
        QCOMPARE(user->type(), int(StreamElement::PRESENCE));
        QVERIFY(user->hasMucUser);
        QCOMPARE(user->mucUser.affiliation, MucUserPresenceExt::AFFILIATION_NONE);
        QCOMPARE(user->mucUser.role, MucUserPresenceExt::ROLE_NONE);
        QVERIFY(user->mucUser.jid.isNull());
        QVERIFY(user->mucUser.nick.isEmpty());
        QCOMPARE(user->mucUser.statusCodes, QList<int>({110, 210}));
        // An empty affiliation and the word none have the same result as a missing attribute. The
        // thread comes from the continue element inside the item.
        const auto none = presence("<x xmlns='http://jabber.org/protocol/muc#user'><item affiliation='' role='none'>"
                                   "<continue thread='t9'/></item></x>");
        QCOMPARE(none->mucUser.affiliation, MucUserPresenceExt::AFFILIATION_NONE);
        QCOMPARE(none->mucUser.role, MucUserPresenceExt::ROLE_NONE);
        QCOMPARE(none->mucUser.continueThread, QStringLiteral("t9"));
    }

    void presenceExtensions()
    {
        const QByteArray tables = "<tables xmlns='http://jadewick.com/protocol/tablepresence'>";
        QVERIFY(presence("<tables xmlns='urn:other'><path>/a/1</path></tables>")->tables.isEmpty());
        // The paths form a set, so a path that is listed twice counts once.
        QCOMPARE(presence(tables + "<path>/a/1</path><path>/a/1</path></tables>")->tables,
                 QSet<QString>({QStringLiteral("/a/1")}));
        QVERIFY(presence(tables + "</tables>")->tables.isEmpty());
        // The photo text is hexadecimal in either case and is stored as bytes: "0A1b" becomes 0x0a
        // and 0x1b.
        QCOMPARE(presence("<x xmlns='vcard-temp:x:update'><photo>0A1b</photo></x>")->photoHash, QByteArray("\x0a\x1b"));
        // An update without a photo element gives the same null hash as a presence without an
        // update, so photoHash does not tell the two apart.
        QVERIFY(presence("<x xmlns='vcard-temp:x:update'/>")->photoHash.isNull());
        QVERIFY(presence("")->photoHash.isNull());
    }

    void presenceShowStatusPriority()
    {
        QCOMPARE(presence("<show>xa</show>")->show, PresenceStanza::XA);
        QCOMPARE(presence("")->show, PresenceStanza::SHOW_NONE);
        // Both ends of the range are valid, and an empty priority element counts as 0, the usual
        // default in XMPP.
        QCOMPARE(presence("<priority>127</priority>")->priority, 127);
        QCOMPARE(presence("<priority>-128</priority>")->priority, -128);
        QCOMPARE(presence("<priority/>")->priority, 0);
        const auto statuses = presence("<status xml:lang='en'>a</status><status xml:lang='de'>b</status>"
                                       "<status>c</status><status>d</status>",
                                       " xml:lang='en'");
        // The keys come back sorted and not in document order, with the capitals of "UND" before
        // the small letters. "c" and "d" share that key, so the later one remains, even though the
        // stanza itself is marked en.
        QCOMPARE(statuses->statuses.keys(), QStringList({QStringLiteral("UND"), QStringLiteral("de"), QStringLiteral("en")}));
        QCOMPARE(statuses->statuses.value(QStringLiteral("UND")), QStringLiteral("d"));
        QCOMPARE(statuses->lang, QStringLiteral("en"));
    }

    // Where a stanza has several children of a name that is read once, the first counts (the delay record is the
    // exception: the last); children of that name in other namespaces are passed over wherever they stand.
    void firstChildOfANameCounts()
    {
        const QByteArray legacy = "<x xmlns='jabber:x:delay' stamp='";
        // Among legacy records the first one counts, 2009 over 2010, in contrast to delay
        // elements, where the last does. The x in front has a valid stamp too, but its namespace
        // rules it out.
        const auto texts = message("<thread>t1</thread><x xmlns='urn:other' stamp='20000101T00:00:00'/>" + legacy
                                   + "20090501T12:30:00'/>" + legacy + "20100101T00:00:00'/><thread>t2</thread>");
        QCOMPARE(texts->thread, QStringLiteral("t1"));
        QVERIFY(texts->delayedDelivery);
        QCOMPARE(texts->delayedDelivery->stamp, QDateTime(QDate(2009, 5, 1), QTime(12, 30), Qt::UTC));

        // The first x has an item with a nick, which would be picked up if the namespace were
        // ignored. The update and muc#user elements are interleaved, so each kind has to find its
        // own first element: nick "first" and the hash byte 0x0a.
        const auto extensions = presence("<x xmlns='urn:other'><item nick='no'/></x><show>dnd</show><show>xa</show>"
                                         "<priority>5</priority><priority>7</priority>"
                                         "<x xmlns='vcard-temp:x:update'><photo>0a</photo></x>"
                                         "<x xmlns='http://jabber.org/protocol/muc#user'><item nick='first'/></x>"
                                         "<x xmlns='http://jabber.org/protocol/muc#user'><item nick='second'/></x>"
                                         "<x xmlns='vcard-temp:x:update'><photo>0b</photo></x>");
        QCOMPARE(extensions->show, PresenceStanza::DND);
        QCOMPARE(extensions->priority, 5);
        QVERIFY(extensions->hasMucUser);
        QCOMPARE(extensions->mucUser.nick, QStringLiteral("first"));
        QCOMPARE(extensions->photoHash, QByteArray("\x0a"));
    }
};

MAHJONG_TEST_MAIN_CORE(TestElementParser)
#include "tst_element_parser.moc"
