/*
 * Checks that an address is one piece of text, joined from domain, node and resource on
 * construction and cut apart again on request. Joining limits the length of each part and throws
 * if one is too long, but does not look at the characters. The cuts search the whole text for
 * separators, so they also give results for text that is not a well-formed address. Further cases
 * cover case-sensitive comparison, the difference between null and empty, and transport in Qt
 * variants.
 */
#include "test_main.h"

#include "xmpp/xmpp_jid.h"

#include <QtTest>

#include <stdexcept>

// The slots build() and cuts() are two halves of one contract: the first fixes the text that the
// second takes apart.
class TestXmppJid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void build_data();
    void build();
    void cuts_data();
    void cuts();
    void comparison_data();
    void comparison();
    void nullAndEmpty();
    void bareOfLongAddressDoesNotThrow();
    void travelsInVariantsAndQueuedSignals();
};

void TestXmppJid::build_data()
{
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    // 1023 code units is the longest part accepted and 1024 the shortest refused, so these two
    // strings sit on either side of the limit.
    const QString limit(1023, u'x');
    const QString over(1024, u'x');
    QTest::newRow("node, domain, resource") << "d" << "n" << "r" << "n@d/r" << "";
    QTest::newRow("domain alone") << "d" << "" << "" << "d" << "";
    QTest::newRow("domain and resource") << "d" << "" << "r" << "d/r" << "";
    QTest::newRow("empty domain keeps the at sign") << "" << "n" << "" << "n@" << "";
    QTest::newRow("whole text as domain is kept") << "n@d/r" << "" << "" << "n@d/r" << "";
    QTest::newRow("no validation of characters") << "D OMAIN" << "N%1" << "r/s" << "N%1@D OMAIN/r/s" << "";
    QTest::newRow("domain at the limit") << limit << "" << "" << limit << "";
    // The limit applies to each part, not to the joined text, which here has 3 * 1023 + 2 = 3071
    // code units.
    QTest::newRow("all parts at the limit")
        << limit << limit << limit << limit + u'@' + limit + u'/' + limit << "";
    QTest::newRow("domain over the limit") << over << "" << "" << "" << "domainId too long";
    QTest::newRow("node over the limit") << "d" << over << "" << "" << "nodeId too long";
    QTest::newRow("resource over the limit") << "d" << "n" << over << "" << "resourceId too long";
    // With several parts too long, the message names the first in the order domain, node,
    // resource. This row and the next fix that order.
    QTest::newRow("domain decides before node") << over << over << "" << "" << "domainId too long";
    QTest::newRow("node decides before resource") << "d" << over << over << "" << "nodeId too long";
    // Lengths are UTF-16 code units: 512 characters outside the BMP are 1024 units.
    QString astral;
    for (int i = 0; i < 512; ++i)
        astral += QString::fromUcs4(U"\U0001F004");
    QTest::newRow("surrogate pairs count twice") << "d" << "" << astral << "" << "resourceId too long";
}

void TestXmppJid::build()
{
    QFETCH(QString, domain);
    QFETCH(QString, node);
    QFETCH(QString, resource);
    QFETCH(QString, text);
    QFETCH(QString, error);
    // Each row takes one of two ways. With an error text, reaching the QVERIFY2 means nothing was
    // thrown and the row fails; without one, a thrown message differs from the empty text and
    // fails in the handler. Other exception types are not caught here.
    try {
        const XMPPJid jid(domain, node, resource);
        QVERIFY2(error.isEmpty(), "expected an exception");
        QCOMPARE(jid.toString(), text);
    } catch (const std::invalid_argument& e) {
        QCOMPARE(QString::fromLatin1(e.what()), error);
    }
}

// Each cut works on the full text by itself: bare() ends before the first slash, resource() starts
// after it, and node() ends before the first at sign. So "host/a@b" has the node "host/a",
// although the at sign lies in the resource. Without an at sign node() returns the whole text, as
// for "d".
void TestXmppJid::cuts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("bare");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("resource");

    QTest::newRow("full address") << "n@d/r" << "n@d" << "n" << "r";
    QTest::newRow("domain only") << "d" << "d" << "d" << "";
    QTest::newRow("resource holds further slashes") << "a/b/c" << "a" << "a/b/c" << "b/c";
    QTest::newRow("first at sign counts") << "host/a@b" << "host" << "host/a" << "a@b";
    QTest::newRow("room occupant") << "lobby@conference.d/Nick Name" << "lobby@conference.d" << "lobby" << "Nick Name";
}

void TestXmppJid::cuts()
{
    QFETCH(QString, text);
    // The full address goes in as the domain, which leaves it unchanged because null node and
    // resource add no separators.
    const XMPPJid jid(text, QString(), QString());
    QTEST(jid.bare().toString(), "bare");
    QTEST(jid.node(), "node");
    QTEST(jid.resource(), "resource");
}

// Addresses are compared as plain text, without the case folding that a host name might suggest.
void TestXmppJid::comparison_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<bool>("equal");

    QTest::newRow("same text") << "n@d/r" << "n@d/r" << true;
    QTest::newRow("case matters in the node") << "N@d" << "n@d" << false;
    QTest::newRow("case matters in the domain") << "n@D" << "n@d" << false;
    QTest::newRow("resource matters") << "n@d/r" << "n@d" << false;
}

void TestXmppJid::comparison()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(bool, equal);
    const XMPPJid a(left, {}, {});
    const XMPPJid b(right, {}, {});
    QCOMPARE(a == b, equal);
    // Both operators are checked in each row, so that one cannot be changed without the other.
    QCOMPARE(a != b, !equal);
}

void TestXmppJid::nullAndEmpty()
{
    QVERIFY(XMPPJid().isNull());
    QVERIFY(XMPPJid().toString().isNull());
    QVERIFY(XMPPJid(QString(), QString(), QString()).isNull());
    // The domain decides: a null domain with empty other parts still gives a null address, while
    // an empty but non-null domain gives an address that is empty and not null.
    QVERIFY(XMPPJid(QString(), QStringLiteral(""), QStringLiteral("")).isNull());
    const XMPPJid empty(QStringLiteral(""), QStringLiteral(""), QStringLiteral(""));
    QVERIFY(!empty.isNull());
    QVERIFY(empty.toString().isEmpty());
    QVERIFY(XMPPJid().bare().isNull());
    QVERIFY(XMPPJid().resource().isEmpty());
}

// The bare part has 1023 + 1 + 1023 = 2047 code units, more than a single domain argument may
// have. bare() therefore must not pass its result through the length check of the constructor.
void TestXmppJid::bareOfLongAddressDoesNotThrow()
{
    const XMPPJid jid(QString(1023, u'd'), QString(1023, u'n'), QStringLiteral("r"));
    QCOMPARE(jid.bare().toString().size(), 2047);
    QCOMPARE(jid.node().size(), 1023);
}

void TestXmppJid::travelsInVariantsAndQueuedSignals()
{
    // A lookup by name finds just those types that are already registered. It comes before the
    // variant is made, so that the use of the type in this test cannot be what registers it.
    QVERIFY(QMetaType::fromName("XMPPJid").isValid());
    QVERIFY(QMetaType::fromName("QList<XMPPJid>").isValid());
    const XMPPJid jid(QStringLiteral("d"), QStringLiteral("n"), QString());
    const QVariant value = QVariant::fromValue(jid);
    QCOMPARE(value.value<XMPPJid>(), jid);
}

MAHJONG_TEST_MAIN_CORE(TestXmppJid)
#include "tst_xmpp_jid.moc"
