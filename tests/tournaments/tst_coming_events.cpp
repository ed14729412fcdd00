// Coming events: the server's maintenance merged with the round events of registered, running
// tournaments, and the count-down popups that follow one another on the server clock.
#include "connection_manager_harness.h"
#include "test_main.h"
#include "tournament_samples.h"

#include "base/utils.h"
#include "game_values/meta_types.h"
#include "tournaments/coming_event_popup.h"
#include "tournaments/coming_events_model.h"
#include "tournaments/coming_events_view.h"
#include "tournaments/tournaments_lobby_model.h"

#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

using mahjong::test::clockStart;
using mahjong::test::ConnectionManagerHarness;
using mahjong::test::sampleTournament;
using mahjong::test::ServerClock;

using Rounds = std::map<qint32, ComingEventsModel::TournamentRounds>;
// The alias keeps the comma of the std::map out of the macro argument, where the preprocessor
// would take it for a second argument. The declaration lets the map travel in a QVariant, which
// the Rounds column of roundEvents_data needs, and it has to stand outside any namespace and
// before that use.
Q_DECLARE_METATYPE(Rounds)

namespace {

QDateTime at(int hour, int minute)
{
    // UTC, like clockStart(), so the expected times do not depend on the time zone of the machine.
    return QDateTime(clockStart().date(), QTime(hour, minute), Qt::UTC);
}

// The types used here: 0 is server maintenance, 1 the start of a tournament's first round, 2 the
// start of a later round and 3 the end of a round.
ComingEvent ev(int type, int hour, int minute)
{
    return ComingEvent(type, at(hour, minute));
}

// An open tournament with rounds at the given times of the given lengths.
TournamentInfo plannedTournament(qint32 id, const QList<QDateTime>& starts, const QList<int>& lengths)
{
    // Only the round lists are replaced. The sample's own start of 10:30 and its round count of 3
    // stay, so an event expected at 10:00 can only come from the lists.
    TournamentInfo info = sampleTournament(id);
    info.roundStarts = starts;
    info.roundLengths = lengths;
    return info;
}

// Added to the list and registered for, as the server's answers do it.
void addRegistered(TournamentsLobbyModel& list, const TournamentInfo& info)
{
    // The record comes first and the registration second. Neither is in a batch, so a model that
    // already exists takes them in only after endPass().
    list.addOrUpdateTournament(info);
    list.onTournamentRegisterSuccess(info.id);
}

// The model is made on demand, so that a test can fill the list before the model first reads it.
// The members are destroyed in reverse order: the spy and the model go before the connection and
// the list the model was given.
struct Events
{
    ConnectionManagerHarness h;
    TournamentsLobbyModel tournaments;
    std::unique_ptr<ComingEventsModel> model;
    std::unique_ptr<QSignalSpy> published;

    void make()
    {
        model = std::make_unique<ComingEventsModel>(&h.cm, &tournaments);
        // The spy is attached after the constructor has run, so its count covers only what is
        // published later.
        published = std::make_unique<QSignalSpy>(model.get(), &ComingEventsModel::comingEventsChanged);
    }
    // Changes of the tournament list outside a batch are taken in when the event loop's pass ends.
    static void endPass() { QCoreApplication::processEvents(); }
};

// The main window's logged-in frame with the view and the server clock on a settable clock.
struct Screen
{
    Screen()
    {
        frame.resize(800, 600);
        // A child widget reports isVisible() only while its ancestors are shown, so the popup
        // checks need the frame on screen.
        frame.show();
        view.setPosition(QPoint(10, 40));
    }

    QList<ComingEventPopup*> popups() const { return frame.findChildren<ComingEventPopup*>(); }
    // Null when there is no popup and also when there are several, so QVERIFY(popup()) checks for
    // exactly one. A replaced popup that still waits for its deferred deletion is a child of the
    // frame and counts too.
    ComingEventPopup* popup() const
    {
        const QList<ComingEventPopup*> all = popups();
        return all.size() == 1 ? all.front() : nullptr;
    }
    void send(const ComingEvents& events) { emit h.cm.comingEvents(events); }
    // Lets the seconds pass, with the deferred deletions of the event loop.
    void pass(qint64 milliseconds)
    {
        server.clock.advance(milliseconds);
        // Deferred deletions are delivered explicitly, since no event loop runs here. Otherwise a
        // popup released with deleteLater() would remain in the frame and popup() would find two.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QDateTime now() const { return server.clock.currentDateTimeUtc(); }

    // Declared first, so the server time already runs on the settable clock while the other
    // members are built, and goes back to the default only after they are gone.
    ServerClock server;
    ConnectionManagerHarness h;
    TournamentsLobbyModel tournaments;
    ComingEventsModel model{&h.cm, &tournaments};
    QWidget frame;
    // The view counts on the same clock object that now() reads and pass() advances, so expected
    // and shown durations agree to the second.
    ComingEventsView view{&model, &frame, server.clock};
};

} // namespace

class TestComingEvents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void roundEvents_data();
    void roundEvents();
    void mergeOrder_data();
    void mergeOrder();
    void constructionAsksOnceAndPublishesTheKnownRounds();
    void registrationAddsAndEndRemovesTheRounds_data();
    void registrationAddsAndEndRemovesTheRounds();
    void unchangedPlanPublishesNothing();
    void aBatchOfTheListPublishesOnce();
    void emptyServerListRemovesOnlyMaintenance();
    void popupCountsDownAndTheNextFollows();
    void roundEndCountsDownHidden();
    void pastEventsShowNothing();
    void newListReplacesThePopup();
    void eventsAtTheSameMomentShowTheFirstOnly();
    void clockJumpEndsTheCountDownAtTheNextTick();
    void popupTexts_data();
    void popupTexts();
};

void TestComingEvents::initTestCase()
{
    registerGameValueMetaTypes();
    // QSignalSpy stores the signal's argument as a QVariant, from which mergeOrder reads the list
    // back; that needs the type registered before the first spy is made.
    qRegisterMetaType<ComingEvents>();
}

void TestComingEvents::roundEvents_data()
{
    QTest::addColumn<Rounds>("rounds");
    QTest::addColumn<ComingEvents>("expected");
    // Each end is the start plus the length in seconds: 10:00 + 1800 s gives 10:30. The first
    // start has type 1, the later ones type 2.
    QTest::newRow("three rounds") << Rounds{{1, {{at(10, 0), at(11, 0), at(12, 0)}, {1800, 1800, 1800}}}}
                                  << ComingEvents{ev(1, 10, 0), ev(3, 10, 30), ev(2, 11, 0), ev(3, 11, 30),
                                                  ev(2, 12, 0), ev(3, 12, 30)};
    // The second round has no length, so it gives a start at 11:00 but no end.
    QTest::newRow("lengths missing") << Rounds{{1, {{at(10, 0), at(11, 0)}, {600}}}}
                                     << ComingEvents{ev(1, 10, 0), ev(3, 10, 10), ev(2, 11, 0)};
    // A length without a start time gives no event.
    QTest::newRow("no start times") << Rounds{{1, {{}, {600}}}} << ComingEvents{};
    // The events are ordered by time across tournaments, while "first round" is judged for each
    // tournament by itself: 10:20 is type 1 though 10:00 came before it. Both 10:00 + 1800 s and
    // 10:20 + 600 s end at 10:30, and both events are kept.
    QTest::newRow("two tournaments interleave") << Rounds{{2, {{at(10, 0), at(10, 40)}, {1800, 1800}}},
                                                          {1, {{at(10, 20)}, {600}}}}
                                                << ComingEvents{ev(1, 10, 0), ev(1, 10, 20), ev(3, 10, 30),
                                                                ev(3, 10, 30), ev(2, 10, 40), ev(3, 11, 10)};
    // 10:00 + 1800 s falls on the second start. At equal times the lower type goes first, so the
    // start (2) stands before the end (3).
    QTest::newRow("a round ends as the next begins") << Rounds{{1, {{at(10, 0), at(10, 30)}, {1800, 600}}}}
                                                     << ComingEvents{ev(1, 10, 0), ev(2, 10, 30),
                                                                     ev(3, 10, 30), ev(3, 10, 40)};
}

void TestComingEvents::roundEvents()
{
    QFETCH(Rounds, rounds);
    QFETCH(ComingEvents, expected);
    QCOMPARE(ComingEventsModel::roundEventsOf(rounds), expected);
}

void TestComingEvents::mergeOrder_data()
{
    QTest::addColumn<ComingEvents>("server");
    QTest::addColumn<QList<QDateTime>>("roundStarts");
    QTest::addColumn<QList<int>>("roundLengths");
    QTest::addColumn<ComingEvents>("expected");
    // The round ends at 10:00 + 1800 s = 10:30, the very time of the maintenance; type 0 sorts
    // before type 3.
    QTest::newRow("maintenance before a round end at the same time")
        << ComingEvents{ev(0, 10, 30)} << QList<QDateTime>{at(10, 0)} << QList<int>{1800}
        << ComingEvents{ev(1, 10, 0), ev(0, 10, 30), ev(3, 10, 30)};
    // The server's entries arrive with 12:00 before 9:00. A merge that relied on their order would
    // put them wrongly around the rounds at 10:00 and 10:10.
    QTest::newRow("server list sorted first") << ComingEvents{ev(0, 12, 0), ev(0, 9, 0)}
                                              << QList<QDateTime>{at(10, 0)} << QList<int>{600}
                                              << ComingEvents{ev(0, 9, 0), ev(1, 10, 0), ev(3, 10, 10),
                                                              ev(0, 12, 0)};
    QTest::newRow("no rounds") << ComingEvents{ev(0, 11, 0)} << QList<QDateTime>{} << QList<int>{}
                               << ComingEvents{ev(0, 11, 0)};
}

void TestComingEvents::mergeOrder()
{
    QFETCH(ComingEvents, server);
    QFETCH(QList<QDateTime>, roundStarts);
    QFETCH(QList<int>, roundLengths);
    QFETCH(ComingEvents, expected);
    Events e;
    // Registered before the model exists, so the rounds are known when the server's list arrives
    // and no pass of the event loop is needed. In the row without rounds the tournament is still
    // registered, with empty lists.
    addRegistered(e.tournaments, plannedTournament(4, roundStarts, roundLengths));
    e.make();
    emit e.h.cm.comingEvents(server);
    QCOMPARE(e.model->events(), expected);
    // The signal carries the whole merged list, not just the change, and it must equal what
    // events() returns.
    QCOMPARE(e.published->last().at(0).value<ComingEvents>(), expected);
}

void TestComingEvents::constructionAsksOnceAndPublishesTheKnownRounds()
{
    Events e;
    addRegistered(e.tournaments, plannedTournament(1, {at(10, 0)}, {600}));
    // Known to the list but not registered for: its round at 9:00 must not appear.
    e.tournaments.addOrUpdateTournament(plannedTournament(2, {at(9, 0)}, {600}));
    ComingEventsModel model(&e.h.cm, &e.tournaments);
    int queries = 0;
    for (const auto& frame : e.h.sent())
        queries += frame.size() > 4;
    QCOMPARE(queries, 1);
    QCOMPARE(model.events(), (ComingEvents{ev(1, 10, 0), ev(3, 10, 10)}));
}

void TestComingEvents::registrationAddsAndEndRemovesTheRounds_data()
{
    // The change is coded in one number: 0 unregisters, -1 removes the tournament, and any other
    // value is the status to set. This works as long as none of the three statuses is 0 or -1.
    QTest::addColumn<int>("change");
    QTest::newRow("unregistered") << 0;
    QTest::newRow("done") << int(TournamentInfo::Done);
    QTest::newRow("cancelled") << int(TournamentInfo::Cancelled);
    QTest::newRow("aborted") << int(TournamentInfo::Aborted);
    QTest::newRow("removed") << -1;
}

void TestComingEvents::registrationAddsAndEndRemovesTheRounds()
{
    QFETCH(int, change);
    Events e;
    TournamentInfo info = plannedTournament(1, {at(10, 0)}, {600});
    e.tournaments.addOrUpdateTournament(info);
    e.make();
    emit e.h.cm.comingEvents({ev(0, 13, 0)});
    QCOMPARE(e.model->events(), ComingEvents{ev(0, 13, 0)});
    e.tournaments.onTournamentRegisterSuccess(1);
    // Still the old list: the registration is only taken in at the end of the pass.
    QCOMPARE(e.model->events(), ComingEvents{ev(0, 13, 0)});
    e.endPass();
    QCOMPARE(e.model->events(), (ComingEvents{ev(1, 10, 0), ev(3, 10, 10), ev(0, 13, 0)}));
    if (change == -1) {
        e.tournaments.onTournamentRemoved(1);
    } else if (change == 0) {
        e.tournaments.onTournamentUnregisterSuccess(1);
    } else {
        info.status = TournamentInfo::status_t(change);
        // The same id with a new status. The registration itself is not withdrawn, so it is the
        // status that makes the rounds go.
        e.tournaments.addOrUpdateTournament(info);
    }
    e.endPass();
    QCOMPARE(e.model->events(), ComingEvents{ev(0, 13, 0)});
}

void TestComingEvents::unchangedPlanPublishesNothing()
{
    Events e;
    TournamentInfo info = plannedTournament(1, {}, {});
    addRegistered(e.tournaments, info);
    e.make();
    // Without start times it adds nothing, yet it is followed: the same plan again changes nothing.
    info.registered = 13;
    // Only the number of registered players differs, 12 before and 13 now, which is no part of the
    // plan.
    e.tournaments.addOrUpdateTournament(info);
    e.endPass();
    QCOMPARE(e.published->size(), 0);
    info.roundStarts = {at(10, 0)};
    info.roundLengths = {600};
    e.tournaments.addOrUpdateTournament(info);
    e.endPass();
    QCOMPARE(e.published->size(), 1);
    info.registered = 14;
    e.tournaments.addOrUpdateTournament(info);
    e.endPass();
    QCOMPARE(e.published->size(), 1);
    // Changes within one pass are published once.
    info.roundStarts = {at(10, 4)};
    e.tournaments.addOrUpdateTournament(info);
    // The second change overtakes the first within the same pass, so 10:04 is never published; the
    // result is 10:05 and its end 600 s later, 10:15.
    info.roundStarts = {at(10, 5)};
    e.tournaments.addOrUpdateTournament(info);
    QCOMPARE(e.published->size(), 1);
    e.endPass();
    QCOMPARE(e.published->size(), 2);
    QCOMPARE(e.model->events(), (ComingEvents{ev(1, 10, 5), ev(3, 10, 15)}));
}

// A list of a thousand tournaments, every one registered and planned, as one batch: the rounds are
// gathered as they come and merged and published once, at its end.
void TestComingEvents::aBatchOfTheListPublishesOnce()
{
    Events e;
    e.make();
    std::vector<qint32> ids;
    for (qint32 id = 1; id <= 1000; ++id)
        ids.push_back(id);
    // Here the registrations come before the records, so each tournament is already registered for
    // when it is added.
    e.tournaments.onRegisteredNotification(ids);
    e.tournaments.beginTournamentBatch();
    // The starts lie one second apart and the rounds last 600 s, so starts and ends interleave:
    // tournament 601 starts at 10:10:01, just as the round of tournament 1 ends. Appending the
    // events by tournament would not be sorted.
    for (const qint32 id : ids)
        e.tournaments.addOrUpdateTournament(plannedTournament(id, {at(10, 0).addSecs(id)}, {600}));
    QCOMPARE(e.published->size(), 0);
    e.tournaments.endTournamentBatch();
    // Published by the end of the batch itself, without a pass of the event loop.
    QCOMPARE(e.published->size(), 1);
    // One start and one end for each of the 1000 tournaments.
    QCOMPARE(e.model->events().size(), 2000u);
    QVERIFY(std::is_sorted(e.model->events().begin(), e.model->events().end()));

    // A batch that changes no plan publishes nothing.
    e.tournaments.beginTournamentBatch();
    for (const qint32 id : ids) {
        TournamentInfo info = plannedTournament(id, {at(10, 0).addSecs(id)}, {600});
        info.registered = 20;
        e.tournaments.addOrUpdateTournament(info);
    }
    e.tournaments.endTournamentBatch();
    QCOMPARE(e.published->size(), 1);
}

void TestComingEvents::emptyServerListRemovesOnlyMaintenance()
{
    Events e;
    addRegistered(e.tournaments, plannedTournament(1, {at(10, 0)}, {600}));
    e.make();
    emit e.h.cm.comingEvents({ev(0, 11, 0)});
    // An empty list is a valid answer that replaces the former one: the maintenance goes, and the
    // rounds, which come from the tournament list, stay.
    emit e.h.cm.comingEvents({});
    QCOMPARE(e.model->events(), (ComingEvents{ev(1, 10, 0), ev(3, 10, 10)}));
}

void TestComingEvents::popupCountsDownAndTheNextFollows()
{
    Screen s;
    // The clock stands at 10:00:00, so the maintenance is due at 10:01:30 and the next round at
    // 10:05:00.
    const QDateTime maintenance = s.now().addSecs(90);
    s.send({ComingEvent(0, maintenance), ComingEvent(2, s.now().addSecs(300))});
    ComingEventPopup* popup = s.popup();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->pos(), QPoint(10, 40));
    // Mouse events pass through the popup to whatever lies beneath it.
    QVERIFY(popup->testAttribute(Qt::WA_TransparentForMouseEvents));
    s.pass(0);
    QCOMPARE(popup->text(),
             QStringLiteral("Server will go down for maintenance in %1").arg(formatDurationBetween(s.now(), maintenance)));
    QCOMPARE(popup->size(), popup->sizeHint());
    const QString first = popup->text();
    s.pass(1000);
    QCOMPARE(popup->text(), ComingEventPopup::eventText(0, formatDurationBetween(s.now(), maintenance)));
    QVERIFY(popup->text() != first);
    QSignalSpy expired(popup, &ComingEventPopup::expired);
    // With the second already passed this makes 90, exactly the moment of the maintenance; the
    // count-down ends on reaching it, not after it.
    s.pass(89000);
    QCOMPARE(expired.size(), 1);
    ComingEventPopup* next = s.popup();
    QVERIFY(next);
    // The old pointer is only compared from here on, not followed: popup() found a single popup,
    // so the former one has left the frame.
    QVERIFY(next != popup);
    QCOMPARE(next->comingEvent().type, 2);
    QVERIFY(next->isVisible());
}

void TestComingEvents::roundEndCountsDownHidden()
{
    Screen s;
    // A round end gets a popup that counts but stays hidden. It still holds its place in the
    // sequence: the round start is shown only after its 60 seconds are over.
    s.send({ComingEvent(3, s.now().addSecs(60)), ComingEvent(2, s.now().addSecs(600))});
    QVERIFY(s.popup());
    QVERIFY(!s.popup()->isVisible());
    s.pass(60000);
    QVERIFY(s.popup());
    QCOMPARE(s.popup()->comingEvent().type, 2);
    QVERIFY(s.popup()->isVisible());
}

void TestComingEvents::pastEventsShowNothing()
{
    Screen s;
    // One event is a minute old and the other due at this very moment. Both are skipped, so an
    // event has to lie later than now to get a popup.
    s.send({ComingEvent(0, s.now().addSecs(-60)), ComingEvent(2, s.now())});
    QVERIFY(s.popups().isEmpty());
}

void TestComingEvents::newListReplacesThePopup()
{
    Screen s;
    const ComingEvent maintenance(0, s.now().addSecs(90));
    s.send({maintenance});
    QPointer<ComingEventPopup> first = s.popup();
    // Even an identical list replaces the popup. The QPointer turns null once the old one is
    // deleted, which the next line brings about without moving the clock.
    s.send({maintenance});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(s.popup());
    // The replaced popup's timer is gone with it: time passing leaves one popup.
    s.pass(1000);
    QCOMPARE(s.popups().size(), 1);
}

void TestComingEvents::eventsAtTheSameMomentShowTheFirstOnly()
{
    Screen s;
    const QDateTime moment = s.now().addSecs(30);
    s.send({ComingEvent(0, moment), ComingEvent(3, moment)});
    QCOMPARE(s.popup()->comingEvent().type, 0);
    // When the first expires at 10:00:30 the second is due at that same moment, no longer ahead,
    // so it is passed over as in pastEventsShowNothing.
    s.pass(30000);
    QVERIFY(s.popups().isEmpty());
}

void TestComingEvents::clockJumpEndsTheCountDownAtTheNextTick()
{
    Screen s;
    s.send({ComingEvent(0, s.now().addSecs(3600)), ComingEvent(0, s.now().addSecs(7200))});
    s.pass(0);
    QSignalSpy expired(s.popup(), &ComingEventPopup::expired);
    // The clock jumps to 11:06:40, beyond the first event at 11:00 but before the second at 12:00.
    // The following second brings the tick that notices it, and expired must come once despite the
    // overshoot.
    s.server.clock.setNow(s.now().addSecs(4000));
    s.pass(1000);
    QCOMPARE(expired.size(), 1);
    QVERIFY(s.popup());
    // Reckoned from clockStart(), since now() has moved on by the jump.
    QCOMPARE(s.popup()->comingEvent().time, clockStart().addSecs(7200));
}

void TestComingEvents::popupTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("maintenance") << 0 << "Server will go down for maintenance in 5 min";
    QTest::newRow("start") << 1 << "You are registered for tournament starting in 5 min";
    QTest::newRow("next round") << 2 << "Next tournament round starts in 5 min";
    QTest::newRow("round end") << 3 << "Current tournament round ends in 5 min";
    // A type without a text of its own gives an empty text rather than one of the others.
    QTest::newRow("unknown") << 7 << "";
}

void TestComingEvents::popupTexts()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(ComingEventPopup::eventText(type, QStringLiteral("5 min")), text);
}

MAHJONG_TEST_MAIN_WIDGETS(TestComingEvents)
#include "tst_coming_events.moc"
