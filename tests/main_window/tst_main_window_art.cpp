// The main window's art and looks: every picture the lobby page and its tabs name is built in and
// of a usable size, every picture of text is built in for every language the client offers, the page
// headers follow the language, every picture the style sheets name
// loads, and the lobby page's texts, rendered with the style sheets of a real run, can be read.
// The widgets carry the object names of the main window's form, which is what the rules select.
#include "test_main.h"
#include "text_contrast.h"

#include "app/mahjong_application.h"
#include "app/mahjong_style.h"
#include "app/tab_widget.h"
#include "base/search_paths.h"
#include "base/translations_manager.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QtTest>

#include <memory>

using mahjong::test::TextContrast;

namespace {

// Puts a measurement into words for the QVERIFY2 messages, so that a failed contrast check shows
// the numbers behind it.
QString describe(const TextContrast& seen)
{
    return QStringLiteral("%1 text pixels, contrast %2 against %3, opaque %4")
        .arg(seen.textPixels)
        .arg(seen.ratio)
        .arg(seen.background.name())
        .arg(seen.opaque);
}

// Creates a W as a child of parent, names it and appends it to layout. It returns the widget, so
// callers can go on to set a pixmap, a fixed size or a size policy.
template<class W>
W* add(QBoxLayout* layout, QWidget* parent, const char* name, const QString& text = QString())
{
    auto* widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    // The requires test drops the call for a class without a matching setText, so the template
    // still compiles for it. An empty text is never set.
    if constexpr (requires { widget->setText(text); })
        if (!text.isEmpty())
            widget->setText(text);
    layout->addWidget(widget);
    return widget;
}

// Unlike add(), this leaves placing to the caller, which puts the frame in a layout or makes it
// the central widget. With no frame shape of its own, the borders in the grab are left to the
// style sheet.
QFrame* frame(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

// The logged-in page as the form builds it, reduced to the widgets the style sheets select.
struct LobbyPage
{
    // Builds the widget tree from top to bottom and shows it at the end. Search paths and style
    // sheet must be in place beforehand, because the pictures are loaded by prefixed path while
    // this runs.
    LobbyPage()
    {
        window.setObjectName(QStringLiteral("MainView"));
        auto* loggedIn = frame(&window, "loggedInWidget");
        window.setCentralWidget(loggedIn);
        auto* page = new QVBoxLayout(loggedIn);
        // With no spacing or margins the top bar reaches the window's edges and lies directly on
        // the lobby below it.
        page->setSpacing(0);
        page->setContentsMargins(0, 0, 0, 0);

        topBar = frame(loggedIn, "topBar");
        page->addWidget(topBar);
        auto* bar = new QHBoxLayout(topBar);
        bar->setContentsMargins(0, 0, 0, 0);
        add<QLabel>(bar, topBar, "topBarAccountBalanceLabel", QStringLiteral("$1,250.00"));
        bar->addStretch(1);
        add<QPushButton>(bar, topBar, "accountButton", QStringLiteral("My account"));
        add<QPushButton>(bar, topBar, "supportButton", QStringLiteral("Support"));
        add<QPushButton>(bar, topBar, "toggleFullscreenButton", QStringLiteral("Windowed"));
        add<QPushButton>(bar, topBar, "quitButton", QStringLiteral("Quit"));

        auto* lobby = frame(loggedIn, "lobbyWidget");
        page->addWidget(lobby);
        auto* lobbyLayout = new QVBoxLayout(lobby);
        auto* header = new QHBoxLayout;
        lobbyLayout->addLayout(header);
        auto* logo = add<QLabel>(header, lobby, "logo");
        logo->setPixmap(QPixmap(QStringLiteral("resources:/logo.png")));
        header->addStretch(1);
        accountInfo = frame(lobby, "accountInfo");
        // The fixed height of 84 is also the limit builtInPictures_data sets for the logo in the
        // same row and for the account frame picture.
        accountInfo->setFixedSize(330, 84);
        header->addWidget(accountInfo);
        auto* account = new QHBoxLayout(accountInfo);
        auto* avatar = add<QLabel>(account, accountInfo, "avatarLabel");
        avatar->setFixedSize(56, 56);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(0);
        account->addLayout(lines);
        auto* nameLine = new QHBoxLayout;
        lines->addLayout(nameLine);
        add<QLabel>(nameLine, accountInfo, "loggedInAsLabel", QStringLiteral("Aiko"));
        // The fixed policy keeps the button at its size hint. A push button's default policy would
        // let it take spare width from the player name.
        add<QPushButton>(nameLine, accountInfo, "cashierButton", QStringLiteral("Cashier"))
            ->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        add<QLabel>(lines, accountInfo, "accountBalanceLabel", QStringLiteral("Balance: $1,250.00"));
        lines->addStretch(1);

        auto* body = new QHBoxLayout;
        lobbyLayout->addLayout(body);
        tabs = new UTabWidget(lobby);
        tabs->setObjectName(QStringLiteral("mainTabs"));
        body->addWidget(tabs, 1);
        // The two arrays run in parallel: entry i of each describes tab i, so "lobby" is the icon
        // of "Play". Adding a tab means extending both, the loop bound of 6 and the count in
        // lobbyPicturesAreShown.
        const char* icons[] = {"startpage", "lobby", "tournament", "preferences", "friends", "help"};
        const char* texts[] = {"Start", "Play", "Tournaments", "Settings", "Friends", "Game Guide"};
        for (int i = 0; i < 6; ++i) {
            // Only tab 0 has content, the title and subtitle that later checks measure. It must
            // therefore be the tab on show when the window is grabbed.
            QWidget* tabPage = i == 0 ? welcomePage() : new QWidget;
            tabs->addTab(tabPage, QLatin1String(texts[i]));
            tabs->setTabIcon(i, QIcon(QStringLiteral("resources:tabicons/%1.png").arg(QLatin1String(icons[i]))));
        }

        auto* side = new QVBoxLayout;
        body->addLayout(side);
        auto* container = new QWidget(lobby);
        container->setObjectName(QStringLiteral("containerWidget"));
        container->setFixedSize(330, 60);
        side->addWidget(container);
        auto* chatFrame = frame(lobby, "lobbyChatFrame");
        chatFrame->setFixedWidth(330);
        side->addWidget(chatFrame);
        auto* chat = new QVBoxLayout(chatFrame);
        chat->setSpacing(0);
        chat->setContentsMargins(0, 0, 0, 0);
        auto* chatHeader = frame(chatFrame, "chatHeader");
        chat->addWidget(chatHeader);
        auto* headerLine = new QHBoxLayout(chatHeader);
        headerLine->setSpacing(0);
        headerLine->setContentsMargins(0, 0, 0, 0);
        add<QLabel>(headerLine, chatHeader, "label", QStringLiteral("Lobby chat"));
        chatIcon = frame(chatHeader, "chatIcon");
        // Nothing here gives the icon a size, so the 21 x 19 that lobbyPicturesAreShown asks for
        // has to come from the style sheet.
        chatIcon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        headerLine->addWidget(chatIcon);
        chat->addStretch(1);
        side->addStretch(1);

        auto* footer = new QWidget(lobby);
        footer->setObjectName(QStringLiteral("widget_2"));
        lobbyLayout->addWidget(footer);
        auto* footerLine = new QHBoxLayout(footer);
        footerLine->setContentsMargins(0, 0, 0, 0);
        add<QLabel>(footerLine, footer, "jadewickLogo", QStringLiteral("Powered by Jadewick"));
        footerLine->addStretch(1);
        add<QLabel>(footerLine, footer, "serverTime", QStringLiteral("Server time 21:04"));

        // 1024 is also the greatest width builtInPictures_data allows the top-bar picture. Widget
        // positions are to be read only after the window is shown, when the layouts have placed
        // everything.
        window.resize(1024, 700);
        window.show();
    }

    // The welcome tab's header as the embedded page's form names it.
    QWidget* welcomePage()
    {
        auto* pageFrame = new QFrame;
        pageFrame->setObjectName(QStringLiteral("welcomePage"));
        auto* layout = new QVBoxLayout(pageFrame);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* top = frame(pageFrame, "embeddedTopFrame");
        // This is the 75 px header height on which pageHeadersFollowTheLanguage bases its limit of
        // 50 px for the word.
        top->setMinimumHeight(75);
        layout->addWidget(top);
        layout->addStretch(1);
        auto* topLayout = new QVBoxLayout(top);
        auto* title = add<QLabel>(topLayout, top, "title");
        title->setAlignment(Qt::AlignCenter);
        // The prefix is resolved once, here, under the language then set. Later changes of the
        // search path do not alter this label.
        title->setPixmap(QPixmap(QStringLiteral("textimages:welcome.png")));
        add<QLabel>(topLayout, top, "subTitle",
                    QStringLiteral("Make your choice below or go to the Lobby for more rules and table options"));
        return pageFrame;
    }

    // Searches all descendants and gives null if none has the name. Names such as "label" and
    // "title" must stay unique within the window, or a check could measure the wrong widget.
    QWidget* find(const QString& name) const { return window.findChild<QWidget*>(name); }

    // Turns a widget's place into window coordinates: a label at (10, 5) in a frame at (0, 40)
    // starts at (10, 45). The tests use the result as pixel positions in the grabbed picture,
    // which holds while one picture pixel equals one window unit. The widget must be a descendant
    // of window.
    QRect areaOf(const QWidget* widget) const { return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()); }

    // The window owns the widget tree and deletes it when the struct goes. The pointers below only
    // borrow from it and must not be deleted.
    QMainWindow window;
    QFrame* topBar = nullptr;
    QFrame* accountInfo = nullptr;
    QFrame* chatIcon = nullptr;
    UTabWidget* tabs = nullptr;
};

// Accepts a pixel with red above 112, red more than 16 over green and green more than 32 over
// blue. (200, 160, 90) passes; the grey (150, 150, 150) fails because its red does not exceed its
// green, and the dark ground #0f2a1f fails on red alone.
bool goldish(QRgb pixel)
{
    return qRed(pixel) > 0x70 && qRed(pixel) > qGreen(pixel) + 0x10 && qGreen(pixel) > qBlue(pixel) + 0x20;
}

} // namespace

// QtTest runs initTestCase first and then the slots in the order declared, feeding each test from
// the slot of the same name with _data added. The lobby tests only read the shared page and
// picture, so they do not depend on one another.
class TestMainWindowArt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void builtInPictures_data();
    void builtInPictures();
    void everyTextPictureInEveryLanguage_data();
    void everyTextPictureInEveryLanguage();
    void pageHeadersFollowTheLanguage_data();
    void pageHeadersFollowTheLanguage();
    void everyPictureOfTheStyleSheetsLoads();
    void lobbyTextsAreReadable_data();
    void lobbyTextsAreReadable();
    void lobbyPicturesAreShown();
    void partnerWindowHasItsGround();

private:
    // Held by pointer because the page can be built only after initTestCase has set up the paths
    // and the style sheet.
    std::unique_ptr<LobbyPage> page;
    // One grab of the whole lobby window, taken in initTestCase and sampled by the lobby tests.
    QImage picture;
};

// The order matters: paths, language, style, style sheet, page, grab. If a check fails here,
// QtTest skips the test functions, so none of them meets a null page.
void TestMainWindowArt::initTestCase()
{
    setupSearchPaths({});
    setupLanguageSearchPaths(QStringLiteral("en"));
    QApplication::setStyle(new MahjongStyle);
    // The cast is unchecked and relies on the application class named in the macro at the end of
    // the file.
    static_cast<MahjongApplication*>(qApp)->loadStyleSheet();
    QVERIFY(!qApp->styleSheet().isEmpty());
    page = std::make_unique<LobbyPage>();
    // Waiting until the window is exposed makes sure it has been laid out before it is grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(&page->window));
    picture = page->window.grab().toImage();
    const QString dir = QStringLiteral(MAHJONG_TEST_BINARY_DIR "/screenshots");
    // The saved copy is for looking at. Neither result is checked, so a folder that cannot be
    // written does not fail the run.
    QDir().mkpath(dir);
    picture.save(dir + QStringLiteral("/main_window_art.png"), "PNG");
}

// Both bounds are inclusive and apply to width and height separately: a logo 84 px high passes,
// one of 85 px fails.
void TestMainWindowArt::builtInPictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("least");
    QTest::addColumn<QSize>("most");
    // The logo shares its row with the 84 px account box; the frames' borders are 6 px slices.
    QTest::newRow("logo") << "resources:/logo.png" << QSize(120, 40) << QSize(400, 84);
    QTest::newRow("top bar") << "resources:/top-bar.png" << QSize(1, 24) << QSize(1024, 48);
    // The least size of 13 leaves one pixel of middle between two 6 px border slices: 6 + 1 + 6.
    QTest::newRow("account frame") << "resources:/lobby-ad-bkg.png" << QSize(13, 13) << QSize(330, 84);
    QTest::newRow("side panels") << "resources:/side-panel-bkg.png" << QSize(8, 8) << QSize(330, 400);
    QTest::newRow("lobby chat") << "resources:/lobby-chat-bkg.png" << QSize(1, 27) << QSize(330, 400);
    // The row's name is also the file name, the same six names LobbyPage gives its tabs.
    for (const char* icon : {"startpage", "lobby", "tournament", "preferences", "friends", "help"})
        QTest::newRow(icon) << QStringLiteral("resources:tabicons/%1.png").arg(QLatin1String(icon)) << QSize(16, 16)
                            << QSize(32, 32);
    QTest::newRow("chat icon") << "resources:tabicons/chat.png" << QSize(21, 19) << QSize(32, 32);
}

void TestMainWindowArt::builtInPictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, least);
    QFETCH(QSize, most);
    const QPixmap pixmap(path);
    QVERIFY2(!pixmap.isNull(), qPrintable(path));
    QVERIFY2(pixmap.width() >= least.width() && pixmap.height() >= least.height(), qPrintable(path));
    QVERIFY2(pixmap.width() <= most.width() && pixmap.height() <= most.height(), qPrintable(path));
}

// Makes one row for each language and name, 18 per language. A language added to the manager is
// covered at once and needs its own 18 pictures to pass.
void TestMainWindowArt::everyTextPictureInEveryLanguage_data()
{
    // Every picture that carries words: the table's claims and notices and the two page headers.
    static const char* const names[] = {
        "claim-chow", "claim-chii", "claim-pong", "claim-pon", "claim-kong", "claim-kan",
        "claim-mahjong", "claim-mahjong-game-view", "claim-riichi", "claim-ron", "claim-tsumo", "claim-tenpai",
        "furiten", "timeout", "washout", "ready", "welcome", "howto"};
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    const TranslationsManager translations;
    for (const auto& [language, ownName] : translations.availableLanguages())
        for (const char* name : names)
            QTest::addRow("%s %s", qPrintable(language), name) << language << QString::fromLatin1(name);
}

// Reads the built-in folders directly instead of through the textimages: prefix, whose fallback to
// English would hide a missing picture. For "ja" and "ready" the file is
// :/default/text-images/ja/ready.png.
void TestMainWindowArt::everyTextPictureInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, name);
    // English is the common folder, which every other language falls back to.
    const QString common = QStringLiteral(":/default/text-images/%1.png").arg(name);
    const QString own = language == QLatin1String("en")
                          ? common
                          : QStringLiteral(":/default/text-images/%1/%2.png").arg(language, name);
    // This local hides the member of the same name; the window grab plays no part here.
    const QImage picture(own);
    QVERIFY2(!picture.isNull(), qPrintable(own + QStringLiteral(" is missing")));
    // The comparison is by image content, so a copy of the English file under the language's
    // folder fails too. English itself is skipped, as it would be compared with itself.
    if (own != common)
        QVERIFY2(picture != QImage(common), qPrintable(own + QStringLiteral(" is the English picture")));
}

void TestMainWindowArt::pageHeadersFollowTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    for (const char* file : {"welcome.png", "howto.png"})
        for (const char* language : {"ja", "zh", "zh_TW"})
            QTest::addRow("%s %s", language, file) << QString::fromLatin1(language) << QString::fromLatin1(file);
}

// Here the prefix itself is tested: the same path has to give another picture once the language's
// search paths are set.
void TestMainWindowArt::pageHeadersFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, file);
    const QString path = QStringLiteral("textimages:") + file;
    setupLanguageSearchPaths(QStringLiteral("en"));
    const QImage english(path);
    setupLanguageSearchPaths(language);
    const QImage translated(path);
    // Search paths are shared by the whole process. English is restored before the first check
    // because a failing QVERIFY returns at once and would leave the other language set for the
    // tests that follow.
    setupLanguageSearchPaths(QStringLiteral("en"));
    QVERIFY(!english.isNull());
    QVERIFY(!translated.isNull());
    // The header frame is 75 px high with the subtitle below the word.
    QVERIFY(english.height() >= 20 && english.height() <= 50);
    QVERIFY(translated.height() >= 20 && translated.height() <= 50);
    QVERIFY2(translated != english, "the language's own picture is not built in");
}

void TestMainWindowArt::everyPictureOfTheStyleSheetsLoads()
{
    // Captures everything up to the first closing bracket: url(resources:/logo.png) gives
    // resources:/logo.png. A quoted path would keep its quotes and fail to load.
    static const QRegularExpression url(QStringLiteral("url\\(([^)]+)\\)"));
    int count = 0;
    for (const QString& sheet : {QStringLiteral("resources:/defaultui.css"), QStringLiteral(":/saffrell/customui.css")}) {
        QFile file(sheet);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(sheet));
        const QString text = QString::fromUtf8(file.readAll());
        // The count rises once per match and runs on across both sheets, so a picture named twice
        // counts twice.
        for (auto it = url.globalMatch(text); it.hasNext(); ++count) {
            const QString path = it.next().captured(1);
            QVERIFY2(!QPixmap(path).isNull(), qPrintable(path + QStringLiteral(" in ") + sheet));
        }
    }
    // Guards against an empty pass: if the pattern stopped matching, the loop would check nothing.
    // The two sheets together must name at least 21 pictures.
    QVERIFY(count > 20);
}

void TestMainWindowArt::lobbyTextsAreReadable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelSize"); // 0: the rules leave the size alone
    QTest::newRow("top-bar balance") << "topBarAccountBalanceLabel" << 10;
    QTest::newRow("account button") << "accountButton" << 10;
    QTest::newRow("support button") << "supportButton" << 10;
    QTest::newRow("full-screen button") << "toggleFullscreenButton" << 10;
    QTest::newRow("quit button") << "quitButton" << 10;
    QTest::newRow("player name") << "loggedInAsLabel" << 13;
    QTest::newRow("balance") << "accountBalanceLabel" << 11;
    QTest::newRow("cashier button") << "cashierButton" << 0;
    QTest::newRow("lobby chat title") << "label" << 0;
    QTest::newRow("powered by") << "jadewickLogo" << 10;
    QTest::newRow("server time") << "serverTime" << 0;
    QTest::newRow("welcome subtitle") << "subTitle" << 0;
}

void TestMainWindowArt::lobbyTextsAreReadable()
{
    QFETCH(QString, name);
    QFETCH(int, pixelSize);
    const QWidget* widget = page->find(name);
    QVERIFY(widget);
    // A widget is visible only if its ancestors are too, so the subtitle fails here when the
    // welcome tab is not the one on show.
    QVERIFY(widget->isVisible());
    if (pixelSize)
        QCOMPARE(QFontInfo(widget->font()).pixelSize(), pixelSize);
    // Measures within the grab of the whole window, so the ground painted by the parents behind a
    // label counts as its background.
    const TextContrast seen = mahjong::test::measureTextContrast(picture, page->areaOf(widget));
    QVERIFY2(seen.readable(), qPrintable(describe(seen)));
}

void TestMainWindowArt::lobbyPicturesAreShown()
{
    // The top bar's band ends in a gold line that the plain gradient under it lacks.
    const QRect bar = page->areaOf(page->topBar);
    bool goldLine = false;
    // QRect::bottom() is the last row inside the rectangle, so this samples the bar's last four
    // rows, two pixels in from the left. One gold pixel is enough.
    for (int y = bar.bottom() - 3; y <= bar.bottom(); ++y)
        goldLine |= goldish(picture.pixel(bar.left() + 2, y));
    QVERIFY2(goldLine, "no top-bar picture");

    // The account box's gold edge.
    const QRect account = page->areaOf(page->accountInfo);
    bool goldEdge = false;
    // Looks at the three leftmost columns at mid-height, away from the corners.
    for (int x = account.left(); x < account.left() + 3; ++x)
        goldEdge |= goldish(picture.pixel(x, account.center().y()));
    QVERIFY2(goldEdge, "no account frame");

    // The chat icon: its ivory bubble within the frame, at least 21 x 19.
    QVERIFY(page->chatIcon->width() >= 21 && page->chatIcon->height() >= 19);
    const QImage icon = picture.copy(page->areaOf(page->chatIcon));
    int ivory = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            ivory += qRed(icon.pixel(x, y)) > 0xe0 && qBlue(icon.pixel(x, y)) > 0xc0;
    QVERIFY2(ivory > 50, qPrintable(QString::number(ivory)));

    // The logo keeps 20 px of the page's ground at its left.
    const QWidget* logo = page->find(QStringLiteral("logo"));
    const QRect logoArea = page->areaOf(logo);
    // The ground is whatever colour the label's left edge has at mid-height. The loop then
    // requires all 20 columns to match it exactly over the label's full height, so the ground
    // there must be flat.
    const QRgb ground = picture.pixel(logoArea.left(), logoArea.center().y());
    for (int x = 0; x < 20; ++x)
        for (int y = logoArea.top(); y <= logoArea.bottom(); ++y)
            QCOMPARE(picture.pixel(logoArea.left() + x, y), ground);
    // The label must be wide enough for the 20 px and the whole picture, or the logo would be cut
    // off.
    QVERIFY(logoArea.width() >= 20 + QPixmap(QStringLiteral("resources:/logo.png")).width());

    // The main tabs show their icons at the icon's own size.
    auto* tabBar = page->tabs->findChild<QTabBar*>(QStringLiteral("tabBar"));
    QVERIFY(tabBar);
    QCOMPARE(tabBar->iconSize(), QSize(24, 24));
    QCOMPARE(tabBar->count(), 6);
    for (int i = 0; i < tabBar->count(); ++i)
        QVERIFY(!tabBar->tabIcon(i).isNull());

    // The welcome page's header word, light on the wood band.
    const QWidget* title = page->find(QStringLiteral("title"));
    // The title is a pixmap, not text, but the measurement works on rendered pixels and so applies
    // to it as well.
    const TextContrast header = mahjong::test::measureTextContrast(picture, page->areaOf(title));
    QVERIFY2(header.readable(), qPrintable(describe(header)));
}

// A second window with the main window's object name but an empty central widget. Nothing here
// sets a colour, so the ground has to come from the application's style sheet.
void TestMainWindowArt::partnerWindowHasItsGround()
{
    QMainWindow window;
    window.setObjectName(QStringLiteral("MainView"));
    window.setCentralWidget(new QWidget);
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shot = window.grab().toImage();
    // (100, 50) is the middle of the 200 x 100 window. The match is exact, so a change of the
    // ground colour in the style sheet has to be made here too.
    QCOMPARE(QColor(shot.pixel(100, 50)).name(), QStringLiteral("#0f2a1f"));
}

// Names MahjongApplication as the application class, which the cast in initTestCase depends on.
MAHJONG_TEST_MAIN_APP(TestMainWindowArt, MahjongApplication)
#include "tst_main_window_art.moc"
