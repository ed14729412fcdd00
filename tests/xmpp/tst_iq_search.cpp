/*
 * Checks how user search answers are read and how search requests are written. A received query
 * becomes an IqSearch with a form and, when the answer holds results, a report with columns,
 * labels and rows. Two dialects share these types: the legacy one with fixed child elements, and
 * data forms inside an x element. The main test reads an answer, flattens its form to text lines
 * for comparison, then submits a copy of that form and compares the query written. Other tests
 * cover answers that must be refused with a stanza error, queries that write nothing, and a
 * recorded server session.
 */
#include "test_main.h"
#include "xml_canonical.h"
#include "xmpp_transcript.h"

#include "xmpp/iq_search.h"
#include "xmpp/stanza_error.h"
#include "xmpp/xml_writer.h"

#include <QDomDocument>
#include <QtTest>

using mahjong::test::canonicalXml;
using xmpp::IqSearch;
using Rows = QList<QMap<QString, QString>>;

namespace {

// One line per field: type, var, label, then the flags and the value, so a table row can state a whole form.
QString describe(const XMPPDataField& field)
{
    // These three parts are there even when empty, so positions stay fixed: a fixed field without
    // var and label reads "fixed|||=Header".
    QStringList parts{field.typeName(), field.var, field.label};
    if (field.required)
        parts << QStringLiteral("required");
    if (!field.desc.isEmpty())
        parts << QStringLiteral("desc:") + field.desc;
    for (const XMPPDataField::Option& option : field.options)
        parts << QStringLiteral("option:%1=%2").arg(option.label, option.value);
    // The value is a variant, and its form here shows which alternative it holds: "=true" is a
    // bool, "=x" a text, "=[x]" a list of texts, "=jid:x" an address and "=jids[x]" a list of
    // addresses. A parser that picks the wrong alternative therefore fails the comparison even if
    // the text is the same.
    if (const auto* flag = std::get_if<bool>(&field.value))
        parts << (*flag ? QStringLiteral("=true") : QStringLiteral("=false"));
    else if (const auto* text = std::get_if<QString>(&field.value))
        parts << QStringLiteral("=") + *text;
    else if (const auto* texts = std::get_if<QStringList>(&field.value))
        parts << QStringLiteral("=[%1]").arg(texts->join(u','));
    else if (const auto* jid = std::get_if<XMPPJid>(&field.value))
        parts << QStringLiteral("=jid:") + jid->toString();
    else if (const auto* jids = std::get_if<QList<XMPPJid>>(&field.value)) {
        QStringList texts;
        for (const XMPPJid& j : *jids)
            texts << j.toString();
        parts << QStringLiteral("=jids[%1]").arg(texts.join(u','));
    }
    return parts.join(u'|');
}

// Keeps the order of the form's fields, so the expected lists check the order too.
QStringList describe(const XMPPDataForm& form)
{
    QStringList lines;
    for (const auto& field : form.fields)
        lines << describe(*field);
    return lines;
}

// Writes the query element alone. An empty result means that writeQuery() wrote nothing at all,
// which is different from an empty query element.
QByteArray written(const IqSearch& iq)
{
    QByteArray out;
    xmpp::XmlWriter writer(&out);
    iq.writeQuery(writer);
    return out;
}

// Namespace processing is on because x, its fields and foreign elements are told apart by
// namespace. The document belongs to the caller and has to outlive the element.
QDomElement parse(QDomDocument& document, const QByteArray& xml)
{
    const auto result = document.setContent(xml, true);
    Q_ASSERT(result);
    return document.documentElement();
}

// Lets a table row state a whole report in one expression.
XMPPDataReport report(const QStringList& columns, const QMap<QString, QString>& labels, const Rows& items)
{
    XMPPDataReport result;
    result.columns = columns;
    result.labels = labels;
    result.items = items;
    return result;
}

// The recipient of the requests built below. It does not appear in the expected XML, because
// writeQuery() leaves the iq element around the query to others.
const XMPPJid service(QStringLiteral("search.d"), QString(), QString());

} // namespace

class TestIqSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void refused_data();
    void refused();
    void formRequest();
    void legacySubmission();
    void dataFormSubmission();
    void otherTypesWriteNothing();
    void recordedServerSearch();
};

// Each row holds a received query, the parts expected from reading it, and the query expected when
// the form is submitted unchanged. Kind 0 is the legacy form and kind 1 the data form. A report is
// compared only when hasReport is true; the other rows carry an empty one to fill the column.
void TestIqSearch::roundTrip_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("instructions");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("hasReport");
    QTest::addColumn<XMPPDataReport>("report");
    // The received form submitted as it is.
    QTest::addColumn<QByteArray>("submitted");

    // Also the expected submission of the legacy rows: their form fields have no values, and empty
    // ones are not sent.
    const QByteArray emptyQuery = "<query xmlns='jabber:iq:search'/>";
    // The children only announce which fields exist, so the text "ignored" in nick does not become
    // a value. The labels do not come from the query; the reader supplies them.
    QTest::newRow("legacy form")
        << QByteArray("<query xmlns='jabber:iq:search'><instructions>Fill in a field</instructions>"
                      "<first/><last/><nick>ignored</nick><email/></query>")
        << 0 << "" << "Fill in a field"
        << QStringList{"text-single|first|Given name|=", "text-single|last|Family name|=",
                       "text-single|nick|Nickname|=", "text-single|email|Email address|="}
        << false << XMPPDataReport() << emptyQuery;
    // The form has just those known fields that the server listed: age is unknown and dropped, and
    // the missing first, last and email are not added.
    QTest::newRow("legacy form, unknown and missing fields")
        << QByteArray("<query xmlns='jabber:iq:search'><nick/><age/></query>") << 0 << "" << ""
        << QStringList{"text-single|nick|Nickname|="} << false << XMPPDataReport() << emptyQuery;
    // An empty query is not an error. It gives a legacy form without fields and no report.
    QTest::newRow("legacy answer without anything")
        << emptyQuery << 0 << "" << "" << QStringList() << false << XMPPDataReport() << emptyQuery;
    // A column appears once an item has text for it. The first item brings jid and nick, because
    // its first is empty; the second adds first with "Bea". The email stays empty throughout and
    // gets no column, yet the row still records it as an empty entry. The unknown age is left out
    // of both.
    QTest::newRow("legacy result items")
        << QByteArray("<query xmlns='jabber:iq:search'>"
                      "<item jid='a@d'><first/><nick>al</nick></item>"
                      "<item jid='b@d'><first>Bea</first><email/><age>9</age></item></query>")
        << 0 << "" << "" << QStringList() << true
        << report({"jid", "nick", "first"}, {{"nick", "Nickname"}, {"first", "Given name"}},
                  {{{"jid", "a@d"}, {"first", ""}, {"nick", "al"}}, {{"jid", "b@d"}, {"first", "Bea"}, {"email", ""}}})
        << emptyQuery;
    // The jid is an attribute of the item and makes a column by itself, without a label.
    QTest::newRow("legacy items without values")
        << QByteArray("<query xmlns='jabber:iq:search'><item jid='a@d'/></query>") << 0 << "" << "" << QStringList()
        << true << report({"jid"}, {}, {{{"jid", "a@d"}}}) << emptyQuery;
    // "1" and "true" read as true and "no" as false. A field without a type, or with a type in
    // different case, becomes text-multi and so holds a list even for a single value. Only the
    // first instructions element is kept, and a field of another namespace is skipped. On
    // submission the fixed field and the empty search, about and secret fields are left out,
    // booleans go out as 1 or 0, and labels and options are not repeated.
    QTest::newRow("data form of every field type")
        << QByteArray("<query xmlns='jabber:iq:search'><x xmlns='jabber:x:data' type='form'>"
                      "<title>User search</title><instructions>Find</instructions><instructions>more</instructions>"
                      "<field type='hidden' var='FORM_TYPE'><value>jabber:iq:search</value></field>"
                      "<field type='fixed'><value>Header</value></field>"
                      "<field type='text-single' var='search' label='Search'><required/><desc>Name or part</desc></field>"
                      "<field type='boolean' var='exact' label='Exact'><value>1</value></field>"
                      "<field type='boolean' var='online'><value>true</value></field>"
                      "<field type='boolean' var='other'><value>no</value></field>"
                      "<field type='list-single' var='order' label='Order'><option label='By name'><value>name</value>"
                      "</option><option label='By date'><value>date</value></option><value>name</value></field>"
                      "<field type='list-multi' var='fields'><option label='A'><value>a</value></option>"
                      "<value>a</value><value>b</value></field>"
                      "<field type='jid-single' var='service'><value>search.d</value></field>"
                      "<field type='jid-multi' var='friends'><value>a@d</value><value>b@d/r</value></field>"
                      "<field type='text-multi' var='about'/>"
                      "<field var='untyped'><value>x</value><value>y</value></field>"
                      "<field type='Text-Single' var='cased'><value>z</value></field>"
                      "<field type='text-private' var='secret'/>"
                      "<field xmlns='urn:other' type='text-single' var='foreign'><value>f</value></field>"
                      "</x></query>")
        << 1 << "User search" << "Find"
        << QStringList{"hidden|FORM_TYPE||=jabber:iq:search",
                       "fixed|||=Header",
                       "text-single|search|Search|required|desc:Name or part|=",
                       "boolean|exact|Exact|=true",
                       "boolean|online||=true",
                       "boolean|other||=false",
                       "list-single|order|Order|option:By name=name|option:By date=date|=name",
                       "list-multi|fields||option:A=a|=[a,b]",
                       "jid-single|service||=jid:search.d",
                       "jid-multi|friends||=jids[a@d,b@d/r]",
                       "text-multi|about||=[]",
                       "text-multi|untyped||=[x,y]",
                       "text-multi|cased||=[z]",
                       "text-private|secret||="}
        << false << XMPPDataReport()
        << QByteArray("<query xmlns='jabber:iq:search'><x xmlns='jabber:x:data' type='submit'>"
                      "<field var='FORM_TYPE' type='hidden'><value>jabber:iq:search</value></field>"
                      "<field var='exact' type='boolean'><value>1</value></field>"
                      "<field var='online' type='boolean'><value>1</value></field>"
                      "<field var='other' type='boolean'><value>0</value></field>"
                      "<field var='order' type='list-single'><value>name</value></field>"
                      "<field var='fields' type='list-multi'><value>a</value><value>b</value></field>"
                      "<field var='service' type='jid-single'><value>search.d</value></field>"
                      "<field var='friends' type='jid-multi'><value>a@d</value><value>b@d/r</value></field>"
                      "<field var='untyped' type='text-multi'><value>x</value><value>y</value></field>"
                      "<field var='cased' type='text-multi'><value>z</value></field>"
                      "</x></query>");
    // Other empty fields are left out, but a hidden one goes back with an empty value, so the
    // server gets back what it sent along.
    QTest::newRow("hidden field without value is still submitted")
        << QByteArray("<query xmlns='jabber:iq:search'><x xmlns='jabber:x:data' type='form'>"
                      "<field type='hidden' var='h'/></x></query>")
        << 1 << "" << "" << QStringList{"hidden|h||="} << false << XMPPDataReport()
        << QByteArray("<query xmlns='jabber:iq:search'><x xmlns='jabber:x:data' type='submit'>"
                      "<field var='h' type='hidden'><value/></field></x></query>");
    // Reported fields come first, in their order; email follows because an item has a value for
    // it, and seen does not because its value is empty. An empty value element is recorded as
    // empty text, as for nick, while a field without a value element, such as age, leaves no entry
    // in the row.
    QTest::newRow("result with reported columns")
        << QByteArray("<query xmlns='jabber:iq:search'><x xmlns='jabber:x:data' type='result'>"
                      "<title>Results</title>"
                      "<reported><field var='jid' label='JID'/><field var='nick' label='Nick'/><field var='age'/></reported>"
                      "<item><field var='jid'><value>a@d</value></field><field var='nick'><value>al</value></field>"
                      "<field var='email'><value>a@mail</value></field></item>"
                      "<item><field var='jid'><value>b@d</value></field><field var='nick'><value/></field>"
                      "<field var='seen'><value></value></field><field var='age'/></item>"
                      "</x></query>")
        << 1 << "Results" << "" << QStringList() << true
        << report({"jid", "nick", "age", "email"}, {{"jid", "JID"}, {"nick", "Nick"}},
                  {{{"jid", "a@d"}, {"nick", "al"}, {"email", "a@mail"}}, {{"jid", "b@d"}, {"nick", ""}, {"seen", ""}}})
        << QByteArray("<query xmlns='jabber:iq:search'><x xmlns='jabber:x:data' type='submit'/></query>");
    // Without a reported element the columns come from the items alone. A field that stands beside
    // the items belongs to the form and not to the report, and being fixed it is not submitted.
    QTest::newRow("result without reported, fields beside items")
        << QByteArray("<query xmlns='jabber:iq:search'><x xmlns='jabber:x:data' type='result'>"
                      "<field type='fixed' var='note'><value>2 found</value></field>"
                      "<item><field var='jid'><value>a@d</value></field></item></x></query>")
        << 1 << "" << "" << QStringList{"fixed|note||=2 found"} << true
        << report({"jid"}, {}, {{{"jid", "a@d"}}})
        << QByteArray("<query xmlns='jabber:iq:search'><x xmlns='jabber:x:data' type='submit'/></query>");
}

// Reads the query, compares the form and the report, then submits a copy of the form and compares
// that as canonical XML.
void TestIqSearch::roundTrip()
{
    QFETCH(QByteArray, received);
    QFETCH(int, kind);
    QFETCH(QStringList, fields);
    QFETCH(bool, hasReport);
    QFETCH(XMPPDataReport, report);
    QFETCH(QByteArray, submitted);

    QDomDocument document;
    const IqSearch answer(parse(document, received));
    QCOMPARE(answer.type(), 21);
    // The constructor sees only the query element, and the id stands on the iq around it.
    QVERIFY(answer.id.isEmpty());
    // There is a form even for a pure result, which may be just a title. The check also guards the
    // lines below that dereference it.
    QVERIFY(answer.form);
    QCOMPARE(static_cast<int>(answer.form->kind), kind);
    QTEST(answer.form->title, "title");
    QTEST(answer.form->instructions, "instructions");
    QCOMPARE(describe(*answer.form), fields);
    // Stops the test when a report is missing, before the block below reads through it.
    QCOMPARE(bool(answer.report), hasReport);
    if (hasReport) {
        QCOMPARE(answer.report->columns, report.columns);
        QCOMPARE(answer.report->labels, report.labels);
        QCOMPARE(answer.report->items, report.items);
    }

    // The submission takes ownership of its form, and the answer is const, so it gets a copy.
    const IqSearch submission(QStringLiteral("s1"), service, std::make_unique<XMPPDataForm>(*answer.form));
    QCOMPARE(canonicalXml(written(submission)), canonicalXml(submitted));
}

// One flaw in a query is enough to refuse the whole answer; no partial form or report is handed
// out.
void TestIqSearch::refused_data()
{
    QTest::addColumn<QByteArray>("received");

    QTest::newRow("x without type") << QByteArray("<query xmlns='jabber:iq:search'><x xmlns='jabber:x:data'/></query>");
    // A server sends forms and results. A submission travels the other way and is not accepted as
    // an answer.
    QTest::newRow("x of type submit")
        << QByteArray("<query xmlns='jabber:iq:search'><x xmlns='jabber:x:data' type='submit'/></query>");
    // An option needs both a label and a value. This row lacks the label and the next one the
    // value.
    QTest::newRow("option without label")
        << QByteArray("<query xmlns='jabber:iq:search'><x xmlns='jabber:x:data' type='form'>"
                      "<field type='list-single' var='l'><option><value>a</value></option></field></x></query>");
    QTest::newRow("option without value")
        << QByteArray("<query xmlns='jabber:iq:search'><x xmlns='jabber:x:data' type='form'>"
                      "<field type='list-multi' var='l'><option label='A'/></field></x></query>");
    // The var names the column, so a field without one has no place in the report. The same holds
    // for the item field in the next row.
    QTest::newRow("reported field without var")
        << QByteArray("<query xmlns='jabber:iq:search'><x xmlns='jabber:x:data' type='result'>"
                      "<reported><field label='JID'/></reported></x></query>");
    QTest::newRow("item field without var")
        << QByteArray("<query xmlns='jabber:iq:search'><x xmlns='jabber:x:data' type='result'>"
                      "<item><field><value>a</value></field></item></x></query>");
    // The jid is what identifies a legacy result, so an item without it is refused even though it
    // has a nick.
    QTest::newRow("legacy item without jid")
        << QByteArray("<query xmlns='jabber:iq:search'><item><nick>n</nick></item></query>");
    // The first address is fine and the second is 1024 characters long, one more than an address
    // part may have. A single bad entry in the list refuses the answer.
    QTest::newRow("jid value too long")
        << "<query xmlns='jabber:iq:search'><x xmlns='jabber:x:data' type='form'><field type='jid-multi' var='j'>"
               "<value>a@d</value><value>" + QByteArray(1024, 'x') + "</value></field></x></query>";
}

void TestIqSearch::refused()
{
    QFETCH(QByteArray, received);
    QDomDocument document;
    // Parsed outside the try block, so only the constructor can supply the expected exception.
    const QDomElement query = parse(document, received);
    try {
        IqSearch answer(query);
        // Reached only when the constructor accepts the query.
        QFAIL("expected a stanza error");
    } catch (const xmpp::stanza_error& e) {
        // The refusal is the same for all rows: an iq error of type cancel with the condition
        // unexpected request. Code that catches it cannot tell the causes apart by these fields.
        QCOMPARE(e.stanzaType, xmpp::stanza_error::IQ);
        QCOMPARE(e.errorType, xmpp::Stanza::CANCEL);
        QCOMPARE(e.errorCondition, xmpp::Stanza::UNEXPECTED_REQUEST);
        QVERIFY(e.id.isEmpty());
        // The text ends right after "id: " because the bare query has no id to show.
        QCOMPARE(QByteArray(e.what()), QByteArray("iq_error, type: 1, error: 22, id: "));
    }
}

// Without a form argument the object is a "get" with an empty query, which asks the service for
// its search form.
void TestIqSearch::formRequest()
{
    const IqSearch request(QStringLiteral("s2"), service);
    QCOMPARE(request.stanzaType, QStringLiteral("get"));
    QCOMPARE(request.to, service);
    QVERIFY(request.from.isNull());
    QVERIFY(!request.form && !request.report);
    QCOMPARE(canonicalXml(written(request)), canonicalXml("<query xmlns='jabber:iq:search'/>"));
}

void TestIqSearch::legacySubmission()
{
    // Builds four fields of which a single one may be written, each of the other three being left
    // out for a different reason.
    auto form = std::make_unique<XMPPDataForm>(XMPPDataForm::LEGACY_SEARCH);
    for (const char* var : {"email", "nick", "first", "age"}) {
        auto field = std::make_unique<XMPPDataField>(XMPPDataField::TEXT_SINGLE, QString::fromLatin1(var), QString(),
                                                     QList<XMPPDataField::Option>());
        field->value = QString::fromLatin1(var) + QStringLiteral("-value");
        form->addField(std::move(field));
    }
    // Index 2 is first, the third name in the loop. An emptied text is not sent.
    std::get<QString>(form->fields[2]->value).clear();
    // A value of the wrong alternative is left out instead of breaking the output.
    form->fields[0]->value = QStringList{QStringLiteral("x")};

    // Of the four, email now holds a list, first is empty and age is not a legacy search field,
    // although it still has a value. Only nick remains.
    const IqSearch submission(QStringLiteral("s3"), service, std::move(form));
    QCOMPARE(submission.stanzaType, QStringLiteral("set"));
    QCOMPARE(canonicalXml(written(submission)),
             canonicalXml("<query xmlns='jabber:iq:search'><nick>nick-value</nick></query>"));
}

void TestIqSearch::dataFormSubmission()
{
    auto form = std::make_unique<XMPPDataForm>(XMPPDataForm::DATA_FORM);
    auto search = std::make_unique<XMPPDataField>(XMPPDataField::TEXT_SINGLE, QStringLiteral("search"), QString(),
                                                  QList<XMPPDataField::Option>());
    search->value = QStringLiteral("abc");
    // The value is assigned directly, so checkValue() is called afterwards, as in the recorded
    // search below.
    search->checkValue();
    form->addField(std::move(search));
    // This field never gets a value and must be missing from the output.
    form->addField(std::make_unique<XMPPDataField>(XMPPDataField::JID_SINGLE, QStringLiteral("j"), QString(),
                                                   QList<XMPPDataField::Option>()));
    // The field made from the bare number 12 must be skipped without disturbing the rest of the
    // form.
    form->addField(std::make_unique<XMPPDataField>(static_cast<XMPPDataField::type_t>(12), QStringLiteral("odd"),
                                                   QString(), QList<XMPPDataField::Option>()));

    const IqSearch submission(QStringLiteral("s4"), service, std::move(form));
    QCOMPARE(canonicalXml(written(submission)),
             canonicalXml("<query xmlns='jabber:iq:search'><x xmlns='jabber:x:data' type='submit'>"
                          "<field var='search' type='text-single'><value>abc</value></field></x></query>"));
}

// Three ways to get no output at all: an answer type, a missing form and a form kind other than
// the two known ones. The null form differs from formRequest(), where the constructor without a
// form argument still writes an empty query.
void TestIqSearch::otherTypesWriteNothing()
{
    IqSearch result(QStringLiteral("s5"), service, std::make_unique<XMPPDataForm>(XMPPDataForm::DATA_FORM));
    result.stanzaType = QStringLiteral("result");
    QVERIFY(written(result).isEmpty());
    IqSearch noForm(QStringLiteral("s6"), service, nullptr);
    QVERIFY(written(noForm).isEmpty());
    IqSearch otherKind(QStringLiteral("s7"), service,
                       std::make_unique<XMPPDataForm>(static_cast<XMPPDataForm::kind_t>(5)));
    QVERIFY(written(otherKind).isEmpty());
}

// Follows one whole search: the form offered, the form filled in and submitted, and the report
// that answers it. The last payload is an answer with neither form fields nor a report.
void TestIqSearch::recordedServerSearch()
{
    const mahjong::test::XmppTranscript transcript(QStringLiteral(MAHJONG_TEST_DATA_DIR "/search.xml"));

    // The form, filled the way the friend search does it, and submitted.
    const IqSearch formAnswer(transcript.payload(QStringLiteral("13")));
    // A form answer must not carry a report, since the presence of a report is what marks an
    // answer as a result.
    QVERIFY(formAnswer.form && !formAnswer.report);
    QCOMPARE(formAnswer.form->kind, XMPPDataForm::DATA_FORM);
    QCOMPARE(formAnswer.form->title, QStringLiteral("Player search"));
    QCOMPARE(formAnswer.form->instructions, QStringLiteral("Enter a screen name or part of one"));
    QCOMPARE(describe(*formAnswer.form),
             (QStringList{"hidden|FORM_TYPE||=jabber:iq:search",
                          "text-single|search|Screen name|required|desc:At least three characters|=",
                          "boolean|online|Online only|=false",
                          "list-single|ruleset|Ruleset|option:Any=any|option:Riichi=riichi|=any"}));
    // Works on a copy, because formAnswer is const.
    XMPPDataForm filled = *formAnswer.form;
    // fieldIndex maps a var to its position in fields; here "search" is at 1. For an unknown name
    // value() falls back to a default instead of failing, so this relies on the comparison above
    // having shown that the field is there.
    XMPPDataField& search = *filled.fields[static_cast<std::size_t>(filled.fieldIndex.value(QStringLiteral("search")))];
    search.value = QStringLiteral("Plum");
    search.checkValue();
    const IqSearch submission(QStringLiteral("14"), service, std::make_unique<XMPPDataForm>(filled));
    // Besides the new search text, the server's own defaults go back as they came: online as 0 and
    // ruleset as "any". The form's title, instructions, labels and options are not sent.
    QCOMPARE(canonicalXml(written(submission)),
             canonicalXml("<query xmlns='jabber:iq:search'><x xmlns='jabber:x:data' type='submit'>"
                          "<field var='FORM_TYPE' type='hidden'><value>jabber:iq:search</value></field>"
                          "<field var='search' type='text-single'><value>Plum</value></field>"
                          "<field var='online' type='boolean'><value>0</value></field>"
                          "<field var='ruleset' type='list-single'><value>any</value></field></x></query>"));

    const IqSearch result(transcript.payload(QStringLiteral("14")));
    QVERIFY(result.report);
    QCOMPARE(result.report->columns, (QStringList{"jid", "nick", "status"}));
    // The status column has no label, so it has no entry here; whoever shows the report cannot
    // count on one for each column.
    QCOMPARE(result.report->labels, (QMap<QString, QString>{{"jid", "JID"}, {"nick", "Screen name"}}));
    // The first row has no status entry at all. Rows may have fewer keys than there are columns.
    QCOMPARE(result.report->items,
             (Rows{{{"jid", "20411@chat.jadewick.test"}, {"nick", "Plum Blossom"}},
                   {{"jid", "20999@chat.jadewick.test"}, {"nick", "Plum Tree"}, {"status", "online"}}}));

    // Read without an exception, this answer looks like one that found nothing to offer: a legacy
    // form with no fields and no report. Such a form has to be expected wherever answers are
    // handled.
    const IqSearch refused(transcript.payload(QStringLiteral("15")));
    QCOMPARE(refused.form->kind, XMPPDataForm::LEGACY_SEARCH);
    QVERIFY(refused.form->fields.empty() && !refused.report);
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a source file
// and not in a header.
MAHJONG_TEST_MAIN_CORE(TestIqSearch)
#include "tst_iq_search.moc"
