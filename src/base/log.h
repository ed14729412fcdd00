#pragma once
// The client's log file and the process-wide message handler.
//
// Every qDebug/qInfo/qWarning/qCritical/qFatal message that passes the minimum level and the
// optional filter becomes one line "hh:mm:ss.zzz", a level tag and the text, appended to
// mahjong.log in the temporary directory and flushed at once. An informational line is a warning
// (or a qInfo message) whose text begins with " [INFO ] "; it gets no second tag. Critical and
// fatal messages also show an error box; a fatal message then ends the process.
//
// The file is opened in the shared temporary directory without following symbolic links, private
// to the user (0600) and refused when it belongs to someone else.

#include <QMessageLogContext>
#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

#include <string>

namespace log_level {
inline constexpr int debug = 0;
inline constexpr int warning = 1;
inline constexpr int critical = 2;
inline constexpr int fatal = 3;
} // namespace log_level

// The tag that marks an informational line.
inline constexpr char logInfoTag[] = " [INFO ] ";

// A text in double quotes, as log lines show names and addresses (Qt 6's debug stream quotes differently).
inline QString logQuoted(const QString& text)
{
    return u'"' + text + u'"';
}

// Messages below this level are dropped; the default is warning.
void setMinLogLevel(int level);
int minLogLevel();

// Whether a debug message can reach a log: false while the client's own handler is installed with
// a higher minimum level. Lets code skip building debug text that would be dropped.
bool debugLogEnabled();

// When set, only messages in which the expression finds a match pass.
void setLogFilter(const QRegularExpression& filter);
void clearLogFilter();

// Moves the previous run's mahjong.log to mahjong.log.old, opens a new one (failures leave the
// process without a log file, silently), installs logMessageHandler and writes the header line
// " [INFO ]  Session started at \"yyyy-MM-dd\" <buildText> ".
void openLogFile(const QString& buildText);

// Full path of the open log file; empty while none is open.
QString logFilePath();

void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text);

// Appends the bytes as they stand (no time, tag or line end) and flushes; nothing without a log file.
void writeToLog(const std::string& text);

// Shows a modal error box and returns when it is closed. The widget layer installs one; without
// it, critical and fatal messages are only logged. The handler calls it on the GUI thread only.
using ErrorBoxFunction = void (*)(const QString& title, const QString& text);
void setErrorBoxFunction(ErrorBoxFunction show);
