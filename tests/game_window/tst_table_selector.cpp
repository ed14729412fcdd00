// The open-tables strip: the lobby button and the table buttons (names, whole where the strip has room,
// icons, the pie and the inactive mark), checking and clicks, scrolling with the arrows, renaming from the
// names store and on a language change, and the errors for ids without a button. Runs with the client's
// style sheet.

#include "test_main.h"

#include "marking_translator.h"
#include "settable_clock.h"

#include "app/mahjong_application.h"
#include "app/mahjong_style.h"
#include "base/search_paths.h"
#include "base/singleton.h"
#include "base/translations_manager.h"
#include "connection/localization_db.h"
#include "connection/server_time.h"
#include "game_values/time_span.h"
#include "game_window/selector_button.h"
#include "game_window/table_selector.h"
#include "game_window/timer_view.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <stdexcept>

namespace {

// The tests drive one TableSelector strip, built anew by init, and read the outcome back from its
// real child widgets, found by object name or by their id in the button group. Names come from an
// in-memory store that setNames fills, and time comes from a settable clock shared by the strip
// and the ServerTime singleton, so time passes only when a test advances it. cleanup takes these
// objects down in the order their references to each other demand. The style and the sheet are set
// once on the application and stay for all tests.
TableInfo table(qint32 id, const QString& address, GameType::enum_t type = GameType::SingleHand)
{
    TableInfo info;
    info.id = id;
    // Differs from all localized names used here, so a test can tell which source a button shows:
    // id 12 gives "Own name 12".
    info.name = QStringLiteral("Own name %1").arg(id);
    info.address = address;
    info.gameType = type;
    return info;
}

// Returns the message of a thrown runtime_error, or an empty string when nothing is thrown, which
// then fails the comparison with an expected message. Other exception types pass through to the
// caller.
QString errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::runtime_error& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// Icons cannot be compared directly, so both sides are rendered at one size and in one pixel
// format and compared as images.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Counts the pixels near a colour, by the sum of the three channel differences. For 210, 233, 218
// a pixel of 214, 236, 222 counts, with 4 + 3 + 4 = 11, while 214, 237, 222 reaches 12 and does
// not.
int pixelsOfColour(const QImage& image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor seen = image.pixelColor(x, y);
            if (std::abs(seen.red() - colour.red()) + std::abs(seen.green() - colour.green())
                    + std::abs(seen.blue() - colour.blue()) < 12)
                ++count;
        }
    return count;
}

} // namespace

class TestTableSelector : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        setupSearchPaths({});
        QApplication::setStyle(new MahjongStyle);
        static_cast<MahjongApplication*>(qApp)->loadStyleSheet();
        QVERIFY(!qApp->styleSheet().isEmpty());
    }

    // Runs before every test function and every data row, so no table, name or clock time carries
    // over from one to the next.
    void init()
    {
        clock = std::make_unique<SettableClock>();
        // The singleton keeps using this clock until cleanup takes it back, so the clock must
        // outlive everything between the two.
        Singleton<ServerTime>::instance()->setClock(clock.get());
        translations = std::make_unique<TranslationsManager>();
        translations->setLanguage(QStringLiteral("en"));
        // Delivers a pending language change now, so that it cannot arrive in the middle of a test
        // and reset texts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        names = std::make_unique<LocalizationDb>(nullptr, translations.get());
        // The keys are table addresses without their leading number: "101/Regular/b" finds
        // "/Regular/b". The first name is twenty characters long, which the shortening test needs.
        setNames(*names, {{"/Regular/a", "Dragon Gate Twenty!!"},
                          {"/Regular/b", "Bamboo"},
                          {"/Regular/c", "Plum Hall"},
                          {"/Regular/d", "Tom & Jerry"}});
        // In a window of its own, as in the main window's top bar.
        host = std::make_unique<QWidget>();
        // The host has no layout, so the strip keeps exactly the size a test gives it with resize.
        host->resize(900, 40);
        // The host owns the strip as its child; the member is only a plain pointer to it.
        strip = new TableSelector(host.get(), *clock);
        strip->setLocalizationDb(names.get());
        strip->resize(600, 30);
        host->show();
    }

    // The host goes first and deletes the strip while the names store and the clock it was given
    // still exist. The store goes before the translations it points to, and the singleton lets go
    // of the clock before the clock is destroyed.
    void cleanup()
    {
        host.reset();
        names.reset();
        translations.reset();
        Singleton<ServerTime>::instance()->setClock(nullptr);
        clock.reset();
    }

    void lobbyButtonComesFirstAndReportsMinusOne()
    {
        QPushButton* lobby = lobbyButton();
        QCOMPARE(buttonLayout()->itemAt(0)->widget(), lobby);
        QCOMPARE(lobby->text(), QStringLiteral("Lobby"));
        QVERIFY(lobby->isCheckable());
        // With nothing checked the answer is -1, the same as for a checked lobby, so the lobby
        // button itself has to be asked as well.
        QCOMPARE(strip->activeTable(), -1);
        QVERIFY(!lobby->isChecked());
        QVERIFY(strip->testAttribute(Qt::WA_NoSystemBackground));

        QSignalSpy clicked(strip, &TableSelector::tableClicked);
        QTest::mouseClick(lobby, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), -1);
        QVERIFY(lobby->isChecked());
    }

    // The game type travels as a plain int and is cast back in the test. Text and tool tip have
    // separate columns because they differ where a name holds an ampersand.
    void addedTableShowsNameAndKind_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("gameType");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("icon");
        // The strip has room for any one name whole.
        QTest::newRow("twenty characters whole")
            << "101/Regular/a" << 0 << "Dragon Gate Twenty!!" << "Dragon Gate Twenty!!" << "smiley-normal";
        QTest::newRow("nine characters, full game") << "101/Regular/c" << 2 << "Plum Hall" << "Plum Hall" << "smiley-normal";
        QTest::newRow("short name whole") << "101/Regular/b" << 0 << "Bamboo" << "Bamboo" << "smiley-normal";
        // A button takes a single ampersand as the mark of a shortcut key, so its text needs "&&"
        // to draw one. Tool tips have no such rule and keep the single one.
        QTest::newRow("an ampersand drawn as it stands, no mnemonic")
            << "101/Regular/d" << 0 << "Tom && Jerry" << "Tom & Jerry" << "smiley-normal";
        // Mended: a tournament's table read "Table(12)": it goes by the name its tournament gave it.
        QTest::newRow("tournament table") << "101/mtt/4" << 1 << "Own name 12" << "Own name 12" << "trophy-normal";
        // "/Regular/z" is not among the names that init stores.
        QTest::newRow("no localized name yet: the table's own")
            << "101/Regular/z" << 0 << "Own name 12" << "Own name 12" << "smiley-normal";
    }

    void addedTableShowsNameAndKind()
    {
        QFETCH(QString, address);
        QFETCH(int, gameType);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        QFETCH(QString, icon);
        strip->addTable(table(12, address, static_cast<GameType::enum_t>(gameType)));
        SelectorButton* button = tableButton(12);
        QVERIFY(button);
        // Index 0 belongs to the lobby, so the first table added sits at 1.
        QCOMPARE(buttonLayout()->itemAt(1)->widget(), button);
        QCOMPARE(button->text(), text);
        QCOMPARE(button->toolTip(), toolTip);
        QVERIFY(button->isCheckable());
        QCOMPARE(iconImage(button->icon()), iconImage(QIcon(QStringLiteral("resources:/%1.png").arg(icon))));
        // isVisibleTo asks whether the pie would show if the button did, which leaves out whether
        // the button itself is scrolled or hidden.
        QVERIFY(pie(button)->isVisibleTo(button));
        QVERIFY(!inactiveMark(button)->isVisibleTo(button));
    }

    // The ids 30, 10, 20 are in neither rising nor falling order, so a strip that sorted its
    // buttons would fail.
    void buttonsKeepTheOrderOfAdding()
    {
        for (qint32 id : {30, 10, 20})
            strip->addTable(table(id, QStringLiteral("101/Regular/b")));
        QCOMPARE(layoutIds(), (QList<int>{-1, 30, 10, 20}));
        strip->removeTable(10);
        QCOMPARE(layoutIds(), (QList<int>{-1, 30, 20}));
        // The button must leave the group as well as the layout, since lookups by id go through
        // the group.
        QVERIFY(!strip->findChild<QButtonGroup*>()->button(10));
    }

    void errorsForIdsWithoutButton_data()
    {
        QTest::addColumn<std::function<void(TableSelector&)>>("call");
        QTest::addColumn<QString>("error");
        // The repeated id comes with another address than the table already there. Had the failed
        // call renamed the button, its text would read "Dragon Gate Twenty!!" instead of "Bamboo".
        QTest::newRow("duplicate add") << std::function<void(TableSelector&)>([](TableSelector& s) {
            s.addTable(table(5, QStringLiteral("101/Regular/a")));
        }) << "duplicate table: 5";
        QTest::newRow("remove unknown") << std::function<void(TableSelector&)>([](TableSelector& s) { s.removeTable(9); })
                                        << "missing table when removing from table selector, id: 9";
        // The lobby goes by -1 when clicked or made active, yet it cannot be removed by that id.
        QTest::newRow("remove the lobby") << std::function<void(TableSelector&)>([](TableSelector& s) { s.removeTable(-1); })
                                          << "missing table when removing from table selector, id: -1";
        QTest::newRow("check unknown") << std::function<void(TableSelector&)>([](TableSelector& s) { s.setActiveTable(9); })
                                       << "set active table for missing id: 9";
        QTest::newRow("info for unknown") << std::function<void(TableSelector&)>([](TableSelector& s) {
            s.onTableInfo(table(9, QStringLiteral("101/Regular/a")));
        }) << "missing table on table info, id: 9";
    }

    // Besides the message, this checks that a failed call leaves the strip as it was: same
    // buttons, same text, same checked table.
    void errorsForIdsWithoutButton()
    {
        QFETCH(std::function<void(TableSelector&)>, call);
        QFETCH(QString, error);
        strip->addTable(table(5, QStringLiteral("101/Regular/b")));
        strip->setActiveTable(5);
        QCOMPARE(errorOf([&] { call(*strip); }), error);
        // Nothing changed.
        QCOMPARE(layoutIds(), (QList<int>{-1, 5}));
        QCOMPARE(tableButton(5)->text(), QStringLiteral("Bamboo"));
        QCOMPARE(strip->activeTable(), 5);
    }

    // Unlike the calls in the error rows, activity and active-state updates must not throw for an
    // id without a button, nor for the lobby's -1. Here an exception would fail the test, and
    // table 5 must keep its state.
    void updatesForUnknownTablesAreIgnored()
    {
        strip->addTable(table(5, QStringLiteral("101/Regular/b")));
        strip->onTableActivity(9, true, TimeSpan(clock->currentDateTimeUtc(), clock->currentDateTimeUtc().addSecs(10)));
        strip->onTableActiveChanged(9, false);
        strip->onTableActiveChanged(-1, false);
        QVERIFY(tableButton(5)->isActive());
    }

    void checkingFollowsTheShownPage()
    {
        strip->addTable(table(5, QStringLiteral("101/Regular/a")));
        strip->addTable(table(6, QStringLiteral("101/Regular/b")));
        strip->setActiveTable(6);
        QCOMPARE(strip->activeTable(), 6);
        QVERIFY(tableButton(6)->isChecked());
        strip->setActiveTable(-1);
        QCOMPARE(strip->activeTable(), -1);
        QVERIFY(lobbyButton()->isChecked());
        QVERIFY(!tableButton(6)->isChecked());

        // Created after the setActiveTable calls, so the count of one covers the mouse click
        // alone.
        QSignalSpy clicked(strip, &TableSelector::tableClicked);
        QTest::mouseClick(tableButton(5), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 5);
        QCOMPARE(strip->activeTable(), 5);
        // The checked table leaves: nothing is checked until the main window shows another page.
        strip->removeTable(5);
        QCOMPARE(strip->activeTable(), -1);
    }

    void tableInfoRenamesAndGivesTheTrophy()
    {
        strip->addTable(table(5, QStringLiteral("101/Regular/b")));
        // Same id and same game type with a new address: the existing button is renamed in place
        // and keeps its icon.
        strip->onTableInfo(table(5, QStringLiteral("101/Regular/c")));
        QCOMPARE(tableButton(5)->toolTip(), QStringLiteral("Plum Hall"));
        QCOMPARE(iconImage(tableButton(5)->icon()), iconImage(QIcon(QStringLiteral("resources:/smiley-normal.png"))));
        // Address and type both change here, so the name becomes the table's own and the icon the
        // trophy.
        strip->onTableInfo(table(5, QStringLiteral("101/mtt/2"), GameType::Tournament));
        QCOMPARE(tableButton(5)->toolTip(), QStringLiteral("Own name 5"));
        QCOMPARE(iconImage(tableButton(5)->icon()), iconImage(QIcon(QStringLiteral("resources:/trophy-normal.png"))));
    }

    void inactiveMarkReplacesThePie()
    {
        strip->addTable(table(5, QStringLiteral("101/Regular/b")));
        SelectorButton* button = tableButton(5);
        // The pie is 12 pixels wide and starts 20 before the button's right border, which leaves 8
        // free. In a button of 100 by 30 it would stand at x 80 and y 9.
        const QSize size = button->size();
        // Both end 8 pixels before the button's right border, centred in its height.
        QCOMPARE(pie(button)->geometry(), QRect(size.width() - 20, (size.height() - 12) / 2, 12, 12));
        strip->onTableActiveChanged(5, false);
        QVERIFY(!button->isActive());
        QVERIFY(!pie(button)->isVisibleTo(button));
        QLabel* mark = inactiveMark(button);
        QVERIFY(mark->isVisibleTo(button));
        QVERIFY(!mark->pixmap().isNull());
        // QRect::right() is the last pixel inside the rectangle, so one is added to get the edge:
        // in a button 100 wide, 91 + 1 = 92 = 100 - 8.
        QCOMPARE(mark->geometry().right() + 1, size.width() - 8);
        // The mark is centred by its own size hint, not by the pie's fixed 12 pixels.
        QCOMPARE(mark->geometry().top(), (size.height() - mark->sizeHint().height()) / 2);
        strip->onTableActiveChanged(5, true);
        QVERIFY(pie(button)->isVisibleTo(button));
        QVERIFY(!mark->isVisibleTo(button));
    }

    // The time to act reaches the pie, drawn in the style sheet's solid colour.
    void pieShowsTheTimeToAct()
    {
        strip->addTable(table(5, QStringLiteral("101/Regular/b")));
        SelectorButton* button = tableButton(5);
        TimerView* view = pie(button);
        QCOMPARE(view->pieType(), TimerView::PIE_COLOR);
        const QColor pale(210, 233, 218);
        // Before any time to act is given, nothing may be drawn in the pie's colour, otherwise the
        // later counts would prove little.
        QCOMPARE(pixelsOfColour(view->grab().toImage(), pale), 0);
        strip->onTableActivity(5, true, TimeSpan(clock->currentDateTimeUtc(), clock->currentDateTimeUtc().addSecs(20)));
        const int full = pixelsOfColour(view->grab().toImage(), pale);
        // A full circle 12 pixels across covers about 113 pixels. The limit of 60 leaves room for
        // edge pixels blended with the background.
        QVERIFY2(full > 60, qPrintable(QString::number(full)));
        // 15 of the 20 seconds are gone, so 5 / 20 or a quarter of the circle is left, some 28
        // pixels. The check allows more than 5 and less than half of the full count.
        clock->advance(15000);
        const int quarter = pixelsOfColour(view->grab().toImage(), pale);
        QVERIFY2(quarter > 5 && quarter < full / 2, qPrintable(QStringLiteral("%1 of %2").arg(quarter).arg(full)));
    }

    void arrowsScrollWithinTheButtons()
    {
        for (qint32 id = 1; id <= 8; ++id)
            strip->addTable(table(id, QStringLiteral("101/Regular/a")));
        QWidget* buttons = strip->findChild<QWidget*>(QStringLiteral("buttons"));
        QWidget* window = strip->findChild<QWidget*>(QStringLiteral("scrollArea"));
        auto* left = strip->findChild<QToolButton*>(QStringLiteral("selectorLeft"));
        auto* right = strip->findChild<QToolButton*>(QStringLiteral("selectorRight"));
        // The size hint is the width of the buttons alone, without arrows, so a strip resized to
        // exactly that width shows them all.
        QCOMPARE(strip->sizeHint().width(), buttons->width());
        strip->resize(strip->sizeHint().width(), 30);
        QVERIFY(!left->isVisible());
        QCOMPARE(buttons->width(), window->width());

        // Too narrow for eight buttons however short their names.
        strip->resize(200, 30);
        // The strip is on screen, so resize takes effect before it returns and the arrows can be
        // read at once.
        QVERIFY(left->isVisible());
        QVERIFY(right->isVisible());
        QCOMPARE(buttons->height(), window->height());
        QCOMPARE(buttons->x(), 0);
        QTest::mouseClick(right, Qt::LeftButton);
        // One click moves the buttons by 40 pixels.
        QCOMPARE(buttons->x(), -40);
        // The limit of 100 clicks ends the loop when the buttons stop moving too early, so the
        // comparison below fails instead of the test hanging.
        for (int i = 0; i < 100 && buttons->x() + buttons->width() > window->width(); ++i)
            QTest::mouseClick(right, Qt::LeftButton);
        // The last button's right edge meets the window's, and further clicks do not move it.
        QCOMPARE(buttons->x() + buttons->width(), window->width());
        QTest::mouseClick(right, Qt::LeftButton);
        QCOMPARE(buttons->x() + buttons->width(), window->width());

        // Removing a button while scrolled to the end keeps the strip filled to its right edge.
        strip->removeTable(8);
        // The offset has to follow the smaller width. If the buttons shrank from 500 to 440 in a
        // window of 150, x would go from -350 to -290; left at -350 it would open a gap of 60 on
        // the right.
        QCOMPARE(buttons->x() + buttons->width(), window->width());

        for (int i = 0; i < 100 && buttons->x() < 0; ++i)
            QTest::mouseClick(left, Qt::LeftButton);
        QCOMPARE(buttons->x(), 0);
        QTest::mouseClick(right, Qt::LeftButton);
        QTest::mouseClick(right, Qt::LeftButton);
        // Makes sure the strip is scrolled before it is widened, since otherwise the return to 0
        // below would prove nothing.
        QVERIFY(buttons->x() < 0);

        // Wide enough for all: no arrows, and the buttons go back to the start.
        strip->resize(strip->sizeHint().width() + 50, 30);
        QVERIFY(!left->isVisible());
        QVERIFY(!right->isVisible());
        QCOMPARE(buttons->x(), 0);
    }

    // Whole names where the strip has the room; a strip too narrow for them shortens the longest in the middle,
    // as little as makes the buttons fit, and leaves shorter names whole; one too narrow for the shortened
    // names scrolls. Widened again, the names come back whole.
    void namesAreShortenedOnlyWhereTheStripLacksRoom()
    {
        const QString dragon = QStringLiteral("Dragon Gate Twenty!!");
        strip->addTable(table(1, QStringLiteral("101/Regular/a")));
        strip->addTable(table(2, QStringLiteral("101/Regular/b")));
        strip->addTable(table(3, QStringLiteral("101/Regular/a")));
        auto* arrow = strip->findChild<QToolButton*>(QStringLiteral("selectorRight"));
        strip->resize(900, 30);
        const QStringList whole{dragon, QStringLiteral("Bamboo"), dragon};
        QCOMPARE(texts({1, 2, 3}), whole);
        QVERIFY(!arrow->isVisible());

        const int wholeWidth = strip->sizeHint().width();
        // 40 pixels short of the whole names, a loss that the two long names must take between
        // them.
        strip->resize(wholeWidth - 40, 30);
        const QStringList shortened = texts({1, 2, 3});
        QCOMPARE(shortened.at(1), QStringLiteral("Bamboo"));
        // Equal names are shortened equally, not one of them alone.
        QCOMPARE(shortened.at(0), shortened.at(2));
        // Both ends of the name survive, which shows that the cut was made in the middle.
        QVERIFY2(shortened.at(0).startsWith(QStringLiteral("Dr")) && shortened.at(0).endsWith(QStringLiteral("!!"))
                     && shortened.at(0).size() < dragon.size(),
                 qPrintable(shortened.at(0)));
        QCOMPARE(tableButton(1)->toolTip(), dragon);
        // The buttons fit, yet less than 40 pixels stay unused, so no more was cut than needed. If
        // the whole names took 400, the strip would be 360 and the hint between 321 and 360.
        QVERIFY(strip->sizeHint().width() <= strip->width());
        QVERIFY(strip->sizeHint().width() > strip->width() - 40);
        QVERIFY(!arrow->isVisible());

        strip->resize(120, 30);
        QVERIFY(arrow->isVisible());
        // Even with the arrows out, the short name stays whole while the long one shrinks further.
        QCOMPARE(texts({2}), QStringList{QStringLiteral("Bamboo")});
        QVERIFY(texts({1}).front().size() < shortened.at(0).size());

        // Exactly the width measured with whole names must be enough to bring them back.
        strip->resize(wholeWidth, 30);
        QCOMPARE(texts({1, 2, 3}), whole);
        QVERIFY(!arrow->isVisible());
    }

    void namesFollowTheStoreAndTheLanguage()
    {
        strip->addTable(table(5, QStringLiteral("101/Regular/b")));
        // Only the store is told; the strip has to hear of the change from it and rename the
        // button.
        setNames(*names, {{"/Regular/b", "Bamboo Grove"}});
        QCOMPARE(tableButton(5)->toolTip(), QStringLiteral("Bamboo Grove"));

        // A new store replaces the old one: the old one's updates no longer rename.
        LocalizationDb other(nullptr, translations.get());
        setNames(other, {{"/Regular/b", "Quiet Room"}});
        strip->setLocalizationDb(&other);
        // The other store was filled before the strip was attached to it, so the strip could not
        // hear that update and is told to read the names again.
        strip->onTableNamesUpdated();
        QCOMPARE(tableButton(5)->toolTip(), QStringLiteral("Quiet Room"));
        setNames(*names, {{"/Regular/b", "Bamboo Hall"}});
        QCOMPARE(tableButton(5)->toolTip(), QStringLiteral("Quiet Room"));
        setNames(other, {{"/Regular/b", "Loud Room"}});
        QCOMPARE(tableButton(5)->toolTip(), QStringLiteral("Loud Room"));

        // A name that looks like markup is shown as it stands in the tool tip too.
        setNames(other, {{"/Regular/b", "<b>Loud</b> Room"}});
        QTextDocument tip;
        // Qt shows a tool tip that looks like markup as rich text. Reading it back through a
        // document gives what the user would see, so the tags must come out as plain characters.
        tip.setHtml(tableButton(5)->toolTip());
        QCOMPARE(tip.toPlainText(), QStringLiteral("<b>Loud</b> Room"));
        QCOMPARE(tableButton(5)->text(), QStringLiteral("<b>Loud</b> Room"));

        mahjong::test::MarkingTranslator translator({"TableSelector"});
        translator.install();
        // The text is read while the translator is installed but compared after its removal: a
        // failing QCOMPARE returns from the test at once and would otherwise leave the translator
        // in place for the tests that follow.
        const QString lobby = lobbyButton()->text();
        translator.remove();
        QCOMPARE(lobby, QStringLiteral("<Lobby>"));
        QCOMPARE(lobbyButton()->text(), QStringLiteral("Lobby"));
        // The other store is a local and ends with this function, before cleanup deletes the
        // strip, so the strip has to let go of it here.
        strip->setLocalizationDb(nullptr);
    }

    void buttonTextIsReadable()
    {
        strip->addTable(table(5, QStringLiteral("101/Regular/b")));
        strip->addTable(table(6, QStringLiteral("101/mtt/4"), GameType::Tournament));
        strip->addTable(table(7, QStringLiteral("101/Regular/a")));
        strip->setActiveTable(5);
        strip->onTableActivity(5, true, TimeSpan(clock->currentDateTimeUtc(), clock->currentDateTimeUtc().addSecs(20)));
        // 5 of 20 seconds have passed, so the pie is drawn about three quarters full.
        clock->advance(5000);
        strip->onTableActiveChanged(7, false);
        strip->resize(strip->sizeHint().width(), 30);
        host->setObjectName(QStringLiteral("topBar"));
        // Limited by id to the host, so the brown does not cascade into the buttons whose text is
        // measured.
        host->setStyleSheet(QStringLiteral("#topBar { background-color: #3b2a1c; }"));
        QCoreApplication::processEvents();
        const QString dir = QStringLiteral(MAHJONG_TEST_BINARY_DIR "/screenshots");
        QDir().mkpath(dir);
        // The strip sits at the host's origin, so a rectangle of its size from 0, 0 cuts it out
        // together with the brown behind it.
        QVERIFY(host->grab(QRect(QPoint(0, 0), strip->size())).save(dir + QStringLiteral("/table_selector.png"), "PNG"));
        // Covers both states, as the lobby is unchecked and table 5 is checked.
        for (QPushButton* button : {lobbyButton(), static_cast<QPushButton*>(tableButton(5))}) {
            const QImage image = button->grab().toImage();
            // Light text on the jade face: enough pixels far brighter than the face's middle.
            const QColor face = image.pixelColor(image.width() / 2, 3);
            // Lightness runs from 0 to 255. On a face of 80 a pixel needs more than 170 to count,
            // and a face of 165 or lighter could not pass at all.
            int bright = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (QColor(image.pixel(x, y)).lightness() > face.lightness() + 90)
                        ++bright;
            QVERIFY2(bright > 15, qPrintable(QStringLiteral("%1: %2 bright pixels on %3").arg(button->text()).arg(bright).arg(face.name())));
        }
    }

private:
    // Files the names under the language that init sets. A later call for the same path takes the
    // place of the earlier name.
    static void setNames(LocalizationDb& db, std::initializer_list<std::pair<const char*, const char*>> entries)
    {
        std::vector<LocalizedTableName> list;
        for (const auto& [path, name] : entries)
            list.push_back(LocalizedTableName{false, QString::fromUtf8(path), QString::fromUtf8(name)});
        db.onLocalizedTableNames(QStringLiteral("en"), list);
    }

    // Each id must have a button, since the result of the lookup is used unchecked.
    QStringList texts(const QList<int>& ids) const
    {
        QStringList shown;
        for (int id : ids)
            shown << tableButton(id)->text();
        return shown;
    }
    QPushButton* lobbyButton() const { return strip->findChild<QPushButton*>(QStringLiteral("lobbyButton")); }
    QLayout* buttonLayout() const { return strip->findChild<QWidget*>(QStringLiteral("buttons"))->layout(); }
    // Gives null for an id the group does not hold, which the tests use to see that a button is
    // there.
    SelectorButton* tableButton(int id) const
    {
        return qobject_cast<SelectorButton*>(strip->findChild<QButtonGroup*>()->button(id));
    }
    static TimerView* pie(SelectorButton* button) { return button->findChild<TimerView*>(QStringLiteral("tableTimeout")); }
    static QLabel* inactiveMark(SelectorButton* button)
    {
        return button->findChild<QLabel*>(QStringLiteral("inactiveTableIcon"));
    }

    QList<int> layoutIds() const
    {
        QList<int> ids;
        auto* group = strip->findChild<QButtonGroup*>();
        for (int i = 0; i < buttonLayout()->count(); ++i)
            {
            auto* button = qobject_cast<QAbstractButton*>(buttonLayout()->itemAt(i)->widget());
            // The lobby is recognized by its pointer, because QButtonGroup keeps -1 for buttons it
            // does not hold and cannot give it out as an id.
            ids << (button == lobbyButton() ? -1 : group->id(button));
        }
        return ids;
    }

    std::unique_ptr<SettableClock> clock;
    std::unique_ptr<TranslationsManager> translations;
    std::unique_ptr<LocalizationDb> names;
    std::unique_ptr<QWidget> host;
    // Owned by the host, so it is valid only from init until cleanup resets the host.
    TableSelector* strip = nullptr;
};

int main(int argc, char** argv)
{
    // The application object of the client, for its style sheets.
    return mahjong::test::run<MahjongApplication, TestTableSelector>(argc, argv);
}

#include "tst_table_selector.moc"
