/*
 * Checks the lookups over a parsed QDom tree and the scoped writer that emits XML text. The lookup
 * tests parse a literal document, search from its root and tell matches apart by an n attribute or
 * a null result. The writer test goes the other way, from nested scope objects to bytes in a
 * buffer.
 */
#include "test_main.h"

#include "xmpp/qdom_helper.h"
#include "xmpp/qdom_helper_writer.h"
#include "xmpp/xml_writer.h"

#include <QBuffer>
#include <QDomDocument>

#include <stdexcept>

using namespace xmpp;

namespace {

// The second argument of setContent turns namespace processing on; without it QDom leaves local
// names and namespace URIs null and the lookups would have nothing to compare.
QDomElement parse(const QString& xml)
{
    QDomDocument document;
    const auto result = document.setContent(xml, true);
    Q_ASSERT(result);
    return document.documentElement();
}

} // namespace

class TestQDomHelper : public QObject
{
    Q_OBJECT

private slots:
    void firstChildSkipsOtherNamespaces()
    {
        // Only children 2 and 4 are x in namespace c: child 1 has the right name in b, child 3 the
        // wrong name in c. The search therefore goes 2, then 4, then null.
        const QDomElement root = parse(QStringLiteral(
            "<r xmlns='a'><x xmlns='b' n='1'/><p:x xmlns:p='c' n='2'/><y xmlns='c' n='3'/><x xmlns='c' n='4'/></r>"));
        const QDomElement first = qdom_helper::firstChildElementNS(root, QStringLiteral("c"), QStringLiteral("x"));
        QCOMPARE(first.attribute(QStringLiteral("n")), QStringLiteral("2"));
        const QDomElement second = qdom_helper::nextSiblingElementNS(first, QStringLiteral("c"), QStringLiteral("x"));
        QCOMPARE(second.attribute(QStringLiteral("n")), QStringLiteral("4"));
        QVERIFY(qdom_helper::nextSiblingElementNS(second, QStringLiteral("c"), QStringLiteral("x")).isNull());
        QVERIFY(qdom_helper::firstChildElementNS(root, QStringLiteral("d"), QStringLiteral("x")).isNull());
        QVERIFY(qdom_helper::firstChildElementNS(root, QStringLiteral("c"), QStringLiteral("z")).isNull());
    }

    void lookupsByLocalNameIgnorePrefixes()
    {
        const QDomElement root = parse(QStringLiteral("<r xmlns:s='s'><s:error n='1'/><error n='2'/></r>"));
        const QDomElement first = qdom_helper::firstChildElementNamed(root, QStringLiteral("error"));
        QCOMPARE(first.attribute(QStringLiteral("n")), QStringLiteral("1"));
        QCOMPARE(qdom_helper::nextSiblingElementNamed(first, QStringLiteral("error")).attribute(QStringLiteral("n")),
                 QStringLiteral("2"));
    }

    void descendantsAtAnyDepth()
    {
        // One x sits three levels down in m, the other directly under the root in n, so a deep and
        // a shallow match are both covered.
        const QDomElement root = parse(QStringLiteral("<r><a><b><x xmlns='m'/></b></a><x xmlns='n'/></r>"));
        QVERIFY(qdom_helper::hasDescendantNS(root, QStringLiteral("m"), QStringLiteral("x")));
        QVERIFY(qdom_helper::hasDescendantNS(root, QStringLiteral("n"), QStringLiteral("x")));
        QVERIFY(!qdom_helper::hasDescendantNS(root, QStringLiteral("o"), QStringLiteral("x")));
    }

    void attributesByLocalName()
    {
        const QDomElement root = parse(QStringLiteral("<r xml:lang='de' type='' id='7'/>"));
        bool found = false;
        QCOMPARE(qdom_helper::attributeNamed(root, QStringLiteral("lang"), &found), QStringLiteral("de"));
        QVERIFY(found);
        const QString empty = qdom_helper::attributeNamed(root, QStringLiteral("type"), &found);
        QVERIFY(found);
        QVERIFY(empty.isEmpty() && !empty.isNull());
        // found is still true from the lookup before, so this also checks that a miss writes false
        // to it.
        const QString absent = qdom_helper::attributeNamed(root, QStringLiteral("to"), &found);
        QVERIFY(!found);
        QVERIFY(absent.isNull());
    }

    void scopedElementsNestAndCloseOnUnwind()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        xmpp::XmlWriter writer(&buffer);
        {
            qdom_helper::writer::Element outer(writer, QStringLiteral("query"), QStringLiteral("jabber:iq:search"));
            try {
                // Unwinding destroys inner before the handler runs, which writes the end tag of
                // nick ahead of the x element below.
                qdom_helper::writer::Element inner(writer, QStringLiteral("nick"));
                writer.writeCharacters(QStringLiteral("a<b"));
                throw std::runtime_error("unwind");
            } catch (const std::runtime_error&) {
            }
            qdom_helper::writer::Element empty(writer, QStringLiteral("x"), QString());
        }
        // outer has left its block by now, so its end tag is already in the buffer.
        QCOMPARE(buffer.data(), QByteArray("<query xmlns=\"jabber:iq:search\"><nick>a&lt;b</nick><x/></query>"));
    }
};

MAHJONG_TEST_MAIN_CORE(TestQDomHelper)
#include "tst_qdom_helper.moc"
