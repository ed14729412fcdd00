#include "test_main.h"

#include "xmpp/element_attributes.h"

#include <QDomDocument>
#include <QtTest>

using xmpp::qdom_helper::ElementAttributes;

// ElementAttributes answers lookups without QDom's hashing; every answer must be the one QDom gives.
class TestElementAttributes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void agreesWithQDom_data()
    {
        QTest::addColumn<QString>("xml");

        QTest::newRow("no attributes") << QStringLiteral("<message/>");
        QTest::newRow("plain") << QStringLiteral("<message to='a@b' from='c@d/r' type='chat' id='1'/>");
        QTest::newRow("empty value") << QStringLiteral("<presence to='' type='unavailable'/>");
        QTest::newRow("xml:lang") << QStringLiteral("<body xml:lang='ja' lang='en'/>");
        QTest::newRow("foreign namespace") << QStringLiteral("<iq xmlns:a='urn:x' a:to='x@y' id='2'/>");
        QTest::newRow("same local name twice")
            << QStringLiteral("<iq xmlns:a='urn:x' xmlns:b='urn:y' a:id='1' b:id='2' id='3'/>");
        QTest::newRow("more than the scan limit")
            << QStringLiteral("<x a='1' b='2' c='3' d='4' e='5' f='6' g='7' h='8' i='9' to='t' xml:lang='de'/>");
        QTest::newRow("entity in value") << QStringLiteral("<x to='a&amp;b' id='&lt;'/>");
    }

    void agreesWithQDom()
    {
        QFETCH(QString, xml);
        QDomDocument document;
        QVERIFY(document.setContent(xml, true));
        const QDomElement element = document.documentElement();
        const ElementAttributes attributes(element);

        const QStringList names{QStringLiteral("to"), QStringLiteral("from"), QStringLiteral("type"),
                                QStringLiteral("id"), QStringLiteral("lang"), QStringLiteral("xml:lang"),
                                QStringLiteral("a:to"), QStringLiteral("i"), QStringLiteral("missing")};
        for (const QString& name : names) {
            const QString expected = element.attribute(name);
            const QString actual = attributes.value(name);
            QVERIFY2(actual == expected && actual.isNull() == expected.isNull(), qPrintable(name));
            QVERIFY2(attributes.contains(name) == element.hasAttribute(name), qPrintable(name));
        }
    }

    void namedTellsAbsentFromEmpty()
    {
        QDomDocument document;
        QVERIFY(document.setContent(QStringLiteral("<presence to='' xml:lang='fr'/>"), true));
        const ElementAttributes attributes(document.documentElement());
        bool found = false;
        QVERIFY(attributes.named(QStringLiteral("to"), &found).isEmpty());
        QVERIFY(found);
        QVERIFY(attributes.named(QStringLiteral("from"), &found).isNull());
        QVERIFY(!found);
        QCOMPARE(attributes.named(QStringLiteral("lang"), &found), QStringLiteral("fr"));
        QVERIFY(found);
    }
};

MAHJONG_TEST_MAIN_CORE(TestElementAttributes)
#include "tst_element_attributes.moc"
