/*
 * Feeds bytes to StreamDomReader and checks the sequence of results it gives back. Input goes in
 * with addData, next reports one result at a time, and takeElement or the dropped accessors fetch
 * what belongs to it; drain turns the sequence into strings so that whole runs can be compared.
 * One group of tests cuts the same bytes at different places and expects equal sequences. Another
 * expects a stream_parse_error with a given condition for faults of the stream. A third covers the
 * bounds, where an oversized stanza becomes a dropped result while other excess ends the stream.
 */
#include "test_main.h"

#include "xmpp/stream_dom_reader.h"
#include "xmpp/stream_parse_error.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

using namespace xmpp;

namespace {

// The XML declaration takes the first 21 bytes, which other tests cut off with mid(21) to put
// their own prolog in front, and left(40) ends inside the word xmlns. Changing the text up to
// there changes those inputs. The from value is also the server name that the rows about the
// server's own iqs rely on.
const QByteArray header = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                          "xmlns:stream='http://etherx.jabber.org/streams' from='chat.example' "
                          "version='1.0' xml:lang='en'>";

// An indent of -1 makes QDom add no line breaks or spaces, so the string shows just the text nodes
// the reader kept. The namespace is written on each element, hence the repeated xmlns in the
// expected strings.
QString serialize(const QDomElement& element)
{
    QString text;
    QTextStream stream(&text);
    element.save(stream, -1);
    stream.flush();
    return text;
}

// Drains the reader: one entry per element, "header" and "end" for those results.
QStringList drain(StreamDomReader& reader)
{
    // Loops until the reader wants more bytes or reports the end. A stream_parse_error from next
    // is not caught here: the results gathered so far are lost and the error goes on to failureOf
    // or the test.
    QStringList results;
    for (;;) {
        switch (reader.next()) {
        case StreamDomReader::NeedMoreData:
            return results;
        case StreamDomReader::EndOfStream:
            results << QStringLiteral("end");
            return results;
        case StreamDomReader::HeaderReady:
            // The two-argument form of arg fills both places in one pass, so a percent sign in the
            // language is not taken for a placeholder. A missing attribute shows as nothing after
            // the equals sign.
            results << QStringLiteral("header lang=%1 from=%2").arg(reader.headerLanguage(), reader.headerFrom());
            break;
        case StreamDomReader::ElementReady:
            results << serialize(reader.takeElement());
            break;
        case StreamDomReader::ElementDropped:
            results << QStringLiteral("dropped ") + reader.droppedName();
            break;
        }
    }
}

QStringList readAll(const QByteArray& bytes)
{
    StreamDomReader reader;
    reader.addData(bytes);
    return drain(reader);
}

QByteArray transcript(const QString& name)
{
    // The macro has to be a string literal, since it is joined with the slash at compile time. A
    // file that can't be opened ends the whole run instead of passing for an empty transcript.
    QFile file(QStringLiteral(MAHJONG_TEST_DATA_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing transcript %s", qPrintable(name));
    return file.readAll();
}

QStringList transcriptNames()
{
    return QDir(QStringLiteral(MAHJONG_TEST_DATA_DIR)).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
}

// The condition and text of the stream_parse_error that reading `bytes` throws; -1 when none.
std::pair<int, QString> failureOf(const QByteArray& bytes, qsizetype chunkSize = 0)
{
    // A chunkSize of 0 means one single read. Otherwise the bytes go in pieces and the reader is
    // drained after each: 20 bytes in chunks of 7 arrive as 7, 7 and 6. A failure surfaces with
    // the first piece that reveals it, and later pieces are not fed.
    StreamDomReader reader;
    try {
        if (chunkSize == 0) {
            reader.addData(bytes);
            drain(reader);
        } else {
            for (qsizetype pos = 0; pos < bytes.size(); pos += chunkSize) {
                reader.addData(bytes.mid(pos, chunkSize));
                drain(reader);
            }
        }
    } catch (const stream_parse_error& e) {
        return {e.code, e.text};
    }
    return {-1, QString()};
}

QByteArray repeated(const char* text, int count)
{
    return QByteArray(text).repeated(count);
}

} // namespace

// Qt Test finds the private slots through the meta-object and takes the rows of a test from the
// slot of the same name plus _data. The class lives in a source file, so the moc output has to be
// included at the end. Readers are local to a test, so no parse state passes from one to the next.
class TestStreamDomReader : public QObject
{
    Q_OBJECT

private slots:
    void transcriptsReadWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("elements");
        QTest::addColumn<bool>("ended");
        // Besides the file name, a row holds the number of elements after the header and whether
        // the closing stream tag is part of the transcript.
        const QList<std::tuple<const char*, int, bool>> expected = {
            {"login-1-plain.xml", 2, false}, {"login-2-sasl.xml", 3, false}, {"login-3-bound.xml", 6, false},
            {"muc.xml", 11, false},          {"roster.xml", 6, true},        {"search.xml", 4, true},
            {"vcard.xml", 4, false},
        };
        // The table has to name as many files as the data directory holds, so a transcript added
        // without a row fails here.
        QCOMPARE(transcriptNames().size(), expected.size());
        for (const auto& [name, elements, ended] : expected)
            QTest::newRow(name) << QString::fromLatin1(name) << elements << ended;
    }

    void transcriptsReadWhole()
    {
        QFETCH(QString, name);
        QFETCH(int, elements);
        QFETCH(bool, ended);
        const QStringList results = readAll(transcript(name));
        QCOMPARE(results.value(0), QStringLiteral("header lang=en from=chat.jadewick.test"));
        // The header is one result and a closed stream adds another: roster.xml gives 1 + 6 + 1 =
        // 8, login-1-plain.xml gives 1 + 2 = 3.
        QCOMPARE(results.size(), 1 + elements + (ended ? 1 : 0));
        QCOMPARE(results.last() == QStringLiteral("end"), ended);
    }

    void everySplitPointGivesTheSameElements_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& name : transcriptNames())
            QTest::newRow(qPrintable(name)) << name;
    }

    void everySplitPointGivesTheSameElements()
    {
        QFETCH(QString, name);
        const QByteArray bytes = transcript(name);
        const QStringList whole = readAll(bytes);
        // Starts at 1 and stops before the size so that both halves hold at least one byte. The
        // whole transcript is read again for each split, so the cost grows with the square of its
        // length.
        for (qsizetype split = 1; split < bytes.size(); ++split) {
            StreamDomReader reader;
            reader.addData(bytes.left(split));
            QStringList results = drain(reader);
            reader.addData(bytes.mid(split));
            // The closing tag can already be in the first half when bytes follow it. Draining
            // again would then add a second end, because next keeps answering EndOfStream.
            if (!results.endsWith(QStringLiteral("end")))
                results += drain(reader);
            if (results != whole)
                QFAIL(qPrintable(QStringLiteral("split at byte %1 differs").arg(split)));
        }
    }

    void bytesOneAtATimeGiveEachElementOnce_data() { everySplitPointGivesTheSameElements_data(); }

    void bytesOneAtATimeGiveEachElementOnce()
    {
        QFETCH(QString, name);
        const QByteArray bytes = transcript(name);
        StreamDomReader reader;
        QStringList results;
        for (const char byte : bytes) {
            if (results.endsWith(QStringLiteral("end")))
                break;
            reader.addData(QByteArray(1, byte));
            const QStringList step = drain(reader);
            // One byte can finish at most one tag and so at most one result; two at once would
            // mean that the reader had held back an earlier one.
            QVERIFY(step.size() <= 1);
            results += step;
        }
        QCOMPARE(results, readAll(bytes));
    }

    void multiByteCharactersSplitAcrossReads()
    {
        // The three characters outside ASCII take four, three and two bytes in UTF-8, so feeding
        // single bytes cuts inside each of them. The reader has to keep an incomplete sequence
        // until its remaining bytes come.
        const QByteArray body = "<message><body>\xf0\x9f\x80\x84 \xe6\x9d\xb1\xc3\xa9</body></message>";
        const QStringList whole = readAll(header + body);
        QVERIFY(whole.value(1).contains(QString::fromUtf8("\xf0\x9f\x80\x84 \xe6\x9d\xb1\xc3\xa9")));
        StreamDomReader reader;
        reader.addData(header);
        QCOMPARE(drain(reader).size(), 1);
        for (const char byte : body) {
            reader.addData(QByteArray(1, byte));
            const QStringList step = drain(reader);
            if (!step.isEmpty())
                QCOMPARE(step.value(0), whole.value(1));
        }
    }

    void twoStanzasInOneChunk()
    {
        StreamDomReader reader;
        // Both stanzas are in the buffer at once, yet next stops after each, so the caller can
        // take one before asking for the other.
        reader.addData(header + "<presence/><message/>");
        QCOMPARE(reader.next(), StreamDomReader::HeaderReady);
        QCOMPARE(reader.next(), StreamDomReader::ElementReady);
        QCOMPARE(reader.takeElement().localName(), QStringLiteral("presence"));
        QCOMPARE(reader.next(), StreamDomReader::ElementReady);
        QCOMPARE(reader.takeElement().localName(), QStringLiteral("message"));
        QCOMPARE(reader.next(), StreamDomReader::NeedMoreData);
        // With nothing ready, takeElement gives a null element and not the last one again.
        QVERIFY(reader.takeElement().isNull());
    }

    void elementsKeepNamespacesAndAttributes()
    {
        StreamDomReader reader;
        // The prefix stream is bound in the header and p on the element itself, so names have to
        // resolve against declarations at both levels.
        reader.addData(header + "<stream:features><p:x xmlns:p='urn:x' a='1' xml:lang='de'/></stream:features>");
        QCOMPARE(reader.next(), StreamDomReader::HeaderReady);
        QCOMPARE(reader.next(), StreamDomReader::ElementReady);
        const QDomElement features = reader.takeElement();
        QCOMPARE(features.namespaceURI(), QStringLiteral("http://etherx.jabber.org/streams"));
        QCOMPARE(features.localName(), QStringLiteral("features"));
        QCOMPARE(features.prefix(), QStringLiteral("stream"));
        const QDomElement x = features.firstChildElement();
        QCOMPARE(x.namespaceURI(), QStringLiteral("urn:x"));
        QCOMPARE(x.localName(), QStringLiteral("x"));
        QCOMPARE(x.attribute(QStringLiteral("a")), QStringLiteral("1"));
        QCOMPARE(x.attributeNS(QStringLiteral("http://www.w3.org/XML/1998/namespace"), QStringLiteral("lang")),
                 QStringLiteral("de"));
    }

    void whitespaceOnlyTextIsDropped()
    {
        // The body made of two spaces comes out as an empty element. The subject keeps its outer
        // spaces because its text as a whole has other characters, and the entity in the middle
        // must not split that decision. Whitespace around the stanza gives no result, which leaves
        // the header and the message.
        const QStringList results =
            readAll(header + " \n <message>\n <body>  </body> <subject> a &amp; b </subject>\t</message>\n ");
        QCOMPARE(results.size(), 2);
        QCOMPARE(results.value(1),
                 QStringLiteral("<message xmlns=\"jabber:client\"><body xmlns=\"jabber:client\"/>"
                                      "<subject xmlns=\"jabber:client\"> a &amp; b </subject></message>"));
    }

    // Each element joins its parent at its end tag; text and child elements still keep their document order.
    void mixedContentKeepsDocumentOrder()
    {
        // A text run has to be attached before the next tag is handled; otherwise a and c, which
        // stand on either side of b, would merge into one text node.
        const QStringList results =
            readAll(header + "<message><body>a<b>x<i>y</i>z</b>c<br/>d</body><thread/></message>");
        QCOMPARE(results.size(), 2);
        QCOMPARE(results.value(1),
                 QStringLiteral("<message xmlns=\"jabber:client\"><body xmlns=\"jabber:client\">a"
                                "<b xmlns=\"jabber:client\">x<i xmlns=\"jabber:client\">y</i>z</b>c"
                                "<br xmlns=\"jabber:client\"/>d</body><thread xmlns=\"jabber:client\"/></message>"));
    }

    void headerAttributes()
    {
        StreamDomReader reader;
        // A tag without language and sender leaves both accessors null. The same reader is then
        // reset and given a header that has them; neither header needs an XML declaration in
        // front.
        reader.addData("<stream:stream xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>");
        QCOMPARE(reader.next(), StreamDomReader::HeaderReady);
        QVERIFY(reader.headerLanguage().isNull());
        QVERIFY(reader.headerFrom().isNull());
        reader.reset();
        reader.addData("<stream:stream xmlns:stream='http://etherx.jabber.org/streams' version='1.0' "
                       "xml:lang='en' from='d'>");
        QCOMPARE(reader.next(), StreamDomReader::HeaderReady);
        QCOMPARE(reader.headerLanguage(), QStringLiteral("en"));
        QCOMPARE(reader.headerFrom(), QStringLiteral("d"));
    }

    void streamFailures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("condition");
        // A null text marks the rows where only the condition is fixed and any message that isn't
        // empty will do.
        QTest::addColumn<QString>("text");
        QTest::newRow("features without header")
            << QByteArray("<stream:features xmlns:stream='http://etherx.jabber.org/streams'/>")
            << int(StreamError::BAD_FORMAT) << QStringLiteral("invalid stream start tag: stream:features");
        // The prefix is the usual one but bound to another URI: the header is recognised by its
        // namespace, not by how the tag is spelled.
        QTest::newRow("header in another namespace")
            << QByteArray("<stream:stream xmlns:stream='urn:other' version='1.0'>") << int(StreamError::BAD_FORMAT)
            << QStringLiteral("invalid stream start tag: stream:stream");
        // A missing version is reported like a wrong one, with nothing after the colon.
        QTest::newRow("no version")
            << QByteArray("<stream:stream xmlns:stream='http://etherx.jabber.org/streams'>")
            << int(StreamError::UNSUPPORTED_VERSION) << QStringLiteral("unsupported version: ");
        QTest::newRow("version 1.1")
            << QByteArray("<stream:stream xmlns:stream='http://etherx.jabber.org/streams' version='1.1'>")
            << int(StreamError::UNSUPPORTED_VERSION) << QStringLiteral("unsupported version: 1.1");
        QTest::newRow("mismatched end tag") << header + "<message><body></message>"
                                            << int(StreamError::XML_NOT_WELL_FORMED) << QString();
        // An ampersand that starts no reference is a syntax error, whereas a well-formed reference
        // to an undeclared entity falls under the restricted XML rows below.
        QTest::newRow("bare ampersand") << header + "<message><body>a & b</body></message>"
                                        << int(StreamError::XML_NOT_WELL_FORMED) << QString();
    }

    void streamFailures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, condition);
        QFETCH(QString, text);
        const auto [code, what] = failureOf(bytes);
        QCOMPARE(code, condition);
        if (!text.isNull())
            QCOMPARE(what, text);
        else
            QVERIFY(!what.isEmpty());
    }

    void inputEndingInsideATagDoesNotThrow()
    {
        StreamDomReader reader;
        // The read ends in the middle of the attribute name type. To an XML parser this looks like
        // a premature end of input, but here it has to count as waiting, and asking twice shows
        // that waiting changes nothing.
        reader.addData(header + "<message to='a@b' ty");
        QCOMPARE(reader.next(), StreamDomReader::HeaderReady);
        QCOMPARE(reader.next(), StreamDomReader::NeedMoreData);
        QCOMPARE(reader.next(), StreamDomReader::NeedMoreData);
        reader.addData("pe='chat'/>");
        QCOMPARE(reader.next(), StreamDomReader::ElementReady);
    }

    void restrictedXmlIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Each entity holds ten references to the one before it, so lol9 stands for 10^9 copies of
        // lol, or 3,000,000,000 characters, from a very small document.
        QByteArray laughs = "<?xml version='1.0'?><!DOCTYPE stream:stream [<!ENTITY lol0 'lol'>";
        // For i = 1 this appends lol1 as ten references to lol0. The second replace works on the
        // repeated part alone, because member calls bind tighter than the plus.
        for (int i = 1; i < 10; ++i)
            laughs += QByteArray("<!ENTITY lol%1 '").replace("%1", QByteArray::number(i))
                      + repeated("&lol%;", 10).replace("%", QByteArray::number(i - 1)) + "'>";
        laughs += "]>" + header.mid(21) + "<message><body>&lol9;</body></message>";
        QTest::newRow("billion laughs") << laughs;
        // A flat entity of 50,000 characters used 10,000 times would come to 500,000,000
        // characters, with no nesting that a depth check could notice.
        QTest::newRow("quadratic blowup")
            << "<!DOCTYPE s [<!ENTITY a '" + QByteArray(50000, 'a') + "'>]>" + header.mid(21) + "<message><body>"
                   + repeated("&a;", 10000) + "</body></message>";
        QTest::newRow("internal entity")
            << "<?xml version='1.0'?><!DOCTYPE s [<!ENTITY name 'value'>]>" + header.mid(21)
                   + "<message><body>&name;</body></message>";
        QTest::newRow("external dtd") << "<!DOCTYPE s SYSTEM 'http://example.com/s.dtd'>" + header.mid(21);
        QTest::newRow("dtd inside the stream") << header + "<!DOCTYPE s>";
        // Without a declaration there is nothing to expand, yet the condition is the same as for a
        // declared entity. The predefined entities and character references are accepted as text
        // in a later test.
        QTest::newRow("undeclared entity in text") << header + "<message><body>a &foo; b</body></message>";
        QTest::newRow("undeclared entity in attribute") << header + "<message to='&foo;'/>";
        QTest::newRow("processing instruction before header") << "<?xml version='1.0'?><?style x?>" + header.mid(21);
        QTest::newRow("processing instruction in a stanza") << header + "<message><?php x?></message>";
    }

    void restrictedXmlIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QElapsedTimer timer;
        timer.start();
        // Once in a single read and once in pieces of 7 bytes, so that declarations and references
        // are also cut between reads.
        for (const qsizetype chunk : {qsizetype(0), qsizetype(7)}) {
            const auto [code, what] = failureOf(bytes, chunk);
            QCOMPARE(code, int(StreamError::RESTRICTED_XML));
            QVERIFY(!what.isEmpty());
        }
        // The limit covers both runs of a row together.
        QVERIFY2(timer.elapsed() < 5000, "restricted XML must be refused without expanding anything");
    }

    void predefinedEntitiesAndCharacterReferencesAreText()
    {
        // Five predefined entities, then a decimal and a hexadecimal reference. On output QDom
        // escapes the less-than sign and the ampersand again, while the others come back as plain
        // characters. The last one lies outside the basic plane and takes two QChars.
        const QStringList results =
            readAll(header + "<message><body>&lt;&gt;&amp;&apos;&quot;&#65;&#x1F004;</body></message>");
        QCOMPARE(results.value(1), QStringLiteral("<message xmlns=\"jabber:client\"><body xmlns=\"jabber:client\">&lt;>&amp;'\"A")
                                       + QString::fromUtf8("\xf0\x9f\x80\x84") + QStringLiteral("</body></message>"));
    }

    void failureRepeatsUntilReset()
    {
        StreamDomReader reader;
        // The header is complete and is still delivered; the processing instruction behind it
        // fails on the following call.
        reader.addData(header + "<?pi?>");
        QCOMPARE(reader.next(), StreamDomReader::HeaderReady);
        QVERIFY_THROWS_EXCEPTION(stream_parse_error, reader.next());
        // A valid stanza after the fault does not revive the reader. After reset the input has to
        // begin with a header again.
        reader.addData("<message/>");
        QVERIFY_THROWS_EXCEPTION(stream_parse_error, reader.next());
        reader.reset();
        reader.addData(header + "<message/>");
        QCOMPARE(reader.next(), StreamDomReader::HeaderReady);
        QCOMPARE(reader.next(), StreamDomReader::ElementReady);
    }

    void resetStartsANewStream()
    {
        StreamDomReader reader;
        // The presence tag is left unfinished, so drain gives just the header and the message. If
        // reset kept those bytes, the new XML declaration would land inside that tag.
        reader.addData(header + "<message/><presence");
        QCOMPARE(drain(reader).size(), 2);
        reader.reset();
        QVERIFY(reader.headerLanguage().isNull());
        reader.addData("<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                       "xmlns:stream='http://etherx.jabber.org/streams' version='1.0' xml:lang='de'><iq/>");
        // The new header has no from, so the empty value shows that the sender of the old stream
        // is gone too.
        QCOMPARE(drain(reader), QStringList({QStringLiteral("header lang=de from="),
                                             QStringLiteral("<iq xmlns=\"jabber:client\"/>")}));
    }

    void endOfStream()
    {
        StreamDomReader reader;
        reader.addData(header + "<message/></stream:stream>");
        QCOMPARE(drain(reader).last(), QStringLiteral("end"));
        QCOMPARE(reader.next(), StreamDomReader::EndOfStream);
        // Input after the closing stream tag must not be reported; the reader stays at the end.
        reader.addData("<message/>");
        QCOMPARE(reader.next(), StreamDomReader::EndOfStream);
    }

    // A stanza beyond a bound is another user's doing: it is thrown away as it arrives, never held whole, and
    // the stream goes on with the next stanza.
    void oversizedStanzaIsDroppedAsItArrives_data()
    {
        // A row is the start of a stanza, a filler repeated past the limit and an end that closes
        // the stanza. A chunk of 0 sends all the filler in one read.
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("filler");
        QTest::addColumn<QByteArray>("end");
        QTest::addColumn<qsizetype>("chunk");
        QTest::addColumn<QString>("name");
        const QByteArray body = "<message><body>";
        const QByteArray bodyEnd = "</body></message>";
        const QString message = QStringLiteral("message");
        QTest::newRow("long text, small reads") << body << QByteArray("abcdefgh") << bodyEnd << qsizetype(4096) << message;
        QTest::newRow("long text, one read") << body << QByteArray("abcdefgh") << bodyEnd << qsizetype(0) << message;
        QTest::newRow("endless start tag") << QByteArray("<message a='") << QByteArray("abcdefgh") << QByteArray("'/>")
                                           << qsizetype(4096) << QStringLiteral("message");
        // The from matters here: an iq without a sender can count as the server's own and fall
        // under the larger bound, and would then be read instead of dropped.
        QTest::newRow("many small children") << QByteArray("<iq from='mallory@chat.example/x'><query>") << QByteArray("<item/>")
                                             << QByteArray("</query></iq>") << qsizetype(4096) << QStringLiteral("iq");
        // The same attribute name repeats, which XML forbids, but the stanza is expected to be
        // dropped for its size and not to fail the stream as malformed.
        QTest::newRow("many attributes") << QByteArray("<presence ") << QByteArray("a='1' ") << QByteArray("/>")
                                         << qsizetype(4096) << QStringLiteral("presence");
        QTest::newRow("deep nesting") << QByteArray("<message>") << QByteArray("<a>") << QByteArray("</message>")
                                      << qsizetype(4096) << QStringLiteral("message");
    }

    void oversizedStanzaIsDroppedAsItArrives()
    {
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, filler);
        QFETCH(QByteArray, end);
        QFETCH(qsizetype, chunk);
        QFETCH(QString, name);
        const qsizetype total = 2 * StreamDomReader::maxElementSize;
        StreamDomReader reader;
        reader.addData(header + "<presence/>" + start);
        QCOMPARE(drain(reader).size(), 2);
        // Holds whole fillers, so no tag is cut at the end of a block: the 7-byte item gives 4096
        // / 7 = 585 copies, or 4095 bytes.
        const QByteArray block = filler.repeated((chunk ? chunk : total) / filler.size());
        qsizetype fed = 0;
        for (; fed < total; fed += block.size()) {
            reader.addData(block);
            // No result may appear while the stanza is still coming, not even the news that it is
            // dropped, which waits for the end tag.
            QCOMPARE(drain(reader), QStringList());
            // Holds the reader to the limit plus the latest read and the opening bytes, which for
            // the text row with small reads is the limit + 4096 + 15. The row with one read hands
            // over more than the limit at once, so it is left out.
            if (chunk != 0)
                QVERIFY(reader.bufferedSize() <= StreamDomReader::maxElementSize + chunk + start.size());
        }
        // The nesting row has opened fed / 3 elements, 1365 in each block, and needs as many end
        // tags before the message itself can close.
        const QByteArray closing = filler == "<a>" ? repeated("</a>", int(fed / filler.size())) : QByteArray();
        reader.addData(closing + end + "<message><body>next</body></message>");
        const QString next = QStringLiteral("<message xmlns=\"jabber:client\"><body xmlns=\"jabber:client\">next</body>"
                                            "</message>");
        QCOMPARE(drain(reader), QStringList({QStringLiteral("dropped ") + name, next}));
    }

    // Bounds broken by anything but a stanza are faults of the stream.
    void streamLevelFloodEndsTheStream_data()
    {
        // The starts put the reader in different places: before the header, in a DTD, in the
        // header tag, between stanzas, and in elements that are no iq, message or presence.
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("filler");
        QTest::addColumn<qsizetype>("chunk");
        QTest::newRow("endless prolog") << QByteArray("<?xml version='1.0'?>") << QByteArray("        ")
                                        << qsizetype(4096);
        QTest::newRow("endless dtd") << QByteArray("<!DOCTYPE s [") << QByteArray("<!-- -->") << qsizetype(4096);
        // The cut leaves the tag open after the letters xmln. The first filler completes them to
        // an attribute named xmlna, more attributes follow, and the tag is never closed.
        QTest::newRow("endless header") << header.left(40) << QByteArray("a='1' ") << qsizetype(4096);
        QTest::newRow("keep-alive flood") << header << QByteArray("        ") << qsizetype(65536);
        QTest::newRow("server's own element") << header + "<stream:features>" << QByteArray("<x/>")
                                              << qsizetype(4096);
        QTest::newRow("unknown element") << header + "<a>" << QByteArray("<a>") << qsizetype(4096);
    }

    void streamLevelFloodEndsTheStream()
    {
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, filler);
        QFETCH(qsizetype, chunk);
        // Well past the limit, so that a reader without a bound gets to QFAIL instead of being fed
        // forever.
        const qsizetype total = 4 * StreamDomReader::maxElementSize;
        StreamDomReader reader;
        reader.addData(start);
        qsizetype fed = start.size();
        const QByteArray block = filler.repeated(chunk / filler.size());
        try {
            drain(reader);
            while (fed < total) {
                reader.addData(block);
                // Counted before draining, so the read that triggers the error is included in the
                // check after the loop.
                fed += block.size();
                drain(reader);
            }
            QFAIL("no failure");
        } catch (const stream_parse_error& e) {
            QCOMPARE(int(e.code), int(StreamError::POLICY_VIOLATION));
        }
        // The error has to come no later than the read that crosses the limit.
        QVERIFY(fed <= StreamDomReader::maxElementSize + chunk + start.size());
    }

    void attributesPerElementAreBounded_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("read");
        QTest::newRow("at the bound") << QByteArray("message") << StreamDomReader::maxAttributes << true;
        QTest::newRow("one more") << QByteArray("message") << StreamDomReader::maxAttributes + 1 << false;
        // The name carries an opening iq, so the attributes land on the query inside it. Too many
        // on a child must drop the whole stanza, not just the child.
        QTest::newRow("on a child") << QByteArray("iq><query") << StreamDomReader::maxAttributes + 1 << false;
    }

    void attributesPerElementAreBounded()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, count);
        QFETCH(bool, read);
        QByteArray stanza = '<' + name;
        // Numbering keeps the names distinct, a0='0' a1='1' and so on, since a repeated name would
        // make the tag malformed and test something else.
        for (int i = 0; i < count; ++i)
            stanza += " a" + QByteArray::number(i) + "='" + QByteArray::number(i) + '\'';
        stanza += name.contains("query") ? "/></iq>" : "/>";
        const QStringList results = readAll(header + stanza + "<presence/>");
        QCOMPARE(results.size(), 3);
        QCOMPARE(results.value(1).startsWith(QStringLiteral("dropped")), !read);
        QCOMPARE(results.value(2), QStringLiteral("<presence xmlns=\"jabber:client\"/>"));
    }

    void droppedStanzaKeepsItsPlaceAtEverySplitPoint()
    {
        // Forty nested x elements inside presence make a depth of 41, which is beyond the bound.
        // The five results are the header, the message, the dropped presence, the iq and the end;
        // the comment and the space between stanzas give none.
        const QByteArray bytes = header + "<message><body>a</body></message>" + "<presence>" + repeated("<x>", 40)
            + repeated("</x>", 40) + "</presence><!-- c --> <iq type='get' id='2'/></stream:stream>";
        const QStringList whole = readAll(bytes);
        QCOMPARE(whole.size(), 5);
        QCOMPARE(whole.value(2), QStringLiteral("dropped presence"));
        for (qsizetype split = 1; split < bytes.size(); ++split) {
            StreamDomReader reader;
            // The first part lacks at least the last byte of the closing stream tag, so end can't
            // be drained twice and needs no check here.
            reader.addData(bytes.left(split));
            QStringList results = drain(reader);
            reader.addData(bytes.mid(split));
            results += drain(reader);
            if (results != whole)
                QFAIL(qPrintable(QStringLiteral("split at byte %1 differs").arg(split)));
        }
    }

    // Attributes in a namespace are not stanza attributes; QDom would file ns1:from under the key of from.
    void namespacedAttributesAreLeftOut()
    {
        StreamDomReader reader;
        reader.addData(header + "<message xmlns:ns1='urn:x' ns1:from='a@b' from='c@d' xml:id='1' xml:lang='de' "
                                "ns1:lang='fr'/>");
        QCOMPARE(reader.next(), StreamDomReader::HeaderReady);
        QCOMPARE(reader.next(), StreamDomReader::ElementReady);
        const QDomElement message = reader.takeElement();
        // The plain from and xml:lang remain. The two attributes in urn:x, the xml:id and the
        // declaration of the prefix are not carried over.
        QCOMPARE(message.attributes().length(), 2);
        QCOMPARE(message.attribute(QStringLiteral("from")), QStringLiteral("c@d"));
        QCOMPARE(message.attributeNS(QStringLiteral("http://www.w3.org/XML/1998/namespace"), QStringLiteral("lang")),
                 QStringLiteral("de"));
    }

    void largeElementBelowTheLimitIsRead()
    {
        const QByteArray text(StreamDomReader::maxElementSize - 1000, 'x');
        StreamDomReader reader;
        reader.addData(header);
        QCOMPARE(reader.next(), StreamDomReader::HeaderReady);
        // Three stanzas of this size exceed the limit together, so the count has to start over
        // after each one.
        for (int round = 0; round < 3; ++round) {
            // Pieces of 50,000 characters, with the opening tags ahead of the first; next is not
            // called until the end tags are in.
            for (qsizetype pos = 0; pos < text.size(); pos += 50000)
                reader.addData((pos == 0 ? QByteArray("<message><body>") : QByteArray()) + text.mid(pos, 50000));
            reader.addData("</body></message>");
            QCOMPARE(reader.next(), StreamDomReader::ElementReady);
            QCOMPARE(reader.takeElement().text().size(), text.size());
        }
    }

    void ownServerIqMayBeLarger_data()
    {
        // bound tells whether the own address is set before the stanza comes, read whether the
        // stanza is expected whole. dropped lists sender, id and type, and plays no part in the
        // rows that are read.
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("end");
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("bound");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QStringList>("dropped");
        const QByteArray iqEnd = "</query></iq>";
        const qsizetype large = 2 * StreamDomReader::maxElementSize;
        const QStringList none{QString(), QString(), QString()};
        QTest::newRow("iq without sender") << QByteArray("<iq type='result' id='7'><query>") << iqEnd << large << true
                                           << true << none;
        QTest::newRow("iq from the server") << QByteArray("<iq from='chat.example' type='result' id='7'><query>") << iqEnd
                                            << large << true << true << none;
        // Uses double quotes and puts from after type, so the sender has to be found whatever its
        // quoting and position in the tag.
        QTest::newRow("iq from the own bare address")
            << QByteArray("<iq type=\"result\" from=\"alice@chat.example\" id='7'><query>") << iqEnd << large << true << true
            << none;
        // The same sender as in the row above, but the reader has not been told its own address
        // and applies the ordinary bound.
        QTest::newRow("iq from the own address before binding")
            << QByteArray("<iq from='alice@chat.example' type='result' id='7'><query>") << iqEnd << large << false << false
            << QStringList{QStringLiteral("alice@chat.example"), QStringLiteral("7"), QStringLiteral("result")};
        // The bare own address gets the larger bound; the same address with a resource behind it
        // does not.
        QTest::newRow("iq from another resource of the own account")
            << QByteArray("<iq from='alice@chat.example/other' type='set' id='8'><query>") << iqEnd << large << true << false
            << QStringList{QStringLiteral("alice@chat.example/other"), QStringLiteral("8"), QStringLiteral("set")};
        QTest::newRow("iq from another player")
            << QByteArray("<iq id='9' from='mallory@chat.example/x' type='result'><query>") << iqEnd << large << true << false
            << QStringList{QStringLiteral("mallory@chat.example/x"), QStringLiteral("9"), QStringLiteral("result")};
        // The prefixed attribute names the server but is in a namespace, so the plain from
        // decides. The start tag has no type, which leaves the third value empty.
        QTest::newRow("prefixed from is no sender")
            << QByteArray("<iq xmlns:x='urn:x' x:from='chat.example' from='mallory@chat.example' id='9'><query>") << iqEnd
            << large << true << false << QStringList{QStringLiteral("mallory@chat.example"), QStringLiteral("9"), QString()};
        // A missing sender helps an iq but not a message, which stays under the ordinary bound.
        QTest::newRow("message without sender") << QByteArray("<message><body>") << QByteArray("</body></message>") << large
                                                << true << false << none;
        // The server's own iqs have a limit as well, and this size goes 1000 bytes past it.
        QTest::newRow("iq without sender beyond the own bound")
            << QByteArray("<iq type='result' id='7'><query>") << iqEnd << StreamDomReader::maxOwnIqSize + 1000 << true << false
            << QStringList{QString(), QStringLiteral("7"), QStringLiteral("result")};
    }

    // The server's own iqs (a roster of thousands of contacts) may be larger than another user's stanza; a
    // dropped stanza tells who sent it, as its start tag says.
    void ownServerIqMayBeLarger()
    {
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, end);
        QFETCH(qsizetype, size);
        QFETCH(bool, bound);
        QFETCH(bool, read);
        QFETCH(QStringList, dropped);
        StreamDomReader reader;
        reader.addData(header);
        QCOMPARE(reader.next(), StreamDomReader::HeaderReady);
        // Has to come before the stanza is fed, since the known address changes whether a large iq
        // is kept.
        if (bound)
            reader.setOwnAddress(QStringLiteral("alice@chat.example"));
        const QByteArray item = "<item jid='12345@chat.example' subscription='both'/>";
        // An iq is filled with elements so that its children can be counted, a message body with
        // plain text.
        const QByteArray filler = end.startsWith("</query>") ? item : QByteArray("x");
        reader.addData(start);
        // Feeds blocks of 64 fillers, so the amount is rounded up to a whole block. An item has 52
        // bytes and a block of them 3328.
        for (qsizetype fed = 0; fed < size; fed += 64 * filler.size())
            reader.addData(filler.repeated(64));
        reader.addData(end + "<presence/>");
        if (read) {
            QCOMPARE(reader.next(), StreamDomReader::ElementReady);
            // Repeats the rounding of the feeding loop: a size of 10,000 would give (10000 + 3327)
            // / 3328 = 4 blocks, so 256 children. A change to the block size has to be made in
            // both places.
            QCOMPARE(reader.takeElement().firstChildElement().childNodes().size(), int((size + 64 * filler.size() - 1) / (64 * filler.size())) * 64);
        } else {
            QCOMPARE(reader.next(), StreamDomReader::ElementDropped);
            // QString compares null and empty as equal, so either is accepted for an attribute
            // that the start tag lacks.
            QCOMPARE((QStringList{reader.droppedFrom(), reader.droppedId(), reader.droppedType()}), dropped);
        }
        QCOMPARE(reader.next(), StreamDomReader::ElementReady);
        QCOMPARE(reader.takeElement().localName(), QStringLiteral("presence"));
    }

    void nestingDepthIsLimited()
    {
        // The message itself counts as level 1: a depth of 3 puts two nested a elements inside it.
        const auto nested = [](int depth) {
            return "<message>" + repeated("<a>", depth - 1) + repeated("</a>", depth - 1) + "</message>";
        };
        // Eight characters are enough to tell an element from a dropped entry at the deepest level
        // still allowed; one level more is dropped below.
        QCOMPARE(readAll(header + nested(StreamDomReader::maxDepth)).value(1).left(8), QStringLiteral("<message"));
        QCOMPARE(readAll(header + nested(StreamDomReader::maxDepth + 1) + "<iq/>"),
                 QStringList({QStringLiteral("header lang=en from=chat.example"), QStringLiteral("dropped message"),
                              QStringLiteral("<iq xmlns=\"jabber:client\"/>")}));
    }
};

MAHJONG_TEST_MAIN_CORE(TestStreamDomReader)
#include "tst_stream_dom_reader.moc"
