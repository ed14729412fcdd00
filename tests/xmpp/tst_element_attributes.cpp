/*
 * Checks how ElementAttributes finds an element's attributes when other namespaces reuse the same
 * local names. XML reaches it through received(), which puts a stream header in front and takes
 * the element from a StreamDomReader, or through QDomDocument in the last test. Three of the four
 * tests run each input twice, as written and through padded(), because the lookup takes another
 * path once an element has more than maxReadWhole attributes, and both paths have to give the same
 * answers.
 */
#include "test_main.h"

#include "xmpp/element_attributes.h"
#include "xmpp/stream_dom_reader.h"

#include <QDomDocument>
#include <QtTest>

using xmpp::qdom_helper::ElementAttributes;

namespace {

// The element as the stream reader builds it from received bytes.
QDomElement received(const QByteArray& xml)
{
    xmpp::StreamDomReader reader;
    // The stream element is left open, so the reader first reports a header and then the child.
    // The default namespace jabber:client applies to elements without a prefix but not to
    // attributes without one, which are in no namespace.
    reader.addData("<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
                   "version='1.0'>" + xml);
    if (reader.next() != xmpp::StreamDomReader::HeaderReady || reader.next() != xmpp::StreamDomReader::ElementReady)
        qFatal("not read: %s", xml.constData());
    return reader.takeElement();
}

// The element's tag with plain attributes added after its name, enough that ElementAttributes looks each name up
// on its own instead of reading them all.
QByteArray padded(const QByteArray& xml)
{
    QByteArray fillers;
    // The bound is inclusive: maxReadWhole + 1 fillers put even an element with no attributes of
    // its own over the limit. The leading space separates them, and names like p0 don't clash with
    // those under test.
    for (int i = 0; i <= ElementAttributes::maxReadWhole; ++i)
        fillers += " p" + QByteArray::number(i) + "=''";
    QByteArray result = xml;
    // The first space or, without one, the first slash ends the tag name: index 8 in both
    // "<message to='a@b'/>" and "<message/>". A tag without attributes must therefore be
    // self-closing, or the fillers would land in its end tag.
    const qsizetype nameEnd = xml.indexOf(xml.indexOf(' ') >= 0 ? ' ' : '/');
    return result.insert(nameEnd, fillers);
}

} // namespace

class TestElementAttributes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only attributes without a namespace are the stanza's from, to, type and id, and xml:lang its language,
    // whatever another user adds in other namespaces and in whatever order. A null text means absent.
    void stanzaAttributesIgnoreOtherNamespaces_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("lang");
        // The two compare equal with ==, so a missing attribute (null) and one without text (empty
        // but not null) are told apart by isNull().
        const QString none;
        const QString empty = QStringLiteral("");

        QTest::newRow("plain") << QByteArray("<message to='a@b' from='c@d/r' type='chat' id='1' xml:lang='ja'/>")
                               << QStringLiteral("c@d/r") << QStringLiteral("a@b") << QStringLiteral("chat")
                               << QStringLiteral("1") << QStringLiteral("ja");
        QTest::newRow("no attributes") << QByteArray("<message/>") << none << none << none << none << none;
        QTest::newRow("empty values") << QByteArray("<presence to='' type=''/>") << none << empty << empty << none
                                      << none;
        QTest::newRow("foreign namespace after")
            << QByteArray("<message from='c@d/r' type='chat' xmlns:ns1='urn:x' ns1:from='e@f/g' ns1:to='h@i' "
                          "ns1:type='error' ns1:id='9' ns1:lang='fr'/>")
            << QStringLiteral("c@d/r") << none << QStringLiteral("chat") << none << none;
        QTest::newRow("foreign namespace before")
            << QByteArray("<message xmlns:ns1='urn:x' ns1:from='e@f/g' ns1:type='error' from='c@d/r' type='chat'/>")
            << QStringLiteral("c@d/r") << none << QStringLiteral("chat") << none << none;
        QTest::newRow("foreign namespace alone")
            << QByteArray("<presence xmlns:ns1='urn:x' ns1:type='unavailable' ns1:from=''/>") << none << none << none
            << none << none;
        // The prefix is bound to the stanza's own namespace, yet jc:from is still an attribute in
        // a namespace and does not count as the sender.
        QTest::newRow("foreign namespace declared on the stanza")
            << QByteArray("<iq xmlns:jc='jabber:client' jc:from='' type='set' id='p'/>") << none << none
            << QStringLiteral("set") << QStringLiteral("p") << none;
        // Of the xml attributes here, lang alone is taken: xml:id='x' does not replace the plain
        // id, and xml:from does not stand in for a missing from.
        QTest::newRow("xml namespace beyond lang")
            << QByteArray("<iq xml:from='e@f' xml:id='x' id='7' xml:lang='de'/>") << none << none << none
            << QStringLiteral("7") << QStringLiteral("de");
        QTest::newRow("entity in value") << QByteArray("<iq to='a&amp;b' id='&lt;'/>") << none << QStringLiteral("a&b")
                                         << none << QStringLiteral("<") << none;
    }

    void stanzaAttributesIgnoreOtherNamespaces()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, type);
        QFETCH(QString, id);
        QFETCH(QString, lang);
        // As it stands, and among more attributes than are read whole.
        for (const QByteArray& shape : {xml, padded(xml)}) {
            const ElementAttributes attributes(received(shape));
            const std::pair<const char*, QString> expectations[] = {{"from", from}, {"to", to}, {"type", type},
                                                                    {"id", id}, {"lang", lang}};
            for (const auto& [name, expected] : expectations) {
                bool found = false;
                const QString actual = attributes.named(QString::fromLatin1(name), &found);
                QVERIFY2(actual == expected && actual.isNull() == expected.isNull(), shape + ": " + name);
                QCOMPARE(found, !expected.isNull());
            }
        }
    }

    // value() and contains() take a name as written: plain, or "xml:" and a local name.
    void valueByWrittenName()
    {
        const QByteArray xml = "<body xmlns:a='urn:x' a:to='x@y' lang='en' xml:lang='ja'/>";
        for (const QByteArray& shape : {xml, padded(xml)}) {
            const ElementAttributes attributes(received(shape));
            QVERIFY(attributes.value(QStringLiteral("to")).isNull());
            QVERIFY(!attributes.contains(QStringLiteral("to")));
            // A prefix other than xml can't be asked for, so a:to is not found although the XML
            // spells it that way.
            QVERIFY(!attributes.contains(QStringLiteral("a:to")));
            QCOMPARE(attributes.value(QStringLiteral("xml:lang")), QStringLiteral("ja"));
            QVERIFY(attributes.contains(QStringLiteral("xml:lang")));
            QCOMPARE(attributes.value(QStringLiteral("lang")), QStringLiteral("en"));
            QVERIFY(attributes.contains(QStringLiteral("lang")));
        }
    }

    void manyAttributesAreAllFound()
    {
        QByteArray xml = "<x";
        // With the final to this makes exactly maxAttributes attributes. Each value repeats its
        // number, so a lookup that lands on a neighbour shows. Finding a62 needs maxAttributes to
        // be at least 64.
        for (int i = 0; i < xmpp::StreamDomReader::maxAttributes - 1; ++i)
            xml += " a" + QByteArray::number(i) + "='" + QByteArray::number(i) + '\'';
        const ElementAttributes attributes(received(xml + " to='t'/>"));
        QCOMPARE(attributes.named(QStringLiteral("to")), QStringLiteral("t"));
        QCOMPARE(attributes.value(QStringLiteral("a0")), QStringLiteral("0"));
        QCOMPARE(attributes.value(QStringLiteral("a62")), QStringLiteral("62"));
    }

    // Elements parsed by QDom itself (the client's own XML read back) follow the same rules.
    void domParsedElement()
    {
        const QByteArray xml = "<presence xmlns:a='urn:x' to='' xml:lang='fr' a:from='z' a:lang='de'/>";
        for (const QByteArray& shape : {xml, padded(xml)}) {
            QDomDocument document;
            // The second argument turns on namespace processing; without it QDom keeps "a:from" as
            // one name with no namespace.
            QVERIFY(document.setContent(shape, true));
            const ElementAttributes attributes(document.documentElement());
            bool found = false;
            QVERIFY(attributes.named(QStringLiteral("to"), &found).isEmpty());
            QVERIFY(found);
            // found is still true from the call before, so this also shows that named() writes
            // false when nothing matches.
            QVERIFY(attributes.named(QStringLiteral("from"), &found).isNull());
            QVERIFY(!found);
            QCOMPARE(attributes.named(QStringLiteral("lang"), &found), QStringLiteral("fr"));
            QVERIFY(found);
        }
    }
};

MAHJONG_TEST_MAIN_CORE(TestElementAttributes)
#include "tst_element_attributes.moc"
