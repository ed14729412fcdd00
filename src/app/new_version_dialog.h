#pragma once

#include "app/installer_launcher.h"
#include "app/system_info.h"

#include "ui_new_version_dialog.h"

#include <QDialog>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkReply;
class QProgressDialog;
class QTemporaryFile;

// Tells the user that a newer client exists and offers to install it. The button downloads the
// installer from the link into a new file in the temporary directory (private to the user), with a
// progress dialog; a completed download is started as the platform opens installers, and the event
// loop is quit with 0. The dialog never accepts itself: whoever runs it ends the program when it
// returns, whether the installer started or the user closed the dialog.
//
// Only an https link is downloaded, redirects are not followed, and nothing is started unless the
// download completed. Failures are told in window-modal boxes that do not block.
class NewVersionDialog : public QDialog
{
    Q_OBJECT

public:
    // `description` is not shown; `required` is kept for whoever wants it.
    NewVersionDialog(QWidget* parent, const QString& title, const QString& description, const QUrl& url,
                     bool required);
    ~NewVersionDialog() override;

    // The platform whose installer is fetched and started: currentPlatform() unless set. The
    // button does nothing on a platform without installers.
    void setPlatform(platform::enum_t platform);
    void setInstallerLauncher(std::unique_ptr<InstallerLauncher> launcher);

public slots:
    void downloadClicked();
    void cancel();

private slots:
    void requestFinished();
    void dataRead(qint64 done, qint64 total);
    void headersComplete();
    void bodyReceived();

protected:
    void changeEvent(QEvent* event) override;

private:
    void dropFile();
    void showDownloadError(const QString& text);
    void startInstaller(const InstallerLauncher::Command& command);
    void tryToStartInstaller(const InstallerLauncher::Command& command);

    Ui_NewVersionDialog ui;
    QNetworkAccessManager http;
    std::unique_ptr<QTemporaryFile> file;
    QProgressDialog* progress;
    QNetworkReply* reply = nullptr;
    QUrl url;
    // Delete the file from disk when it is dropped: set while it holds no complete installer.
    bool removeFile = false;
    bool required;
    platform::enum_t platform = currentPlatform();
    std::unique_ptr<InstallerLauncher> launcher;
    // Why the file refused the bytes of the running download, which then fails.
    QString writeError;
};
