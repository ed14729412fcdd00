// The roster model and the user search against a private Prosody: a subscription granted by the model, both
// rosters with their flags, a removal, and the search component answering forms and searches by tag.

#include "event_wait.h"
#include "prosody_server.h"
#include "raw_xmpp_client.h"
#include "settable_clock.h"
#include "test_certificates.h"
#include "test_main.h"

#include "xmpp_client/xmpp_client.h"
#include "xmpp_client/xmpp_roster_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

// The form of a signal argument (the type has no default constructor for QVariant::value).
const XMPPDataForm& formOf(const QVariant& argument)
{
    // The cast checks nothing, so the argument must really hold an XMPPDataForm. The reference
    // points into the variant's own storage and is good only while the spy keeps that argument
    // list unchanged.
    return *static_cast<const XMPPDataForm*>(argument.constData());
}

// The two accounts that startServer() creates for every test. Their passwords are the user name
// plus "-pw", and Player::logIn() builds the same string, so both places must change together.
const QString alice = QStringLiteral("10234");
const QString bob = QStringLiteral("20411");

// The empty last argument leaves out the resource. The roster is keyed by such bare addresses, so
// the text of this jid serves as the key for findItem().
XMPPJid bareJid(const QString& user)
{
    return XMPPJid(QString::fromLatin1(ProsodyServer::domain), user, QString());
}

// A logged-in player with a roster model watched by the model tester from the first signal on.
class Player
{
public:
    // The test CA has to be known before logIn(), which insists on TLS; without it the handshake
    // would end in a certificate error.
    explicit Player(const QString& user)
        : user(user)
    {
        client.setCaCertificates({test_certificates::caCertificate()});
    }

    bool logIn(quint16 port)
    {
        // The spy is created before the connection starts, so a reset that comes early in the
        // login is counted too.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        client.login(user, user + QStringLiteral("-pw"));
        client.connectToHost(QStringLiteral("localhost"), port, XMPPClient::TlsRequired);
        // Ready alone does not say that the roster has arrived. Waiting for the model reset as
        // well lets the tests compare row counts right after logIn(), without a further wait. The
        // result is false if either is still missing after ten seconds.
        return mahjong::test::waitFor([&] { return client.state() == XMPPClient::Ready && !resets.isEmpty(); }, 10000);
    }

    // Gives -1 when the contact has no row, which keeps "not in the roster" apart from 0, a row
    // without any subscription.
    int flagsOf(const QString& contact) const
    {
        const XMPPRosterItem* item = model.findItem(bareJid(contact).toString());
        return item ? item->subscribeFlags : -1;
    }

    QString user;
    // The order of these members matters: the client is built on the clock, the model on the
    // client and the tester on the model. Destruction runs backwards, so nobody outlives what it
    // uses.
    SettableClock clock;
    XMPPClient client{nullptr, clock};
    XMPPRosterModel model{&client};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// An answer is the received form with its search field set; the other fields go back as the server
// sent them. A form without that field comes back unchanged, so searchComponent() checks for it
// first.
XMPPDataForm filledIn(XMPPDataForm form, const QString& text)
{
    for (auto& field : form.fields) {
        if (field->var == u"search")
            field->value = text;
    }
    return form;
}

// Turns each row into one string such as "77@localhost Kana". The order of the report is kept, so
// a comparison with the result checks the order as well.
QStringList names(const XMPPDataReport& report)
{
    QStringList result;
    for (const auto& row : report.items)
        result << row.value(QStringLiteral("jid")) + QLatin1Char(' ') + row.value(QStringLiteral("Name"));
    return result;
}

} // namespace

class TestRosterProsody : public QObject
{
    Q_OBJECT

private:
    // Accounts, roster items and search names are handed over before start(), so a test sets its
    // own extras before calling this. Failure is returned rather than verified here, because
    // QVERIFY in a helper would leave just the helper and let the test run on.
    bool startServer(ProsodyServer& server, const ProsodyServer::Options& options = {})
    {
        server.addAccount(alice, alice + QStringLiteral("-pw"));
        server.addAccount(bob, bob + QStringLiteral("-pw"));
        QString error;
        if (!server.start(options, &error)) {
            qWarning().noquote() << error;
            return false;
        }
        return true;
    }

private slots:
    void subscriptionGrantedByTheModel()
    {
        ProsodyServer server;
        // This seeded contact holds row 0 throughout, so the later removal of row 1 can show that
        // the rows before it are untouched.
        server.addRosterItem(alice, {QStringLiteral("5@localhost"), QStringLiteral("Five"), QStringLiteral("both"),
                                     {QStringLiteral("Friends")}});
        QVERIFY(startServer(server));
        Player a(alice);
        Player b(bob);
        QVERIFY(a.logIn(server.port()));
        QVERIFY(b.logIn(server.port()));
        QCOMPARE(a.model.rowCount(), 1);
        QCOMPARE(a.model.findItem(QStringLiteral("5@localhost"))->group, QStringLiteral("Friends"));
        QCOMPARE(b.model.rowCount(), 0);

        // A asks; B's model grants at once and does not ask back.
        a.client.subscribe(bareJid(bob), false);
        // A roster change reaches each client on its own, hence the separate waits. The asking
        // side ends with 1 and the granting side with 2; the exact values also rule out a
        // subscription in both directions.
        QTRY_COMPARE_WITH_TIMEOUT(a.flagsOf(bob), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(b.flagsOf(alice), 2, 10000);
        QCOMPARE(a.model.index(1, 0).data().toString(), bareJid(bob).toString());
        QCOMPARE(b.model.rowCount(), 1);

        // B's presence now reaches A's model.
        QTRY_VERIFY_WITH_TIMEOUT(a.model.findItem(bareJid(bob).toString())->availability() == XMPPPresence::AVAILABLE,
                                 10000);

        // A drops B: the row goes, the rows before it stay; B keeps A without subscription.
        a.client.updateRosterItem(bareJid(bob), true, QString(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(a.model.rowCount(), 1, 10000);
        QCOMPARE(a.model.index(0, 0).data().toString(), QStringLiteral("5@localhost"));
        // The value 0 and not -1: B's row for A is still there.
        QTRY_COMPARE_WITH_TIMEOUT(b.flagsOf(alice), 0, 10000);
    }

    // The asker's name is not a number, unlike 10234, whose request the model grants in the test
    // above.
    void strangersAreRefused()
    {
        ProsodyServer server;
        server.addAccount(QStringLiteral("mallory"), QStringLiteral("mallory-pw"));
        QVERIFY(startServer(server));
        Player b(bob);
        Player m(QStringLiteral("mallory"));
        QVERIFY(b.logIn(server.port()));
        QVERIFY(m.logIn(server.port()));
        m.client.subscribe(bareJid(bob), false);
        // Mallory's pending request is answered with a refusal: the item drops back to no subscription.
        QTRY_COMPARE_WITH_TIMEOUT(m.flagsOf(bob), 0, 10000);
        // Both outcomes are accepted here: -1 when B has no row for the stranger, 0 when there is
        // a row without a subscription.
        QVERIFY(b.flagsOf(QStringLiteral("mallory")) <= 0);
    }

    void searchComponent()
    {
        ProsodyServer server;
        ProsodyServer::Options options;
        options.playerSearch = true;
        // The names are chosen so that "kan" finds the first two, "ka" finds Ayaka as well because
        // the match may lie inside the name, and Mei is found by neither.
        server.setSearchNames({{77, QStringLiteral("Kana")}, {78, QStringLiteral("Kanako")}, {79, QStringLiteral("Mei")},
                               {80, QStringLiteral("Ayaka")}});
        QVERIFY(startServer(server, options));
        Player a(alice);
        QVERIFY(a.logIn(server.port()));
        const XMPPJid service(QString::fromLatin1(ProsodyServer::searchDomain), QString(), QString());

        QSignalSpy forms(&a.client, &XMPPClient::requestSearchFormResult);
        // Both requests are sent before any answer is read. The tag comes back as the second
        // signal argument and tells them apart; the tags are sorted below because the order of
        // arrival is left open.
        a.client.requestSearchForm(service, QStringLiteral("one"));
        a.client.requestSearchForm(service, QStringLiteral("two"));
        QTRY_COMPARE_WITH_TIMEOUT(forms.size(), 2, 10000);
        QStringList tags{forms.at(0).at(1).toString(), forms.at(1).at(1).toString()};
        tags.sort();
        QCOMPARE(tags, (QStringList{"one", "two"}));
        const XMPPDataForm form = formOf(forms.at(0).at(0));
        QCOMPARE(form.kind, XMPPDataForm::DATA_FORM);
        QVERIFY(form.fieldIndex.contains(QStringLiteral("search")));
        // fieldIndex maps a name to its position in fields. The contains() check above is needed
        // because value() would give position 0 for an unknown name.
        QCOMPARE(form.fields.at(static_cast<std::size_t>(form.fieldIndex.value(QStringLiteral("search"))))->type,
                 XMPPDataField::TEXT_SINGLE);

        QSignalSpy reports(&a.client, &XMPPClient::searchReport);
        // The upper-case text shows that the search ignores case. Again all searches are under way
        // together, and each report is matched to its request by tag.
        a.client.search(service, filledIn(form, QStringLiteral("KAN")), QStringLiteral("kan"));
        a.client.search(service, filledIn(form, QStringLiteral("ka")), QStringLiteral("ka"));
        a.client.search(service, filledIn(form, QStringLiteral("nobody")), QStringLiteral("none"));
        QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 3, 10000);
        QMap<QString, QStringList> byTag;
        for (const QList<QVariant>& arguments : reports)
            byTag.insert(arguments.at(1).toString(), names(arguments.at(0).value<XMPPDataReport>()));
        QCOMPARE(byTag.value("kan"), (QStringList{"77@localhost Kana", "78@localhost Kanako"}));
        QCOMPARE(byTag.value("ka"), (QStringList{"77@localhost Kana", "78@localhost Kanako", "80@localhost Ayaka"}));
        // A search without hits still sends a report. The count of three above matters here, since
        // value() would give an empty list for a missing tag too.
        QCOMPARE(byTag.value("none"), QStringList());
        QCOMPARE(reports.at(0).at(0).value<XMPPDataReport>().columns, (QStringList{"jid", "Name"}));

        // Discovery names it as a user directory with the search feature.
        RawXmppClient raw;
        QString error;
        QVERIFY2(raw.login({server.port(), bob, bob + QStringLiteral("-pw")}, &error), qPrintable(error));
        // The login has already put iq answers into the stream, so the wait and the checks start
        // at this offset; otherwise an older closing tag would satisfy them.
        const qsizetype from = raw.streamBytes().size();
        raw.send("<iq type='get' id='d1' to='search.localhost'><query xmlns='http://jabber.org/protocol/disco#info'/></iq>");
        QVERIFY(raw.waitFor("</iq>", from));
        const QByteArray answer = raw.streamBytes().mid(from);
        QVERIFY2(answer.contains("category='directory'") || answer.contains("category=\"directory\""), answer.constData());
        QVERIFY2(answer.contains("jabber:iq:search"), answer.constData());
    }
};

MAHJONG_TEST_MAIN_CORE(TestRosterProsody)
#include "tst_roster_prosody.moc"
