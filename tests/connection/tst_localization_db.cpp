/*
 * Checks the cache of localized table names: what a lookup returns, when missing names are asked
 * for, and how answers and language changes alter both. Most tests feed answers straight into
 * onLocalizedTableNames() and read the outgoing queries from a signal spy, with no connection
 * manager behind the cache. Time comes from a settable clock, so the two-minute query period
 * passes at once and to the millisecond. The last two tests put a connection manager harness
 * underneath and follow the same exchange as packets. A lookup that misses returns a null string
 * and may queue the address for the next periodic query, so the order of lookups, answers and
 * clock steps in each test matters.
 */
#include "connection_manager_harness.h"
#include "settable_clock.h"
#include "test_main.h"

#include "base/search_paths.h"
#include "base/translations_manager.h"
#include "connection/cm.h"
#include "connection/localization_db.h"
#include "connection/table_lookup.h"
#include "game_values/table_info.h"
#include "protocol/game_service_messages.h"

#include <QSignalSpy>
#include <QtTest>

#include <map>
#include <sstream>
#include <stdexcept>

namespace {

using Query = std::pair<QString, std::vector<QString>>;

// Addresses carry a leading number that cached paths lack: "101/classic/practice" is looked up
// under "/classic/practice".
TableInfo table(qint32 id, const QString& address, GameType::enum_t gameType = GameType::FullGame)
{
    TableInfo info;
    info.id = id;
    info.address = address;
    info.gameType = gameType;
    return info;
}

// The flag comes last here so that it can default to false, while in LocalizedTableName it comes
// first.
LocalizedTableName entry(const QString& path, const QString& name, bool queryAgain = false)
{
    return LocalizedTableName{queryAgain, path, name};
}

class FakeTableList : public TableLookup
{
public:
    bool hasTable(qint32 tableId) const override { return tables.count(tableId) != 0; }
    TableInfo tableInfo(qint32 tableId) const override
    {
        // Throws for an unknown id instead of returning an empty TableInfo, so a lookup that
        // relies on tableInfo() without guarding against a missing table shows up as an exception.
        const auto found = tables.find(tableId);
        if (found == tables.end())
            throw std::runtime_error("info for table " + std::to_string(tableId) + " unavailable");
        return found->second;
    }

    std::map<qint32, TableInfo> tables;
};

} // namespace

class TestLocalizationDb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void tournamentTableIsNamedByItsId();
    void cachedNameFillsInTheTableId();
    void trailingSlashIsNotPartOfTheKey();
    void onlyChangedNamesAreReported();
    void lookupsBeforeTheFirstAnswerAreDropped();
    void missingAddressesAreAskedForEveryTwoMinutes();
    void flaggedPathsAreAskedForAgain();
    void languageChangeAsksOnlyForUnknownLanguages();
    void answerInAnotherLanguageWaitsForIt();
    void tableByIdGoesThroughTheTableList();
    void allNamesOfTheCurrentLanguage();
    void textFormForTheLog();
    void wiredToTheConnectionManager();
    void refusalStartsThePeriodicQueries();

private:
    // The requests recorded so far, oldest first, as language and paths. An empty path list asks
    // for all names of the language.
    std::vector<Query> queries() const;
    // Switches the language and lets the posted change arrive.
    void switchLanguage(const char* code);

    std::unique_ptr<TranslationsManager> translations;
    std::unique_ptr<SettableClock> clock;
    std::unique_ptr<LocalizationDb> db;
    std::unique_ptr<QSignalSpy> requests;
};

void TestLocalizationDb::initTestCase()
{
    setupSearchPaths({});
}

// The language is set before the cache is built, so each test starts in "en" with no language
// change pending. The null connection manager means that requests show up just as the signal that
// the spy records.
void TestLocalizationDb::init()
{
    translations = std::make_unique<TranslationsManager>();
    QVERIFY(translations->setLanguage(QStringLiteral("en")));
    clock = std::make_unique<SettableClock>();
    db = std::make_unique<LocalizationDb>(nullptr, translations.get(), nullptr, *clock);
    requests = std::make_unique<QSignalSpy>(db.get(), &LocalizationDb::localizedTableNamesRequested);
}

void TestLocalizationDb::cleanup()
{
    // Users go before what they use: the spy watches db, and db was given the clock and the
    // translations.
    requests.reset();
    db.reset();
    clock.reset();
    translations.reset();
}

void TestLocalizationDb::switchLanguage(const char* code)
{
    // A failing QVERIFY returns from this helper only; the calling test is marked as failed but
    // runs on.
    QVERIFY(translations->setLanguage(QString::fromLatin1(code)));
    // Delivers the cache's pending LanguageChange events right away, without running the event
    // loop, so callers can check the queries on the next line.
    QCoreApplication::sendPostedEvents(db.get(), QEvent::LanguageChange);
}

std::vector<Query> TestLocalizationDb::queries() const
{
    std::vector<Query> result;
    // The signal's arguments are stored as QVariant. If the second one did not hold a vector of
    // QString, value() would give an empty vector, which reads like a query for all names.
    for (const QList<QVariant>& arguments : *requests)
        result.emplace_back(arguments.at(0).toString(), arguments.at(1).value<std::vector<QString>>());
    return result;
}

void TestLocalizationDb::tournamentTableIsNamedByItsId()
{
    db->onLocalizedTableNames(QStringLiteral("en"), {entry(QStringLiteral("/mtt/3"), QStringLiteral("Cup"))});
    // The cached "Cup" matches this address and is still not used: for a tournament the id
    // decides.
    QCOMPARE(db->tableName(table(17, QStringLiteral("101/mtt/3"), GameType::Tournament)), QStringLiteral("Table(17)"));
    QCOMPARE(db->tableName(table(18, QStringLiteral("101/mtt/9"), GameType::Tournament)), QStringLiteral("Table(18)"));
    // A full period passes without a query, so the uncached "/mtt/9" was not queued as missing.
    clock->advance(120000);
    QVERIFY(queries().empty());
}

void TestLocalizationDb::cachedNameFillsInTheTableId()
{
    QSignalSpy updated(db.get(), &LocalizationDb::tableNamesUpdated);
    db->onLocalizedTableNames(QStringLiteral("en"),
                              {entry(QStringLiteral("/classic/practice"), QStringLiteral("Practice {tableId} ({tableId})"))});
    QCOMPARE(updated.count(), 1);
    // Every occurrence of the placeholder is replaced, not just the first.
    QCOMPARE(db->tableName(table(42, QStringLiteral("101/classic/practice"))), QStringLiteral("Practice 42 (42)"));
    // The placeholder is case-sensitive; an unknown address has no name yet.
    db->onLocalizedTableNames(QStringLiteral("en"), {entry(QStringLiteral("/riichi"), QStringLiteral("Riichi {TableId}"))});
    QCOMPARE(db->tableName(table(5, QStringLiteral("101/riichi"))), QStringLiteral("Riichi {TableId}"));
    QVERIFY(db->tableName(table(6, QStringLiteral("101/classic/other"))).isNull());
}

void TestLocalizationDb::trailingSlashIsNotPartOfTheKey()
{
    // The answer's path ends in a slash and the table's address does not, yet both must lead to
    // the same entry.
    db->onLocalizedTableNames(QStringLiteral("en"), {entry(QStringLiteral("/classic/practice/"), QStringLiteral("Practice"))});
    QCOMPARE(db->tableName(table(1, QStringLiteral("101/classic/practice"))), QStringLiteral("Practice"));
}

void TestLocalizationDb::onlyChangedNamesAreReported()
{
    QSignalSpy updated(db.get(), &LocalizationDb::tableNamesUpdated);
    const std::vector<LocalizedTableName> names{entry(QStringLiteral("/a"), QStringLiteral("A")),
                                                entry(QStringLiteral("/b"), QStringLiteral("B"))};
    db->onLocalizedTableNames(QStringLiteral("en"), names);
    // The same names a second time change nothing, so the count stays at 1.
    db->onLocalizedTableNames(QStringLiteral("en"), names);
    QCOMPARE(updated.count(), 1);
    // One renamed and one new path in a single answer make one signal, not two. Answers are merged
    // into the map: "/a" is absent here and keeps its name below.
    db->onLocalizedTableNames(QStringLiteral("en"), {entry(QStringLiteral("/b"), QStringLiteral("Bee")),
                                                     entry(QStringLiteral("/c"), QStringLiteral("C"))});
    QCOMPARE(updated.count(), 2);
    QCOMPARE(db->tableName(table(1, QStringLiteral("101/b"))), QStringLiteral("Bee"));
    QCOMPARE(db->tableName(table(1, QStringLiteral("101/a"))), QStringLiteral("A"));
    // An empty answer neither reports a change nor removes names.
    db->onLocalizedTableNames(QStringLiteral("en"), {});
    QCOMPARE(updated.count(), 2);
}

void TestLocalizationDb::lookupsBeforeTheFirstAnswerAreDropped()
{
    QVERIFY(db->tableName(table(1, QStringLiteral("101/early"))).isNull());
    // No periodic query before the first answer.
    QVERIFY(clock->pendingTimers().empty());
    db->onLocalizedTableNames(QStringLiteral("en"), {entry(QStringLiteral("/a"), QStringLiteral("A"))});
    // The first answer starts exactly one timer, due in 120000 ms. The early lookup is not in the
    // queue by then, so the first period ends without a query.
    QCOMPARE(clock->pendingTimers(), std::vector<qint64>{120000});
    clock->advance(120000);
    QVERIFY(queries().empty());
}

void TestLocalizationDb::missingAddressesAreAskedForEveryTwoMinutes()
{
    db->onLocalizedTableNames(QStringLiteral("en"), {entry(QStringLiteral("/a"), QStringLiteral("A"))});
    QVERIFY(db->tableName(table(1, QStringLiteral("101/z"))).isNull());
    QVERIFY(db->tableName(table(2, QStringLiteral("101/m"))).isNull());
    // The same address as in the first lookup, from another table: it is asked for once.
    QVERIFY(db->tableName(table(3, QStringLiteral("101/z"))).isNull());
    // One millisecond short of the period nothing may be sent; the next step completes it.
    clock->advance(119999);
    QVERIFY(queries().empty());
    clock->advance(1);
    // The paths come out sorted and without duplicates, although "101/z" was looked up first. They
    // are the full table addresses, number included.
    QCOMPARE(queries(), (std::vector<Query>{{"en", {"101/m", "101/z"}}}));

    // Still without an answer, the address is queued again by the next lookup only.
    clock->advance(120000);
    // Sending emptied the queue, so a period with no new lookups sends nothing, even though no
    // answer has come.
    QCOMPARE(queries().size(), 1u);
    QVERIFY(db->tableName(table(1, QStringLiteral("101/z"))).isNull());
    clock->advance(120000);
    QCOMPARE(queries().back(), (Query{"en", {"101/z"}}));
}

void TestLocalizationDb::flaggedPathsAreAskedForAgain()
{
    db->onLocalizedTableNames(QStringLiteral("en"), {entry(QStringLiteral("/x/"), QStringLiteral("X"), true),
                                                     entry(QStringLiteral("/y"), QStringLiteral("Y"))});
    // The flag does not hold the name back: it can be used while the renewed query is still to
    // come.
    QCOMPARE(db->tableName(table(1, QStringLiteral("101/x"))), QStringLiteral("X"));
    clock->advance(120000);
    // A flagged path is asked for as the server wrote it, with its trailing slash and without a
    // number, unlike the missing addresses of the test above.
    QCOMPARE(queries(), (std::vector<Query>{{"en", {"/x/"}}}));
    // The path is asked for once per flagged answer, not in every period.
    clock->advance(120000);
    QCOMPARE(queries().size(), 1u);
}

void TestLocalizationDb::languageChangeAsksOnlyForUnknownLanguages()
{
    db->onLocalizedTableNames(QStringLiteral("en"), {entry(QStringLiteral("/a"), QStringLiteral("A"))});
    db->onLocalizedTableNames(QStringLiteral("zh"), {});
    // Queues "101/b" under "en"; the switches below must drop it.
    QVERIFY(db->tableName(table(1, QStringLiteral("101/b"))).isNull());

    // Installing a translation tells the application object, and through it the cache.
    switchLanguage("ja");
    // Nothing is known in "ja", so all its names are asked for at once, without waiting for the
    // timer.
    QCOMPARE(queries(), (std::vector<Query>{{"ja", {}}}));
    // Names are kept per language: "/a" is known in "en" and still has no name here.
    QVERIFY(db->tableName(table(7, QStringLiteral("101/a"))).isNull());

    // A language with only an empty map counts as unknown; the queue was emptied by the change.
    switchLanguage("zh");
    QCOMPARE(queries().back(), (Query{"zh", {}}));
    // Neither "101/b" from "en" nor "101/a" from "ja" is asked for after the period, so the count
    // stays at 2.
    clock->advance(120000);
    QCOMPARE(queries().size(), 2u);

    // "en" still has its names from the start of the test, so going back to it asks for nothing.
    switchLanguage("en");
    QCOMPARE(queries().size(), 2u);

    // The event delivered to the object itself counts as well.
    db->onLocalizedTableNames(QStringLiteral("ja"), {});
    switchLanguage("ja");
    QCOMPARE(queries().size(), 3u);
    QEvent change(QEvent::LanguageChange);
    QVERIFY(QCoreApplication::sendEvent(db.get(), &change));
    QCOMPARE(queries().back(), (Query{"ja", {}}));
    QCOMPARE(queries().size(), 4u);
}

void TestLocalizationDb::answerInAnotherLanguageWaitsForIt()
{
    QSignalSpy updated(db.get(), &LocalizationDb::tableNamesUpdated);
    db->onLocalizedTableNames(QStringLiteral("ja"), {entry(QStringLiteral("/a"), QStringLiteral("テーブル {tableId}"))});
    // The signal comes for names in any language, not just the current one, while the lookup below
    // still finds nothing in "en".
    QCOMPARE(updated.count(), 1);
    QVERIFY(db->tableName(table(3, QStringLiteral("101/a"))).isNull());
    switchLanguage("ja");
    // The early answer was kept, so the switch needs no query.
    QVERIFY(queries().empty());
    QCOMPARE(db->tableName(table(3, QStringLiteral("101/a"))), QStringLiteral("テーブル 3"));
}

void TestLocalizationDb::tableByIdGoesThroughTheTableList()
{
    db->onLocalizedTableNames(QStringLiteral("en"), {entry(QStringLiteral("/a"), QStringLiteral("A {tableId}"))});
    // Without a table list an id cannot be turned into an address, so the result is null.
    QVERIFY(db->tableName(9).isNull());
    FakeTableList list;
    list.tables[9] = table(9, QStringLiteral("101/a"));
    db->setTableModel(&list);
    QCOMPARE(db->tableName(9), QStringLiteral("A 9"));
    // The list throws for id 10, but the caller must get a null name and no exception.
    QVERIFY(db->tableName(10).isNull());
    clock->advance(120000);
    // An id without a table has no address to ask for, so nothing was queued.
    QVERIFY(queries().empty());
    // Also needed for lifetime: the list is local to this test, while db lives on until cleanup()
    // and would keep a dangling pointer.
    db->setTableModel(nullptr);
    QVERIFY(db->tableName(9).isNull());
}

void TestLocalizationDb::allNamesOfTheCurrentLanguage()
{
    db->queryAllTableNames();
    db->queryTableNames(QStringLiteral("zh_TW"), {QStringLiteral("/b"), QStringLiteral("/a")});
    // Both calls send at once. An explicit query may name a language other than the current one,
    // and its paths keep the caller's order, unlike the sorted periodic query.
    QCOMPARE(queries(), (std::vector<Query>{{"en", {}}, {"zh_TW", {"/b", "/a"}}}));
}

void TestLocalizationDb::textFormForTheLog()
{
    std::ostringstream text;
    text << entry(QStringLiteral("/classic"), QStringLiteral("Classic"), true);
    // The flag is set on this entry and still left out of the text; the name is quoted and the
    // path is not.
    QCOMPARE(text.str(), std::string("LocalizedTableName { lobbyPath:/classic localizedName:\"Classic\" }"));
}

void TestLocalizationDb::wiredToTheConnectionManager()
{
    mahjong::test::ConnectionManagerHarness h;
    // Declared after the harness, so it is destroyed before the connection manager it points to.
    LocalizationDb wired(&h.cm, translations.get(), nullptr, *clock);
    QSignalSpy updated(&wired, &LocalizationDb::tableNamesUpdated);
    wired.queryAllTableNames();
    QCOMPARE(h.sent().size(), 1u);
    // Skips the four bytes of length in front of the sent frame, since the reader expects to start
    // at the packet itself.
    styx_istream in(message_t(h.sent().back().begin() + 4, h.sent().back().end()));
    platform_protocol::service_transport_packet packet;
    in >> packet;
    QCOMPARE(packet.service, std::string("com.orvelle.mahjong.localization.LocalizationService"));
    QCOMPARE(packet.message, finished_frame(game_protocol::query_localized_table_names{"en", {}}));

    // The answer repeats the query's sequence number, which ties it to the request; its service
    // name is left empty.
    h.receive(platform_protocol::service_transport_packet{
        -1, packet.seq, {}, 0,
        finished_frame(game_protocol::localized_table_names{"en", {{"/classic", "Classic {tableId}", false}}})});
    QVERIFY(h.exceptions.empty());
    QCOMPARE(updated.count(), 1);
    QCOMPARE(wired.tableName(table(4, QStringLiteral("101/classic"))), QStringLiteral("Classic 4"));
}

// The server refuses the first query: that answers it too, so the addresses looked up meanwhile
// are asked for two minutes later, and every two minutes after, as after names.
void TestLocalizationDb::refusalStartsThePeriodicQueries()
{
    mahjong::test::ConnectionManagerHarness h;
    LocalizationDb wired(&h.cm, translations.get(), nullptr, *clock);
    wired.queryAllTableNames();
    QCOMPARE(h.sent().size(), 1u);
    const auto query = mahjong::test::readPacket<platform_protocol::service_transport_packet>(h.sent().back());
    // Looked up while the first query is still open. In lookupsBeforeTheFirstAnswerAreDropped such
    // an address is never asked for; here it must survive the refusal.
    QVERIFY(wired.tableName(table(4, QStringLiteral("101/classic"))).isNull());

    // Must come before receive(), which triggers the warning. QtTest also fails the test if the
    // expected message never appears.
    QTest::ignoreMessage(QtWarningMsg, "table names refused: Forbidden");
    h.receive(platform_protocol::service_transport_packet{-1, query.seq, {}, 0,
                                                          finished_frame(game_protocol::error_response{1, {}})});
    QVERIFY(h.exceptions.empty());
    // One period after the refusal the missing address goes out as a second packet, so the refusal
    // has started the timer just as names would.
    clock->advance(120000);
    QCOMPARE(h.sent().size(), 2u);
    const auto again = mahjong::test::readPacket<platform_protocol::service_transport_packet>(h.sent().back());
    QCOMPARE(again.message, finished_frame(game_protocol::query_localized_table_names{"en", {"101/classic"}}));
}

MAHJONG_TEST_MAIN_CORE(TestLocalizationDb)
#include "tst_localization_db.moc"
