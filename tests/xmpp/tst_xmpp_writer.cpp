/*
 * Checks the exact bytes StreamWriter sends on an XMPP stream, from the stream header through
 * single elements to the closing tag and the keep-alive. A shared table pairs element factories
 * with their expected XML; one test compares bytes, another feeds messages and presences through
 * StreamReader and writes them again, and a third sends the whole table as one session. Each test
 * gives the writer its own in-memory device and looks at the chunks it collected. The writer must
 * be opened before it writes: writing without an open stream throws, while closing or sending a
 * keep-alive then does nothing. A second table of awkward strings drives both the text filter test
 * and a round trip through the reader.
 */
#include "test_main.h"
#include "xml_canonical.h"

#include "xmpp/iq_bind.h"
#include "xmpp/iq_disco_info.h"
#include "xmpp/iq_disco_items.h"
#include "xmpp/iq_instant_room.h"
#include "xmpp/iq_roster.h"
#include "xmpp/iq_search.h"
#include "xmpp/iq_session.h"
#include "xmpp/iq_vcard.h"
#include "xmpp/message_stanza.h"
#include "xmpp/muc_presence_stanza.h"
#include "xmpp/sasl_auth.h"
#include "xmpp/sasl_response.h"
#include "xmpp/stream_error_element.h"
#include "xmpp/stream_reader.h"
#include "xmpp/tls_start.h"
#include "xmpp/xml_writer.h"
#include "xmpp/xmpp_writer.h"

#include <QIODevice>
#include <QTimer>

#include <functional>
#include <stdexcept>

using namespace xmpp;

namespace {

// The socket side of the writer: every write call is kept as one chunk.
class RecordingDevice : public QIODevice
{
public:
    // Opened write-only without text mode, so QIODevice passes each write straight to writeData
    // and does not split it or translate line ends. That makes the number of chunks meaningful in
    // the tests.
    RecordingDevice() { open(QIODevice::WriteOnly); }

    // The chunks joined in order, which is the byte stream a peer would receive. It is used where
    // a parser has to see the header and the elements together.
    QByteArray all() const { return writes.join(); }

    QList<QByteArray> writes;

protected:
    // The device has nothing to read, but readData is pure virtual in QIODevice and needs a body.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // The bytes are copied because the pointer is good only during the call. A write of size 0
        // also adds a chunk, and the tests count on that for elements without a written form.
        writes.append(QByteArray(data, size));
        return size;
    }
};

const QString server = QStringLiteral("chat.jadewick.test");
// Compared byte for byte, so attribute order and quoting count. The host and language here must
// match the "server" constant and the "en" that the tests pass to StreamWriter.
const QByteArray streamHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><stream:stream xmlns=\"jabber:client\" "
                          "xmlns:stream=\"http://etherx.jabber.org/streams\" xml:lang=\"en\" "
                          "to=\"chat.jadewick.test\" version=\"1.0\">";

// Puts the whole address, with any node and resource, in the first constructor argument and leaves
// the other two null.
XMPPJid jid(const QString& text)
{
    return XMPPJid(text, QString(), QString());
}

// One row of the table: the name Qt Test shows, a factory and the expected bytes.
struct Golden
{
    const char* name;
    // A factory rather than a stored element, so each test that runs the row gets a fresh,
    // unshared object that it owns.
    std::function<std::unique_ptr<StreamElement>()> element;
    // Empty means the element has no written form. goldenElements then expects an empty write and
    // a debug message holding the element's type number.
    QByteArray xml;
};

// Builds a T and returns it as a pointer to the base type, so that short lambdas fit
// Golden::element. Lambdas that set fields first return a unique_ptr to the derived type, which
// std::function converts.
template<class T, class... Args>
std::unique_ptr<StreamElement> make(Args&&... args)
{
    return std::make_unique<T>(std::forward<Args>(args)...);
}

// The elements the client sends, each with the XML it must produce.
const QList<Golden>& goldens()
{
    // Built once and kept, so references to rows stay valid and an index means the same row in a
    // data function and in its test. A new row is picked up by the tests that loop over the list;
    // one without a written form also needs a further ignoreMessage in
    // aWholeSessionIsWellFormedXml.
    static const QList<Golden> list = {
        {"starttls", [] { return make<TLSStart>(); }, "<starttls xmlns=\"urn:ietf:params:xml:ns:xmpp-tls\"/>"},
        {"plain auth",
         [] {
             auto auth = std::make_unique<SASLAuth>();
             auth->mechanism = QStringLiteral("PLAIN");
             // The literal is split because "\010234" would be read as the octal escape \010
             // followed by "234". The length is given because the data contains NUL bytes: 1 + 5 +
             // 1 + 6 = 13, which Base64 turns into 20 characters.
             auth->payload = QByteArray("\0" "10234\0secret", 13);
             return auth;
         },
         "<auth xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\" mechanism=\"PLAIN\">ADEwMjM0AHNlY3JldA==</auth>"},
        {"auth without payload",
         [] {
             auto auth = std::make_unique<SASLAuth>();
             auth->mechanism = QStringLiteral("PLAIN");
             return auth;
         },
         "<auth xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\" mechanism=\"PLAIN\"/>"},
        {"bind", [] { return make<IqBind>(QStringLiteral("1"), XMPPJid(), QStringLiteral("set")); },
         "<iq id=\"1\" type=\"set\"><bind xmlns=\"urn:ietf:params:xml:ns:xmpp-bind\"/></iq>"},
        {"bind with resource",
         [] {
             auto bind = std::make_unique<IqBind>(QStringLiteral("1"), XMPPJid(), QStringLiteral("set"));
             bind->resource = QStringLiteral("desk");
             return bind;
         },
         "<iq id=\"1\" type=\"set\"><bind xmlns=\"urn:ietf:params:xml:ns:xmpp-bind\"><resource>desk</resource>"
         "</bind></iq>"},
        {"session", [] { return make<IqSession>(QStringLiteral("2"), XMPPJid(), QStringLiteral("set")); },
         "<iq id=\"2\" type=\"set\"><session xmlns=\"urn:ietf:params:xml:ns:xmpp-session\"/></iq>"},
        {"disco items",
         [] { return make<IqDiscoItems>(QStringLiteral("3"), jid(server), QStringLiteral("get")); },
         "<iq to=\"chat.jadewick.test\" id=\"3\" type=\"get\"><query "
         "xmlns=\"http://jabber.org/protocol/disco#items\"/></iq>"},
        {"disco info",
         [] {
             return make<IqDiscoInfo>(QStringLiteral("4"), jid(QStringLiteral("conference.chat.jadewick.test")),
                                      QStringLiteral("get"));
         },
         "<iq to=\"conference.chat.jadewick.test\" id=\"4\" type=\"get\"><query "
         "xmlns=\"http://jabber.org/protocol/disco#info\"/></iq>"},
        {"roster request", [] { return make<IqRoster>(QStringLiteral("5")); },
         "<iq id=\"5\" type=\"get\"><query xmlns=\"jabber:iq:roster\"/></iq>"},
        {"roster removal",
         [] {
             IqRoster::Item item;
             item.jid = jid(QStringLiteral("31877@chat.jadewick.test"));
             // Removal is written as subscription="remove". The name element is still expected,
             // although the item was given no name.
             item.remove = true;
             // The constructor taking items makes a "set" request, while the one taking just an
             // id, in the row above, makes a "get".
             return make<IqRoster>(QList<IqRoster::Item>{item}, QStringLiteral("6"));
         },
         "<iq id=\"6\" type=\"set\"><query xmlns=\"jabber:iq:roster\"><item jid=\"31877@chat.jadewick.test\" "
         "subscription=\"remove\"><name></name></item></query></iq>"},
        {"own presence",
         [] {
             auto presence = std::make_unique<PresenceStanza>();
             presence->show = PresenceStanza::AWAY;
             // "UND" is the key for text without a stated language, so this status carries no
             // xml:lang while the "de" one does. The markup characters check the escaping.
             presence->statuses.insert(QStringLiteral("UND"), QStringLiteral("At a <table> & more"));
             presence->statuses.insert(QStringLiteral("de"), QStringLiteral("Am Tisch"));
             // A null status is left out, so no "fr" element is expected. A null subject in a
             // message is treated differently, see "message in two languages".
             presence->statuses.insert(QStringLiteral("fr"), QString());
             presence->priority = -1;
             presence->tables.insert(QStringLiteral("/riichi/money/2/90210"));
             // Given in upper case but held as raw bytes; the writer produces lower-case hex.
             presence->photoHash = QByteArray::fromHex("125DEAD5B71715C61D8341C32F559D0B7AE74558");
             return presence;
         },
         "<presence><show>away</show><status>At a &lt;table&gt; &amp; more</status><status xml:lang=\"de\">Am "
         "Tisch</status><priority>-1</priority><tables xmlns=\"http://jadewick.com/protocol/tablepresence\">"
         "<path>/riichi/money/2/90210</path></tables><x xmlns=\"vcard-temp:x:update\">"
         "<photo>125dead5b71715c61d8341c32f559d0b7ae74558</photo></x></presence>"},
        {"plain presence", [] { return make<PresenceStanza>(); }, "<presence><x xmlns=\"vcard-temp:x:update\"/></presence>"},
        {"presence without avatar",
         [] {
             auto presence = std::make_unique<PresenceStanza>();
             presence->photoHash = QByteArray("");
             // A priority of 0 is not written, whereas -1 in "own presence" is.
             presence->priority = 0;
             return presence;
         },
         "<presence><x xmlns=\"vcard-temp:x:update\"><photo></photo></x></presence>"},
        {"subscription answer",
         [] {
             return make<PresenceStanza>(jid(QStringLiteral("5521@chat.jadewick.test")), PresenceStanza::SUBSCRIBED,
                                         QString());
         },
         "<presence to=\"5521@chat.jadewick.test\" type=\"subscribed\"><x xmlns=\"vcard-temp:x:update\"/></presence>"},
        {"room join",
         [] {
             auto join = std::make_unique<MucPresenceStanza>(
                 jid(QStringLiteral("lobby@conference.chat.jadewick.test/NightOwl")), PresenceStanza::AVAILABLE,
                 QString());
             // Neither show nor priority appears in the expected XML: a room join carries the muc
             // element and the photo hash, and these two values are dropped.
             join->show = PresenceStanza::DND;
             join->priority = 3;
             join->photoHash = QByteArray::fromHex("0a1b");
             return join;
         },
         "<presence to=\"lobby@conference.chat.jadewick.test/NightOwl\"><x xmlns=\"http://jabber.org/protocol/muc\"/>"
         "<x xmlns=\"vcard-temp:x:update\"><photo>0a1b</photo></x></presence>"},
        {"instant room",
         [] {
             return make<IqInstantRoom>(QStringLiteral("7"), jid(QStringLiteral("table-4711@conference.chat.jadewick.test")),
                                        QStringLiteral("set"));
         },
         "<iq to=\"table-4711@conference.chat.jadewick.test\" id=\"7\" type=\"set\"><query "
         "xmlns=\"http://jabber.org/protocol/muc#owner\"><x xmlns=\"jabber:x:data\" type=\"submit\"/></query></iq>"},
        {"message in the default language",
         [] {
             auto message = std::make_unique<MessageStanza>();
             message->bodies.insert(QStringLiteral("UND"), QStringLiteral("hello"));
             // With two bodies and no language on the stanza, the undetermined body is written
             // with xml:lang="UND" to tell it from the German one. With a single body, as in "room
             // message", the attribute is left out.
             message->bodies.insert(QStringLiteral("de"), QStringLiteral("hallo"));
             return message;
         },
         "<message><body xml:lang=\"UND\">hello</body><body xml:lang=\"de\">hallo</body></message>"},
        {"room message",
         [] {
             auto message = std::make_unique<MessageStanza>();
             message->to = jid(QStringLiteral("lobby@conference.chat.jadewick.test"));
             message->stanzaType = QStringLiteral("groupchat");
             message->bodies.insert(QStringLiteral("UND"), QStringLiteral("gg & wp"));
             return message;
         },
         "<message to=\"lobby@conference.chat.jadewick.test\" type=\"groupchat\"><body>gg &amp; wp</body></message>"},
        {"message in two languages",
         [] {
             auto message = std::make_unique<MessageStanza>();
             message->to = jid(QStringLiteral("20411@chat.jadewick.test"));
             message->stanzaType = QStringLiteral("chat");
             // The stanza's language stands in for "UND": the "hello" body is written with
             // xml:lang="en" instead of the literal key.
             message->lang = QStringLiteral("en");
             // A null subject is still written, as an empty element. It gets no xml:lang although
             // the stanza has a language, since it is the single subject.
             message->subjects.insert(QStringLiteral("UND"), QString());
             message->bodies.insert(QStringLiteral("UND"), QStringLiteral("hello"));
             message->bodies.insert(QStringLiteral("fr"), QStringLiteral("salut"));
             message->thread = QStringLiteral("t1");
             return message;
         },
         "<message to=\"20411@chat.jadewick.test\" type=\"chat\" xml:lang=\"en\"><subject></subject>"
         "<body xml:lang=\"en\">hello</body><body xml:lang=\"fr\">salut</body><thread>t1</thread></message>"},
        {"vcard request",
         [] { return make<IqVCard>(QStringLiteral("8"), jid(QStringLiteral("20411@chat.jadewick.test"))); },
         "<iq to=\"20411@chat.jadewick.test\" id=\"8\" type=\"get\"><vCard xmlns=\"vcard-temp\"/></iq>"},
        {"search form request",
         [] { return make<IqSearch>(QStringLiteral("9"), jid(QStringLiteral("search.chat.jadewick.test"))); },
         "<iq to=\"search.chat.jadewick.test\" id=\"9\" type=\"get\"><query xmlns=\"jabber:iq:search\"/></iq>"},
        {"search submission",
         [] {
             auto form = std::make_unique<XMPPDataForm>(XMPPDataForm::DATA_FORM);
             auto field = std::make_unique<XMPPDataField>(XMPPDataField::TEXT_SINGLE, QStringLiteral("search"),
                                                          QString(), QList<XMPPDataField::Option>());
             // The value has to be set before addField, because the move hands the field to the
             // form and leaves this pointer null.
             field->value = QStringLiteral("plum");
             form->addField(std::move(field));
             // Passing a form turns the request into a "set" and the form into type "submit", even
             // though it was created as DATA_FORM. Without a form the same class writes a "get".
             return make<IqSearch>(QStringLiteral("10"), jid(QStringLiteral("search.chat.jadewick.test")),
                                   std::move(form));
         },
         "<iq to=\"search.chat.jadewick.test\" id=\"10\" type=\"set\"><query xmlns=\"jabber:iq:search\"><x "
         "xmlns=\"jabber:x:data\" type=\"submit\"><field var=\"search\" type=\"text-single\"><value>plum</value>"
         "</field></x></query></iq>"},
        {"stanza error answer",
         [] {
             auto iq = std::make_unique<Iq>(QStringLiteral("q7"), jid(QStringLiteral("20411@chat.jadewick.test/c91e")),
                                            QStringLiteral("error"));
             // The error type becomes an attribute of the error element, while the condition
             // becomes a child element in the stanza error namespace.
             iq->errorType = Stanza::AUTH;
             iq->errorCondition = Stanza::FORBIDDEN;
             return iq;
         },
         "<iq to=\"20411@chat.jadewick.test/c91e\" id=\"q7\" type=\"error\"><error type=\"auth\"><forbidden "
         "xmlns=\"urn:ietf:params:xml:ns:xmpp-stanzas\"/></error></iq>"},
        {"stanza without attributes", [] { return make<Iq>(); }, "<iq/>"},
        {"stanza with from and language",
         [] {
             auto iq = std::make_unique<Iq>(QString(), XMPPJid(), QString());
             iq->from = XMPPJid(QStringLiteral(""), QString(), QString());
             iq->lang = QStringLiteral("ja");
             return iq;
         },
         "<iq from=\"\" xml:lang=\"ja\"/>"},
        {"stream error",
         [] {
             auto error = std::make_unique<StreamError>();
             error->condition = StreamError::XML_NOT_WELL_FORMED;
             error->text = QStringLiteral("stream_parse_error, code: 23, what: Opening and ending tag mismatch.");
             return error;
         },
         "<stream:error><xml-not-well-formed xmlns=\"urn:ietf:params:xml:ns:xmpp-streams\"/><text "
         "xmlns=\"urn:ietf:params:xml:ns:xmpp-streams\">stream_parse_error, code: 23, what: Opening and ending tag "
         "mismatch.</text></stream:error>"},
        {"see other host",
         [] {
             auto error = std::make_unique<StreamError>();
             error->condition = StreamError::SEE_OTHER_HOST;
             // The host is written as the text of the condition element, not in a separate text
             // element as in the row above.
             error->otherHost = QStringLiteral("chat2.jadewick.test");
             return error;
         },
         "<stream:error><see-other-host xmlns=\"urn:ietf:params:xml:ns:xmpp-streams\">chat2.jadewick.test"
         "</see-other-host></stream:error>"},
        {"response has no written form", [] { return make<SASLResponse>(); }, ""},
    };
    return list;
}

} // namespace

// Qt Test runs each private slot as a test. A slot with the same name plus "_data" fills a table
// first, and the test then runs once for each row. Tests share no writer or device, so their order
// does not matter.
class TestXmppWriter : public QObject
{
    Q_OBJECT

private slots:
    void header()
    {
        RecordingDevice device;
        StreamWriter writer(server, QStringLiteral("en"));
        writer.open(&device);
        // Comparing the whole list checks the content and also that open sends the header in a
        // single write.
        QCOMPARE(device.writes, QList<QByteArray>({streamHeader}));
    }

    void goldenElements_data()
    {
        // The row carries a position in goldens(), not the element itself, so no metatype is
        // needed for Golden.
        QTest::addColumn<int>("index");
        for (int i = 0; i < goldens().size(); ++i)
            QTest::newRow(goldens()[i].name) << i;
    }

    void goldenElements()
    {
        QFETCH(int, index);
        const Golden& golden = goldens()[index];
        RecordingDevice device;
        StreamWriter writer(server, QStringLiteral("en"));
        writer.open(&device);
        // Drops the header so that the element under test is chunk 0.
        device.writes.clear();
        const std::unique_ptr<StreamElement> element = golden.element();
        // ignoreMessage also fails the test when the message does not come, so this checks that
        // the writer reports the type. It must be set up before write.
        if (golden.xml.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, qPrintable(QString::number(element->type())));
        writer.write(*element);
        // One write per element, even when there is nothing to send: SASLResponse yields one empty
        // chunk. The check also guards the index access below.
        QCOMPARE(device.writes.size(), 1);
        QCOMPARE(device.writes[0], golden.xml);
        // The buffer is empty between elements: the next one is written alone.
        writer.write(Iq());
        // value() returns an empty array when the chunk is missing, so a failure shows up as a
        // mismatch rather than an out-of-range access.
        QCOMPARE(device.writes.value(1), QByteArray("<iq/>"));
    }

    // What the client writes of its own messages and presences reads back as an element that is
    // written again the same.
    void ownStanzasReadBackAndWriteTheSame_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < goldens().size(); ++i) {
            // Builds a throwaway element just to ask its type. The index stored is still the
            // position in goldens(), so skipped rows do not shift it.
            const int type = goldens()[i].element()->type();
            if (type == StreamElement::MESSAGE || type == StreamElement::PRESENCE || type == StreamElement::MUC_PRESENCE)
                QTest::newRow(goldens()[i].name) << i;
        }
    }

    void ownStanzasReadBackAndWriteTheSame()
    {
        QFETCH(int, index);
        const Golden& golden = goldens()[index];
        StreamReader reader;
        // The reader needs the start of a stream before a stanza, and the prefix binds the
        // namespaces the golden text relies on. The stream is left open, since the reader should
        // deliver the stanza as soon as it is complete.
        reader.addData("<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
                       "version='1.0'>"
                       + golden.xml);
        QCOMPARE(reader.next(), StreamReader::ElementReady);

        RecordingDevice device;
        StreamWriter writer(server, QStringLiteral("en"));
        writer.open(&device);
        device.writes.clear();
        writer.write(*reader.element());
        QCOMPARE(device.writes.size(), 1);
        // Compared in canonical form on both sides, unlike the byte comparison in goldenElements,
        // which already covers the exact spelling.
        QCOMPARE(mahjong::test::canonicalXml(device.writes[0]), mahjong::test::canonicalXml(golden.xml));
    }

    // Characters XML 1.0 does not allow become U+FFFD; everything else is kept as it is.
    void xmlSafeText_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Builds strings from single UTF-16 units, because a string literal cannot spell a lone
        // surrogate. Appending one QChar at a time also keeps a NUL as an ordinary character.
        const auto text = [](std::initializer_list<char16_t> units) {
            QString out;
            for (const char16_t unit : units)
                out += QChar(unit);
            return out;
        };
        QTest::newRow("plain") << QStringLiteral("hello <&>") << QStringLiteral("hello <&>");
        // The two units are a surrogate pair: 0x10000 + (0x3C << 10) + 0x04 = U+1F004. A filter
        // that looked at units one by one would destroy it.
        QTest::newRow("emoji kept whole") << text({u'a', 0xD83C, 0xDC04, u'b'}) << text({u'a', 0xD83C, 0xDC04, u'b'});
        QTest::newRow("half an emoji at the end") << text({u'a', 0xD83C}) << text({u'a', 0xFFFD});
        QTest::newRow("lone high surrogate") << text({0xD83C, u'b'}) << text({0xFFFD, u'b'});
        QTest::newRow("lone low surrogate") << text({u'a', 0xDC04}) << text({u'a', 0xFFFD});
        // Both halves are present but in the wrong order, so each is replaced by itself and the
        // length stays 2.
        QTest::newRow("surrogates swapped") << text({0xDC04, 0xD83C}) << text({0xFFFD, 0xFFFD});
        QTest::newRow("nul") << text({u'a', 0x0000, u'b'}) << text({u'a', 0xFFFD, u'b'});
        // Six control characters give six replacements: they are neither dropped nor merged. The
        // values sit on both sides of tab, newline and carriage return, which XML 1.0 allows.
        QTest::newRow("C0 controls") << text({0x01, 0x08, 0x0B, 0x0C, 0x1B, 0x1F}) << QString(6, QChar(0xFFFD));
        QTest::newRow("tab, newline, carriage return") << QStringLiteral("a\tb\nc\rd") << QStringLiteral("a\tb\nc\rd");
        QTest::newRow("U+FFFE and U+FFFF") << text({0xFFFE, u'x', 0xFFFF}) << text({0xFFFD, u'x', 0xFFFD});
        // Boundary values that must pass: U+E000 is the first character after the surrogate range
        // and U+FFFD the last before the forbidden U+FFFE.
        QTest::newRow("DEL, C1 and U+FFFD kept") << text({0x7F, 0x85, 0xFFFD, 0xE000})
                                                << text({0x7F, 0x85, 0xFFFD, 0xE000});
        QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("");
    }

    void xmlSafeText()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // The namespace is required: inside the class the plain name finds this slot, which takes
        // no arguments.
        const QString clean = xmpp::xmlSafeText(input);
        QCOMPARE(clean, expected);
        if (input == expected)
            QCOMPARE(clean.constData(), input.constData());
    }

    // Whatever the text, what the writer sends is well formed: the stanza arrives with U+FFFD in place of the
    // forbidden characters, in its body and in an attribute, and the next stanza arrives intact.
    void forbiddenCharactersNeverBreakTheStream_data() { xmlSafeText_data(); }

    void forbiddenCharactersNeverBreakTheStream()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        RecordingDevice device;
        StreamWriter writer(server, QStringLiteral("en"));
        writer.open(&device);
        MessageStanza message;
        message.to = jid(QStringLiteral("room@conference.chat.jadewick.test"));
        message.stanzaType = QStringLiteral("groupchat");
        // The same text goes into an attribute and into the body, since the two are escaped and
        // parsed by different rules.
        message.id = input;
        message.bodies.insert(undeterminedLanguage(), input);
        writer.write(message);
        MessageStanza after;
        after.bodies.insert(undeterminedLanguage(), QStringLiteral("after"));
        writer.write(after);

        StreamReader reader;
        // Includes the header the writer sent, so the reader parses the stream as a peer would
        // receive it.
        reader.addData(device.all());
        QCOMPARE(reader.next(), StreamReader::ElementReady);
        const auto* read = static_cast<const MessageStanza*>(reader.element());
        // The reader keeps no whitespace-only text and reads CR as a line end.
        QString expectedBody = expected;
        // An XML parser reads a literal carriage return in text as a newline, so "a\tb\nc\rd"
        // arrives as "a\tb\nc\nd".
        expectedBody.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QCOMPARE(read->bodies.value(undeterminedLanguage()), expectedBody.isEmpty() ? QString() : expectedBody);
        // Compared without the line end change. A parser turns a literal tab, newline or carriage
        // return in an attribute into a space, so they survive only if written as character
        // references.
        QCOMPARE(read->id, expected);
        // Checks on the first stanza come before this call, so the pointer to it is not used once
        // the reader has moved on.
        QCOMPARE(reader.next(), StreamReader::ElementReady);
        QCOMPARE(static_cast<const MessageStanza*>(reader.element())->bodies.value(undeterminedLanguage()),
                 QStringLiteral("after"));
    }

    void writingNeedsAnOpenStream()
    {
        RecordingDevice device;
        StreamWriter writer(server, QStringLiteral("en"));
        // This proves that something is thrown. The try block below only checks the text and would
        // pass silently if write returned normally.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, writer.write(TLSStart()));
        try {
            writer.write(TLSStart());
        } catch (const std::runtime_error& e) {
            QCOMPARE(e.what(), "writing requires an open stream");
        }
        QVERIFY(device.writes.isEmpty());
        writer.open(&device);
        writer.close();
        // Holds the header and the closing tag. Comparing against it shows that a refused write
        // sends nothing, not even part of an element.
        const QList<QByteArray> before = device.writes;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, writer.write(TLSStart()));
        QCOMPARE(device.writes, before);
    }

    void closeSendsTheClosingTagOnce()
    {
        RecordingDevice device;
        StreamWriter writer(server, QStringLiteral("en"));
        // Closing a writer that was never opened must send nothing, and must not prevent a later
        // open.
        writer.close();
        QVERIFY(device.writes.isEmpty());
        writer.open(&device);
        writer.close();
        QCOMPARE(device.writes.value(1), QByteArray("</stream:stream>"));
        writer.close();
        writer.sendKeepAlive();
        // Just the header and one closing tag: neither the second close nor a keep-alive after
        // closing adds output.
        QCOMPARE(device.writes.size(), 2);
        QVERIFY(!writer.isOpen());
    }

    void keepAliveAfterSixtySecondsWithoutOutput()
    {
        RecordingDevice device;
        StreamWriter writer(server, QStringLiteral("en"));
        // The writer keeps its timer private, but it can be found as a QObject child. The null
        // check guards the uses that follow.
        auto* timer = writer.findChild<QTimer*>();
        QVERIFY(timer);
        QVERIFY(!timer->isActive());
        writer.open(&device);
        QVERIFY(timer->isActive());
        // A repeating timer goes on sending keep-alives while the stream stays idle.
        QVERIFY(!timer->isSingleShot());
        QCOMPARE(timer->interval(), 60000);

        // Fires the timeout at once instead of waiting a minute. It goes by name because
        // QTimer::timeout is a private signal that other classes cannot emit. In the same thread
        // the call is direct, so the output is there on the next line.
        QMetaObject::invokeMethod(timer, "timeout");
        QCOMPARE(device.writes.value(1), QByteArray(" "));

        // Every output, also an element without written form, starts the sixty seconds again.
        QTest::ignoreMessage(QtDebugMsg, "7");
        // Stopped by hand so that finding it active after the write proves the write started it.
        timer->stop();
        writer.write(SASLResponse());
        QVERIFY(timer->isActive());
        QCOMPARE(device.writes.value(2), QByteArray());

        writer.close();
        QVERIFY(!timer->isActive());
        // Fires the timeout once more although the timer has stopped, to show that a closed writer
        // sends nothing.
        QMetaObject::invokeMethod(timer, "timeout");
        // The header, the space, the empty chunk and the closing tag. The count also proves that
        // the empty chunk exists, since value(2) above would return an empty array either way.
        QCOMPARE(device.writes.size(), 4);
    }

    void aWholeSessionIsWellFormedXml()
    {
        RecordingDevice device;
        StreamWriter writer(server, QStringLiteral("en"));
        writer.open(&device);
        // Needed once, because a single row, SASLResponse, has no written form.
        QTest::ignoreMessage(QtDebugMsg, "7");
        for (const Golden& golden : goldens())
            writer.write(*golden.element());
        writer.sendKeepAlive();
        // Without the closing tag the parser would report a premature end of the document.
        writer.close();
        QXmlStreamReader reader(device.all());
        int elements = 0;
        // atEnd is also true after an error, so malformed output ends the loop and is caught by
        // the hasError check.
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.namespaceUri() == u"jabber:client")
                ++elements;
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        // Guards against a parse that succeeds on too little. Of the 28 rows, 22 are stanzas in
        // jabber:client, and their children in that namespace, such as show, body and error, add
        // 12, giving 34. The stream root, the TLS and SASL elements and the stream errors are in
        // other namespaces.
        QVERIFY(elements > goldens().size());
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in a source
// file, and it has to come after the class.
MAHJONG_TEST_MAIN_CORE(TestXmppWriter)
#include "tst_xmpp_writer.moc"
