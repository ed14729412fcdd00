/*
 * Tests the log by opening a real file in the temp folder, sending messages through Qt's logging
 * calls and reading back the file and the error boxes. The minimum level, the filter, the box
 * function and the message handler are shared by the whole process, so init() sets the first three
 * before each test and cleanup() puts the handler back after it. init() also deletes what it finds
 * in the temp folder, so the tests need one of their own. A fatal message ends the process;
 * fatal() therefore starts this program again as a child, which initTestCase() diverts into
 * runChild(), and reads what the child prints.
 */
#include "test_main.h"

#include "base/log.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Set to a mode, it turns the program into the child of a fatal test; unset or empty, the tests
// run as usual.
const char* const childModeVariable = "MAHJONG_TST_LOG_CHILD";
// Anchored at the start only, so that a test can append the rest of its line. Matches a time such
// as 11:46:03.120.
const QString timePattern = QStringLiteral(R"(^\d\d:\d\d:\d\d\.\d{3})");

// What the log handed to the box function, and whether the call came on the thread of the
// application object.
struct Box
{
    QString title;
    QString text;
    bool onGuiThread = false;
};

// Guards boxes, because the box function might be called on a worker thread; finding that out is
// part of the tests.
QMutex boxesMutex;
std::vector<Box> boxes;

// Stands in for a modal box and returns at once, so a critical message does not stop the test.
void recordBox(const QString& title, const QString& text)
{
    QMutexLocker lock(&boxesMutex);
    boxes.push_back({title, text, QThread::currentThread() == QCoreApplication::instance()->thread()});
}

// Returns a copy, so the caller can look at it after the lock is released.
std::vector<Box> recordedBoxes()
{
    QMutexLocker lock(&boxesMutex);
    return boxes;
}

QString tempFile(const QString& name)
{
    return QDir::tempPath() + u'/' + name;
}

// A file that cannot be opened reads as empty, so an empty result alone does not tell whether the
// file exists.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray readLog()
{
    return readFile(tempFile(QStringLiteral("mahjong.log")));
}

// The log's lines after the header line.
QStringList linesAfterHeader()
{
    // "header\nline\n" splits into three parts, the last one empty; without that one and the
    // header, one line is left. A missing log gives a single empty part and so ends as no lines.
    QStringList lines = QString::fromUtf8(readLog()).split(u'\n');
    if (!lines.isEmpty())
        lines.removeLast(); // after the last line end
    if (!lines.isEmpty() && lines.first().contains(QStringLiteral("Session started at")))
        lines.removeFirst();
    return lines;
}

// The text goes through "%s", so a percent sign in it is not taken for a format.
void emitMessage(QtMsgType type, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    switch (type) {
    case QtDebugMsg:
        qDebug("%s", utf8.constData());
        break;
    case QtInfoMsg:
        qInfo("%s", utf8.constData());
        break;
    case QtWarningMsg:
        qWarning("%s", utf8.constData());
        break;
    case QtCriticalMsg:
        qCritical("%s", utf8.constData());
        break;
    case QtFatalMsg:
        qFatal("%s", utf8.constData());
    }
}

bool isSymLink(const QString& path)
{
    // lstat looks at the link itself where stat would look at its target. A path that does not
    // exist gives false.
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Makes mahjong.log.old a folder that cannot be removed or replaced, so that rotation fails.
void blockRotation()
{
    // The folder inside keeps mahjong.log.old from being empty: a file cannot be renamed over a
    // folder, and a folder with contents cannot be removed by a plain rmdir.
    QDir(QDir::tempPath()).mkpath(QStringLiteral("mahjong.log.old/keep"));
}

// --- Child process side of the fatal tests -------------------------------------------------------

void printLine(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    // The process is about to end by abort, which need not write out buffered output; without the
    // flush the parent could miss the line.
    std::fflush(stdout);
}

// Percent-encoding takes blanks and line ends out of the title and text, so each box is one line
// of exactly four words, as fatal() expects. "boom" followed by a line end is sent as boom%0A.
void printBox(const QString& title, const QString& text)
{
    const bool gui = QThread::currentThread() == QCoreApplication::instance()->thread();
    printLine("BOX " + QByteArray(gui ? "gui " : "worker ") + title.toUtf8().toPercentEncoding() + ' ' +
              text.toUtf8().toPercentEncoding());
}

// The first box stays open, running events as a modal box does, while a worker thread fails too.
// (A second fatal message on the GUI thread itself never reaches the handler: Qt sends messages
// raised inside a handler to standard error.)
void printBoxWhileWorkerFails(const QString& title, const QString& text)
{
    // Printed before the worker starts, so the parent sees "boom" ahead of "again".
    printBox(title, text);
    // The second box arrives in a nested call, from the event loop below. It must return at once,
    // or it would start yet another failing worker.
    static bool workerStarted = false;
    if (workerStarted)
        return;
    workerStarted = true;
    QThread* worker = QThread::create([] { qFatal("again"); });
    worker->start();
    QEventLoop loop;
    // Nothing quits this loop. It lets the second box be delivered on the GUI thread, and only the
    // end of the process leaves it.
    loop.exec();
}

// Plays one mode in the child and does not come back, so no test of the class runs there. The
// modes "gui" and "second" differ only in the box function, "filtered" only in the filter.
[[noreturn]] void runChild(const QByteArray& mode)
{
    // The child crashes on purpose and should leave no core file behind.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    setErrorBoxFunction(mode == "second" ? printBoxWhileWorkerFails : printBox);
    openLogFile(QStringLiteral("version test"));
    // Printed before the failure, as there is no later chance; the parent needs the path to read
    // the log and to complete the expected text.
    printLine("LOG " + logFilePath().toUtf8().toPercentEncoding());
    if (mode == "filtered")
        setLogFilter(QRegularExpression(QStringLiteral("never matches")));
    if (mode == "worker") {
        // The GUI thread runs an event loop meanwhile, so that a box passed on from the worker can
        // be shown there.
        QThread* worker = QThread::create([] { qFatal("boom"); });
        worker->start();
        QEventLoop loop;
        loop.exec();
    } else {
        qFatal("boom");
    }
    // A normal exit fails the parent's check for CrashExit.
    std::exit(3); // not reached when the fatal message ends the process
}

} // namespace

class TestLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void headerLine();
    void lines_data();
    void lines();
    void criticalShowsBox();
    void minimumLevel_data();
    void minimumLevel();
    void debugTextIsWantedOnlyWhenItCanBeWritten();
    void filter_data();
    void filter();
    void writeToLogWritesBytesAsTheyStand();
    void rotationKeepsOnePreviousLog();
    void fileIsPrivate();
    void symlinkAtLogPathIsNotFollowed();
    void symlinkThatCannotBeMovedIsRefused();
    void symlinkAtOldPathIsNotFollowed();
    void hardLinkThatCannotBeMovedIsRefused();
    void fileOfAnotherUserIsRefused();
    void fifoAtLogPathIsRefused();
    void criticalFromWorkerThreadShowsBoxOnGuiThread();
    void fatal_data();
    void fatal();

private:
    // The handler Qt Test had in place before the first test, restored by cleanup() after each
    // one.
    QtMessageHandler testHandler_ = nullptr;
};

void TestLog::initTestCase()
{
    // Has to come first, so that the child does nothing of the normal test run.
    if (const QByteArray mode = qgetenv(childModeVariable); !mode.isEmpty())
        runChild(mode);
    // Installing a handler is the way to learn the previous one, so the default goes in for a
    // moment and the old one straight back.
    testHandler_ = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(testHandler_);
}

void TestLog::init()
{
    QDir temp(QDir::tempPath());
    // QDir::System adds what a plain listing leaves out, such as FIFOs and links whose target is
    // gone; some tests here leave such entries.
    for (const QString& name : temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        const QString path = temp.filePath(name);
        // isDir() follows links. Without the second check a link to a folder would have the
        // contents of its target deleted, not just the link.
        if (QFileInfo(path).isDir() && !isSymLink(path))
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    // Lets everything through, so a test that wants less has to raise the level itself.
    setMinLogLevel(log_level::debug);
    clearLogFilter();
    setErrorBoxFunction(recordBox);
    QMutexLocker lock(&boxesMutex);
    boxes.clear();
}

void TestLog::cleanup()
{
    // Messages sent between the tests go to Qt Test again and not to the log of the last test.
    qInstallMessageHandler(testHandler_);
    setMinLogLevel(log_level::warning);
    clearLogFilter();
    setErrorBoxFunction(nullptr);
}

void TestLog::headerLine()
{
    // The header is marked as information and has to appear even with the minimum at warning.
    setMinLogLevel(log_level::warning);
    openLogFile(QStringLiteral("version 0123456789ab from 2026-01-05 11:46 +0100"));
    const QString log = QString::fromUtf8(readLog());
    // Anchored at both ends, so the header must be the only thing in a new log. The blank before
    // the line end is part of it.
    const QRegularExpression header(timePattern + QStringLiteral(R"( \[INFO \]  Session started at "\d{4}-\d\d-\d\d" )") +
                                    QStringLiteral(R"(version 0123456789ab from 2026-01-05 11:46 \+0100 \n$)"));
    QVERIFY2(header.match(log).hasMatch(), qPrintable(log));
    QCOMPARE(logFilePath(), tempFile(QStringLiteral("mahjong.log")));
}

void TestLog::lines_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("debug") << int(QtDebugMsg) << QStringLiteral("dealt") << QStringLiteral(" [DEBUG] dealt");
    QTest::newRow("warning") << int(QtWarningMsg) << QStringLiteral("late") << QStringLiteral(" [WARN ] late");
    QTest::newRow("critical") << int(QtCriticalMsg) << QStringLiteral("bad") << QStringLiteral(" [CRIT ] bad");
    // A warning that already begins with the tag, leading blank and padding included, keeps it and
    // gets no second one. The next row shows that a near miss is ordinary text.
    QTest::newRow("information as warning")
        << int(QtWarningMsg) << QStringLiteral(" [INFO ] connected") << QStringLiteral(" [INFO ] connected");
    QTest::newRow("information tag without leading blank")
        << int(QtWarningMsg) << QStringLiteral("[INFO] connected") << QStringLiteral(" [WARN ] [INFO] connected");
    QTest::newRow("qInfo") << int(QtInfoMsg) << QStringLiteral("ready") << QStringLiteral(" [INFO ] ready");
    QTest::newRow("qInfo already tagged")
        << int(QtInfoMsg) << QStringLiteral(" [INFO ] ready") << QStringLiteral(" [INFO ] ready");
    QTest::newRow("utf-8 text") << int(QtWarningMsg) << QStringLiteral("東 wind") << QStringLiteral(" [WARN ] 東 wind");
}

void TestLog::lines()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    openLogFile(QStringLiteral("version test"));
    emitMessage(QtMsgType(type), text);
    const QStringList lines = linesAfterHeader();
    QCOMPARE(lines.size(), 1);
    // Escaped because the brackets of the tag would otherwise be a character class. Time, tag and
    // text must fill the whole line, so a doubled tag fails.
    const QRegularExpression line(timePattern + QRegularExpression::escape(expected) + u'$');
    QVERIFY2(line.match(lines[0]).hasMatch(), qPrintable(lines[0]));
}

void TestLog::criticalShowsBox()
{
    openLogFile(QStringLiteral("version test"));
    // The markup has to reach the box function unchanged, neither stripped nor escaped.
    qCritical("table <b>gone</b>");
    // Read without running events: on the GUI thread the box is shown within the logging call
    // itself.
    const auto shown = recordedBoxes();
    QCOMPARE(shown.size(), std::size_t{1});
    QCOMPARE(shown[0].title, QStringLiteral("Error"));
    QCOMPARE(shown[0].text, QStringLiteral("table <b>gone</b>"));
    QVERIFY(shown[0].onGuiThread);
}

void TestLog::minimumLevel_data()
{
    QTest::addColumn<int>("minLevel");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("written");

    QTest::newRow("debug passes debug") << log_level::debug << int(QtDebugMsg) << true;
    QTest::newRow("warning drops debug") << log_level::warning << int(QtDebugMsg) << false;
    QTest::newRow("warning passes warning") << log_level::warning << int(QtWarningMsg) << true;
    // qInfo ranks with warnings, not below them: it passes at warning and is dropped at critical,
    // as the next row shows.
    QTest::newRow("warning passes qInfo") << log_level::warning << int(QtInfoMsg) << true;
    QTest::newRow("critical drops qInfo") << log_level::critical << int(QtInfoMsg) << false;
    QTest::newRow("critical drops warning") << log_level::critical << int(QtWarningMsg) << false;
    QTest::newRow("critical passes critical") << log_level::critical << int(QtCriticalMsg) << true;
    QTest::newRow("fatal drops critical") << log_level::fatal << int(QtCriticalMsg) << false;
}

void TestLog::minimumLevel()
{
    QFETCH(int, minLevel);
    QFETCH(int, type);
    QFETCH(bool, written);

    openLogFile(QStringLiteral("version test"));
    setMinLogLevel(minLevel);
    emitMessage(QtMsgType(type), QStringLiteral("probe"));
    QCOMPARE(linesAfterHeader().size(), written ? 1 : 0);
    // A box goes with a written critical line only: with the minimum at fatal a critical message
    // leaves neither.
    QCOMPARE(recordedBoxes().size(), std::size_t(written && type == QtCriticalMsg ? 1 : 0));
}

void TestLog::debugTextIsWantedOnlyWhenItCanBeWritten()
{
    openLogFile(QStringLiteral("version test"));
    setMinLogLevel(log_level::warning);
    QVERIFY(!debugLogEnabled());
    setMinLogLevel(log_level::debug);
    QVERIFY(debugLogEnabled());
    // Qt's logging rules can switch debug messages off ahead of the handler.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QVERIFY(!debugLogEnabled());
    // The rules hold for the whole process; left in place, they would swallow the debug messages
    // of later tests.
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(debugLogEnabled());
}

void TestLog::filter_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("written");

    // The pattern is searched for anywhere in the text, so "got tile5" passes without wildcards.
    QTest::newRow("match inside") << QStringLiteral(R"(tile\d)") << int(QtWarningMsg) << QStringLiteral("got tile5") << true;
    QTest::newRow("no match") << QStringLiteral(R"(tile\d)") << int(QtWarningMsg) << QStringLiteral("got tile") << false;
    QTest::newRow("case-sensitive") << QStringLiteral("Tile") << int(QtWarningMsg) << QStringLiteral("tile") << false;
    QTest::newRow("anchored") << QStringLiteral("^abc") << int(QtDebugMsg) << QStringLiteral("xabc") << false;
    QTest::newRow("critical without match shows no box")
        << QStringLiteral("lobby") << int(QtCriticalMsg) << QStringLiteral("table") << false;
    QTest::newRow("critical with match") << QStringLiteral("lobby") << int(QtCriticalMsg) << QStringLiteral("lobby")
                                         << true;
}

void TestLog::filter()
{
    QFETCH(QString, pattern);
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(bool, written);

    openLogFile(QStringLiteral("version test"));
    // Set once the file is open, so the header is written before the filter applies.
    setLogFilter(QRegularExpression(pattern));
    emitMessage(QtMsgType(type), text);
    QCOMPARE(linesAfterHeader().size(), written ? 1 : 0);
    QCOMPARE(recordedBoxes().size(), std::size_t(written && type == QtCriticalMsg ? 1 : 0));
}

void TestLog::writeToLogWritesBytesAsTheyStand()
{
    openLogFile(QStringLiteral("version test"));
    const QByteArray before = readLog();
    // The length is given because the text holds a zero byte, at which a plain C string would end:
    // three letters, two raw bytes and five more characters make ten. No time, tag or line end may
    // be added.
    writeToLog(std::string("raw\0\xff text", 10));
    QCOMPARE(readLog(), before + QByteArray("raw\0\xff text", 10));
}

void TestLog::rotationKeepsOnePreviousLog()
{
    openLogFile(QStringLiteral("run 1"));
    qWarning("first run");
    openLogFile(QStringLiteral("run 2"));
    qWarning("second run");
    // The third opening moves run 2 to the old file, where run 1 was. Two openings would not show
    // that the older log is given up.
    openLogFile(QStringLiteral("run 3"));

    const QByteArray current = readLog();
    const QByteArray old = readFile(tempFile(QStringLiteral("mahjong.log.old")));
    QVERIFY(current.contains("run 3"));
    QVERIFY(!current.contains("second run"));
    QVERIFY(old.contains("run 2"));
    QVERIFY(old.contains("second run"));
    QVERIFY(!old.contains("run 1"));
    // Checks that rotation leaves no further file, such as a numbered one. The listing is sorted
    // by name, so the order can be compared.
    QCOMPARE(QDir(QDir::tempPath()).entryList({QStringLiteral("mahjong*")}, QDir::AllEntries | QDir::System),
             (QStringList{QStringLiteral("mahjong.log"), QStringLiteral("mahjong.log.old")}));
}

void TestLog::fileIsPrivate()
{
    // A leftover file with loose permissions is moved aside; the new one is the user's alone.
    QFile leftover(tempFile(QStringLiteral("mahjong.log")));
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    QVERIFY(leftover.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));

    openLogFile(QStringLiteral("version test"));
    struct stat info {};
    // lstat, so that a link to a suitable file would not pass the check for a regular file.
    QCOMPARE(::lstat(QFile::encodeName(tempFile(QStringLiteral("mahjong.log"))).constData(), &info), 0);
    QVERIFY(S_ISREG(info.st_mode));
    // The mask includes the set-id and sticky bits, so the mode must be 0600 exactly.
    QCOMPARE(info.st_mode & 07777, mode_t{0600});
    QCOMPARE(info.st_uid, ::geteuid());
}

void TestLog::symlinkAtLogPathIsNotFollowed()
{
    const QString victim = tempFile(QStringLiteral("victim"));
    QFile file(victim);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep\n");
    file.close();
    QVERIFY(QFile::link(victim, tempFile(QStringLiteral("mahjong.log"))));

    openLogFile(QStringLiteral("version test"));
    qWarning("after the link");

    QCOMPARE(readFile(victim), QByteArray("keep\n"));
    QVERIFY(!isSymLink(tempFile(QStringLiteral("mahjong.log"))));
    QVERIFY(readLog().contains("after the link"));
    // Rotation renames the link itself, and its target keeps its contents.
    QVERIFY(isSymLink(tempFile(QStringLiteral("mahjong.log.old"))));
}

void TestLog::symlinkThatCannotBeMovedIsRefused()
{
    const QString victim = tempFile(QStringLiteral("victim"));
    QFile file(victim);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep\n");
    file.close();
    QVERIFY(QFile::link(victim, tempFile(QStringLiteral("mahjong.log"))));
    // With the old path blocked the link stays where it is, and the log has to do without a file
    // rather than write through it.
    blockRotation();

    openLogFile(QStringLiteral("version test"));
    qWarning("after the link");

    QCOMPARE(readFile(victim), QByteArray("keep\n"));
    QVERIFY(isSymLink(tempFile(QStringLiteral("mahjong.log"))));
    // An empty path is how the log tells that no file is open.
    QCOMPARE(logFilePath(), QString());
}

void TestLog::hardLinkThatCannotBeMovedIsRefused()
{
    const QString victim = tempFile(QStringLiteral("victim"));
    QFile file(victim);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep\n");
    file.close();
    // A second name for the same file: lstat reports a regular file of the same user, so a check
    // for symbolic links does not notice it, yet writing to it would change victim.
    QVERIFY(::link(QFile::encodeName(victim).constData(), QFile::encodeName(tempFile(QStringLiteral("mahjong.log"))).constData()) == 0);
    blockRotation();

    openLogFile(QStringLiteral("version test"));
    qWarning("after the link");

    QCOMPARE(readFile(victim), QByteArray("keep\n"));
    QCOMPARE(logFilePath(), QString());
}

void TestLog::symlinkAtOldPathIsNotFollowed()
{
    const QString victim = tempFile(QStringLiteral("victim"));
    QFile file(victim);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep\n");
    file.close();
    openLogFile(QStringLiteral("run 1"));
    // Planted after run 1 has its log, so the next opening has something to move onto the link.
    QVERIFY(QFile::link(victim, tempFile(QStringLiteral("mahjong.log.old"))));

    openLogFile(QStringLiteral("run 2"));

    QCOMPARE(readFile(victim), QByteArray("keep\n"));
    // The rename replaces the link with the log of run 1 instead of writing into its target.
    QVERIFY(!isSymLink(tempFile(QStringLiteral("mahjong.log.old"))));
    QVERIFY(readFile(tempFile(QStringLiteral("mahjong.log.old"))).contains("run 1"));
}

void TestLog::fileOfAnotherUserIsRefused()
{
    // Only root may give a file to another user, so an ordinary run skips this test.
    if (::geteuid() != 0)
        QSKIP("planting a file owned by another user needs root");
    const QString path = tempFile(QStringLiteral("mahjong.log"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("theirs\n");
    file.close();
    // Any owner other than the effective user, here root, would do.
    QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    blockRotation();

    openLogFile(QStringLiteral("version test"));
    qWarning("mine");

    QCOMPARE(readLog(), QByteArray("theirs\n"));
    QCOMPARE(logFilePath(), QString());
}

void TestLog::fifoAtLogPathIsRefused()
{
    const QString path = tempFile(QStringLiteral("mahjong.log"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR), 0);
    blockRotation();

    // Opening a FIFO for writing normally waits for a reader, and there is none. Getting past this
    // call is part of the test.
    openLogFile(QStringLiteral("version test"));
    qWarning("not blocked");

    QCOMPARE(logFilePath(), QString());
    QVERIFY(QFileInfo(path).exists());
}

void TestLog::criticalFromWorkerThreadShowsBoxOnGuiThread()
{
    openLogFile(QStringLiteral("version test"));
    QThread* worker = QThread::create([] { qCritical("from worker"); });
    worker->start();
    // Waits without running events, so a box posted by the worker is still pending when the count
    // is checked below.
    QVERIFY(worker->wait(5000));
    delete worker;
    // The line is written by the worker itself, before the GUI thread has run any events; only the
    // box is passed on.
    QVERIFY(readLog().contains(" [CRIT ] from worker\n"));
    QCOMPARE(recordedBoxes().size(), std::size_t{0}); // posted, not shown on the worker

    // Runs events until the posted box arrives or the time is up.
    QTRY_COMPARE(recordedBoxes().size(), std::size_t{1});
    QCOMPARE(recordedBoxes()[0].text, QStringLiteral("from worker"));
    QVERIFY(recordedBoxes()[0].onGuiThread);
}

void TestLog::fatal_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QStringList>("expectedBoxes"); // "gui|worker <text>", %1 = log path
    QTest::addColumn<bool>("fatalLineWritten");

    // The %1 stays open until fatal() has read the log's path from the child.
    const QString named = QStringLiteral(
        "gui boom\nPlease send the log file '%1' to support@jadewick.com with a description of what happened.");
    QTest::newRow("on the GUI thread") << QByteArray("gui") << QStringList{named} << true;
    QTest::newRow("on a worker thread: box on the GUI thread") << QByteArray("worker") << QStringList{named} << true;
    QTest::newRow("second fatal while the first box is open")
        << QByteArray("second") << QStringList{named, QStringLiteral("gui again")} << true;
    // The filter silences the message but does not keep it from ending the process.
    QTest::newRow("filtered out: no line, no box, still ends") << QByteArray("filtered") << QStringList{} << false;
}

void TestLog::fatal()
{
    QFETCH(QByteArray, mode);
    QFETCH(QStringList, expectedBoxes);
    QFETCH(bool, fatalLineWritten);

    QProcess child;
    // Starts from the parent's environment, so the child differs only by the mode.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childModeVariable), QString::fromLatin1(mode));
    child.setProcessEnvironment(environment);
    // Starts this same program, whose initTestCase() finds the mode.
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    // A fatal message ends the process by abort, which QProcess reports as a crash. An exit with
    // any code would be a normal one.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    QString logPath;
    QStringList shown;
    // Qt Test may print lines of its own in the child; those that do not begin with LOG or BOX are
    // passed over.
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.value(0) == "LOG")
            logPath = QString::fromUtf8(QByteArray::fromPercentEncoding(parts.value(1)));
        else if (parts.value(0) == "BOX" && parts.size() == 4) {
            QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(parts[2])), QStringLiteral("Error"));
            shown << QString::fromLatin1(parts[1]) + u' ' + QString::fromUtf8(QByteArray::fromPercentEncoding(parts[3]));
        }
    }
    // Without a path the expected texts could not be completed, and an empty log would be read
    // below.
    QVERIFY(!logPath.isEmpty());
    for (QString& box : expectedBoxes)
        if (box.contains(QStringLiteral("%1")))
            box = box.arg(logPath);
    // Compares the order as well: in the mode "second" the box of the first failure has to come
    // first.
    QCOMPARE(shown, expectedBoxes);

    const QByteArray log = readFile(logPath);
    QCOMPARE(log.contains(" [FATAL] boom\n"), fatalLineWritten);
    // In the mode "second" the later failure gets a box but no line, so the log ends with the
    // first one.
    QVERIFY(!log.contains("again"));
}

MAHJONG_TEST_MAIN_CORE(TestLog)
#include "tst_log.moc"
