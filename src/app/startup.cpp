#include "app/startup.h"

#include "app/application_title.h"
#include "app/new_version_dialog.h"
#include "graphics/game_background.h"

#include <QMessageBox>

Startup::Startup(Clock& clock, ExitFunction exitEventLoop)
    : exitEventLoop(std::move(exitEventLoop))
    , minimumTimer(clock.createTimer([this] { onTimerFinished(); }))
    , preloadTimer(clock.createTimer([this] { onPreloadGameBackground(); }))
    , splash(std::make_unique<MahjongSplash>())
{
    minimumTimer->start(minimumDisplayMs);
    preloadTimer->start(preloadDelayMs);
    splash->setMessage(tr("Initializing..."));
    splash->show();
}

Startup::~Startup() = default;

void Startup::checkFinished()
{
    if (timerDone && versionCheckDone && preloadDone) {
        emit finished(true);
        // Its window and picture are of no more use.
        splash.reset();
    }
}

void Startup::onTimerFinished()
{
    timerDone = true;
    checkFinished();
}

void Startup::onPreloadGameBackground()
{
    // Loads the table felt's shared pictures before the first table opens; the brush itself is not needed.
    GameBackground().brush(0, 0);
    for (const char* name : {"resources:score_dialog.png", "resources:score_dialog_winning_hand_tab.png",
                             "resources:score_dialog_2nd_hand_tab.png", "resources:score_dialog_3rd_hand_tab.png",
                             "resources:score_dialog_4th_hand_tab.png"})
        preloadedImages.emplace_back(QString::fromLatin1(name));
    preloadDone = true;
    checkFinished();
}

void Startup::clientVersionCheckStarted()
{
    if (splash)
        splash->setMessage(tr("Checking for updates..."));
}

void Startup::clientVersionCheckFinished(VersionCheckerResult result, const QString& description, const QUrl& link,
                                         bool required)
{
    if (result == VersionCheckerResult::NewVersionFound) {
        if (splash)
            splash->hide();
        NewVersionDialog dialog(nullptr, applicationTitle(), description, link, required);
        // The dialog returns 0 when the user closed it and when the installer was started: either
        // way this client ends, and the version gate stays closed.
        if (dialog.exec() == 0) {
            exitEventLoop(0);
            return;
        }
    }
    // An error of the check never blocks the start.
    versionCheckDone = true;
    checkFinished();
}

void Startup::serverDowntimeFound(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, tr("Downtime"), message, QMessageBox::Ok, splash.get());
    box.setTextFormat(Qt::PlainText);
    box.exec();
    exitEventLoop(0);
}
