/*
 * Exercises requests to the backend services and the handling of their replies. Requests leave in
 * one of two carriers, a service packet that names its service and player or a local service
 * packet, each with its own sequence numbers. A reply is matched to its request by that number,
 * and the stored request class decides which signal a plain ok or error becomes; some messages are
 * also accepted with no request behind them. Tests therefore send first, read the number from the
 * last frame and answer with it. Errors raised while a frame is handled are collected by the
 * harness in its exceptions list, and after one no further frame is dispatched.
 */
#include "connection_manager_harness.h"
#include "hex.h"
#include "log_capture.h"
#include "test_main.h"

#include "base/utils.h"
#include "connection/cm.h"
#include "protocol/game_service_messages.h"
#include "protocol/platform_protocol.h"
#include "protocol/senders.h"

#include <QSignalSpy>
#include <QtTest>

#include <set>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::LogCapture;
using mahjong::test::toHex;
namespace gp = game_protocol;
namespace pp = platform_protocol;

namespace {

// The id that LoggedIn logs in with. Service requests carry it, except where a method is given
// another player to ask about.
constexpr qint32 ownPid = 42;

// Decodes a sent frame as P after dropping the four-byte length prefix. A wrong class or leftover
// bytes throw, because the Qt Test macros leave with a plain return and cannot be used in a
// function that returns a value. The class is checked before decoding, so the exception names what
// was really sent.
template<class P>
P sentPacket(const std::vector<unsigned char>& frame)
{
    styx_istream in(message_t(frame.begin() + 4, frame.end()));
    if (in.class_id() != P::class_id)
        throw std::runtime_error("sent class " + std::to_string(in.class_id()));
    P packet;
    in >> packet;
    if (!in.at_end())
        throw std::runtime_error("bytes left after the packet");
    return packet;
}

// The inner message of a transport packet, read as M.
template<class M>
M innerOf(const std::vector<unsigned char>& nested)
{
    return sentPacket<M>(nested);
}

// A harness whose player has logged in as ownPid.
struct LoggedIn : ConnectionManagerHarness
{
    // Goes through the normal login reply, so the manager takes on the player id as it would from
    // a server. The frame list is then cleared, and the counts in the tests start from the
    // requests they make.
    LoggedIn()
    {
        receive(pp::login_response_packet{"me", ownPid, 0, 1, {}, {}});
        sink.frames.clear();
    }

    // The last frame sent, as a service request.
    pp::service_transport_packet lastService() const { return sentPacket<pp::service_transport_packet>(sent().back()); }
    // Throws if the last frame went out as a service packet, so a request on the wrong route
    // cannot pass unnoticed. At least one frame must have been sent since the list was cleared.
    pp::local_service_transport_packet lastLocal() const
    {
        return sentPacket<pp::local_service_transport_packet>(sent().back());
    }

    // Wraps the message the way the server does: framed with its own length, inside a service
    // packet for the logged-in player. The seq decides which pending request is answered; tests
    // pass -1 for a message that answers none.
    template<class M>
    void serviceReply(std::int32_t seq, const M& message)
    {
        receive(pp::service_transport_packet{ownPid, seq, {}, 0, finished_frame(message)});
    }
    // The local carrier holds neither player nor service name. Its numbers are looked up in a
    // register of their own, so a seq taken from lastService does not belong here.
    template<class M>
    void localReply(std::int32_t seq, const M& message)
    {
        receive(pp::local_service_transport_packet{seq, finished_frame(message)});
    }
    // An inner frame of a class the client has no record for.
    void serviceReplyOfClass(std::int32_t seq, std::uint8_t classId)
    {
        // The frame consists of the class byte and its length, with no fields, which is enough to
        // reach the dispatch by class.
        receive(pp::service_transport_packet{ownPid, seq, {}, 0, styx_ostream(classId).finalize()});
    }
};

QDateTime utc(qint64 milliseconds)
{
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

} // namespace

// Slots build their own harness, but the request numbers run on through the whole process. A fixed
// number in a test would depend on which slots ran earlier, so the tests read it from the sent
// frame.
class TestCmServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestGoldenFrame();
    void requestsGoToTheirServices();
    // Qt Test runs webPageRoute once for each row that this slot adds; the pairing rests on the
    // _data suffix.
    void webPageRoute_data();
    void webPageRoute();
    void webPageOutOfRangeSendsNothing();
    void localizedTexts_data();
    void localizedTexts();

    void accountBalanceMatchedOrUnsolicited();
    void screenNameInfo_data();
    void screenNameInfo();
    void okReplies();
    void errorReplies_data();
    void errorReplies();
    void highScores();
    void serverTimeCarriesTheRequestId();
    void clientConfiguration();
    void webPagesFromBothCarriers();
    void webPageRefusals_data();
    void webPageRefusals();
    void webPageRepliesOutOfOrderNameTheirPages();
    void comingEventsAndLobbySummaryMayBeUnsolicited();
    void localizedNames();
    void unsolicitedPlayerMessages();
    void allowedTournamentsAreSubscribed();
    void unhandledServiceClassConsumesItsRequest();
    void registration();
    void localRepliesWithoutHandling();

    void replyNotPendingIsAnError_data();
    void replyNotPendingIsAnError();
    void localReplyToAnotherClassIsAnError_data();
    void localReplyToAnotherClassIsAnError();
    void webPageValueOutOfRangeInAReply();
};

void TestCmServices::requestGoldenFrame()
{
    LoggedIn h;
    h.cm.query_account_balance();
    const std::int32_t seq = h.lastService().seq;
    // The number differs from run to run, so it is padded to eight hex digits and cut into byte
    // pairs: 18 becomes 00000012 and then 00 00 00 12.
    const QString seqHex = QStringLiteral("%1").arg(seq, 8, 16, QLatin1Char('0'));
    // The length 3b is 59 bytes: 4 length, 1 class, 4 player, 4 sequence number, 2 + 34 service
    // name, 1 flag, 4 byte count of the nested message and 5 nested bytes. The two fives at the
    // end are different things: the first counts the nested bytes, the second is the nested
    // frame's own length, which covers itself and the class 4c.
    const QString expected = QStringLiteral("00 00 00 3b 65 00 00 00 2a ") + seqHex.mid(0, 2) + u' ' + seqHex.mid(2, 2)
                             + u' ' + seqHex.mid(4, 2) + u' ' + seqHex.mid(6, 2) + QStringLiteral(" 00 22 ")
                             + QString::fromLatin1(QByteArray("com.orvelle.backend.BackendService").toHex(' '))
                             + QStringLiteral(" 01 00 00 00 05 00 00 00 05 4c");
    QCOMPARE(toHex(h.sent().back()), expected);
}

void TestCmServices::requestsGoToTheirServices()
{
    LoggedIn h;
    // Looks at the last frame sent, so it has to be called straight after the request it checks. A
    // failed comparison leaves the lambda and not the slot; the failure is still recorded and the
    // remaining requests are checked as well.
    const auto check = [&h](const char* service, qint32 pid, const std::vector<unsigned char>& inner) {
        const pp::service_transport_packet packet = h.lastService();
        QCOMPARE(QString::fromStdString(packet.service), QString::fromLatin1(service));
        QCOMPARE(packet.player_id, pid);
        QCOMPARE(packet.flag, 1);
        QCOMPARE(toHex(packet.message), toHex(inner));
    };

    h.cm.change_password(QStringLiteral("pässword"));
    check("com.orvelle.mahjong.login.PlayerDB", ownPid, finished_frame(gp::change_password{"p\xc3\xa4ssword"}));
    h.cm.set_screenname(QStringLiteral("Ryū"));
    check("com.orvelle.mahjong.login.PlayerDB", ownPid, finished_frame(gp::set_screenname{"Ry\xc5\xab"}));
    h.cm.query_screenname_info(QStringLiteral("Kana"));
    check("com.orvelle.mahjong.login.PlayerDB", ownPid, finished_frame(gp::query_screenname_info{"Kana"}));
    // The high score request is addressed to the player asked about, here 7, and not to the one
    // logged in. The message inside has no player field, so the carrier's id is the sole place for
    // it.
    h.cm.get_highscore_list(7);
    check("com.orvelle.mahjong.highscore.HighScoreService", 7, finished_frame(gp::get_high_score_list{}));
    h.cm.log_client_uuid("2jmj7l5rSw0yVb/vlWAYkK/YBwk=");
    check("com.orvelle.backend.BackendService", ownPid, finished_frame(gp::log_client_uuid{"2jmj7l5rSw0yVb/vlWAYkK/YBwk="}));
    // The paths are given out of alphabetical order to show that they go out in the order
    // received.
    h.cm.query_localized_table_names(QStringLiteral("ja"), {QStringLiteral("/b"), QStringLiteral("/a")});
    check("com.orvelle.mahjong.localization.LocalizationService", ownPid,
          finished_frame(gp::query_localized_table_names{"ja", {"/b", "/a"}}));
    h.cm.query_client_config();
    check("com.orvelle.mahjong.serverinfo.ServerInfoService", ownPid, finished_frame(gp::query_client_config{}));
    h.cm.query_coming_events();
    check("com.orvelle.mahjong.serverinfo.ServerInfoService", ownPid, finished_frame(gp::query_coming_events{}));
    h.cm.query_lobby_summary();
    check("com.orvelle.mahjong.lobbysummary.LobbySummaryService", ownPid, finished_frame(gp::query_lobby_summary{}));
    // The caller gets the sequence number back, since the reply to this request is announced
    // together with it.
    const qint32 seq = h.cm.query_current_time();
    check("com.orvelle.mahjong.serverinfo.ServerInfoService", ownPid, finished_frame(gp::query_current_time{}));
    QCOMPARE(h.lastService().seq, seq);
    // Ten calls, ten frames: no request is sent twice or kept back.
    QCOMPARE(h.sent().size(), 10u);

    // Each request takes the next number of the one process-wide counter.
    h.cm.query_account_balance();
    QCOMPARE(h.lastService().seq, seq + 1);
}

void TestCmServices::webPageRoute_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("local");
    // Pages that travel by the local carrier; among them are the login screen, account creation
    // and password reset. The remaining values up to 13 go to the player service.
    const std::set<int> localPages{2, 10, 11, 12};
    for (int page = 0; page <= 13; ++page)
        QTest::addRow("page %d", page) << page << (localPages.count(page) != 0);
}

void TestCmServices::webPageRoute()
{
    QFETCH(int, page);
    QFETCH(bool, local);
    LoggedIn h;
    h.cm.query_web_page(static_cast<WebPageRequest::enum_t>(page));
    QCOMPARE(h.sent().size(), 1u);
    // The nested message is the same on both routes; just the carrier around it changes.
    const auto inner = finished_frame(gp::query_web_page{static_cast<std::uint8_t>(page), 2});
    if (local) {
        QCOMPARE(toHex(h.lastLocal().message), toHex(inner));
    } else {
        const pp::service_transport_packet packet = h.lastService();
        QCOMPARE(packet.service, std::string("com.orvelle.mahjong.login.PlayerDB"));
        QCOMPARE(packet.player_id, ownPid);
        QCOMPARE(toHex(packet.message), toHex(inner));
    }
}

void TestCmServices::webPageOutOfRangeSendsNothing()
{
    LoggedIn h;
    try {
        // 13 is the highest page accepted, so 14 is the first value to be refused. A bad argument
        // throws directly to the caller, unlike an error in a received frame, which ends up in the
        // exceptions list.
        h.cm.query_web_page(static_cast<WebPageRequest::enum_t>(14));
        QFAIL("no error");
    } catch (const server_error& e) {
        QCOMPARE(std::string(e.what()), std::string("Unexpected web page type type"));
    }
    // The check comes before anything is sent, so a refused page leaves no half-made request on
    // the wire.
    QVERIFY(h.sent().empty());
}

void TestCmServices::localizedTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    // The position in the array is the text id used on the wire, so the order is part of the
    // protocol: 0 is the plain string, 1 is "Forbidden", 11 is the last one.
    const char* texts[] = {"Plain string",
                           "Forbidden",
                           "User name already in use",
                           "User name invalid",
                           "Password invalid",
                           "Email already in use",
                           "Email invalid",
                           "Screen name already taken",
                           "You have already chosen a screen name",
                           "Invalid screen name",
                           "Too long or too short screen name",
                           "Screen name not found"};
    for (int id = 0; id < 12; ++id)
        QTest::addRow("%d", id) << id << QString::fromLatin1(texts[id]);
    // 12 is the first id past the end of the texts and 255 the largest that fits the one-byte
    // field of the replies. Together with -1 they show that an id outside the list yields the
    // fallback text and is not used as an index.
    QTest::newRow("12") << 12 << undefinedText();
    QTest::newRow("255") << 255 << undefinedText();
    QTest::newRow("negative") << -1 << undefinedText();
}

void TestCmServices::localizedTexts()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QCOMPARE(ConnectionManager::localized_text(id), text);
}

void TestCmServices::accountBalanceMatchedOrUnsolicited()
{
    LoggedIn h;
    QSignalSpy balance(&h.cm, &ConnectionManager::currentAccountBalance);
    QCOMPARE(h.cm.accountBalance(), 0);
    h.cm.query_account_balance();
    const std::int32_t seq = h.lastService().seq;
    // The amount is larger than 32 bits can hold, so a narrowing anywhere between the packet and
    // the signal would change it.
    h.serviceReply(seq, gp::current_account_balance{123456789012});
    // A balance may also arrive without a request. The number -1 matches nothing pending and is
    // accepted here, and the stored balance follows the newest message, negative or not.
    h.serviceReply(-1, gp::current_account_balance{-250});
    QVERIFY(h.exceptions.empty());
    QCOMPARE(balance.count(), 2);
    QCOMPARE(balance.at(0).at(0).toLongLong(), 123456789012);
    QCOMPARE(balance.at(1).at(0).toLongLong(), -250);
    QCOMPARE(h.cm.accountBalance(), -250);

    // The request was answered: its number is no longer pending.
    h.serviceReply(seq, gp::current_account_balance{1});
    QCOMPARE(h.exceptions.size(), 1u);
    // The stray reply was rejected before its content was used, so no third balance was announced.
    QCOMPARE(balance.count(), 2);
}

void TestCmServices::screenNameInfo_data()
{
    QTest::addColumn<bool>("active");
    QTest::newRow("active") << true;
    QTest::newRow("inactive") << false;
}

void TestCmServices::screenNameInfo()
{
    QFETCH(bool, active);
    LoggedIn h;
    QSignalSpy ok(&h.cm, &ConnectionManager::queryScreennameOk);
    h.cm.query_screenname_info(QStringLiteral("Ryū"));
    h.serviceReply(h.lastService().seq, gp::screenname_info{active, "Ry\xc5\xab", 77});
    QCOMPARE(ok.count(), 1);
    QCOMPARE(ok.at(0).at(0).toString(), QStringLiteral("Ryū"));
    QCOMPARE(ok.at(0).at(1).toInt(), 77);
    QCOMPARE(ok.at(0).at(2).toBool(), active);

    // Only an active player's name enters the cache; another player's is asked for.
    h.sink.frames.clear();
    // For an active player the reply has filled the cache: the name is returned and nothing is
    // sent. For an inactive one the lookup returns the placeholder and sends one query, although
    // the reply did carry a name.
    QCOMPARE(h.cm.player_name(77), active ? QStringLiteral("Ryū") : QStringLiteral("player-77"));
    QCOMPARE(h.sent().size(), active ? 0u : 1u);
}

void TestCmServices::okReplies()
{
    LoggedIn h;
    QSignalSpy password(&h.cm, &ConnectionManager::changePasswordOk);
    QSignalSpy screenName(&h.cm, &ConnectionManager::setScreennameOk);
    LogCapture log;

    h.cm.change_password(QStringLiteral("x"));
    // An ok reply has no content to say what it confirms. The class stored for its number decides,
    // so the same message raises changePasswordOk here and setScreennameOk below.
    h.serviceReply(h.lastService().seq, gp::ok_response{});
    h.cm.set_screenname(QStringLiteral("x"));
    h.serviceReply(h.lastService().seq, gp::ok_response{});
    QCOMPARE(password.count(), 1);
    QCOMPARE(screenName.count(), 1);

    h.cm.log_client_uuid("id");
    h.serviceReply(h.lastService().seq, gp::ok_response{});
    // The ok to a client id is expected and needs no signal; it is taken without a warning, in
    // contrast to the two replies below.
    QVERIFY(log.texts(QtWarningMsg).isEmpty());

    // The warning names the class of the request and not of the reply: 84 is the client
    // configuration, 85 a web page. These requests are answered by data, so a bare ok has no
    // handler.
    QTest::ignoreMessage(QtWarningMsg, "unhandled ok_response! class: 84");
    h.cm.query_client_config();
    h.serviceReply(h.lastService().seq, gp::ok_response{});
    // Nor is an ok to a web page request a refusal.
    QSignalSpy refused(&h.cm, &ConnectionManager::webPageRefused);
    QTest::ignoreMessage(QtWarningMsg, "unhandled ok_response! class: 85");
    h.cm.query_web_page(WebPageRequest::ACCOUNT);
    h.serviceReply(h.lastService().seq, gp::ok_response{});
    QCOMPARE(refused.count(), 0);
    QCOMPARE(password.count(), 1);
    QCOMPARE(screenName.count(), 1);
    QVERIFY(h.exceptions.empty());
}

void TestCmServices::errorReplies_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("textId");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("needsScreenname");

    // The flag tells the user interface whether a screen name still has to be chosen. Text 8 says
    // that one exists already, which gives false; with texts 7 and 12 the player still needs one.
    QTest::newRow("screen name already chosen") << "set_screenname" << 8 << "setScreennameFailed"
                                                << "You have already chosen a screen name" << false;
    QTest::newRow("screen name taken") << "set_screenname" << 7 << "setScreennameFailed" << "Screen name already taken"
                                       << true;
    QTest::newRow("screen name unknown text") << "set_screenname" << 12 << "setScreennameFailed" << undefinedText()
                                              << true;
    QTest::newRow("screen name not found") << "query_screenname_info" << 11 << "queryScreennameFailed"
                                           << "Screen name not found" << false;
    QTest::newRow("password invalid") << "change_password" << 4 << "changePasswordFailed" << "Password invalid"
                                      << false;
    // An empty signal name marks a request whose error has no handler. The test then expects a
    // warning with the request's class, 102, and no signal at all.
    QTest::newRow("request without handling") << "query_lobby_summary" << 1 << QString() << QString() << false;
}

void TestCmServices::errorReplies()
{
    QFETCH(QString, request);
    QFETCH(int, textId);
    QFETCH(QString, signal);
    QFETCH(QString, text);
    QFETCH(bool, needsScreenname);

    LoggedIn h;
    QSignalSpy screenName(&h.cm, &ConnectionManager::setScreennameFailed);
    QSignalSpy query(&h.cm, &ConnectionManager::queryScreennameFailed);
    QSignalSpy password(&h.cm, &ConnectionManager::changePasswordFailed);
    if (request == QLatin1String("set_screenname"))
        h.cm.set_screenname(QStringLiteral("x"));
    else if (request == QLatin1String("query_screenname_info"))
        h.cm.query_screenname_info(QStringLiteral("x"));
    else if (request == QLatin1String("change_password"))
        h.cm.change_password(QStringLiteral("x"));
    else
        h.cm.query_lobby_summary();
    if (signal.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, "unhandled error_response! class: 102");

    // The arguments of the text are read and not used.
    h.serviceReply(h.lastService().seq, gp::error_response{static_cast<std::uint8_t>(textId), {gp::any_t(gp::pot_share{5}), gp::any_t(gp::localized_string{3, {}})}});
    QVERIFY(h.exceptions.empty());

    // All three spies are counted in every row, so an error that reaches the signal of another
    // request fails as well as one that gets lost.
    QCOMPARE(screenName.count(), signal == QLatin1String("setScreennameFailed") ? 1 : 0);
    QCOMPARE(query.count(), signal == QLatin1String("queryScreennameFailed") ? 1 : 0);
    QCOMPARE(password.count(), signal == QLatin1String("changePasswordFailed") ? 1 : 0);
    // The spies cannot be copied, so the loop goes over pointers. Comparing the address also picks
    // out the one signal that has a second argument.
    for (QSignalSpy* spy : {&screenName, &query, &password}) {
        if (spy->isEmpty())
            continue;
        QCOMPARE(spy->at(0).at(0).toString(), text);
        if (spy == &screenName)
            QCOMPARE(spy->at(0).at(1).toBool(), needsScreenname);
    }
}

void TestCmServices::highScores()
{
    LoggedIn h;
    QSignalSpy list(&h.cm, &ConnectionManager::highscoreList);
    h.cm.get_highscore_list(ownPid);
    // The scores pass through as 64-bit values, shown by one below the 32-bit range. The id in
    // front of each name is left out of the resulting list, and the order of the server is kept.
    h.serviceReply(h.lastService().seq,
                   gp::high_score_list{{{9, "Kana", 1234567}, {9, "Ry\xc5\xab", -5000000000}}});
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.at(0).at(0).value<HighscoreList>(),
             (HighscoreList{{QStringLiteral("Kana"), 1234567}, {QStringLiteral("Ryū"), -5000000000}}));
}

void TestCmServices::serverTimeCarriesTheRequestId()
{
    LoggedIn h;
    QSignalSpy time(&h.cm, &ConnectionManager::timeFromServer);
    const qint32 seq = h.cm.query_current_time();
    // The time is in milliseconds since the epoch. The last three digits are not zero, so rounding
    // to seconds would show.
    h.serviceReply(seq, gp::current_time{1235901600123});
    QCOMPARE(time.count(), 1);
    // The number lets the requester pair this answer with its own question, for instance when
    // several are under way.
    QCOMPARE(time.at(0).at(0).toInt(), seq);
    const QDateTime serverTime = time.at(0).at(1).toDateTime();
    QCOMPARE(serverTime, utc(1235901600123));
    // Checked apart from the value, because QDateTime compares moments: a local time for the same
    // moment would be equal above.
    QCOMPARE(serverTime.timeSpec(), Qt::UTC);
}

void TestCmServices::clientConfiguration()
{
    LoggedIn h;
    QSignalSpy config(&h.cm, &ConnectionManager::clientConfig);
    h.cm.query_client_config();
    h.serviceReply(h.lastService().seq, gp::client_config{"chat.example.org:5223", "", "lobby@conference", ""});
    QCOMPARE(config.count(), 1);
    const auto received = config.at(0).at(0).value<ClientConfig>();
    // The server sends host and port in one string; it is split at the colon into
    // "chat.example.org" and the number 5223.
    QCOMPARE(received.xmppHost(), QStringLiteral("chat.example.org"));
    QCOMPARE(received.xmppPort(), 5223);
    QVERIFY(received.conferenceService().isNull());
    QCOMPARE(received.lobbyRoom(), QStringLiteral("lobby@conference"));
    QVERIFY(!received.hasSearchService());
}

void TestCmServices::webPagesFromBothCarriers()
{
    LoggedIn h;
    QSignalSpy pages(&h.cm, &ConnectionManager::webPage);
    h.cm.query_web_page(WebPageRequest::WELCOME);
    h.serviceReply(h.lastService().seq, gp::web_page{3, "https://example.org/welcome"});
    h.cm.query_web_page(WebPageRequest::LOGIN_SCREEN);
    // This page was asked for by the local carrier and has to be answered by it, yet it arrives
    // through the same webPage signal. The address holds the bytes c3 a9, which are decoded as
    // UTF-8 to é.
    h.localReply(h.lastLocal().seq, gp::web_page{12, "https://example.org/l\xc3\xa9"});
    // 13 is accepted in replies although no request asks for it.
    h.cm.query_web_page(WebPageRequest::HELP);
    // The request was for the help page, and the signal reports 13: on success the page is taken
    // from the reply, not from the request.
    h.serviceReply(h.lastService().seq, gp::web_page{13, ""});
    QVERIFY(h.exceptions.empty());
    QCOMPARE(pages.count(), 3);
    QCOMPARE(pages.at(0).at(0).value<WebPageRequest::enum_t>(), WebPageRequest::WELCOME);
    QCOMPARE(pages.at(0).at(1).toString(), QStringLiteral("https://example.org/welcome"));
    QCOMPARE(pages.at(1).at(0).value<WebPageRequest::enum_t>(), WebPageRequest::LOGIN_SCREEN);
    QCOMPARE(pages.at(1).at(1).toString(), QStringLiteral("https://example.org/lé"));
    QCOMPARE(int(pages.at(2).at(0).value<WebPageRequest::enum_t>()), 13);
}

void TestCmServices::webPageRefusals_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("local");
    QTest::addColumn<int>("textId");
    QTest::addColumn<QString>("reason");
    // The rows cover both carriers and, with id 200, a reason that has no text of its own and
    // falls back to the undefined text.
    QTest::newRow("account page, service") << int(WebPageRequest::ACCOUNT) << false << 1 << "Forbidden";
    QTest::newRow("account creation, local") << int(WebPageRequest::CREATE_ACCOUNT) << true << 1 << "Forbidden";
    QTest::newRow("password reset, local, unknown text")
        << int(WebPageRequest::RESET_PASSWORD) << true << 200 << undefinedText();
}

void TestCmServices::webPageRefusals()
{
    QFETCH(int, page);
    QFETCH(bool, local);
    QFETCH(int, textId);
    QFETCH(QString, reason);
    LoggedIn h;
    QSignalSpy refused(&h.cm, &ConnectionManager::webPageRefused);
    QSignalSpy pages(&h.cm, &ConnectionManager::webPage);
    LogCapture log;

    h.cm.query_web_page(static_cast<WebPageRequest::enum_t>(page));
    // Read before replying and kept, because the same number is used a second time below to show
    // that it has been used up.
    const std::int32_t seq = local ? h.lastLocal().seq : h.lastService().seq;
    // A generic lambda, since it wraps both an error and a page, and sends them back on the route
    // by which the request went out.
    const auto reply = [&](const auto& message) {
        if (local)
            h.localReply(seq, message);
        else
            h.serviceReply(seq, message);
    };
    reply(gp::error_response{static_cast<std::uint8_t>(textId), {}});
    QVERIFY(h.exceptions.empty());
    QCOMPARE(refused.count(), 1);
    // An error reply does not say which page it concerns; the page in the signal is the one
    // remembered with the request.
    QCOMPARE(int(refused.at(0).at(0).value<WebPageRequest::enum_t>()), page);
    QCOMPARE(refused.at(0).at(1).toString(), reason);
    // Comparing the whole list, not searching it, also rules out a second warning for the same
    // refusal, such as the one for errors without a handler.
    QCOMPARE(log.texts(QtWarningMsg), QStringList{QStringLiteral("web page %1 refused: %2").arg(page).arg(reason)});

    // The refusal took the request: the same number again is a reply nobody asked for.
    reply(gp::web_page{static_cast<std::uint8_t>(page), "https://example.org/late"});
    QCOMPARE(h.exceptions.size(), 1u);
    QVERIFY2(QString::fromStdString(h.exceptions.front()).startsWith(QStringLiteral("non-existant request with seq ")),
             h.exceptions.front().c_str());
    QCOMPARE(refused.count(), 1);
    // The late page was dropped: a page that has been refused is not shown afterwards.
    QCOMPARE(pages.count(), 0);
}

// The two routes number their requests apart, so a service and a local request may carry the same
// number; each reply names the page its own route's request asked for.
void TestCmServices::webPageRepliesOutOfOrderNameTheirPages()
{
    LoggedIn h;
    QSignalSpy refused(&h.cm, &ConnectionManager::webPageRefused);
    QSignalSpy pages(&h.cm, &ConnectionManager::webPage);

    // Bring both counters to the same next number with requests of other pages.
    h.cm.query_web_page(WebPageRequest::WELCOME);
    std::int32_t serviceSeq = h.lastService().seq;
    h.cm.query_web_page(WebPageRequest::LOGIN_SCREEN);
    std::int32_t localSeq = h.lastLocal().seq;
    // At most one of the two loops runs, the one for the route that lags behind, and each request
    // moves its counter on by one. If the service route stands at 7 and the local one at 4, the
    // second loop sends three local requests and both stand at 7. The requests for the welcome and
    // login pages stay unanswered on purpose, so a mix-up would name one of them.
    while (serviceSeq < localSeq) {
        h.cm.query_web_page(WebPageRequest::WELCOME);
        serviceSeq = h.lastService().seq;
    }
    while (localSeq < serviceSeq) {
        h.cm.query_web_page(WebPageRequest::LOGIN_SCREEN);
        localSeq = h.lastLocal().seq;
    }

    h.cm.query_web_page(WebPageRequest::HELP);
    const std::int32_t help = h.lastService().seq;
    h.cm.query_web_page(WebPageRequest::CREATE_ACCOUNT);
    const std::int32_t createAccount = h.lastLocal().seq;
    // The case depends on this equality: the two requests must share a number for the replies
    // below to tell whether the registers are kept apart.
    QCOMPARE(createAccount, help);
    h.cm.query_web_page(WebPageRequest::ACCOUNT);
    const std::int32_t account = h.lastService().seq;
    h.cm.query_web_page(WebPageRequest::RESET_PASSWORD);
    const std::int32_t resetPassword = h.lastLocal().seq;

    // The replies come in another order than the requests, last one first. A manager that
    // remembered just the latest page, or answered in order of sending, would name the wrong ones.
    h.localReply(resetPassword, gp::error_response{4, {}});
    h.serviceReply(account, gp::web_page{1, "https://example.org/account"});
    // This reply and the next carry the same number. The carrier alone decides that the first
    // concerns the help page and the second the account creation.
    h.serviceReply(help, gp::error_response{1, {}});
    h.localReply(createAccount, gp::error_response{6, {}});
    QVERIFY(h.exceptions.empty());

    QCOMPARE(refused.count(), 3);
    QCOMPARE(refused.at(0).at(0).value<WebPageRequest::enum_t>(), WebPageRequest::RESET_PASSWORD);
    QCOMPARE(refused.at(0).at(1).toString(), QStringLiteral("Password invalid"));
    QCOMPARE(refused.at(1).at(0).value<WebPageRequest::enum_t>(), WebPageRequest::HELP);
    QCOMPARE(refused.at(1).at(1).toString(), QStringLiteral("Forbidden"));
    QCOMPARE(refused.at(2).at(0).value<WebPageRequest::enum_t>(), WebPageRequest::CREATE_ACCOUNT);
    QCOMPARE(refused.at(2).at(1).toString(), QStringLiteral("Email invalid"));
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages.at(0).at(0).value<WebPageRequest::enum_t>(), WebPageRequest::ACCOUNT);
}

void TestCmServices::comingEventsAndLobbySummaryMayBeUnsolicited()
{
    LoggedIn h;
    QSignalSpy events(&h.cm, &ConnectionManager::comingEvents);
    QSignalSpy summary(&h.cm, &ConnectionManager::lobbySummary);
    h.cm.query_coming_events();
    h.serviceReply(h.lastService().seq, gp::coming_events{{{0, 1235901600000}, {0, 1500}}});
    // An empty list without a request is announced too, so listeners can clear what they show.
    h.serviceReply(-1, gp::coming_events{});
    h.cm.query_lobby_summary();
    h.serviceReply(h.lastService().seq, gp::lobby_summary{120, {5, 6, 7}, 14});
    h.serviceReply(-1, gp::lobby_summary{3, {}, 1});
    QVERIFY(h.exceptions.empty());

    QCOMPARE(events.count(), 2);
    // The server's milliseconds become UTC times: 1500 is one and a half seconds after the epoch.
    QCOMPARE(events.at(0).at(0).value<ComingEvents>(), (ComingEvents{{0, utc(1235901600000)}, {0, utc(1500)}}));
    QVERIFY(events.at(1).at(0).value<ComingEvents>().empty());
    QCOMPARE(summary.count(), 2);
    // The message and the client's structure order their fields differently: {120, {5, 6, 7}, 14}
    // on the wire becomes {120, 14, {5, 6, 7}}. Copying by position would mix them up.
    QCOMPARE(summary.at(0).at(0).value<lobby_summary_t>(), (lobby_summary_t{120, 14, {5, 6, 7}}));
    QCOMPARE(summary.at(1).at(0).value<lobby_summary_t>(), (lobby_summary_t{3, 1, {}}));
}

void TestCmServices::localizedNames()
{
    LoggedIn h;
    QSignalSpy names(&h.cm, &ConnectionManager::localizedTableNames);
    h.cm.query_localized_table_names(QStringLiteral("ja"), {});
    // The wire has path, name and flag, while the client's record puts the flag first. The name's
    // three bytes e5 8d 93 decode to one character, and the {tableId} placeholder is handed on
    // untouched for the receiver to fill in.
    h.serviceReply(h.lastService().seq, gp::localized_table_names{"ja", {{"/classic/", "\xe5\x8d\x93 {tableId}", true},
                                                                          {"/riichi", "Riichi", false}}});
    QCOMPARE(names.count(), 1);
    QCOMPARE(names.at(0).at(0).toString(), QStringLiteral("ja"));
    QCOMPARE(names.at(0).at(1).value<std::vector<LocalizedTableName>>(),
             (std::vector<LocalizedTableName>{{true, QStringLiteral("/classic/"), QStringLiteral("卓 {tableId}")},
                                              {false, QStringLiteral("/riichi"), QStringLiteral("Riichi")}}));
}

void TestCmServices::unsolicitedPlayerMessages()
{
    LoggedIn h;
    QSignalSpy message(&h.cm, &ConnectionManager::playerMessage);
    QSignalSpy discarded(&h.cm, &ConnectionManager::playerDiscardedFromTournament);
    // Neither matches a request: any number will do, pending or not.
    h.serviceReply(-1, gp::player_message{1, 2, gp::localized_string{1, {}}});
    h.serviceReply(999999, gp::player_message{0, 0, gp::localized_string{200, {}}});
    h.serviceReply(999999, gp::player_discarded_from_tournament{31});
    QVERIFY(h.exceptions.empty());
    QCOMPARE(message.count(), 2);
    // The text is looked up by its id like a refusal's reason: 1 gives "Forbidden", and 200, which
    // has no entry, gives the undefined text.
    QCOMPARE(message.at(0).at(0).toString(), QStringLiteral("Forbidden"));
    QCOMPARE(message.at(1).at(0).toString(), undefinedText());
    QCOMPARE(discarded.count(), 1);
    QCOMPARE(discarded.at(0).at(0).toInt(), 31);
}

void TestCmServices::allowedTournamentsAreSubscribed()
{
    LoggedIn h;
    // Any pending request will do here; it provides a valid number for the reply, whose class has
    // nothing to do with the balance.
    h.cm.query_account_balance();
    const std::int32_t seq = h.lastService().seq;
    h.sink.frames.clear();
    h.serviceReply(seq, gp::allowed_tournaments{{"mtt/a", "mtt/b c"}});
    QVERIFY(h.exceptions.empty());
    QCOMPARE(h.sent().size(), 2u);
    // One subscription goes out per name, in the order of the list, and a name with a space in it
    // is sent unchanged.
    QCOMPARE(sentPacket<pp::lobby_subscribe_packet>(h.sent()[0]), (pp::lobby_subscribe_packet{1, 102, "mtt/a"}));
    QCOMPARE(sentPacket<pp::lobby_subscribe_packet>(h.sent()[1]), (pp::lobby_subscribe_packet{1, 102, "mtt/b c"}));
}

void TestCmServices::unhandledServiceClassConsumesItsRequest()
{
    LoggedIn h;
    QTest::ignoreMessage(QtWarningMsg, "   Service packet 200 was not handled");
    // With no request behind it, an unknown class leads to a warning and no error, so the
    // connection can go on with the next frame.
    h.serviceReplyOfClass(-1, 200);
    h.cm.query_lobby_summary();
    const std::int32_t seq = h.lastService().seq;
    QTest::ignoreMessage(QtWarningMsg, "   Service packet 201 was not handled");
    // The same with a number that is pending: the warning appears, but the request is taken off
    // the register first.
    h.serviceReplyOfClass(seq, 201);
    QVERIFY(h.exceptions.empty());
    QSignalSpy summary(&h.cm, &ConnectionManager::lobbySummary);
    // Would be a proper answer to the lobby request, but the unknown class has already used up its
    // number, so it is an error and no summary is announced.
    h.serviceReply(seq, gp::lobby_summary{});
    QCOMPARE(h.exceptions.size(), 1u);
    QCOMPARE(summary.count(), 0);
}

void TestCmServices::registration()
{
    LoggedIn h;
    QSignalSpy ok(&h.cm, &ConnectionManager::registerUserOk);
    QSignalSpy failed(&h.cm, &ConnectionManager::registerUserFailed);
    h.cm.register_user(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("e"), QString());
    h.localReply(h.lastLocal().seq, gp::new_player_registered{true});
    h.cm.register_user(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("e"), QString());
    // A reply with false still counts as a success and raises registerUserOk; the value goes along
    // as its argument. A failed registration is an error reply, as in the next step.
    h.localReply(h.lastLocal().seq, gp::new_player_registered{false});
    h.cm.register_user(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("e"), QString());
    h.localReply(h.lastLocal().seq, gp::error_response{2, {}});
    QVERIFY(h.exceptions.empty());
    QCOMPARE(ok.count(), 2);
    QCOMPARE(ok.at(0).at(0).toBool(), true);
    QCOMPARE(ok.at(1).at(0).toBool(), false);
    QCOMPARE(failed.count(), 1);
    // Text id 2 of the error reply, turned into words before the signal is raised.
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("User name already in use"));
}

void TestCmServices::localRepliesWithoutHandling()
{
    LoggedIn h;
    QSignalSpy pages(&h.cm, &ConnectionManager::webPage);
    QSignalSpy refused(&h.cm, &ConnectionManager::webPageRefused);
    h.cm.query_web_page(WebPageRequest::RESET_PASSWORD);
    // The expected warning contains this number, which is not known until the request has been
    // sent; the message is therefore built at run time.
    const std::int32_t seq = h.lastLocal().seq;
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable(QStringLiteral("got ok response (seq %1) for unhandled class_id 85").arg(seq)));
    h.localReply(seq, gp::ok_response{});
    // An unknown class matches nothing, whatever its number.
    QTest::ignoreMessage(QtWarningMsg, "   Local service packet 200 was not handled");
    // Assembled by hand, as the helper that sends a bare class byte uses the service carrier.
    h.receive(pp::local_service_transport_packet{123456, styx_ostream(200).finalize()});
    QVERIFY(h.exceptions.empty());
    // Neither the ok nor the unknown class may look like an answer to the page request, be it the
    // page or a refusal.
    QCOMPARE(pages.count() + refused.count(), 0);
}

void TestCmServices::replyNotPendingIsAnError_data()
{
    // These kinds of reply make sense only as an answer. Balances, coming events and lobby
    // summaries, by contrast, are accepted with the same number -1.
    QTest::addColumn<QString>("reply");
    QTest::newRow("web page unsolicited") << "web_page";
    QTest::newRow("server time unsolicited") << "current_time";
    QTest::newRow("screen name info unsolicited") << "screenname_info";
    QTest::newRow("ok never asked for") << "ok_response";
    QTest::newRow("local web page never asked for") << "local web_page";
}

void TestCmServices::replyNotPendingIsAnError()
{
    QFETCH(QString, reply);
    LoggedIn h;
    QSignalSpy pages(&h.cm, &ConnectionManager::webPage);
    QSignalSpy time(&h.cm, &ConnectionManager::timeFromServer);
    QSignalSpy names(&h.cm, &ConnectionManager::queryScreennameOk);
    if (reply == QLatin1String("web_page"))
        h.serviceReply(-1, gp::web_page{3, "u"});
    else if (reply == QLatin1String("current_time"))
        h.serviceReply(-1, gp::current_time{1});
    else if (reply == QLatin1String("screenname_info"))
        h.serviceReply(-1, gp::screenname_info{true, "n", 5});
    else if (reply == QLatin1String("ok_response"))
        h.serviceReply(888888, gp::ok_response{});
    else
        h.localReply(-1, gp::web_page{12, "u"});
    QCOMPARE(h.exceptions.size(), 1u);
    // The start of the text is compared, as the number that follows it differs between the rows.
    QVERIFY2(QString::fromStdString(h.exceptions.front()).startsWith(QStringLiteral("non-existant request with seq ")),
             h.exceptions.front().c_str());
    QCOMPARE(pages.count() + time.count() + names.count(), 0);
    // No further frame is dispatched after the error.
    h.serviceReply(-1, gp::current_account_balance{5});
    // A balance with -1 is normally accepted, so the value still being 0 shows that dispatch has
    // stopped and that the frame was not merely refused.
    QCOMPARE(h.cm.accountBalance(), 0);
}

void TestCmServices::localReplyToAnotherClassIsAnError_data()
{
    QTest::addColumn<bool>("registerFirst");
    QTest::addColumn<QString>("error");
    // The number is pending, but the class stored with it does not fit the reply. The error names
    // both sides: 87 is the registration, 85 the web page request.
    QTest::newRow("web page for a registration") << true << "server sent web_page for request with class id 87";
    QTest::newRow("registration for a web page")
        << false << "server sent new_player_registered for request with class id 85";
}

void TestCmServices::localReplyToAnotherClassIsAnError()
{
    QFETCH(bool, registerFirst);
    QFETCH(QString, error);
    LoggedIn h;
    QSignalSpy pages(&h.cm, &ConnectionManager::webPage);
    QSignalSpy registered(&h.cm, &ConnectionManager::registerUserOk);
    if (registerFirst) {
        h.cm.register_user(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("e"), QString());
        // The reply uses the number of the request just made, so the lookup succeeds and the
        // mismatch of classes is what fails.
        h.localReply(h.lastLocal().seq, gp::web_page{12, "u"});
    } else {
        h.cm.query_web_page(WebPageRequest::LOGIN_SCREEN);
        h.localReply(h.lastLocal().seq, gp::new_player_registered{true});
    }
    // Comparing the whole list checks the text and also that a single error was recorded.
    QCOMPARE(h.exceptions, std::vector<std::string>{error.toStdString()});
    QCOMPARE(pages.count() + registered.count(), 0);
}

void TestCmServices::webPageValueOutOfRangeInAReply()
{
    LoggedIn h;
    QSignalSpy pages(&h.cm, &ConnectionManager::webPage);
    h.cm.query_web_page(WebPageRequest::HELP);
    // The request itself is valid and the reply matches it; the page number inside is what fails,
    // by the same rule and with the same text as for a request with 14. As it happens while a
    // frame is handled, it is found in the exceptions list.
    h.serviceReply(h.lastService().seq, gp::web_page{14, "u"});
    QCOMPARE(h.exceptions, std::vector<std::string>{"Unexpected web page type type"});
    QCOMPARE(pages.count(), 0);
}

// Provides main for this test class. The moc output is included after it because the class is
// declared in a source file and not in a header.
MAHJONG_TEST_MAIN_CORE(TestCmServices)
#include "tst_cm_services.moc"
