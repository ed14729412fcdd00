/*
 * Checks the in-memory objects for XMPP stream elements and the exceptions that go with them,
 * without feeding any stream to a reader. Elements are built directly, and their type codes,
 * default values and copies are compared with fixed expectations. The exception tests look at the
 * printed text and at the class under which an error can be caught. Table-driven tests take their
 * rows from the function of the same name ending in _data. The class has no fields, so no test
 * depends on another having run first.
 */
#include "test_main.h"

#include "xmpp/iq_bind.h"
#include "xmpp/iq_disco_info.h"
#include "xmpp/iq_disco_items.h"
#include "xmpp/iq_instant_room.h"
#include "xmpp/iq_roster.h"
#include "xmpp/iq_search.h"
#include "xmpp/iq_session.h"
#include "xmpp/iq_vcard.h"
#include "xmpp/malformed_stanza.h"
#include "xmpp/message_stanza.h"
#include "xmpp/muc_presence_stanza.h"
#include "xmpp/sasl_abort.h"
#include "xmpp/sasl_auth.h"
#include "xmpp/sasl_challenge.h"
#include "xmpp/sasl_failure.h"
#include "xmpp/sasl_response.h"
#include "xmpp/sasl_success.h"
#include "xmpp/stanza_error.h"
#include "xmpp/stream_error_element.h"
#include "xmpp/stream_features.h"
#include "xmpp/stream_parse_error.h"
#include "xmpp/tls_failure.h"
#include "xmpp/tls_proceed.h"
#include "xmpp/tls_start.h"

#include <QtTest>

#include <memory>

using namespace xmpp;

using ElementPtr = std::shared_ptr<StreamElement>;

// Qt Test runs the private slots and pairs a test with its _data function purely by name. Renaming
// one without the other leaves QFETCH with no column to read.
class TestStreamElement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typeCodes_data();
    void typeCodes();
    void roomPresenceIsAPresence();
    void stanzaDefaults();
    void stanzaConstructor();
    void presenceDefaults();
    void presenceCopyOfRoomPresenceIsPlainPresence();
    void messageCopyOwnsItsDelayRecord();
    void streamLevelDefaults();
    void exceptionTexts_data();
    void exceptionTexts();
    void exceptionKinds();
};

void TestStreamElement::typeCodes_data()
{
    // Qt Test copies each value into its table and QFETCH copies it out again, so the pointer has
    // to be copyable; a unique_ptr would not do. The base-class pointer lets one column hold all
    // the element classes below.
    QTest::addColumn<ElementPtr>("element");
    QTest::addColumn<int>("code");

    // The codes are bare numbers, so moving an enumerator in StreamElement fails here, while a
    // comparison with the enumerator's name would go on passing. The rows run from 0 to 23 without
    // a gap.
    QTest::newRow("stream error") << ElementPtr(new StreamError) << 0;
    QTest::newRow("stream features") << ElementPtr(new StreamFeatures) << 1;
    QTest::newRow("starttls") << ElementPtr(new TLSStart) << 2;
    QTest::newRow("proceed") << ElementPtr(new TLSProceed) << 3;
    QTest::newRow("tls failure") << ElementPtr(new TLSFailure) << 4;
    QTest::newRow("sasl auth") << ElementPtr(new SASLAuth) << 5;
    QTest::newRow("sasl challenge") << ElementPtr(new SASLChallenge) << 6;
    QTest::newRow("sasl response") << ElementPtr(new SASLResponse) << 7;
    QTest::newRow("sasl abort") << ElementPtr(new SASLAbort) << 8;
    QTest::newRow("sasl success") << ElementPtr(new SASLSuccess) << 9;
    QTest::newRow("sasl failure") << ElementPtr(new SASLFailure) << 10;
    QTest::newRow("stanza") << ElementPtr(new Stanza) << 11;
    QTest::newRow("message") << ElementPtr(new MessageStanza) << 12;
    QTest::newRow("presence") << ElementPtr(new PresenceStanza) << 13;
    QTest::newRow("iq") << ElementPtr(new Iq) << 14;
    QTest::newRow("iq bind") << ElementPtr(new IqBind) << 15;
    QTest::newRow("iq vcard") << ElementPtr(new IqVCard(QStringLiteral("v"), XMPPJid())) << 16;
    QTest::newRow("iq session") << ElementPtr(new IqSession) << 17;
    QTest::newRow("iq roster") << ElementPtr(new IqRoster(QStringLiteral("r"))) << 18;
    QTest::newRow("iq disco info") << ElementPtr(new IqDiscoInfo) << 19;
    QTest::newRow("iq disco items") << ElementPtr(new IqDiscoItems) << 20;
    QTest::newRow("iq search") << ElementPtr(new IqSearch(QStringLiteral("s"), XMPPJid())) << 21;
    // Code 22 differs from the 13 of a plain presence although the class derives from
    // PresenceStanza. Code that switches on type() has to name both numbers to cover both.
    QTest::newRow("room presence") << ElementPtr(new MucPresenceStanza) << 22;
    QTest::newRow("iq instant room") << ElementPtr(new IqInstantRoom) << 23;
}

void TestStreamElement::typeCodes()
{
    QFETCH(ElementPtr, element);
    QFETCH(int, code);
    QCOMPARE(element->type(), code);
}

void TestStreamElement::roomPresenceIsAPresence()
{
    const std::unique_ptr<StreamElement> element = std::make_unique<MucPresenceStanza>();
    QCOMPARE(element->type(), StreamElement::MUC_PRESENCE);
    // dynamic_cast looks at the real class of the object and gives null if it is no
    // PresenceStanza. A static_cast would return a pointer in either case and prove nothing.
    auto* presence = dynamic_cast<PresenceStanza*>(element.get());
    QVERIFY(presence);
    presence->show = PresenceStanza::DND;
    // Written through the base view, read through the derived one: if MucPresenceStanza declared a
    // show field of its own, it would hide the base field and this read would miss the DND.
    QCOMPARE(static_cast<const MucPresenceStanza&>(*element).show, PresenceStanza::DND);
}

void TestStreamElement::stanzaDefaults()
{
    const Stanza stanza;
    // isNull() is stricter than isEmpty(): a present but empty string is not null. A null field
    // therefore means that nothing was given, which is different from an empty attribute.
    QVERIFY(stanza.to.isNull());
    QVERIFY(stanza.from.isNull());
    QVERIFY(stanza.id.isNull());
    QVERIFY(stanza.stanzaType.isNull());
    QVERIFY(stanza.lang.isNull());
    QCOMPARE(stanza.errorType, Stanza::ERROR_TYPE_NONE);
    QCOMPARE(stanza.errorCondition, Stanza::ERROR_NONE);
}

void TestStreamElement::stanzaConstructor()
{
    // XMPPJid takes domain, node and resource in that order, so "d" and "n" print as n@d, and the
    // empty resource adds no slash. The sender and the language are not arguments here and have to
    // stay null.
    const Iq iq(QStringLiteral("7"), XMPPJid(QStringLiteral("d"), QStringLiteral("n"), QString()),
                QStringLiteral("get"));
    QCOMPARE(iq.id, QStringLiteral("7"));
    QCOMPARE(iq.to.toString(), QStringLiteral("n@d"));
    QCOMPARE(iq.stanzaType, QStringLiteral("get"));
    QVERIFY(iq.from.isNull());
    QVERIFY(iq.lang.isNull());
    QCOMPARE(iq.errorCondition, Stanza::ERROR_NONE);
}

void TestStreamElement::presenceDefaults()
{
    const PresenceStanza presence;
    QCOMPARE(presence.show, PresenceStanza::SHOW_NONE);
    QVERIFY(presence.statuses.isEmpty());
    QCOMPARE(presence.priority, 0);
    // This flag tells a presence without room data from one that has it. The values in mucUser
    // cannot do so, since ROLE_NONE and an empty code list may also belong to a real room
    // presence.
    QVERIFY(!presence.hasMucUser);
    QCOMPARE(presence.mucUser.affiliation, MucUserPresenceExt::AFFILIATION_NONE);
    QCOMPARE(presence.mucUser.role, MucUserPresenceExt::ROLE_NONE);
    QVERIFY(presence.mucUser.statusCodes.isEmpty());
    QVERIFY(presence.tables.isEmpty());
    QVERIFY(presence.photoHash.isNull());
    QCOMPARE(presence.presenceType(), PresenceStanza::AVAILABLE);
}

// Copying into a PresenceStanza takes just the base part of the room presence. The fields must all
// come along, yet type() has to report 13 and not the 22 of the source.
void TestStreamElement::presenceCopyOfRoomPresenceIsPlainPresence()
{
    MucPresenceStanza room(XMPPJid(QStringLiteral("conference.d"), QStringLiteral("lobby"), QStringLiteral("me")),
                           PresenceStanza::AVAILABLE, QStringLiteral("p1"));
    room.hasMucUser = true;
    room.mucUser.nick = QStringLiteral("me");
    room.mucUser.statusCodes = {110, 201};
    room.tables = {QStringLiteral("/a/1")};
    room.photoHash = QByteArray("\x01\x02", 2);

    const PresenceStanza copy(room);
    QCOMPARE(copy.type(), 13);
    QCOMPARE(copy.to, room.to);
    QCOMPARE(copy.id, QStringLiteral("p1"));
    QVERIFY(copy.hasMucUser);
    QCOMPARE(copy.mucUser.nick, QStringLiteral("me"));
    // The parentheses keep the comma inside the braces from splitting the macro argument. Order
    // counts in the comparison: {201, 110} would not match.
    QCOMPARE(copy.mucUser.statusCodes, (QList<int>{110, 201}));
    QCOMPARE(copy.tables, room.tables);
    QCOMPARE(copy.photoHash, room.photoHash);
}

void TestStreamElement::messageCopyOwnsItsDelayRecord()
{
    auto original = std::make_unique<MessageStanza>();
    QCOMPARE(original->defaultLang, QStringLiteral("UND"));
    QVERIFY(!original->delayedDelivery);
    // A copy has to cope with a message that has no delay record, and must not invent one.
    const MessageStanza withoutRecord(*original);
    QVERIFY(!withoutRecord.delayedDelivery);

    // Given in UTC, so the expected instant does not depend on the time zone of the machine.
    const QDateTime stamp(QDate(2009, 5, 1), QTime(12, 30), Qt::UTC);
    original->delayedDelivery = DelayedDeliveryInfo{XMPPJid(QStringLiteral("room@conf"), {}, {}), stamp};
    original->bodies.insert(QStringLiteral("UND"), QStringLiteral("hi"));
    const MessageStanza copy(*original);
    // The original goes away before the copy is read. A copy that merely pointed at the original's
    // record would now be reading freed memory.
    original.reset();
    QVERIFY(copy.delayedDelivery);
    QCOMPARE(copy.delayedDelivery->stamp, stamp);
    QCOMPARE(copy.delayedDelivery->from.toString(), QStringLiteral("room@conf"));
    QCOMPARE(copy.bodies.value(QStringLiteral("UND")), QStringLiteral("hi"));
}

void TestStreamElement::streamLevelDefaults()
{
    const StreamError error;
    QCOMPARE(error.condition, StreamError::UNDEFINED_CONDITION);
    // These numbers are also printed in exception texts: 11, 21 and 22 appear in the rows of
    // exceptionTexts_data(). Inserting an enumerator before them changes those messages too.
    QCOMPARE(static_cast<int>(StreamError::INVALID_XML), 11);
    QCOMPARE(static_cast<int>(StreamError::SEE_OTHER_HOST), 17);
    QCOMPARE(static_cast<int>(StreamError::UNSUPPORTED_STANZA_TYPE), 21);
    QCOMPARE(static_cast<int>(StreamError::XML_NOT_WELL_FORMED), 23);
    QCOMPARE(static_cast<int>(Stanza::UNEXPECTED_REQUEST), 22);
    QCOMPARE(static_cast<int>(Stanza::WAIT), 5);

    const StreamFeatures features;
    QVERIFY(!features.startTls && !features.tlsRequired && !features.bind && !features.session);
    QVERIFY(features.mechanisms.isEmpty());
    QVERIFY(SASLAuth().payload.isNull());
    QVERIFY(SASLChallenge().payload.isNull());
    // A default failure already reads as NOT_AUTHORIZED, so that value alone does not show that
    // the server named a condition.
    QCOMPARE(SASLFailure().condition, SASLFailure::NOT_AUTHORIZED);
}

void TestStreamElement::exceptionTexts_data()
{
    QTest::addColumn<std::shared_ptr<Exception>>("exception");
    QTest::addColumn<QByteArray>("what");

    using E = std::shared_ptr<Exception>;
    QTest::newRow("stream error") << E(new stream_error(StreamError::INVALID_XML, QStringLiteral("invalid presence show data")))
                                  << QByteArray("stream_error, code: 11, what: invalid presence show data");
    // An empty text leaves the label and its trailing space in place; nothing is trimmed.
    QTest::newRow("stream parse error, empty text") << E(new stream_parse_error(StreamError::UNSUPPORTED_STANZA_TYPE, {}))
                                                    << QByteArray("stream_parse_error, code: 21, what: ");
    // Both enums print as numbers: CANCEL is 1 and FEATURE_NOT_IMPLEMENTED is 3. The stanza kind
    // picks the first word of the message.
    QTest::newRow("presence stanza error")
        << E(new stanza_error(stanza_error::PRESENCE, Stanza::CANCEL, Stanza::FEATURE_NOT_IMPLEMENTED, QStringLiteral("7")))
        << QByteArray("presence_error, type: 1, error: 3, id: 7");
    QTest::newRow("iq stanza error")
        << E(new stanza_error(stanza_error::IQ, Stanza::CANCEL, Stanza::UNEXPECTED_REQUEST, QString()))
        << QByteArray("iq_error, type: 1, error: 22, id: ");
    QTest::newRow("message stanza error")
        << E(new stanza_error(stanza_error::MESSAGE, Stanza::AUTH, Stanza::FORBIDDEN, QStringLiteral("m")))
        << QByteArray("message_error, type: 4, error: 4, id: m");
    // Chained QString::arg() calls would break this row. With a pattern "id: %2, what: %3",
    // inserting the id "%3" gives "id: %3, what: %3", and the next call would then overwrite both
    // places with the text. The constructor takes the text before the id, while the message prints
    // the id first.
    QTest::newRow("text with placeholders stays as given")
        << E(new malformed_stanza(stanza_error::PRESENCE, QStringLiteral("%1 %2"), QStringLiteral("%3")))
        << QByteArray("malformed presence, id: %3, what: %1 %2");
    // The expected bytes go through the same local conversion, so the row holds whatever encoding
    // the machine uses.
    QTest::newRow("non-ascii text in the local encoding")
        << E(new stream_error(StreamError::CONFLICT, QStringLiteral("caf\u00e9")))
        << QStringLiteral("stream_error, code: 2, what: caf\u00e9").toLocal8Bit();
}

void TestStreamElement::exceptionTexts()
{
    QFETCH(std::shared_ptr<Exception>, exception);
    QFETCH(QByteArray, what);
    QCOMPARE(QByteArray(exception->what()), what);
    QCOMPARE(exception->whatText, what);
}

void TestStreamElement::exceptionKinds()
{
    // The client tells the outcomes apart by type: a stream_error ends the stream, a stanza_error is answered,
    // a malformed_stanza is dropped. None of the three may be caught as another.
    try {
        // Thrown as the derived class and caught as stream_error: a handler for stream errors must
        // also get parse errors, with code and text intact.
        throw stream_parse_error(StreamError::XML_NOT_WELL_FORMED, QStringLiteral("x"));
    } catch (const stream_error& e) {
        QCOMPARE(e.code, StreamError::XML_NOT_WELL_FORMED);
        QCOMPARE(e.text, QStringLiteral("x"));
    }
    try {
        // Handlers are tried from top to bottom, so the two wrong classes have to come first. With
        // malformed_stanza on top, the test would pass even if it derived from one of them.
        throw malformed_stanza(stanza_error::PRESENCE, QStringLiteral("invalid presence priority"), QStringLiteral("p"));
    } catch (const stream_error&) {
        QFAIL("a malformed stanza must not end the stream");
    } catch (const stanza_error&) {
        QFAIL("a malformed stanza is not answered");
    } catch (const malformed_stanza& e) {
        QCOMPARE(e.stanzaType, stanza_error::PRESENCE);
        QCOMPARE(e.id, QStringLiteral("p"));
        QCOMPARE(e.text, QStringLiteral("invalid presence priority"));
    }
    try {
        throw stanza_error(stanza_error::IQ, Stanza::CANCEL, Stanza::UNEXPECTED_REQUEST, QStringLiteral("s1"));
    } catch (const stream_error&) {
        QFAIL("a stanza error must not end the stream");
    } catch (const Exception& e) {
        // Caught through the common base, the error must still be recognisable as a stanza_error
        // and keep its id, which an answer needs to refer to the request.
        const auto* error = dynamic_cast<const stanza_error*>(&e);
        QVERIFY(error);
        QCOMPARE(error->id, QStringLiteral("s1"));
    }
}

// The moc include that follows has to stay: a Q_OBJECT class defined in a .cpp file gets its
// meta-object code from there, and linking fails without it.
MAHJONG_TEST_MAIN_CORE(TestStreamElement)
#include "tst_stream_element.moc"
