#pragma once

#include "app/file_loader.h"
#include "app/system_info.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

enum class VersionCheckerResult {
    Error = 0,           // the file failed to load, was empty or broke a rule of its format
    NoNewVersion = 1,    // nothing newer for this system, no entry for it, or an unknown platform
    NewVersionFound = 2, // description, link and required flag tell the newer client
};

// Asks the web host's client versions file whether a newer client exists for the running system:
// the first os entry under the system's platform key whose name is the system's os and whose
// version is empty or the system's os version names the client build to compare with this one.
// Each check() ends in exactly one finished(): at once for an unknown platform (nothing is
// loaded), otherwise from the event loop once the file is in.
class VersionChecker : public QObject
{
    Q_OBJECT

public:
    // The loader's time-out runs on the clock.
    explicit VersionChecker(Clock& clock = Clock::system());

public slots:
    void setUrl(const QUrl& url);
    void setSystemInfo(const system_info_t& systemInfo);
    void check();

signals:
    void started();
    // Receivers may take only the first one, two or three arguments.
    void finished(VersionCheckerResult result, const QString& description, const QUrl& link, bool required);

private slots:
    void fileFailed();
    void fileSucceeded(const QByteArray& byteArray);

private:
    void finish(VersionCheckerResult result);

    FileLoader loader;
    system_info_t systemInfo;
    QUrl url;
};
