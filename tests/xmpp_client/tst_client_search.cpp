// The search extension of XMPPClient against the scripted peer: forms and reports answered by tag, errors,
// lost connections and answers of the wrong kind.

#include "log_capture.h"
#include "logged_in_client.h"
#include "test_main.h"

#include <QSignalSpy>

using mahjong::test::LogCapture;

namespace {

// The form of a signal argument (the type has no default constructor for QVariant::value).
const XMPPDataForm& formOf(const QVariant& argument)
{
    // The cast does not check the type, so the argument must really hold an XMPPDataForm. The
    // reference points into the variant and is valid only as long as the spy keeps it.
    return *static_cast<const XMPPDataForm*>(argument.constData());
}

// An address with a domain only, which prints as search.localhost; the requests must carry exactly
// this in "to".
const XMPPJid service(QStringLiteral("search.localhost"), QString(), QString());

// The title takes the request's position, so that a test can see which request a form was the
// answer to.
const QByteArray formQuery = "<query xmlns='jabber:iq:search'><x xmlns='jabber:x:data' type='form'><title>{title}</title>"
                             "<field type='text-single' var='search'/></x></query>";
// A report with two columns and one row. The position goes into the Name cell here, since the
// report is read by its columns and items.
const QByteArray reportQuery = "<query xmlns='jabber:iq:search'><x xmlns='jabber:x:data' type='result'>"
                               "<reported><field var='jid'/><field var='Name'/></reported>"
                               "<item><field var='jid'><value>77@localhost</value></field>"
                               "<field var='Name'><value>{title}</value></field></item></x></query>";

// Holds back the answers to search requests until release(), then sends them in the given order of arrival
// positions; each answer comes from `reply` with {id} filled in and {title} set to the request's position.
struct HeldAnswers
{
    // In order of arrival at the peer; the index is the position that answerTo() takes.
    QList<QDomElement> requests;
    // Has to be set before answerTo() is called. The failure test leaves it empty for the rows in
    // which the connection is lost instead.
    QByteArray reply;

    // The returned function keeps a pointer to this object, so the object must stay in place for
    // as long as the peer may receive requests.
    ScriptedXmppPeer::Answer answer()
    {
        return [this](const QDomElement& iq) -> QByteArray {
            if (iq.firstChildElement().namespaceURI() == u"jabber:iq:search")
                requests << iq;
            // The answer is empty for held requests too: the test sends the real one later with
            // sendRaw().
            return {};
        };
    }

    // The position must be below requests.size(), so callers first wait until the requests have
    // arrived. answerTo(1) gives the reply with the second request's id and the title "1".
    QByteArray answerTo(int position) const
    {
        // replace() changes the array it is called on, so it works on a copy and the template
        // keeps its placeholders for the next answer.
        return QByteArray(reply)
            .replace("{id}", requests.at(position).attribute(QStringLiteral("id")).toUtf8())
            .replace("{title}", QByteArray::number(position));
    }
};

// Builds the filled-in form a user would send: one text field named "search" with the given text.
XMPPDataForm searchForm(const QString& text)
{
    XMPPDataForm form(XMPPDataForm::DATA_FORM);
    form.addField(std::make_unique<XMPPDataField>(XMPPDataField::TEXT_SINGLE, QStringLiteral("search"), QString(),
                                                  QList<XMPPDataField::Option>()));
    // The constructor call above carries no value, so it is set afterwards on the field the form
    // now holds. front() needs that field to have been added already.
    form.fields.front()->value = text;
    return form;
}

} // namespace

// Each test has its own client, peer and HeldAnswers. The requests are collected first and
// answered by hand, which gives the test control over the order.
class TestClientSearch : public QObject
{
    Q_OBJECT

private slots:
    // Two requests are open at the same time and are answered in reverse, so matching answers by
    // arrival order would give each form the wrong tag.
    void formsByTagInEitherOrder()
    {
        LoggedInClient fixture;
        HeldAnswers held;
        held.reply = "<iq type='result' id='{id}' from='search.localhost'>" + formQuery + "</iq>";
        fixture.peer.setAnswer(held.answer());
        QVERIFY(fixture.logIn());
        QSignalSpy forms(&fixture.client, &XMPPClient::requestSearchFormResult);
        fixture.client.requestSearchForm(service, QStringLiteral("first-tag"));
        fixture.client.requestSearchForm(service, QStringLiteral("second-tag"));
        // Both ids have to be known before the answer to the second request can be built.
        QTRY_COMPARE(held.requests.size(), 2);
        // Both answers go out in one write, the later request's first.
        fixture.peer.sendRaw(held.answerTo(1) + held.answerTo(0));
        QTRY_COMPARE(forms.size(), 2);
        // Tag and title must agree: position 1 was requested with "second-tag", position 0 with
        // "first-tag".
        QCOMPARE(forms.at(0).at(1).toString(), QStringLiteral("second-tag"));
        QCOMPARE(formOf(forms.at(0).at(0)).title, QStringLiteral("1"));
        QCOMPARE(forms.at(1).at(1).toString(), QStringLiteral("first-tag"));
        QCOMPARE(formOf(forms.at(1).at(0)).title, QStringLiteral("0"));
        for (const QDomElement& request : held.requests) {
            const QString xml = ScriptedXmppPeer::canonical(request);
            // The tag is the caller's own mark and stays inside the client. Both tags contain the
            // word "tag", so the search for it covers either.
            QVERIFY2(!xml.contains(QStringLiteral("tag")), qPrintable(xml));
            QCOMPARE(request.attribute(QStringLiteral("to")), service.toString());
            QCOMPARE(request.attribute(QStringLiteral("type")), QStringLiteral("get"));
        }
    }

    // The same reversed order as for the forms, now with reports; the Name cell holds the
    // position.
    void searchesByTag()
    {
        LoggedInClient fixture;
        HeldAnswers held;
        held.reply = "<iq type='result' id='{id}' from='search.localhost'>" + reportQuery + "</iq>";
        fixture.peer.setAnswer(held.answer());
        QVERIFY(fixture.logIn());
        QSignalSpy reports(&fixture.client, &XMPPClient::searchReport);
        fixture.client.search(service, searchForm(QStringLiteral("ka")), QStringLiteral("a"));
        fixture.client.search(service, searchForm(QStringLiteral("mei")), QStringLiteral("b"));
        QTRY_COMPARE(held.requests.size(), 2);
        fixture.peer.sendRaw(held.answerTo(1) + held.answerTo(0));
        QTRY_COMPARE(reports.size(), 2);
        QCOMPARE(reports.at(0).at(1).toString(), QStringLiteral("b"));
        // value() gives an empty row or cell when the report lacks one, so a bad report fails the
        // comparison instead of stopping the run.
        QCOMPARE(reports.at(0).at(0).value<XMPPDataReport>().items.value(0).value(QStringLiteral("Name")), QStringLiteral("1"));
        QCOMPARE(reports.at(1).at(1).toString(), QStringLiteral("a"));
        // The columns come from the "reported" part and keep its order.
        QCOMPARE(reports.at(1).at(0).value<XMPPDataReport>().columns, (QStringList{"jid", "Name"}));
        const QDomElement first = held.requests.at(0);
        QCOMPARE(first.attribute(QStringLiteral("type")), QStringLiteral("set"));
        // Looking for the end of the opening tag finds the value whether or not the element name
        // has a prefix.
        QVERIFY(ScriptedXmppPeer::canonical(first).contains(QStringLiteral("value>ka</")));
    }

    // Every way a request can fail ends in its own error signal with its tag.
    void failures_data()
    {
        // An empty reply stands for cutting the connection; otherwise the reply is sent with the
        // request's id. The outcome is the expected event without its tag.
        QTest::addColumn<bool>("formRequest");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("logLine");

        const QByteArray error = "<iq type='error' id='{id}' from='search.localhost'><error type='cancel'>"
                                 "<service-unavailable xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>";
        QTest::newRow("form: error reply") << true << error << "form error" << "Search form query error";
        QTest::newRow("form: lost connection") << true << QByteArray() << "form error" << "Search form query error";
        QTest::newRow("search: error reply") << false << error << "search error" << "Search query error";
        QTest::newRow("search: lost connection") << false << QByteArray() << "search error" << "Search query error";
        // The answer is a proper search query but holds a form instead of a report. It ends in
        // searchReport with a default-constructed report rather than in searchError, while the log
        // still has the error line.
        QTest::newRow("search: answered without a report")
            << false << "<iq type='result' id='{id}' from='search.localhost'>" + formQuery + "</iq>" << "empty report"
            << "Search query error";
    }

    void failures()
    {
        QFETCH(bool, formRequest);
        QFETCH(QByteArray, reply);
        QFETCH(QString, outcome);
        QFETCH(QString, logLine);
        LoggedInClient fixture;
        HeldAnswers held;
        held.reply = reply;
        fixture.peer.setAnswer(held.answer());
        QVERIFY(fixture.logIn());
        // All four possible outcomes write into one list, so a second signal or one of the wrong
        // kind breaks the comparison as well as a missing one.
        QStringList events;
        connect(&fixture.client, &XMPPClient::requestSearchFormError, this,
                [&](const QString& tag) { events << "form error " + tag; });
        connect(&fixture.client, &XMPPClient::searchError, this, [&](const QString& tag) { events << "search error " + tag; });
        connect(&fixture.client, &XMPPClient::searchReport, this, [&](const XMPPDataReport& report, const QString& tag) {
            // A report equal to a default one is written as "empty report", which sets it apart
            // from a report with content.
            events << (report == XMPPDataReport() ? "empty report " : "report ") + tag;
        });
        connect(&fixture.client, &XMPPClient::requestSearchFormResult, this,
                [&](const XMPPDataForm&, const QString& tag) { events << "form " + tag; });
        LogCapture log;
        if (formRequest)
            fixture.client.requestSearchForm(service, QStringLiteral("t"));
        else
            fixture.client.search(service, searchForm(QStringLiteral("x")), QStringLiteral("t"));
        // The request must have arrived in either case: its id is needed for the reply, and a
        // connection cut earlier would not test an open request.
        QTRY_COMPARE(held.requests.size(), 1);
        if (reply.isEmpty())
            fixture.peer.disconnectClient();
        else
            fixture.peer.sendRaw(held.answerTo(0));
        // The tag used above is "t", so the outcome "form error" must appear as the single event
        // "form error t".
        QTRY_COMPARE(events, QStringList{outcome + " t"});
        QVERIFY(log.contains(logLine));
    }

    // A payload that is no search query at all is treated more strictly than a query without a
    // report: it raises xmppError instead of ending in the request's own signals.
    void wrongElementEndsTheStream()
    {
        LoggedInClient fixture;
        HeldAnswers held;
        held.reply = "<iq type='result' id='{id}' from='search.localhost'><vCard xmlns='vcard-temp'/></iq>";
        fixture.peer.setAnswer(held.answer());
        QVERIFY(fixture.logIn());
        QSignalSpy failures(&fixture.client, &XMPPClient::xmppError);
        fixture.client.requestSearchForm(service, QStringLiteral("t"));
        QTRY_COMPARE(held.requests.size(), 1);
        fixture.peer.sendRaw(held.answerTo(0));
        QTRY_COMPARE(failures.size(), 1);
        QVERIFY(failures.at(0).at(1).toString().contains(QStringLiteral("Expected search query")));
    }
};

MAHJONG_TEST_MAIN_CORE(TestClientSearch)
#include "tst_client_search.moc"
