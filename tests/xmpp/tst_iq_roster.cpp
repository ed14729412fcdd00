/*
 * Checks how roster queries are read into items and how items are written back. Received XML is
 * parsed into a DOM element and given to the IqRoster constructor, and the resulting items are
 * compared as values. For the other direction writeQuery() fills a byte array, which is compared
 * as canonical XML with the expected text. The two directions are not mirror images: subscription
 * states and further groups are read or skipped on the way in but do not come back out. The last
 * test applies the reading side to a recorded server session.
 */
#include "test_main.h"
#include "xml_canonical.h"
#include "xmpp_transcript.h"

#include "xmpp/iq_roster.h"
#include "xmpp/xml_writer.h"

#include <QBuffer>
#include <QDomDocument>
#include <QtTest>

using mahjong::test::canonicalXml;
using xmpp::IqRoster;
using Items = QList<IqRoster::Item>;

// Makes the item known to the meta-type system, so that a list of items can serve as a test data
// column.
Q_DECLARE_METATYPE(IqRoster::Item)

namespace QTest {
// QCOMPARE calls this to print items that differ. The result has to be allocated with qstrdup,
// because QtTest frees it.
template<>
char* toString(const IqRoster::Item& item)
{
    // Name and group are filled in by one call because they are free text. With separate calls, a
    // name containing "%5" would have the group put inside it.
    return qstrdup(QStringLiteral("{jid %1, subscription %2, remove %3, name %4, group %5}")
                       .arg(item.jid.toString())
                       .arg(item.subscription)
                       .arg(item.remove)
                       .arg(item.name, item.group)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

namespace {

// The true turns on namespace processing, without which prefixed or foreign elements could not be
// told apart. The caller owns the document, so it outlives the element returned.
QDomElement parse(QDomDocument& document, const QByteArray& xml)
{
    const auto result = document.setContent(xml, true);
    Q_ASSERT(result);
    return document.documentElement();
}

// Gives the query element alone, without the iq around it. Tests therefore check id, type and
// address on the object's fields.
QByteArray written(const IqRoster& iq)
{
    QByteArray out;
    xmpp::XmlWriter writer(&out);
    iq.writeQuery(writer);
    return out;
}

// The subscription number is a set of bits: 1 for "to", 2 for "from" and 4 for a pending request.
// Removal is a flag of its own and not one of the bits.
IqRoster::Item item(const QString& jid, int subscription, bool remove, const QString& name, const QString& group)
{
    return {XMPPJid(jid, {}, {}), subscription, remove, name, group};
}

} // namespace

class TestIqRoster : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void subscriptionTexts_data();
    void subscriptionTexts();
    void requestWritesEmptyQuery();
    void changeCarriesItems();
    void otherTypesWriteNothing();
    void overlongAddressDropsOnlyThatItem();
    void recordedServerRoster();
};

// Each row gives the received query, the items expected from it and the query written for those
// items. In the written form the name appears both as an attribute and as a child, an empty name
// leaves the attribute out but keeps the child, an empty group is left out, and subscription is
// written for removals only.
void TestIqRoster::roundTrip_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<Items>("items");
    QTest::addColumn<QByteArray>("writtenBack");

    QTest::newRow("name and group as children")
        << QByteArray("<query xmlns='jabber:iq:roster'><item jid='n@d'><name>N</name><group>G</group></item></query>")
        << Items{item("n@d", 0, false, "N", "G")}
        << QByteArray("<query xmlns='jabber:iq:roster'><item jid='n@d' name='N'><name>N</name><group>G</group></item></query>");
    QTest::newRow("removal with empty name and group")
        << QByteArray("<query xmlns='jabber:iq:roster'><item jid='n@d' subscription='remove'><name/><group/></item></query>")
        << Items{item("n@d", 0, true, "", "")}
        << QByteArray("<query xmlns='jabber:iq:roster'><item jid='n@d' subscription='remove'><name/></item></query>");
    // "both" gives 1 + 2 and the pending request adds 4, so the flags are 7. An item holds one
    // group, so the first is kept and "Work" is lost on writing.
    QTest::newRow("standard server: name attribute, two groups, pending")
        << QByteArray("<query xmlns='jabber:iq:roster'><item jid='a@d' name='Alice' subscription='both' ask='subscribe'>"
                      "<group>Friends</group><group>Work</group></item></query>")
        << Items{item("a@d", 7, false, "Alice", "Friends")}
        << QByteArray("<query xmlns='jabber:iq:roster'><item jid='a@d' name='Alice'><name>Alice</name>"
                      "<group>Friends</group></item></query>");
    QTest::newRow("attribute wins over child")
        << QByteArray("<query xmlns='jabber:iq:roster'><item jid='a@d' name='A'><name>B</name></item></query>")
        << Items{item("a@d", 0, false, "A", "")}
        << QByteArray("<query xmlns='jabber:iq:roster'><item jid='a@d' name='A'><name>A</name></item></query>");
    // An empty name attribute counts as missing, so the child supplies the name.
    QTest::newRow("empty attribute falls back to child")
        << QByteArray("<query xmlns='jabber:iq:roster'><item jid='a@d' name=''><name>B</name></item></query>")
        << Items{item("a@d", 0, false, "B", "")}
        << QByteArray("<query xmlns='jabber:iq:roster'><item jid='a@d' name='B'><name>B</name></item></query>");
    // Elements of another namespace are passed over even when their local name is item or name, so
    // b@d stays without a name. The items keep the order of the document.
    QTest::newRow("document order, foreign items and children skipped")
        << QByteArray("<query xmlns='jabber:iq:roster' xmlns:o='urn:other'><o:item jid='x@d'/><note/>"
                      "<item jid='b@d' subscription='to'><o:name>X</o:name></item>"
                      "<item jid='c@d' subscription='from'/></query>")
        << Items{item("b@d", 1, false, "", ""), item("c@d", 2, false, "", "")}
        << QByteArray("<query xmlns='jabber:iq:roster'><item jid='b@d'><name/></item><item jid='c@d'><name/></item></query>");
    // Matching goes by namespace and local name; the prefix does not matter, and what is written
    // back has none.
    QTest::newRow("prefixed roster namespace")
        << QByteArray("<r:query xmlns:r='jabber:iq:roster'><r:item jid='p@d'><r:name>P</r:name></r:item></r:query>")
        << Items{item("p@d", 0, false, "P", "")}
        << QByteArray("<query xmlns='jabber:iq:roster'><item jid='p@d' name='P'><name>P</name></item></query>");
    QTest::newRow("no items") << QByteArray("<query xmlns='jabber:iq:roster'/>") << Items{}
                              << QByteArray("<query xmlns='jabber:iq:roster'/>");
    QTest::newRow("escaped texts")
        << QByteArray("<query xmlns='jabber:iq:roster'><item jid='e@d' name='&lt;b&gt; &amp; &quot;q&quot;'/></query>")
        << Items{item("e@d", 0, false, "<b> & \"q\"", "")}
        << QByteArray("<query xmlns='jabber:iq:roster'><item jid='e@d' name='&lt;b> &amp; \"q\"'>"
                      "<name>&lt;b&gt; &amp; \"q\"</name></item></query>");
}

// Works in three steps: read the received query, write the items as a change, and read that change
// again.
void TestIqRoster::roundTrip()
{
    QFETCH(QByteArray, received);
    QFETCH(Items, items);
    QFETCH(QByteArray, writtenBack);

    QDomDocument document;
    const IqRoster parsed(parse(document, received));
    QCOMPARE(parsed.items, items);
    QCOMPARE(parsed.type(), 18);

    // A new object is built from the parsed items because the written output depends on the stanza
    // type, which this constructor sets to "set".
    const IqRoster change(parsed.items, QStringLiteral("r1"));
    QCOMPARE(canonicalXml(written(change)), canonicalXml(writtenBack));

    // What we write reads back as the same items, less the flags, which only the server sets.
    Items withoutFlags = items;
    // An item read with flags 7 must come back with 0. The remove flag is not cleared, since
    // subscription='remove' is written and survives the trip.
    for (IqRoster::Item& entry : withoutFlags)
        entry.subscription = 0;
    // A second document keeps the re-read elements apart from those parsed first.
    QDomDocument again;
    QCOMPARE(IqRoster(parse(again, written(change))).items, withoutFlags);
}

// The flags add up: "both" is 1 + 2 = 3, and with ask='subscribe' it is 3 + 4 = 7.
void TestIqRoster::subscriptionTexts_data()
{
    QTest::addColumn<QString>("subscription");
    QTest::addColumn<QString>("ask");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("remove");

    QTest::newRow("none") << "none" << "" << 0 << false;
    QTest::newRow("to") << "to" << "" << 1 << false;
    QTest::newRow("from") << "from" << "" << 2 << false;
    QTest::newRow("both") << "both" << "" << 3 << false;
    QTest::newRow("both, asking") << "both" << "subscribe" << 7 << false;
    QTest::newRow("none, asking") << "none" << "subscribe" << 4 << false;
    // Removal sets the bool and leaves the flags at 0.
    QTest::newRow("remove") << "remove" << "" << 0 << true;
    // The texts are matched exactly, so "Both" and "Subscribe" count as unknown and add nothing.
    QTest::newRow("case matters") << "Both" << "Subscribe" << 0 << false;
    // A null string stands for an attribute that is not there at all, which must read like "none".
    QTest::newRow("missing") << QString() << QString() << 0 << false;
}

void TestIqRoster::subscriptionTexts()
{
    QFETCH(QString, subscription);
    QFETCH(QString, ask);
    QDomDocument document;
    // Built with createElementNS because the reader matches by namespace.
    QDomElement query = document.createElementNS(QStringLiteral("jabber:iq:roster"), QStringLiteral("query"));
    QDomElement element = document.createElementNS(QStringLiteral("jabber:iq:roster"), QStringLiteral("item"));
    element.setAttribute(QStringLiteral("jid"), QStringLiteral("n@d"));
    if (!subscription.isNull())
        element.setAttribute(QStringLiteral("subscription"), subscription);
    if (!ask.isEmpty())
        element.setAttribute(QStringLiteral("ask"), ask);
    query.appendChild(element);

    const IqRoster parsed(query);
    // Must come before the two lines that index items[0]; QCOMPARE leaves the function if the list
    // does not hold exactly one item.
    QCOMPARE(parsed.items.size(), 1);
    QTEST(parsed.items[0].subscription, "flags");
    QTEST(parsed.items[0].remove, "remove");
}

// Built from an id alone, the object is a "get" whose query has no items. It has no recipient, so
// the user's own server answers it.
void TestIqRoster::requestWritesEmptyQuery()
{
    const IqRoster request(QStringLiteral("q1"));
    QCOMPARE(request.stanzaType, QStringLiteral("get"));
    QCOMPARE(request.id, QStringLiteral("q1"));
    QVERIFY(request.to.isNull());
    QVERIFY(request.items.isEmpty());
    QCOMPARE(canonicalXml(written(request)), canonicalXml("<query xmlns='jabber:iq:roster'/>"));
}

void TestIqRoster::changeCarriesItems()
{
    // Flags 3 are given on purpose, so that the last check has something that could leak into the
    // output.
    const Items items{item("n@d", 3, false, "N", "G")};
    const IqRoster change(items, QStringLiteral("q2"));
    QCOMPARE(change.stanzaType, QStringLiteral("set"));
    QCOMPARE(change.id, QStringLiteral("q2"));
    QVERIFY(change.to.isNull());
    QCOMPARE(change.items, items);
    // The subscription flags are the server's to set; a change never writes them.
    QVERIFY(!written(change).contains("subscription"));
}

// The constructor makes a "set", so the type is overwritten afterwards. An empty type must write
// nothing either, just like an answer type.
void TestIqRoster::otherTypesWriteNothing()
{
    for (const char* type : {"result", "error", ""}) {
        IqRoster iq(Items{item("n@d", 0, false, "N", "G")}, QStringLiteral("q3"));
        iq.stanzaType = QString::fromLatin1(type);
        QVERIFY2(written(iq).isEmpty(), type);
    }
}

void TestIqRoster::overlongAddressDropsOnlyThatItem()
{
    // One character more than the 1023 bytes an address part may have. Without an @ the whole text
    // is taken as the domain, which is the part the warning names.
    const QByteArray xml = "<query xmlns='jabber:iq:roster'><item jid='" + QByteArray(1024, 'x')
                           + "'/><item jid='ok@d' name='OK'/></query>";
    QDomDocument document;
    // Has to be registered before parsing. It keeps the warning out of the log and also fails the
    // test if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, "roster item dropped: domainId too long");
    const IqRoster parsed(parse(document, xml));
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    QCOMPARE(parsed.items, (Items{item("ok@d", 0, false, "OK", "")}));
}

// The four roster entries cover flags 3, 1, 4 and 2: mutual, "to" only, a pending request without
// any subscription, and "from" only.
void TestIqRoster::recordedServerRoster()
{
    const mahjong::test::XmppTranscript transcript(QStringLiteral(MAHJONG_TEST_DATA_DIR "/roster.xml"));
    const IqRoster roster(transcript.payload(QStringLiteral("6")));
    QCOMPARE(roster.items, (Items{item("20411@chat.jadewick.test", 3, false, "Plum Blossom", "Friends"),
                                  item("31877@chat.jadewick.test", 1, false, "", ""),
                                  item("5521@chat.jadewick.test", 4, false, "", ""),
                                  item("77003@chat.jadewick.test", 2, false, QStringLiteral("\u00c9douard \u6771\u98a8"),
                                       "Tournament")}));
    // A push that removes a contact yields one item with the remove flag set and no name, group or
    // flags.
    const IqRoster push(transcript.payload(QStringLiteral("push7")));
    QCOMPARE(push.items, (Items{item("31877@chat.jadewick.test", 0, true, "", "")}));
}

MAHJONG_TEST_MAIN_CORE(TestIqRoster)
#include "tst_iq_roster.moc"
