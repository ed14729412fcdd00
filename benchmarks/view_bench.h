#pragma once
// What the benchmarks of a page with its views share: the client's environment (off screen, settings
// in a private folder, debug lines dropped as the client does), the event-loop turns that lay out
// and paint after a change, frames of 16.7 ms, medians and the goal lines' verdicts.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace view_bench {

constexpr double frameMs = 1000.0 / 60;

// The turns after a change: the views' delayed layouts, then their paint.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

inline double elapsedMs(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline const char* verdict(bool met)
{
    return met ? "met" : "not met";
}

// "--runs N" among the arguments, else the default.
inline int runsFromArguments(int argc, char** argv, int fallback = 3)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    return fallback;
}

inline void printWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// The client's log drops debug lines by default, and its code does not even build them then; so do
// the benchmarks, so that they measure the models and views and not the terminal.
inline void dropDebugLines()
{
    QLoggingCategory::defaultCategory()->setEnabled(QtDebugMsg, false);
    qInstallMessageHandler(printWarnings);
}

// Pages keep their check boxes in the settings: a private folder while it lives, never the user's.
// Made before the application object, which it sets up for drawing off screen.
class Environment
{
public:
    Environment()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private:
    QTemporaryDir config_;
};

} // namespace view_bench
