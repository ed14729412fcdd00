#pragma once

#include "app/mahjong_splash.h"
#include "app/version_checker.h"
#include "base/clock.h"

#include <QCoreApplication>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

// The start-up gate: holds the main window back, while the splash screen tells what is going on,
// until a minimum display time of 750 ms has passed, the table pictures have been loaded once
// (started after 100 ms) and the client version check has finished; then it emits finished() and
// closes the splash, releasing its picture. A downtime message ends the program after a box; a
// newer client opens the new-version dialog, after which the program ends. Neither of those ever
// emits finished().
class Startup : public QObject
{
    Q_OBJECT

public:
    using ExitFunction = std::function<void(int)>;

    // The timers run on the clock; exitEventLoop ends the application's event loop.
    explicit Startup(Clock& clock = Clock::system(), ExitFunction exitEventLoop = &QCoreApplication::exit);
    ~Startup() override;

    static constexpr int minimumDisplayMs = 750;
    static constexpr int preloadDelayMs = 100;

signals:
    // Only ever emitted with true, once all three gates are passed.
    void finished(bool success = true);

public slots:
    void serverDowntimeFound(const QString& message);
    void clientVersionCheckStarted();
    void clientVersionCheckFinished(VersionCheckerResult result, const QString& description, const QUrl& link,
                                    bool required);
    void onTimerFinished();
    void onPreloadGameBackground();

private:
    void checkFinished();

    bool timerDone = false;
    bool versionCheckDone = false;
    bool preloadDone = false;
    // Kept until the end of the program, so that the first score board finds them loaded.
    std::vector<QPixmap> preloadedImages;
    ExitFunction exitEventLoop;
    std::unique_ptr<Clock::Timer> minimumTimer;
    std::unique_ptr<Clock::Timer> preloadTimer;
    // Released once the gates are passed.
    std::unique_ptr<MahjongSplash> splash;
};
