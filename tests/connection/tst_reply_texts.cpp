// The texts of numbered server replies: looked up by index, and translated when the reply arrives
// rather than when the first reply of its kind arrived.

#include "connection_manager_harness.h"
#include "test_main.h"

#include "connection/cm.h"
#include "connection/reply_texts.h"
#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

using mahjong::test::ConnectionManagerHarness;
namespace gp = game_protocol;
namespace pp = platform_protocol;

namespace {

// Translates every text of the connection manager into its upper-case form.
class UpperCaseTranslator : public QTranslator
{
public:
    // Nothing is loaded from a file, so the base class would call this translator empty, and Qt
    // announces no language change for an empty one.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // A null string makes Qt go on to the next translator and in the end to the source text,
        // so other contexts keep their wording.
        return qstrcmp(context, "ConnectionManager") == 0 ? QString::fromLatin1(sourceText).toUpper() : QString();
    }
};

constexpr const char* sampleTexts[] = {"zero", "one"};

enum class Reply { WatchTable, LeaveTable, LeaveTournament, ServiceError };

// Asks, receives the refusal and returns the reason that came with it.
QString refusalReason(ConnectionManagerHarness& h, Reply reply)
{
    constexpr qint32 id = 12;
    QString reason;
    // Writes to a local of this call, so the connections made with it are cut before the function
    // returns; the same harness is used again for a second refusal.
    const auto keep = [&reason](qint32, const QString& text) { reason = text; };
    switch (reply) {
    case Reply::WatchTable: {
        const auto c = QObject::connect(&h.cm, &ConnectionManager::watchFailed, keep);
        h.cm.watch_table(id);
        // The second field is the number of the reply text; the data row for this case expects
        // "Denied" for 2.
        h.receive(pp::watch_response_packet{id, 2});
        QObject::disconnect(c);
        break;
    }
    case Reply::LeaveTable: {
        const auto c = QObject::connect(&h.cm, &ConnectionManager::leaveFailed, keep);
        h.cm.leave_table(id);
        h.receive(pp::leave_response_packet{id, 1});
        QObject::disconnect(c);
        break;
    }
    case Reply::LeaveTournament: {
        const auto c = QObject::connect(&h.cm, &ConnectionManager::tournamentLeaveFailed, keep);
        // No request goes out first here: the refusal arrives unasked, as a framed message inside
        // a tournament transport packet.
        h.receive(pp::mtt_transport_packet{id, 1, finished_frame(gp::leave_tournament_response{1})});
        QObject::disconnect(c);
        break;
    }
    case Reply::ServiceError: {
        const auto c = QObject::connect(&h.cm, &ConnectionManager::changePasswordFailed,
                                        [&reason](const QString& text) { reason = text; });
        h.cm.change_password(QStringLiteral("secret"));
        const std::vector<unsigned char>& frame = h.sent().back();
        // A sent frame starts with a four-byte length, which is skipped because the stream has to
        // begin at the class id.
        styx_istream in(message_t(frame.begin() + 4, frame.end()));
        pp::service_transport_packet request;
        in >> request;
        // The answer repeats the sequence number read back from the sent request, which ties it to
        // the password change.
        h.receive(pp::service_transport_packet{0, request.seq, {}, 0, finished_frame(gp::error_response{4, {}})});
        QObject::disconnect(c);
        break;
    }
    }
    return reason;
}

} // namespace

// QTest data columns and QFETCH need Reply as a metatype. The macro specializes a Qt template, so
// it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Reply)

class TestReplyTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookup_data();
    void lookup();
    void refusalsSpeakTheCurrentLanguage_data();
    void refusalsSpeakTheCurrentLanguage();
};

void TestReplyTexts::lookup_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << 0 << "zero";
    QTest::newRow("last") << 1 << "one";
    // Two texts make 0 and 1 the valid indexes; -1 and 2 are the nearest ones outside and give the
    // placeholder.
    QTest::newRow("negative") << -1 << "<undefined>";
    QTest::newRow("past the end") << 2 << "<undefined>";
}

void TestReplyTexts::lookup()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QCOMPARE(translatedReplyText(sampleTexts, index), text);
}

void TestReplyTexts::refusalsSpeakTheCurrentLanguage_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("reason");
    QTest::newRow("watch a table") << Reply::WatchTable << "Denied";
    QTest::newRow("leave a table") << Reply::LeaveTable << "Failed";
    QTest::newRow("leave a tournament") << Reply::LeaveTournament << "Not registered";
    QTest::newRow("change the password") << Reply::ServiceError << "Password invalid";
}

void TestReplyTexts::refusalsSpeakTheCurrentLanguage()
{
    QFETCH(Reply, reply);
    QFETCH(QString, reason);
    ConnectionManagerHarness h;
    // This first refusal comes before the translator is installed. If its text were kept for later
    // replies, the second refusal below would still be in the old language.
    QCOMPARE(refusalReason(h, reply), reason);

    // The user switches the language while the client runs.
    UpperCaseTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const QString translated = refusalReason(h, reply);
    QCoreApplication::removeTranslator(&translator);

    // The translator only changes letters to upper case, so the expected text follows from the
    // first one, for example "Denied" becomes "DENIED".
    QCOMPARE(translated, reason.toUpper());
    QVERIFY(h.exceptions.empty());
}

MAHJONG_TEST_MAIN_CORE(TestReplyTexts)
#include "tst_reply_texts.moc"
