/*
 * Runs its tests inside the object they test: main builds a MahjongApplication in debug mode, and
 * the tests reach its debug dialog through the top-level widgets. What one process cannot show of
 * itself, an abort or another command line, happens in a child: the test executable starts itself
 * with "--throw" or "--app-args" and judges the child by its exit state, its error output and the
 * log file. The tests share one application, so those that change its style sheet or font put them
 * back before they end.
 */
#include "app/mahjong_application.h"
#include "app/mahjong_style.h"
#include "app/new_version_dialog.h"
#include "app/key_router.h"
#include "app/message_box.h"

#include "base/internal_error.h"
#include "base/log.h"
#include "base/player_input.h"
#include "base/search_paths.h"
#include "connection/server_time.h"
#include "protocol/styx.h"

#include "settable_clock.h"
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Child mode "--throw KIND": an exception escapes a slot and takes the whole fatal path: the log
// handler writes the line, closes the log file and shows its box, here a seam that prints the box
// to standard error; then the process aborts.
class Thrower : public QObject
{
    Q_OBJECT

public:
    explicit Thrower(QString kind) : kind(std::move(kind)) {}

public slots:
    // Called by the event loop, so the exception leaves through Qt's event delivery. A kind not
    // listed here, such as "other", throws an int, which derives from no exception class and so is
    // not caught as a std::exception.
    void explode()
    {
        if (kind == QLatin1String("server"))
            throw server_error("tile 77 out of range");
        if (kind == QLatin1String("internal"))
            throw internal_error("seat 9 of 4");
        if (kind == QLatin1String("runtime"))
            throw std::runtime_error("boom");
        throw 42;
    }

private:
    QString kind;
};

// The brackets mark where the title and the text end, so escapedExceptionIsFatal can match the
// whole box and notices anything added to it.
void printBox(const QString& title, const QString& text)
{
    std::fprintf(stderr, "BOX[%s][%s]\n", qPrintable(title), qPrintable(text));
}

// The box function and the log file are set up before anything can throw, and the timer fires only
// once exec runs, so the exception starts inside the event loop. On the fatal path exec does not
// return; the line printed after it tells the parent that the loop ended in good order instead.
int throwInChild(char* program, const char* kind)
{
    // QApplication refers to argc and argv for its whole life. Declared before app, they are
    // destroyed after it.
    int argc = 1;
    char* argv[] = {program, nullptr};
    MahjongApplication app(argc, argv);
    setErrorBoxFunction(printBox);
    openLogFile(QStringLiteral("version test"));
    Thrower thrower(QString::fromLatin1(kind));
    QTimer::singleShot(0, &thrower, &Thrower::explode);
    app.exec();
    std::fputs("event loop returned\n", stderr);
    return 0;
}

// Child mode "--app-args ARGS...": exit code 10 when the application object opened the debug dialog.
int probeDebugOption(int argc, char** argv)
{
    // Leaves out argv[1], the child mode's own name: {test, --app-args, --user, bob, -d} becomes
    // {test, --user, bob, -d}, with a count of 4.
    std::vector<char*> args{argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    // The count is taken before the closing null is added, since argv[argc] must be null but is
    // not counted. The null goes in before data() is called, because a growing vector may move its
    // storage.
    int appArgc = int(args.size());
    args.push_back(nullptr);
    MahjongApplication app(appArgc, args.data());
    // No event loop has run yet, so the dialog counts only if the constructor itself has shown it.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<DebugDialog*>(widget) && widget->isVisible())
            return 10;
    }
    return 0;
}

// Gives null where the application is not in debug mode. The tests use the result unchecked:
// initTestCase verifies it first, and when that fails Qt Test runs none of them.
DebugDialog* theDebugDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<DebugDialog*>(widget))
            return dialog;
    }
    return nullptr;
}

QString shownUiPath()
{
    return theDebugDialog()->findChild<QLabel*>(QStringLiteral("cssPath"))->text();
}

// sendEvent delivers before it returns. Work that the application puts off in answer to the event
// waits until the test calls processEvents.
void hover(QWidget* widget, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(widget, &event);
}

// Offers byte counters that stay at zero, so the debug dialog can be given a connection without a
// server. The counters are a member, so the reference from connection() is valid as long as the
// manager lives.
class FakeManager : public QObject
{
    Q_OBJECT

public:
    struct Counters
    {
        qint64 bytesReceived() const { return 0; }
        qint64 bytesSent() const { return 0; }
    } counters;
    const Counters& connection() const { return counters; }
};

// WriteOnly empties a file that exists, which the second writing of customui.css relies on. The
// file is closed, and its bytes flushed, as it goes out of scope, before the application reads it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

class TestMahjongApplication : public QObject
{
    Q_OBJECT

    QTemporaryDir styles;

    // Starts this same executable, so main picks the child mode from the arguments. A child that
    // does not start, or runs for more than 30 seconds, ends the whole test run. The exit code
    // means nothing after a crash; a caller that expects one asks for the status.
    static int runChild(const QStringList& arguments, QProcess::ExitStatus* status = nullptr, QString* errors = nullptr)
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), arguments);
        if (!child.waitForFinished(30000))
            qFatal("child did not finish");
        if (status)
            *status = child.exitStatus();
        if (errors)
            *errors = QString::fromLocal8Bit(child.readAllStandardError());
        return child.exitCode();
    }

private slots:
    void initTestCase()
    {
        // Let the platform's own enter events for the shown debug dialog pass first.
        QVERIFY(theDebugDialog());
        QVERIFY(QTest::qWaitForWindowExposed(theDebugDialog()));
        QCoreApplication::processEvents();
    }

    // The option counts when spelled exactly "-d" or "--debug", behind other arguments too. A
    // capital letter, a single dash before the long name or letters after it make it something
    // else.
    void debugOption_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("-d") << QStringList{"-d"} << true;
        QTest::newRow("--debug") << QStringList{"--debug"} << true;
        QTest::newRow("-d third") << QStringList{"--user", "bob", "-d"} << true;
        QTest::newRow("-debug") << QStringList{"-debug"} << false;
        QTest::newRow("-D") << QStringList{"-D"} << false;
        QTest::newRow("--debugging") << QStringList{"--debugging"} << false;
    }

    void debugOption()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, dialog);
        QCOMPARE(runChild(QStringList{"--app-args"} + arguments), dialog ? 10 : 0);
    }

    // The text column is what both the box and the log must show; logOnly is what the log alone
    // may hold, and is empty where there is no such part.
    void escapedExceptionIsFatal_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logOnly");
        QTest::newRow("runtime error") << "runtime" << "Unhandled Runtime Error.\nError text: boom" << QString();
        QTest::newRow("server error") << "server" << "Invalid server data.\nRefused with message: tile 77 out of range"
                                      << QString();
        QTest::newRow("internal error") << "internal" << "Internal error" << "seat 9 of 4";
        QTest::newRow("not an exception class") << "other" << "Unhandled Runtime Error." << QString();
    }

    void escapedExceptionIsFatal()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, logOnly);
        QProcess::ExitStatus status;
        QString errors;
        runChild({QStringLiteral("--throw"), kind}, &status, &errors);
        QCOMPARE(status, QProcess::CrashExit);
        QVERIFY(!errors.contains(QStringLiteral("event loop returned")));

        // The child inherits this process's environment, so its temporary directory is the one
        // looked up here.
        const QString logPath = QDir(QDir::tempPath()).filePath(QStringLiteral("mahjong.log"));
        // Both placeholders are filled by one call, so a percent sign and digit within the text or
        // the path would not be taken for a placeholder.
        const QString box = QStringLiteral("BOX[Error][%1\nPlease send the log file '%2' to support@jadewick.com "
                                           "with a description of what happened.]\n")
                                .arg(text, logPath);
        QVERIFY2(errors.contains(box), qPrintable(errors));

        QFile log(logPath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(log.readAll());
        // The newline pins the end of the text: the details of an internal error cannot follow it
        // on the same line.
        QVERIFY2(written.contains(QStringLiteral(" [FATAL] %1\n").arg(text)), qPrintable(written));
        // The details of an internal error reach the log file, never the box.
        if (!logOnly.isEmpty()) {
            QVERIFY(written.contains(logOnly));
            QVERIFY(!errors.contains(logOnly));
        }
    }

    // A click's handling that runs a nested event loop (the web engine starting) still answers the click
    // once the loop returns: the timers and queued calls the loop ran answered no input of the player's.
    void nestedEventLoopLeavesTheInputItInterrupted()
    {
        KeyRouter::instance();
        const PlayerInput::Scope click(PlayerInput::cause());
        PlayerInput::began();
        // Starts at a value the check refuses, so a queued call that never ran fails the test.
        PlayerInput::Serial queuedCause = 1;
        QMetaObject::invokeMethod(qApp, [&queuedCause] { queuedCause = PlayerInput::cause(); }, Qt::QueuedConnection);
        // Delivers the queued call as a nested loop would, without starting one. The call must see
        // cause 0, no input of the player's, and afterwards the click must be the input being
        // answered again.
        QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
        QCOMPARE(queuedCause, PlayerInput::Serial(0));
        QVERIFY(PlayerInput::answersLast());
    }

    void windowBackgroundIsTransparent()
    {
        const QPalette palette = QApplication::palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            // The alpha of 0 makes the colour transparent. The pattern is checked as well, since a
            // brush without one also paints nothing but is a different setting.
            QCOMPARE(palette.brush(group, QPalette::Window).color(), QColor(128, 128, 128, 0));
            QCOMPARE(palette.brush(group, QPalette::Window).style(), Qt::SolidPattern);
        }
        // A widget class can have a palette of its own, so the one for labels is asked for by
        // name.
        QCOMPARE(QApplication::palette("QLabel").brush(QPalette::Window).color().alpha(), 0);
    }

    // A new application font (a language's) reaches the widgets that exist, through the style
    // sheet's rules and their own settings, as it reaches those made after it.
    void applicationFontReachesExistingWidgets()
    {
        // The rule sets the size alone, so the test can tell that the family follows the
        // application while the 20 pixels stay.
        qApp->setStyleSheet(QStringLiteral("QLabel#sized { font-size: 20px; }"));
        const QFont before = QGuiApplication::font();
        QWidget window;
        auto* plain = new QLabel(QStringLiteral("plain"), &window);
        auto* sized = new QLabel(QStringLiteral("sized"), &window);
        sized->setObjectName(QStringLiteral("sized"));
        auto* bold = new QLabel(QStringLiteral("bold"), &window);
        QFont boldFont = bold->font();
        // Qt records which attributes a font sets itself and takes the others from the font it
        // inherits, so a bold label can still follow a new family.
        boldFont.setBold(true);
        bold->setFont(boldFont);
        QWidget hidden;
        auto* unseen = new QLabel(QStringLiteral("unseen"), &hidden);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QFont font = before;
        font.setFamilies({before.family(), QStringLiteral("Noto Sans CJK TC")});
        QGuiApplication::setFont(font);
        // Declared after window and so destroyed before it. The other way round, the window would
        // delete a child that is not on the heap.
        QLabel later(QStringLiteral("later"), &window);
        for (const QLabel* label : std::initializer_list<const QLabel*>{plain, sized, bold, unseen, &later})
            QVERIFY2(label->font().families() == font.families(), qPrintable(label->text()));
        QCOMPARE(sized->font().pixelSize(), 20);
        QVERIFY(bold->font().bold());

        // Puts back what the tests share. The check at the end makes sure that a widget also
        // follows the font on its way back.
        QGuiApplication::setFont(before);
        qApp->setStyleSheet(QString());
        QCOMPARE(plain->font().families(), before.families());
    }

    // Points the "resources" prefix at an empty directory and adds the sheets one by one. With
    // neither file the sheet is empty, the default sheet alone stands as it is, and the custom one
    // is appended, so its rules win over equally specific ones before them.
    void styleSheetsDefaultThenCustom()
    {
        QVERIFY(styles.isValid());
        QDir::setSearchPaths(QStringLiteral("resources"), {styles.path()});
        auto* app = static_cast<MahjongApplication*>(qApp);

        app->loadStyleSheet();
        QCOMPARE(app->styleSheet(), QString());

        writeFile(styles.filePath(QStringLiteral("defaultui.css")), "QLabel { color: red; }\n");
        app->loadStyleSheet();
        QCOMPARE(app->styleSheet(), QStringLiteral("QLabel { color: red; }\n"));

        writeFile(styles.filePath(QStringLiteral("customui.css")), "QLabel { color: blue; }\n");
        app->loadStyleSheet();
        QCOMPARE(app->styleSheet(), QStringLiteral("QLabel { color: red; }\nQLabel { color: blue; }\n"));

        // "Reload css" applies edited files at once.
        writeFile(styles.filePath(QStringLiteral("customui.css")), "QLabel { color: green; }\n");
        // click() emits its signal before it returns, and the check right after it demands that
        // the reload is done by then.
        theDebugDialog()->findChild<QPushButton*>(QStringLiteral("reloadCss"))->click();
        QCOMPARE(app->styleSheet(), QStringLiteral("QLabel { color: red; }\nQLabel { color: green; }\n"));

        // Both settings belong to the whole process. An empty list removes the prefix, so nothing
        // looks in this directory afterwards.
        app->setStyleSheet(QString());
        QDir::setSearchPaths(QStringLiteral("resources"), {});
    }

    // The built-in sheets parse, and their rules reach the frame's parts by their object names.
    void builtInStyleSheetsStyleTheDialogFrame()
    {
        // styleSheetsDefaultThenCustom leaves the "resources" prefix without a path, so the paths
        // are set up again before the built-in sheets are looked for.
        setupSearchPaths({});
        auto* app = static_cast<MahjongApplication*>(qApp);
        // Qt reports a sheet it cannot parse with no more than a warning. Installed before the
        // load, this turns such a warning into a failure, whether it says "stylesheet" or "style
        // sheet".
        QTest::failOnWarning(QRegularExpression(QStringLiteral("style ?sheet"), QRegularExpression::CaseInsensitiveOption));
        app->loadStyleSheet();
        QVERIFY(app->styleSheet().contains(QStringLiteral("MahjongDialog #topBar")));
        QVERIFY(app->styleSheet().trimmed().endsWith(QStringLiteral("}")));
        // indexOf gives -1 for a text that is missing, and no index is smaller than that, so the
        // check also fails when "saffrell" is not in the sheet.
        QVERIFY(app->styleSheet().indexOf(QStringLiteral("saffrell")) > app->styleSheet().indexOf(QStringLiteral("DebugDialog")));

        QWidget window;
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ModelessMsgBox::MsgBox* box = ModelessMsgBox::question(&window, QStringLiteral("Quit"),
                                                               QStringLiteral("Are you sure you want to quit?"),
                                                               QDialogButtonBox::Yes | QDialogButtonBox::No);
        QVERIFY(box->findChild<QWidget*>(QStringLiteral("topBar"))->height() >= 24);
        auto* buttons = box->findChild<QDialogButtonBox*>();
        QCOMPARE(buttons->buttons().size(), 2);
        for (QAbstractButton* button : buttons->buttons())
            QVERIFY(button->minimumWidth() >= 80);
        // Two buttons at the least width of 80 make 80 + 80 + 50 = 210. The sum uses the real
        // widths, so wider buttons pass too.
        QCOMPARE(buttons->minimumSizeHint().width(),
                 buttons->buttons().at(0)->minimumWidth() + buttons->buttons().at(1)->minimumWidth() + 50);
        // grab paints the box itself, so a window lying over it does not matter. The image is in
        // device pixels; the widget coordinates used on it fit at a scale factor of 1.
        const QImage frame = box->grab().toImage();
        QCOMPARE(frame.pixelColor(box->width() / 2, box->height() - 3), QColor(0x1b, 0x2a, 0x23));
        box->close();
        app->setStyleSheet(QString());
    }

    // The offer of a new version and the progress of its download wear the frame's colours.
    void builtInStyleSheetsStyleTheNewVersionDialog()
    {
        setupSearchPaths({});
        auto* app = static_cast<MahjongApplication*>(qApp);
        app->loadStyleSheet();
        NewVersionDialog dialog(nullptr, QStringLiteral("Jadewick"), QString(),
                                QUrl(QStringLiteral("https://www.example/client.dmg")), false);
        dialog.show();
        auto* progress = dialog.findChild<QProgressDialog*>();
        // The maximum comes first, since a progress bar ignores a value outside its range.
        progress->setMaximum(100);
        progress->setValue(50);
        // Left to itself, a QProgressDialog appears only after a delay, and not at all for short
        // work.
        progress->show();
        QCOMPARE(dialog.grab().toImage().pixelColor(2, 2), QColor(0x1b, 0x2a, 0x23));
        QCOMPARE(progress->grab().toImage().pixelColor(2, 2), QColor(0x1b, 0x2a, 0x23));

        auto* bar = progress->findChild<QProgressBar*>();
        QVERIFY(bar->height() >= 18);
        const QImage barImage = bar->grab().toImage();
        // The empty part of the groove, right of the half-way chunk and clear of the centred text.
        QCOMPARE(barImage.pixelColor(bar->width() - 6, bar->height() / 2), QColor(0x12, 0x22, 0x19));
        app->setStyleSheet(QString());
    }

    // The path runs from the window down to the widget. Each part is the class name, followed by
    // "#" and the object name where there is one, as a style sheet selector is written. A null
    // widget gives an empty list.
    void widgetPathNamesClassesAndObjects()
    {
        QCOMPARE(MahjongApplication::widgetPath(nullptr), QStringList());
        QWidget window;
        window.setObjectName(QStringLiteral("MainWindow"));
        auto* central = new QWidget(&window);
        central->setObjectName(QStringLiteral("centralwidget"));
        auto* quit = new QPushButton(central);
        quit->setObjectName(QStringLiteral("quitButton"));
        auto* unnamed = new QLabel(central);
        QCOMPARE(MahjongApplication::widgetPath(quit).join(QStringLiteral(" > ")),
                 QStringLiteral("QWidget#MainWindow > QWidget#centralwidget > QPushButton#quitButton"));
        QCOMPARE(MahjongApplication::widgetPath(unnamed),
                 (QStringList{"QWidget#MainWindow", "QWidget#centralwidget", "QLabel"}));
    }

    // The dialog is told the new path not during the enter or leave event but from the event
    // queue. Each step therefore sends its events, calls processEvents and then reads the path;
    // read before that call, the old path must still stand.
    void hoveredWidgetPath()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("window"));
        auto* ok = new QPushButton(&window);
        ok->setObjectName(QStringLiteral("ok"));
        auto* cancel = new QPushButton(&window);
        cancel->setObjectName(QStringLiteral("cancel"));
        // Start with nothing hovered: windows shown earlier, the debug dialog among them, may lie
        // under the platform's pointer and get its enter events.
        QCoreApplication::processEvents();
        theDebugDialog()->move(3000, 3000);
        // Moving the dialog can bring enter and leave events of its own. They have to be through
        // before the leave events below clear the state.
        QCoreApplication::processEvents();
        for (QWidget* widget : QApplication::allWidgets())
            hover(widget, QEvent::Leave);

        hover(&window, QEvent::Enter);
        hover(ok, QEvent::Enter);
        QCoreApplication::processEvents();
        QCOMPARE(shownUiPath(), QStringLiteral("QWidget#window > QPushButton#ok"));

        // From one button to its sibling: nothing until both events are through, then the sibling.
        hover(ok, QEvent::Leave);
        QCOMPARE(shownUiPath(), QStringLiteral("QWidget#window > QPushButton#ok"));
        hover(cancel, QEvent::Enter);
        QCoreApplication::processEvents();
        QCOMPARE(shownUiPath(), QStringLiteral("QWidget#window > QPushButton#cancel"));

        // Deleted while hovered, without a leave event: the path falls back to the window.
        delete cancel;
        QCoreApplication::processEvents();
        QCOMPARE(shownUiPath(), QStringLiteral("QWidget#window"));

        hover(ok, QEvent::Enter);
        QCoreApplication::processEvents();
        QCOMPARE(shownUiPath(), QStringLiteral("QWidget#window > QPushButton#ok"));
        ok->deleteLater();
        // processEvents does not carry out a deletion deferred at this same loop level; sending
        // the event by its type does. The path must then fall back to the window as after the
        // plain delete.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(shownUiPath(), QStringLiteral("QWidget#window"));

        // Nothing hovered: the dialog keeps its last text.
        hover(&window, QEvent::Leave);
        QCoreApplication::processEvents();
        QCOMPARE(shownUiPath(), QStringLiteral("QWidget#window"));
    }

    void connectionReachesTheDebugDialog()
    {
        FakeManager manager;
        static_cast<MahjongApplication*>(qApp)->setConnection(&manager);
        // Looked up by type alone. With a second QTimer among the dialog's children it would no
        // longer be certain which one is found.
        auto* timer = theDebugDialog()->findChild<QTimer*>();
        QVERIFY(timer);
        QVERIFY(timer->isActive());
    }

    // The query function numbers its queries and leaves the latest number in lastQuery, so the
    // answer can name the query it belongs to. The query has to be timed by the settable clock
    // before the advance, hence the order of the calls. The round trip is then exactly 120 ms and,
    // as the single sample, is minimum, maximum and mean at once.
    void serverClockRoundTripsReachTheDebugDialog()
    {
        SettableClock clock;
        ServerTime* serverTime = Singleton<ServerTime>::instance();
        serverTime->setClock(&clock);
        qint32 lastQuery = 0;
        serverTime->setTimeQuery([&lastQuery] { return ++lastQuery; });
        clock.advance(120);
        serverTime->onTimeFromServer(lastQuery, clock.currentDateTimeUtc());
        // The clock is a local variable, so the shared ServerTime must let go of it before the
        // test ends.
        serverTime->setClock(nullptr);
        QCOMPARE(theDebugDialog()->findChild<QLabel*>(QStringLiteral("ping"))->text(),
                 QStringLiteral("120ms (min 120, max 120, mean 120)"));
    }
};

// The child modes are handled first and return, so a child never runs the tests and starts
// children of its own. "--app-args" may stand alone, as the "none" row has it, while "--throw"
// needs exactly one kind after it.
int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--throw") == 0)
        return throwInChild(argv[0], argv[2]);
    if (argc >= 2 && std::strcmp(argv[1], "--app-args") == 0)
        return probeDebugOption(argc, argv);

    mahjong::test::isolateProcess();
    // The object under test is the application itself, in debug mode.
    int appArgc = 2;
    // An array, because argv needs a writable char pointer, which a string literal does not give.
    // The real arguments go to qExec, so the application sees no options of Qt Test, and Qt Test
    // does not see "--debug".
    char debug[] = "--debug";
    char* appArgv[] = {argv[0], debug, nullptr};
    MahjongApplication app(appArgc, appArgv);
    // QTEST_MAIN sets this as well. Its steps are written out here because the macro would build a
    // plain QApplication.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    TestMahjongApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mahjong_application.moc"
