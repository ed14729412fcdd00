// The compact table list over a lobby model of the lobby's table list fed by table frames: the order of the
// cards, the single selection and removals as one table of row operations, refreshes on data changes, on new
// table names and on a language change, rebuilding on a reset, and a table that leaves the list first.

#include "connection_manager_harness.h"
#include "lobby_samples.h"
#include "lobby_wiring.h"
#include "log_capture.h"
#include "settable_clock.h"
#include "test_main.h"

#include "base/search_paths.h"
#include "base/translations_manager.h"
#include "connection/localization_db.h"
#include "friends/compact_table_item.h"
#include "friends/compact_table_view.h"
#include "game_values/meta_types.h"
#include "lobby/lobby_model.h"
#include "lobby/table_capacity_widget.h"
#include "lobby/table_lobby_filter.h"
#include "lobby/table_model.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardItemModel>

using mahjong::test::ConnectionManagerHarness;
using mahjong::test::LogCapture;
using mahjong::test::TableSample;

namespace {

// The friend details' stack: a table list, a lobby model over it with a table filter of "101/Regular",
// and the view.
struct Stack
{
    Stack()
    {
        mahjong::test::connectTableList(h.cm, tables);
        filter.paths() << QStringLiteral("101/Regular");
        // Covers the ids that the tests announce, among them 16, which comes under another path;
        // its missing card is therefore not due to an unknown id.
        for (int id = 10; id < 30; ++id)
            filter.tableIds() << id;
        lobby.setSourceModel(&tables);
        lobby.setFilter(&filter);
        view.resize(280, 600);
        view.show();
    }

    // Sends the record through the connection manager, the way a server's frame would arrive.
    // Announcing an id again gives its row a new record instead of a second row.
    void announce(int id, int seated = 2, const std::string& path = "101/Regular")
    {
        TableSample t;
        t.id = id;
        t.path = path;
        t.seated = seated;
        t.bet = 1000;
        t.fee = 50;
        h.receive(t.snapshot());
    }

    // Returns null when no card shows the table. The pointer is good only until the cards are made
    // anew, so tests look a card up again after a rebuild.
    CompactTableItem* card(int id) const
    {
        for (CompactTableItem* c : view.cards())
            if (c->tableId() == id)
                return c;
        return nullptr;
    }

    QList<int> shown() const
    {
        QList<int> ids;
        for (const CompactTableItem* c : view.cards())
            ids << c->tableId();
        return ids;
    }

    // Reads the mark from the cards themselves and not from the view's selectedTableId, so a card
    // left marked by mistake, or a second one, shows up.
    QList<int> marked() const
    {
        QList<int> ids;
        for (const CompactTableItem* c : view.cards())
            if (c->property("selected").toBool())
                ids << c->tableId();
        return ids;
    }

    // The order of these members matters: tables takes the address of h.cm and the tester that of
    // lobby. Destruction runs backwards, so the view goes before the models it shows.
    ConnectionManagerHarness h;
    TableModel tables{&h.cm};
    TableLobbyFilter filter;
    LobbyModel lobby;
    // Checks the signals and indexes of the lobby model at each change and reports a violation as
    // a test failure.
    QAbstractItemModelTester tester{&lobby, QAbstractItemModelTester::FailureReportingMode::QtTest};
    CompactTableView view;
};

// The label must exist under this object name, since the result of the search is used without a
// check.
QString fieldText(CompactTableItem* card, const char* name)
{
    return card->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

} // namespace

class TestCompactTableView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerGameValueMetaTypes();
        setupSearchPaths({});
    }

    // Each step is "add <ids>", "remove <ids>", "click <id>", "dclick <id>" or "model" (the model set anew),
    // followed by the cards from the top and the selected table (-1 for none).
    void rowOperations_data()
    {
        // The columns cards and selected hold one entry for each step; doubleClicks lists the ids
        // named over the whole run.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<QList<int>>>("cards");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<int>>("doubleClicks");
        // Before the model is set there are no cards. Afterwards the first row, 11, is selected
        // without a click, although its card is the lowest, because later rows go above earlier
        // ones.
        QTest::newRow("rows on the model, then set") << QStringList{"add 11 12 13", "model"}
                                                     << QList<QList<int>>{{}, {13, 12, 11}} << QList<int>{-1, 11}
                                                     << QList<int>{};
        QTest::newRow("one by one") << QStringList{"model", "add 11", "add 12 13"}
                                    << QList<QList<int>>{{}, {11}, {13, 12, 11}} << QList<int>{-1, 11, 11}
                                    << QList<int>{};
        QTest::newRow("a later row goes on top, the selection stays")
            << QStringList{"add 11 12 13", "model", "add 14"} << QList<QList<int>>{{}, {13, 12, 11}, {14, 13, 12, 11}}
            << QList<int>{-1, 11, 11} << QList<int>{};
        // When the selected table goes while others remain, none of them takes its place: the
        // selection is -1 until 13 is clicked.
        QTest::newRow("selected row removed")
            << QStringList{"add 11 12 13", "model", "remove 11", "click 13"}
            << QList<QList<int>>{{}, {13, 12, 11}, {13, 12}, {13, 12}} << QList<int>{-1, 11, -1, 13} << QList<int>{};
        QTest::newRow("another row removed") << QStringList{"add 11 12 13", "model", "remove 12"}
                                             << QList<QList<int>>{{}, {13, 12, 11}, {13, 11}} << QList<int>{-1, 11, 11}
                                             << QList<int>{};
        // After the list has been empty, the first new table is selected by itself again, as on
        // the first fill.
        QTest::newRow("all removed, then one added")
            << QStringList{"add 11 12", "model", "remove 11 12", "add 15"}
            << QList<QList<int>>{{}, {12, 11}, {}, {15}} << QList<int>{-1, 11, -1, 15} << QList<int>{};
        // A second click on the selected card leaves it selected; it does not toggle.
        QTest::newRow("clicks") << QStringList{"add 11 12 13", "model", "click 11", "click 12", "click 12"}
                                << QList<QList<int>>{{}, {13, 12, 11}, {13, 12, 11}, {13, 12, 11}, {13, 12, 11}}
                                << QList<int>{-1, 11, 11, 12, 12} << QList<int>{};
        // The second double click changes no selection but still names the table, hence 12 twice
        // in the last column.
        QTest::newRow("double click selects and names the table")
            << QStringList{"add 11 12", "model", "dclick 12", "dclick 12"}
            << QList<QList<int>>{{}, {12, 11}, {12, 11}, {12, 11}} << QList<int>{-1, 11, 12, 12}
            << QList<int>{12, 12};
        QTest::newRow("a table of another lobby has no card")
            << QStringList{"model", "add 11", "other 16"} << QList<QList<int>>{{}, {11}, {11}} << QList<int>{-1, 11, 11}
            << QList<int>{};
    }

    void rowOperations()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<QList<int>>, cards);
        QFETCH(QList<int>, selected);
        QFETCH(QList<int>, doubleClicks);
        Stack s;
        QSignalSpy named(&s.view, &CompactTableView::tableDoubleClicked);
        // The selection as the view last told it.
        QSignalSpy changes(&s.view, &CompactTableView::selectionChanged);
        // Kept from step to step, because a step that leaves the selection alone need not emit a
        // signal.
        qint32 told = -1;
        for (int i = 0; i < steps.size(); ++i) {
            QStringList words = steps.at(i).split(u' ');
            const QString op = words.takeFirst();
            // The step "model" carries no ids, so one empty word stands in to make the loop run
            // once.
            for (const QString& word : words.isEmpty() ? QStringList{QString()} : words) {
                const int id = word.toInt();
                if (op == u"add")
                    s.announce(id);
                else if (op == u"other")
                    s.announce(id, 2, "101/Practice");
                else if (op == u"remove")
                    s.tables.onTableRemoved(id);
                else if (op == u"click")
                    QTest::mouseClick(s.card(id), Qt::LeftButton);
                else if (op == u"dclick")
                    QTest::mouseDClick(s.card(id), Qt::LeftButton);
                else if (op == u"model")
                    s.view.setModel(&s.lobby);
            }
            QCOMPARE(s.shown(), cards.at(i));
            QCOMPARE(s.view.selectedTableId(), selected.at(i));
            // Just one card may be marked, and none when nothing is selected.
            QCOMPARE(s.marked(), selected.at(i) == -1 ? QList<int>{} : QList<int>{selected.at(i)});
            // One step can change the selection more than once, as "remove 11 12" may; the last
            // signal has to agree with the final state.
            if (!changes.isEmpty())
                told = changes.takeLast().at(0).toInt();
            changes.clear();
            QCOMPARE(told, selected.at(i));
        }
        QList<int> namedIds;
        for (const QList<QVariant>& arguments : named)
            namedIds << arguments.at(0).toInt();
        QCOMPARE(namedIds, doubleClicks);
    }

    void cardShowsTheRecord()
    {
        Stack s;
        s.view.setModel(&s.lobby);
        s.announce(11, 1);
        CompactTableItem* card = s.card(11);
        const TableInfo& info = s.tables.tableInfo(11);
        // The expected texts come from the record's own functions, so this checks which text lands
        // in which label, not the wording.
        QCOMPARE(fieldText(card, "tableRulesGametype"), info.rulesAndGameTypeText());
        QCOMPARE(fieldText(card, "buyIn"), info.value.buyInDetailText());
        QCOMPARE(fieldText(card, "maxWin"), info.value.potAndMaxWinText());
        QVERIFY(!fieldText(card, "tableSpeed").isEmpty());
        // Used again after the second record below, so the card has to be refreshed in place; a
        // card made anew would leave this pointer behind.
        auto* seats = card->findChild<TableCapacityWidget*>(QStringLiteral("playersWidget"));
        QCOMPARE(seats->tableCapacity().seated(), 1);
        // Without a name source the name stays empty.
        QVERIFY(fieldText(card, "tableName").isEmpty());

        // A new record for the row refreshes the card.
        s.announce(11, 3);
        QCOMPARE(seats->tableCapacity().seated(), 3);
    }

    void namesFromTheLocalizationDb()
    {
        TranslationsManager translations;
        QVERIFY(translations.setLanguage(QStringLiteral("en")));
        SettableClock clock;
        // Declared before the stack, so that the names outlive the view that is given a pointer to
        // them.
        LocalizationDb names(nullptr, &translations, nullptr, clock);
        Stack s;
        s.view.setLocalizationDb(&names);
        s.view.setModel(&s.lobby);
        s.announce(11);
        s.announce(12);
        QVERIFY(fieldText(s.card(11), "tableName").isEmpty());
        // One entry serves both tables, since {tableId} is replaced by the id of the table shown.
        // The cards exist already, so the arrival of the names has to refresh them.
        names.onLocalizedTableNames(QStringLiteral("en"), {{false, QStringLiteral("/Regular"), QStringLiteral("Jade Hall {tableId}")}});
        QCOMPARE(fieldText(s.card(11), "tableName"), QStringLiteral("Jade Hall 11"));
        QCOMPARE(fieldText(s.card(12), "tableName"), QStringLiteral("Jade Hall 12"));
    }

    void languageChangeRefillsTheCard()
    {
        Stack s;
        s.view.setModel(&s.lobby);
        s.announce(11);
        CompactTableItem* card = s.card(11);
        // Blanks two labels by hand, so that any text found in them later was written by the
        // handling of the event. No translator is needed for that.
        card->findChild<QLabel*>(QStringLiteral("rulesLabel"))->setText(QString());
        card->findChild<QLabel*>(QStringLiteral("buyIn"))->setText(QString());
        QEvent change(QEvent::LanguageChange);
        // sendEvent delivers the event before it returns, so the labels can be checked right away.
        QCoreApplication::sendEvent(card, &change);
        QCOMPARE(fieldText(card, "rulesLabel"), QStringLiteral("Rules:"));
        QCOMPARE(fieldText(card, "buyIn"), s.tables.tableInfo(11).value.buyInDetailText());
    }

    // A new order or a reset of the model: the cards are made again, and the selected table stays selected.
    void layoutChangeAndResetRebuildTheCards()
    {
        Stack s;
        s.view.setModel(&s.lobby);
        s.announce(11);
        s.announce(12);
        s.announce(13);
        QTest::mouseClick(s.card(12), Qt::LeftButton);
        // Kept only to compare addresses; the card behind it may be gone after the rebuild and
        // must not be used.
        const CompactTableItem* before = s.card(12);
        s.lobby.invalidate();
        QCOMPARE(s.shown(), (QList<int>{13, 12, 11}));
        QVERIFY(s.card(12) != before);
        QCOMPARE(s.view.selectedTableId(), 12);
        QCOMPARE(s.marked(), QList<int>{12});

        QStandardItemModel other;
        // Table 12 is in both models but moves from the second row to the first, so the selection
        // has to follow the table id and not the row number.
        for (const int id : {12, 14}) {
            auto* item = new QStandardItem(QString::number(id));
            item->setData(id, TableIdRole);
            other.appendRow(item);
        }
        LogCapture log;
        s.lobby.setSourceModel(&other);
        QCOMPARE(s.shown(), (QList<int>{14, 12}));
        QCOMPARE(s.view.selectedTableId(), 12);
        // The model other is declared after the stack and destroyed before it, so the lobby model
        // goes back to the table list first.
        s.lobby.setSourceModel(&s.tables);
    }

    // The table list forgets a table before the lobby model's row goes: the card keeps what it showed and
    // nothing throws out of the slot.
    void tableGoneBeforeItsRow()
    {
        QStandardItemModel rows;
        auto* item = new QStandardItem(QStringLiteral("x"));
        // A plain item with a table id and no table record behind it stands for a table the list
        // has already forgotten.
        item->setData(77, TableIdRole);
        rows.appendRow(item);
        Stack s;
        // The filter of the stack knows only ids 10 to 29, so 77 needs one of its own.
        TableLobbyFilter filter;
        filter.tableIds() << 77;
        LobbyModel lobby;
        lobby.setSourceModel(&rows);
        lobby.setFilter(&filter);
        LogCapture log;
        s.view.setModel(&lobby);
        QCOMPARE(s.shown(), QList<int>{77});
        // Any data change of the item signals that its row changed, which asks the view to refresh
        // a card whose record cannot be found.
        item->setData(QStringLiteral("y"), Qt::DisplayRole);
        // The failed look-up ends as a message in the log, which is captured from before the model
        // is set.
        QVERIFY(log.contains(QStringLiteral("Source model not set to table model")));
    }
};

MAHJONG_TEST_MAIN_WIDGETS(TestCompactTableView)
#include "tst_compact_table_view.moc"
