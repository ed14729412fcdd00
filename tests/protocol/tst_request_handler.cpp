/*
 * Checks how request_handler pairs request numbers with the class id of the request, and what it
 * reports about requests still unanswered. Apart from the last one, the tests drive handlers of
 * their own: they register numbers, take them back with incoming_request and compare the class id
 * or the error text. They leave nothing pending at the end of a handler's life, because its
 * destructor prints what is left to std::cout; one test provokes and captures that output. The
 * last test uses the three process-wide handlers.
 */
#include "test_main.h"

#include "protocol/request_handler.h"

#include <QtTest>

#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

// Returns the text of the std::runtime_error that call throws; other exception types pass through.
// If nothing is thrown, the result is a marker that matches no expected message.
QString errorText(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::runtime_error& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<no exception>");
}

QString reportOf(const request_handler& handler)
{
    std::ostringstream out;
    handler.write_report(out);
    return QString::fromStdString(out.str());
}

} // namespace

class TestRequestHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numbersStartAtOneAndIncrease();
    void replyMatchesItsRequestOnce();
    void unknownReplyNamesTheHandler();
    void registerUniqueRefusesAPendingNumber();
    void takenNumberKeepsItsClass();
    void reportListsPendingInOrder();
    void clearedRequestsAnswerNothingAndNumberingGoesOn();
    void destructorPrintsTheReport();
    void processWideHandlersAreSeparate();
};

void TestRequestHandler::numbersStartAtOneAndIncrease()
{
    request_handler handler("service_requests");
    QCOMPARE(handler.register_next(83), 1);
    QCOMPARE(handler.register_next(84), 2);
    // Number 2 is taken before 1, so replies may come out of order.
    QCOMPARE(handler.incoming_request(2), 84);
    // A consumed number is not given out again.
    QCOMPARE(handler.register_next(83), 3);
    QCOMPARE(handler.incoming_request(1), 83);
    QCOMPARE(handler.incoming_request(3), 83);
}

void TestRequestHandler::replyMatchesItsRequestOnce()
{
    request_handler handler("service_requests");
    handler.register_unique(5, 83);
    QCOMPARE(handler.incoming_request(5), 83);
    QCOMPARE(errorText([&] { handler.incoming_request(5); }),
             QStringLiteral("non-existant request with seq 5 (\"service_requests\")"));
}

void TestRequestHandler::unknownReplyNamesTheHandler()
{
    request_handler handler("local_service_requests");
    handler.register_next(85);
    QCOMPARE(errorText([&] { handler.incoming_request(-1); }),
             QStringLiteral("non-existant request with seq -1 (\"local_service_requests\")"));
    // The failed lookup leaves the pending request alone.
    QCOMPARE(handler.incoming_request(1), 85);
}

void TestRequestHandler::registerUniqueRefusesAPendingNumber()
{
    request_handler handler("filter_join_requests");
    QCOMPARE(handler.register_next(170), 1);
    QCOMPARE(errorText([&] { handler.register_unique(1, 172); }),
             QStringLiteral("outstanding request with seq 1 already present (\"filter_join_requests\")"));
    // The refused registration left class 170 in place, and taking it frees the number for the
    // next one.
    QCOMPARE(handler.incoming_request(1), 170);
    handler.register_unique(1, 172);
    QCOMPARE(handler.incoming_request(1), 172);
}

void TestRequestHandler::takenNumberKeepsItsClass()
{
    request_handler handler("filter_join_requests");
    handler.register_unique(1, 172);
    // The number 1 is handed out although it is pending, and the entry keeps 172; nothing is
    // stored for 170, as the empty report confirms after one reply.
    QCOMPARE(handler.register_next(170), 1);
    QCOMPARE(handler.incoming_request(1), 172);
    QVERIFY(reportOf(handler).isEmpty());
}

void TestRequestHandler::reportListsPendingInOrder()
{
    request_handler handler("service_requests");
    QVERIFY(reportOf(handler).isEmpty());
    handler.register_unique(9, 84);
    handler.register_unique(5, 83);
    // Ordered by number and not by registration: 5 with class 83 comes before 9 with class 84.
    QCOMPARE(reportOf(handler), QStringLiteral("request_handler(\"service_requests\") contains 2 unconsumed requests\n"
                                               "   request styx class_id: 83\n"
                                               "   request styx class_id: 84\n"));
    // Leaves nothing pending, so the destructor stays silent.
    handler.incoming_request(5);
    handler.incoming_request(9);
}

void TestRequestHandler::clearedRequestsAnswerNothingAndNumberingGoesOn()
{
    request_handler handler("service_requests");
    QCOMPARE(handler.register_next(83), 1);
    QCOMPARE(handler.register_next(85), 2);
    handler.clear();
    QVERIFY(reportOf(handler).isEmpty());
    QCOMPARE(errorText([&] { handler.incoming_request(1); }),
             QStringLiteral("non-existant request with seq 1 (\"service_requests\")"));
    // clear drops the entries but not the counter, so 1 and 2 are not reused.
    QCOMPARE(handler.register_next(83), 3);
    QCOMPARE(handler.incoming_request(3), 83);
}

void TestRequestHandler::destructorPrintsTheReport()
{
    std::ostringstream captured;
    // Nothing may return between here and the restore, or std::cout would be left pointing at a
    // destroyed buffer.
    std::streambuf* const original = std::cout.rdbuf(captured.rdbuf());
    {
        request_handler handler("service_requests");
        handler.register_unique(5, 83);
    }
    {
        // A handler with nothing pending prints nothing, so the expected text names the first one
        // alone.
        request_handler empty("local_service_requests");
    }
    std::cout.rdbuf(original);
    QCOMPARE(QString::fromStdString(captured.str()),
             QStringLiteral("request_handler(\"service_requests\") contains 1 unconsumed requests\n"
                            "   request styx class_id: 83\n"));
}

void TestRequestHandler::processWideHandlersAreSeparate()
{
    QCOMPARE(service_requests().name(), "service_requests");
    QCOMPARE(local_service_requests().name(), "local_service_requests");
    QCOMPARE(filter_join_requests().name(), "filter_join_requests");
    QCOMPARE(&service_requests(), &service_requests());

    const int service = service_requests().register_next(83);
    const int local = local_service_requests().register_next(85);
    const int join = filter_join_requests().register_next(170);
    // Each handler counts for itself. The 1 also requires that nothing in this process has
    // registered with them earlier.
    QCOMPARE(service, 1);
    QCOMPARE(local, 1);
    QCOMPARE(join, 1);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, local_service_requests().incoming_request(2));
    // Takes the requests back so that the shared handlers keep nothing pending after the test.
    QCOMPARE(service_requests().incoming_request(service), 83);
    QCOMPARE(local_service_requests().incoming_request(local), 85);
    QCOMPARE(filter_join_requests().incoming_request(join), 170);
}

MAHJONG_TEST_MAIN_CORE(TestRequestHandler)
#include "tst_request_handler.moc"
