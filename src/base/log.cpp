#include "base/log.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QTime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

struct LogState
{
    QMutex mutex; // guards everything below
    int fd = -1;
    QString path;
    std::optional<QRegularExpression> filter;
};

// Created on first use and never destroyed: messages can still come from other objects' destructors
// at exit.
LogState& logState()
{
    static auto* state = new LogState;
    return *state;
}

std::atomic<int> minLevel{log_level::warning};
// Whether openLogFile() has installed logMessageHandler, which drops what is below minLevel.
std::atomic<bool> handlerInstalled{false};
std::atomic<ErrorBoxFunction> errorBox{nullptr};

// How long a fatal message on another thread waits for the GUI thread to take up its box before
// ending the process without one (the GUI thread may itself be waiting for that thread).
constexpr int fatalBoxPickupMs = 5000;

int levelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return log_level::debug;
    case QtInfoMsg:
    case QtWarningMsg:
        return log_level::warning;
    case QtCriticalMsg:
        return log_level::critical;
    case QtFatalMsg:
        return log_level::fatal;
    }
    return log_level::warning;
}

const char* tagOf(QtMsgType type, const QString& text)
{
    const bool info = text.startsWith(QLatin1String(logInfoTag));
    switch (type) {
    case QtDebugMsg:
        return " [DEBUG] ";
    case QtInfoMsg:
        return info ? "" : logInfoTag;
    case QtWarningMsg:
        return info ? "" : " [WARN ] ";
    case QtCriticalMsg:
        return " [CRIT ] ";
    case QtFatalMsg:
        return " [FATAL] ";
    }
    return " [WARN ] ";
}

// Called with the state's mutex held.
void writeLocked(LogState& state, const char* data, std::size_t size)
{
    while (state.fd >= 0 && size > 0) {
        const ssize_t written = ::write(state.fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return; // a full disk or similar: the line is lost, as the log promises nothing more
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

// Opens path for writing without following a symbolic link, as a regular file of this user with
// mode 0600 and no other name (a planted hard link would make the log overwrite its target), emptied. Returns -1 when any of that fails. O_NONBLOCK makes a planted FIFO fail at
// once instead of holding up start-up; on a regular file it changes nothing.
int openPrivately(const QByteArray& path)
{
    const int fd =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 || info.st_uid != ::geteuid() ||
        ::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void showBox(const QString& text)
{
    if (const ErrorBoxFunction show = errorBox.load())
        show(QCoreApplication::translate("MahjongApplication", "Error"), text);
}

void criticalBox(const QString& text)
{
    if (onGuiThread()) {
        showBox(text);
        return;
    }
    if (errorBox.load())
        QMetaObject::invokeMethod(QCoreApplication::instance(), [text] { showBox(text); }, Qt::QueuedConnection);
}

[[noreturn]] void fatalBox(const QString& text)
{
    if (onGuiThread() || !errorBox.load()) {
        showBox(text);
        std::abort();
    }
    // The box belongs on the GUI thread, which ends the process once it is closed; this thread
    // stays stopped meanwhile so that it does nothing more after its fatal error.
    const auto pickedUp = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [text, pickedUp] {
            pickedUp->release();
            showBox(text);
            std::abort();
        },
        Qt::QueuedConnection);
    if (pickedUp->tryAcquire(1, fatalBoxPickupMs)) {
        QSemaphore never;
        never.acquire();
    }
    std::abort();
}

} // namespace

void setMinLogLevel(int level)
{
    minLevel = level;
}

int minLogLevel()
{
    return minLevel;
}

bool debugLogEnabled()
{
    // Qt's logging rules (QT_LOGGING_RULES) may switch debug messages off before any handler sees them.
    if (!QLoggingCategory::defaultCategory()->isDebugEnabled())
        return false;
    return !handlerInstalled || minLevel <= log_level::debug;
}

void setLogFilter(const QRegularExpression& filter)
{
    LogState& state = logState();
    QMutexLocker lock(&state.mutex);
    state.filter = filter;
}

void clearLogFilter()
{
    LogState& state = logState();
    QMutexLocker lock(&state.mutex);
    state.filter.reset();
}

QString logFilePath()
{
    LogState& state = logState();
    QMutexLocker lock(&state.mutex);
    return state.fd >= 0 ? state.path : QString();
}

void openLogFile(const QString& buildText)
{
    const QString dir = QDir::tempPath();
    const QString path = dir + QStringLiteral("/mahjong.log");
    const QByteArray nativePath = QFile::encodeName(path);
    const QByteArray nativeOld = QFile::encodeName(dir + QStringLiteral("/mahjong.log.old"));
    {
        LogState& state = logState();
        QMutexLocker lock(&state.mutex);
        if (state.fd >= 0)
            ::close(state.fd);
        // unlink and rename act on a symbolic link itself, never on what it points to.
        struct stat info {};
        if (::lstat(nativePath.constData(), &info) == 0) {
            ::unlink(nativeOld.constData());
            ::rename(nativePath.constData(), nativeOld.constData());
        }
        state.fd = openPrivately(nativePath);
        state.path = path;
    }
    qInstallMessageHandler(logMessageHandler);
    handlerInstalled = true;
    const QString header = QStringLiteral("%1 Session started at \"%2\" %3 ")
                               .arg(QLatin1String(logInfoTag), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
                                    buildText);
    qWarning("%s", qUtf8Printable(header));
}

void logMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (levelOf(type) < minLevel)
        return;
    LogState& state = logState();
    {
        QMutexLocker lock(&state.mutex);
        if (state.filter && !state.filter->match(text).hasMatch())
            return;
    }

    const QByteArray line = (QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")) +
                             QLatin1String(tagOf(type, text)) + text + u'\n')
                                .toUtf8();
    QString fatalText = text;
    {
        QMutexLocker lock(&state.mutex);
        writeLocked(state, line.constData(), static_cast<std::size_t>(line.size()));
        if (type == QtFatalMsg && state.fd >= 0) {
            // Nothing is written after a fatal message; the box names the file instead.
            fatalText = QCoreApplication::translate(
                            "MahjongApplication",
                            "%1\nPlease send the log file '%2' to support@jadewick.com with a description of what happened.")
                            .arg(text, state.path);
            ::close(state.fd);
            state.fd = -1;
        }
    }

    if (type == QtCriticalMsg)
        criticalBox(text);
    else if (type == QtFatalMsg)
        fatalBox(fatalText);
}

void writeToLog(const std::string& text)
{
    LogState& state = logState();
    QMutexLocker lock(&state.mutex);
    writeLocked(state, text.data(), text.size());
}

void setErrorBoxFunction(ErrorBoxFunction show)
{
    errorBox = show;
}
