// The built-in web tree as the client shows it: the page functions and the values they pass,
// the language variants, the how-to selector, the stand-in "client" of an ordinary browser, and
// the welcome page's picture.
#include "base/player_input.h"
#include "base/search_paths.h"
#include "main_window/embedded_web_page.h"
#include "main_window/embedded_web_profile.h"
#include "main_window/local_www_scheme_handler.h"
#include "test_main.h"
#include "web_engine_environment.h"
#include "web_test_helpers.h"
#include "window_input.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineView>

using web_test::evaluate;
using web_test::loadAndWait;

namespace {

// A page without the client's bridge, as in an ordinary browser; it records the alerts.
class PlainPage : public QWebEnginePage
{
public:
    // The page shares the client's web profile, so localwww:/ addresses load here as they do in
    // EmbeddedWebPage; the difference under test is the missing bridge.
    PlainPage() : QWebEnginePage(embeddedWebProfile()) {}
    QStringList alerts;

protected:
    // The base class would open a message box and hold up the script until it is closed. Appending
    // and returning lets the script go on, and keeps the messages in the order in which they were
    // raised.
    void javaScriptAlert(const QUrl&, const QString& message) override { alerts << message; }
};

// A page as a tab of the main window shows it: without its top frame, filling a window of the
// window's felt green.
struct TabPage
{
    // Builds and shows the window at once, but loads nothing: the test first waits for the window
    // to be exposed and then sets the address on the view.
    explicit TabPage(QSize size)
    {
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(0x0f, 0x2a, 0x1f));
        window.setPalette(palette);
        auto* layout = new QVBoxLayout(&window);
        // Without margins the page starts at the window's top left corner, so a position in the
        // page is also a position in the window. welcomePagePicture() relies on this when it looks
        // for the heading in a grab of the window.
        layout->setContentsMargins(0, 0, 0, 0);
        view = new EmbeddedWebPage(&window);
        view->setTopFrameHidden(true);
        layout->addWidget(view);
        window.resize(size);
        window.show();
    }

    QWidget window;
    // Owned by the window as its child and deleted with it, so it must not be deleted separately.
    EmbeddedWebPage* view;
};

} // namespace

class TstBuiltInPages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, before the first test, and init() again before each test and
    // each data row.
    void initTestCase();
    void init();
    // Qt Test pairs a slot ending in _data with the slot of the same name without the ending: the
    // first fills the table, the second runs once per row.
    void pageFunctions_data();
    void pageFunctions();
    void welcomeButtons();
    void clickInThePageIsThePlayersInput();
    void languageVariants_data();
    void languageVariants();
    void howtoSelector();
    void pagesTakeTheFaceOfTheirScript_data();
    void pagesTakeTheFaceOfTheirScript();
    void howtoSelectorEntriesKeepToOneLine_data();
    void howtoSelectorEntriesKeepToOneLine();
    void dictionarySubTabs();
    void contextMenuBlockedInClient();
    void standInClientOfOrdinaryBrowser();
    void welcomePagePicture();

private:
    // Records every call of the page, in order, as "<signal> <value>".
    void record(EmbeddedWebPage& page);
    // Filled by the lambdas of record() and emptied by init(), because one test object serves all
    // the tests and rows.
    QStringList calls;
};

void TstBuiltInPages::initTestCase()
{
    setupSearchPaths({});
}

void TstBuiltInPages::init()
{
    // The search paths are shared by the whole process. A test that switched to another language
    // would otherwise hand it on to the next one, and the tests that set no language count on
    // English.
    setupLanguageSearchPaths(QStringLiteral("en"));
    calls.clear();
}

// Has to be called before the page's functions run, since a signal emitted earlier leaves no
// entry. Tournament 7, for example, is noted as "displayTournament 7", so a test can compare the
// whole list as plain strings.
void TstBuiltInPages::record(EmbeddedWebPage& page)
{
    connect(&page, &EmbeddedWebPage::displayTab, this, [this](const QString& tab) { calls << "displayTab " + tab; });
    connect(&page, &EmbeddedWebPage::joinTable, this, [this](const QString& path) { calls << "joinTable " + path; });
    connect(&page, &EmbeddedWebPage::launchBrowser, this,
            [this](const QString& link) { calls << "launchBrowser " + link; });
    connect(&page, &EmbeddedWebPage::displayTournament, this,
            [this](qint32 id) { calls << "displayTournament " + QString::number(id); });
}

void TstBuiltInPages::pageFunctions_data()
{
    // The functions are script text, run exactly as written, so their spelling has to be that of
    // the page's script. The expected entries stand in the order of the calls, one for each
    // function.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("functions");
    QTest::addColumn<QStringList>("expected");
    // Two functions do not lead where their names suggest: support() opens the howto tab, and
    // cachier() asks for the my-account address. The practice functions differ only in the middle
    // part of the table's path.
    QTest::newRow("welcome") << "welcome.html"
                             << QStringList{"welcome.tournaments()", "welcome.lobby()", "welcome.riichiForFunAndFree()",
                                            "welcome.practiceRiichi()", "welcome.practiceInternatinal()",
                                            "welcome.practiceClassic()", "welcome.support()", "welcome.cachier()"}
                             << QStringList{"displayTab tournament",
                                            "displayTab lobby",
                                            "joinTable /Regular/ForFun/Riichi/Express/4/",
                                            "joinTable /Practice/Riichi/4/",
                                            "joinTable /Practice/International/4/",
                                            "joinTable /Practice/Classic/4/",
                                            "displayTab howto",
                                            "launchBrowser client://my-account"};
    // The text {host} is expected literally: the page passes the placeholder on, and it is still
    // unreplaced when launchBrowser is emitted. The two deposit and withdrawal functions add an
    // anchor to the address that faq() uses.
    QTest::newRow("support") << "support.html"
                             << QStringList{"support.handHistory()", "support.cachier()", "support.extern()",
                                            "support.faq()", "support.faqHowToDeposit()", "support.faqHowToWithdrawel()"}
                             << QStringList{"launchBrowser client://my-account",
                                            "launchBrowser client://my-account",
                                            "launchBrowser client://externsupport",
                                            "launchBrowser http://{host}/help.html",
                                            "launchBrowser http://{host}/help.html#deposit",
                                            "launchBrowser http://{host}/help.html#withdraw"};
    QTest::newRow("howto") << "howto.html"
                           << QStringList{"howto.launchRules('classic')", "howto.launchRules('international')",
                                          "howto.launchRules('riichi')", "howto.cachier()", "howto.faq()"}
                           << QStringList{"launchBrowser client://rules/classic",
                                          "launchBrowser client://rules/international",
                                          "launchBrowser client://rules/riichi",
                                          "launchBrowser client://my-account",
                                          "launchBrowser client://help"};
}

void TstBuiltInPages::pageFunctions()
{
    QFETCH(QString, page);
    QFETCH(QStringList, functions);
    QFETCH(QStringList, expected);
    EmbeddedWebPage view(nullptr);
    // Connected before the page loads, so a call made while loading would also be noted and would
    // upset the comparison below.
    record(view);
    QVERIFY(loadAndWait(view.webView()->page(), [&] { view.setUrl(QUrl("localwww:/" + page)); }));
    // The calls go out as one script, joined by semicolons, which keeps their order. An exception
    // in one of them would stop those after it, and the missing entries would show as a count that
    // is too low.
    view.webView()->page()->runJavaScript(functions.join(u';'));
    // runJavaScript() returns before the script has run, and the calls come back through the event
    // loop. The wait is for the number of entries; their content and order are compared
    // afterwards.
    QTRY_COMPARE_WITH_TIMEOUT(calls.size(), expected.size(), 15000);
    QCOMPARE(calls, expected);
}

// Checks the wiring of the buttons in the HTML, where pageFunctions() calls the script functions
// directly. Neither the riichiForFunAndFree() table nor the my-account address is among the
// expected entries, so no button of the page leads to them.
void TstBuiltInPages::welcomeButtons()
{
    EmbeddedWebPage view(nullptr);
    record(view);
    QVERIFY(loadAndWait(view.webView()->page(), [&] { view.setUrl(QUrl(QStringLiteral("localwww:/welcome.html"))); }));
    // Every button of the four panels, in the page's order.
    const int buttons = evaluate(view.webView()->page(), QStringLiteral(
        "var all = document.querySelectorAll('button'); all.forEach(function (b) { b.click(); }); all.length")).toInt();
    // The script's last expression, all.length, is its result. A button added to the page fails
    // here first, and then needs its entry at the matching place in the list below.
    QCOMPARE(buttons, 6);
    QTRY_COMPARE_WITH_TIMEOUT(calls.size(), 6, 15000);
    QCOMPARE(calls, (QStringList{"displayTab lobby", "joinTable /Practice/Riichi/4/",
                                 "joinTable /Practice/International/4/", "joinTable /Practice/Classic/4/",
                                 "displayTab tournament", "displayTab howto"}));
}

// The player clicks the Start page's Classic practice button, the click coming as the platform delivers it: to
// the window first, then to the page's widget. The page's call is his click's: what it asks for answers his input.
void TstBuiltInPages::clickInThePageIsThePlayersInput()
{
    TabPage tab(QSize(1000, 700));
    QVERIFY(QTest::qWaitForWindowExposed(&tab.window));
    EmbeddedWebPage& view = *tab.view;
    QVERIFY(loadAndWait(view.webView()->page(), [&] { view.setUrl(QUrl(QStringLiteral("localwww:/welcome.html"))); }));
    QString joined;
    // Set inside the slot, because answersLast() has to be asked while the page's call is being
    // handled; after the wait below it would be answered for a later moment.
    bool answersTheClick = false;
    connect(&view, &EmbeddedWebPage::joinTable, this, [&](const QString& path) {
        joined = path;
        answersTheClick = PlayerInput::answersLast();
    });
    // The fourth of the page's buttons, in the page's order: Classic practice.
    const QVariantList box = evaluate(view.webView()->page(), QStringLiteral(
        "var r = document.querySelectorAll('button')[3].getBoundingClientRect(); [r.left, r.top, r.width, r.height]"))
                                 .toList();
    // Guards the indexing below: a script that fails, for example because there is no fourth
    // button, gives no list of four numbers.
    QCOMPARE(box.size(), 4);
    // The rectangle is relative to the page's visible area and may have fractions. A button at
    // left 100.5 with width 80 has its middle at 140.5, which is cut to 140.
    const QPoint middle(int(box[0].toDouble() + box[2].toDouble() / 2), int(box[1].toDouble() + box[3].toDouble() / 2));
    // Declared before the simulated player, which is built on it, so that it outlives the player.
    SettableClock clock;
    PlayerInput::setClock(&clock);
    mahjong::test::WindowInput player(&tab.window, clock);
    player.click(view.webView(), middle, player.stampIn(0));
    player.deliver();
    // The click travels through the page's script and back before joinTable is emitted, so the
    // result has to be waited for. The path also proves that the click met the intended button.
    QTRY_COMPARE_WITH_TIMEOUT(joined, QStringLiteral("/Practice/Classic/4/"), 15000);
    PlayerInput::setClock(nullptr);
    QVERIFY(answersTheClick);
}

// The simplified and traditional titles differ in their characters, so serving zh for zh_TW, or
// the reverse, fails. The Swedish guide and the Japanese support page are expected with English
// titles.
void TstBuiltInPages::languageVariants_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::newRow("welcome en") << "en" << "welcome.html" << "Welcome";
    QTest::newRow("welcome ja") << "ja" << "welcome.html" << "ようこそ";
    QTest::newRow("welcome zh") << "zh" << "welcome.html" << "欢迎";
    QTest::newRow("welcome sv") << "sv" << "welcome.html" << "Välkommen";
    QTest::newRow("welcome zh_TW") << "zh_TW" << "welcome.html" << "歡迎";
    QTest::newRow("howto en") << "en" << "howto.html" << "How to play";
    QTest::newRow("howto ja") << "ja" << "howto.html" << "遊び方";
    QTest::newRow("howto zh") << "zh" << "howto.html" << "玩法介绍";
    QTest::newRow("howto zh_TW") << "zh_TW" << "howto.html" << "玩法介紹";
    QTest::newRow("howto sv") << "sv" << "howto.html" << "How to play";
    QTest::newRow("support ja") << "ja" << "support.html" << "Support";
}

void TstBuiltInPages::languageVariants()
{
    QFETCH(QString, language);
    QFETCH(QString, page);
    QFETCH(QString, title);
    // Replaces the English paths set by init(), and has to come before the load, since the page is
    // looked up when its address is requested.
    setupLanguageSearchPaths(language);
    EmbeddedWebPage view(nullptr);
    QVERIFY(loadAndWait(view.webView()->page(), [&] { view.setUrl(QUrl("localwww:/" + page)); }));
    QCOMPARE(view.webView()->page()->title(), title);
    // The style sheets, scripts and pictures of the common directory reach the language's page.
    const QString loaded = evaluate(view.webView()->page(), QStringLiteral(R"(
        JSON.stringify({
            sheets: Array.prototype.every.call(document.styleSheets, function (s) { return s.cssRules.length > 0; })
                    && document.styleSheets.length >= 2,
            pictures: Array.prototype.every.call(document.images, function (i) { return i.complete && i.naturalWidth > 0; }),
            script: typeof welcome === "object" && typeof support === "object",
            jquery: document.querySelector("script[src='jquery.js']") === null || typeof jQuery === "function"
        }))")).toString();
    // Comparing the whole JSON text shows at a glance which part is false. A test with every() is
    // also true for an empty list, hence the separate demand for two style sheets. A page without
    // the jquery.js script tag passes the last part.
    QCOMPARE(loaded, QStringLiteral(R"({"sheets":true,"pictures":true,"script":true,"jquery":true})"));
}

void TstBuiltInPages::howtoSelector()
{
    EmbeddedWebPage view(nullptr);
    QVERIFY(loadAndWait(view.webView()->page(), [&] { view.setUrl(QUrl(QStringLiteral("localwww:/howto.html"))); }));
    // Lists the ids of the sections that lack the class "hidden", joined by commas. Two sections
    // shown together would give something like "tutorial,tiles", so comparing with a single id
    // also proves that the others are hidden.
    const QString visible = QStringLiteral(
        "Array.prototype.filter.call(document.querySelectorAll('.section'),"
        " function (s) { return !s.classList.contains('hidden'); }).map(function (s) { return s.id; }).join(',')");
    QCOMPARE(evaluate(view.webView()->page(), visible).toString(), QStringLiteral("tutorial"));
    // The tutorial is shown at the start and therefore comes last: clicking it first would prove
    // nothing, while here the selector has to come back to it from another section.
    for (const char* section : {"tiles", "gametypes", "shortcuts", "tutorial"}) {
        evaluate(view.webView()->page(),
                 QStringLiteral("document.querySelector(\".selector a[data-section='%1']\").click()").arg(section));
        QCOMPARE(evaluate(view.webView()->page(), visible).toString(), QString::fromLatin1(section));
    }
    // document.images also counts the pictures in hidden sections, so the number covers the whole
    // guide and does not depend on the section chosen last.
    QCOMPARE(evaluate(view.webView()->page(), QStringLiteral("document.images.length")).toInt(), 42);
}

void TstBuiltInPages::pagesTakeTheFaceOfTheirScript_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("face");
    QTest::newRow("ja") << "ja" << "Noto Sans CJK JP";
    QTest::newRow("zh") << "zh" << "Noto Sans CJK SC";
    QTest::newRow("zh_TW") << "zh_TW" << "Noto Sans CJK TC";
}

// A page draws its Chinese characters with the face of its own script, the first CJK face named.
void TstBuiltInPages::pagesTakeTheFaceOfTheirScript()
{
    QFETCH(QString, language);
    QFETCH(QString, face);
    setupLanguageSearchPaths(language);
    EmbeddedWebPage view(nullptr);
    for (const char* page : {"welcome.html", "howto.html"}) {
        QVERIFY(loadAndWait(view.webView()->page(), [&] { view.setUrl(QUrl(QStringLiteral("localwww:/") + page)); }));
        // The computed value is the list of families as the style sheet declares it, not the font
        // finally used, so the result does not depend on the fonts installed on the machine.
        const QString families = evaluate(view.webView()->page(), QStringLiteral("getComputedStyle(document.body).fontFamily")).toString();
        const QRegularExpression firstCjk(QStringLiteral("Noto Sans CJK [A-Z]+"));
        // The pattern finds the first CJK family in the list: with JP named before SC it captures
        // "Noto Sans CJK JP". Without a match the captured text is empty and the comparison fails.
        // The message prints the page and its whole list.
        QVERIFY2(firstCjk.match(families).captured() == face, qPrintable(QStringLiteral("%1: %2").arg(page, families)));
    }
}

void TstBuiltInPages::howtoSelectorEntriesKeepToOneLine_data()
{
    QTest::addColumn<QString>("language");
    // The language code serves both as the row's name and as its value.
    for (const char* language : {"en", "ja", "zh", "zh_TW"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// In the game guide as the tab shows it at the window's default size, every entry of the
// selector reads on one line in every language ("キーボードショートカット" is the longest).
void TstBuiltInPages::howtoSelectorEntriesKeepToOneLine()
{
    QFETCH(QString, language);
    setupLanguageSearchPaths(language);
    TabPage tab(QSize(640, 480));
    QVERIFY(QTest::qWaitForWindowExposed(&tab.window));
    EmbeddedWebPage* view = tab.view;
    QVERIFY(loadAndWait(view->webView()->page(), [&] { view->setUrl(QUrl(QStringLiteral("localwww:/howto.html"))); }));
    // Selecting an entry's contents gives one or more rectangles for each line of its text. Their
    // rounded tops are used as keys, so pieces on one line count once: tops 12.2 and 12.4 both
    // give 12, and the entry ends in ":1". A wrapped entry ends in ":2".
    const QString lines = QStringLiteral(R"(
        Array.prototype.map.call(document.querySelectorAll('.selector a'), function (entry) {
            var text = document.createRange();
            text.selectNodeContents(entry);
            var tops = {};
            Array.prototype.forEach.call(text.getClientRects(), function (r) { tops[Math.round(r.top)] = true; });
            return entry.textContent + ':' + Object.keys(tops).length;
        }).join(','))");
    QString seen;
    // The assignment inside the condition keeps the last answer, which the checks below read and
    // print. An empty answer means that there are no entries yet, and the script is run again.
    QTRY_VERIFY_WITH_TIMEOUT(!(seen = evaluate(view->webView()->page(), lines).toString()).isEmpty(), 15000);
    const QStringList entries = seen.split(u',');
    // Without a minimum the loop below could pass after looking at hardly anything. The split
    // relies on the entries' texts having no comma of their own.
    QVERIFY2(entries.size() >= 3, qPrintable(seen));
    for (const QString& entry : entries)
        QVERIFY2(entry.endsWith(QStringLiteral(":1")), qPrintable(seen));
}

void TstBuiltInPages::dictionarySubTabs()
{
    setupLanguageSearchPaths(QStringLiteral("ja"));
    EmbeddedWebPage view(nullptr);
    QVERIFY(loadAndWait(view.webView()->page(), [&] { view.setUrl(QUrl(QStringLiteral("localwww:/howto.html"))); }));
    // Looks at the class of the element itself, not at its parents. A subsection therefore counts
    // as visible even while the section around it is hidden.
    const QString visible = QStringLiteral(
        "Array.prototype.filter.call(document.querySelectorAll('.section, .subsection'),"
        " function (s) { return !s.classList.contains('hidden'); }).map(function (s) { return s.id; }).join(',')");
    // For that reason dict-tables is listed beside the tutorial although the dictionary is still
    // closed: it is the subsection that will show when the dictionary is opened.
    QCOMPARE(evaluate(view.webView()->page(), visible).toString(), QStringLiteral("tutorial,dict-tables"));
    evaluate(view.webView()->page(), QStringLiteral("document.querySelector(\"a[data-section='dictionary']\").click()"));
    QCOMPARE(evaluate(view.webView()->page(), visible).toString(), QStringLiteral("dictionary,dict-tables"));
    evaluate(view.webView()->page(),
             QStringLiteral("document.querySelector(\"a[data-subsection='dict-preferences']\").click()"));
    // Choosing a subsection replaces dict-tables and leaves the dictionary itself open.
    QCOMPARE(evaluate(view.webView()->page(), visible).toString(), QStringLiteral("dictionary,dict-preferences"));
}

// The event has to be cancelable, since otherwise preventDefault() would have no effect and the
// answer would be true whatever the page does. Bubbling lets a handler further up, on the document
// for example, see it as well.
void TstBuiltInPages::contextMenuBlockedInClient()
{
    EmbeddedWebPage view(nullptr);
    QVERIFY(loadAndWait(view.webView()->page(), [&] { view.setUrl(QUrl(QStringLiteral("localwww:/welcome.html"))); }));
    // dispatchEvent answers false when a handler prevented the default action.
    QCOMPARE(evaluate(view.webView()->page(),
                      QStringLiteral("document.body.dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, cancelable: true}))"))
                 .toBool(),
             false);
}

void TstBuiltInPages::standInClientOfOrdinaryBrowser()
{
    PlainPage page;
    QVERIFY(loadAndWait(&page, [&] { page.load(QUrl(QStringLiteral("localwww:/welcome.html"))); }));
    // Without the bridge the page's script supplies its own "client" object, and the body gets the
    // additional class "browser". One JSON text checks the three values together.
    QCOMPARE(evaluate(&page, QStringLiteral("JSON.stringify([client.isDebug, client.mahjongHost, document.body.className])"))
                 .toString(),
             QStringLiteral(R"([true,"","welcome browser"])"));
    // The same event as in contextMenuBlockedInClient(), with the opposite answer: here the
    // browser's own menu is left alone.
    QCOMPARE(evaluate(&page, QStringLiteral("document.body.dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, cancelable: true}))"))
                 .toBool(),
             true);
    evaluate(&page, QStringLiteral("welcome.lobby(); welcome.support(); welcome.practiceClassic(); welcome.cachier()"));
    QCOMPARE(page.alerts, (QStringList{"Display tab: lobby", "Tab not supported: howto",
                                       "Join table: /Practice/Classic/4/", "Launch browser: client://my-account"}));
}

void TstBuiltInPages::welcomePagePicture()
{
    TabPage tab(QSize(1000, 560));
    QWidget& window = tab.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    EmbeddedWebPage* view = tab.view;
    QVERIFY(loadAndWait(view->webView()->page(), [&] { view->setUrl(QUrl(QStringLiteral("localwww:/welcome.html"))); }));

    // The engine paints asynchronously: wait until the heading's ivory letters are on screen.
    const QRect heading(90, 20, 500, 40);
    // Kept outside the lambda, so that the picture saved at the end is the very one that passed
    // the check.
    QImage picture;
    auto ivoryPixels = [&] {
        // The fixed format gives plain opaque RGB values, whatever format the grab comes in.
        picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        // QRect's bottom() and right() are the last row and column inside it, hence the <=. The
        // loops cover rows 20 to 59 and columns 90 to 589, which makes 20000 pixels.
        for (int y = heading.top(); y <= heading.bottom(); ++y)
            for (int x = heading.left(); x <= heading.right(); ++x)
                if (qGray(picture.pixel(x, y)) > 200)
                    ++count;
        return count;
    };
    // The window's green has a grey value of 31, far below the limit of 200, so an unpainted page
    // counts nothing. More than 500 bright pixels, 2.5 percent of the area, are taken as the
    // heading being drawn.
    QTRY_VERIFY_WITH_TIMEOUT(ivoryPixels() > 500, 15000);
    const QString dir = QStringLiteral(MAHJONG_TEST_BINARY_DIR "/screenshots");
    // save() does not create missing directories. The picture is written for people to look at;
    // the test compares it with nothing.
    QDir().mkpath(dir);
    QVERIFY(picture.save(dir + QStringLiteral("/welcome_page.png")));
}

int main(int argc, char** argv)
{
    mahjong::test::prepareWebEngineProcess();
    // Qt WebEngine requires custom schemes to be registered before the application object exists,
    // and run() is what creates it. Swapping these lines would break the localwww:/ addresses.
    LocalWwwSchemeHandler::registerScheme();
    return mahjong::test::run<QApplication, TstBuiltInPages>(argc, argv);
}

#include "tst_built_in_pages.moc"
