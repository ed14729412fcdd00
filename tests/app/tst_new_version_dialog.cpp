/*
 * Takes the new-version dialog through a client update against a fake web host: the offer, the
 * download into the temporary directory, the start of the installer, and the error boxes on the
 * way. The dialog is handed a launcher that records pauses and commands, so no real installer
 * runs. Tests that follow a download to its end run the dialog inside the application's event loop
 * and check the exit code; others click and then poll until the dialog is offering again. Many
 * checks count the files in the temporary directory, which is why it is emptied before each test.
 */
#include "app/application_mutex.h"
#include "app/installer_launcher.h"
#include "app/new_version_dialog.h"
#include "event_wait.h"

#include "fake_web_host.h"
#include "test_main.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Records what would have been started instead of starting it, and never sleeps.
class StubLauncher : public InstallerLauncher
{
public:
    // Returns at once; keeping the durations lets a test check both how often a pause was asked
    // for and how long it was to be.
    void pause(std::chrono::milliseconds duration) override { pauses.push_back(duration); }

    // Records the command before deciding the outcome, so started counts failed attempts too. With
    // failuresLeft at 1 the first call returns false and the second true, which leaves two
    // commands recorded.
    bool startDetached(const Command& command) override
    {
        started.push_back(command);
        if (failuresLeft == 0)
            return true;
        --failuresLeft;
        return false;
    }

    std::vector<std::chrono::milliseconds> pauses;
    std::vector<Command> started;
    // How many of the coming starts are to fail; at 0 each start succeeds.
    int failuresLeft = 0;
};

// Looks through all descendants of the dialog, so a box is found only if the dialog is among its
// ancestors. Hidden ones are left out because a box already answered may still exist as a child.
QList<QMessageBox*> visibleBoxes(QWidget* dialog)
{
    QList<QMessageBox*> boxes;
    for (QMessageBox* box : dialog->findChildren<QMessageBox*>())
        if (box->isVisible())
            boxes << box;
    return boxes;
}

// Lists bare names of plain files, without folders or hidden files. The path is asked for anew at
// each call, so on Unix the result follows a changed TMPDIR.
QStringList filesInTemp()
{
    return QDir(QDir::tempPath()).entryList(QDir::Files);
}

QByteArray installerBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // Without the i / 251 term the content would repeat every 256 bytes, and a lost or doubled
    // block of that size could go unnoticed. With it, byte 0 is 0 but byte 256 is 1792 + 1, which
    // is 1 modulo 256.
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

// Runs the dialog modally inside the application's event loop, as the start-up gate does, and
// returns the event loop's exit code: -1 when nothing ended it within the time.
int runLikeTheStartupGate(QDialog& dialog, const std::function<void()>& whileRunning = {})
{
    // Keeps a download that never ends from blocking the whole test run. Being local, the timer is
    // gone when the function returns and can't end a later loop.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    guard.start(15000);
    // Both exec calls block, so the dialog has to be started from inside the outer loop, which the
    // zero timer does. whileRunning is queued before dialog.exec() and so runs in the dialog's own
    // nested loop. With the dialog as context, neither call happens once it is destroyed.
    QTimer::singleShot(0, &dialog, [&dialog, whileRunning] {
        if (whileRunning)
            QTimer::singleShot(0, &dialog, whileRunning);
        dialog.exec();
    });
    return QCoreApplication::exec();
}

// From within a running event loop: notes the next box the dialog shows, then clicks its button.
struct BoxAnswer
{
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Returns at once and must be called before the loop runs. The answer is filled in later through
// the reference, so seen has to live until the box has been clicked.
void answerNextBox(QWidget* dialog, QMessageBox::StandardButton button, BoxAnswer& seen)
{
    auto* poll = new QTimer(dialog);
    // A timer still fires while a modal box runs its own event loop, when the test's code is
    // blocked and couldn't click anything itself.
    QObject::connect(poll, &QTimer::timeout, dialog, [dialog, poll, button, &seen] {
        const QList<QMessageBox*> boxes = visibleBoxes(dialog);
        if (boxes.isEmpty())
            return;
        // Stopped before the click, so that a box the click leads to isn't answered as well. The
        // timer is deleted later and not here, since this code runs inside its own signal.
        poll->stop();
        poll->deleteLater();
        // Copied before the click, because the box may be gone after it.
        seen = {boxes.first()->windowTitle(), boxes.first()->text(), boxes.first()->standardButtons()};
        boxes.first()->button(button)->click();
    });
    poll->start(5);
}

} // namespace

class TestNewVersionDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeWebHost> host;
    std::unique_ptr<NewVersionDialog> dialog;
    // Not owned: the dialog takes the stub over, so this pointer dangles once the dialog is
    // destroyed. Tests have to read the records before they reset the dialog.
    StubLauncher* launcher = nullptr;

    // Builds and shows a dialog for the given link. The platform is fixed by argument, so the
    // results don't depend on the machine the tests run on, and the launcher is replaced before
    // the dialog appears, so no click can reach the real one.
    void makeDialog(const QUrl& url, platform::enum_t platform = platform::MAC)
    {
        dialog = std::make_unique<NewVersionDialog>(nullptr, QStringLiteral("Jadewick"),
                                                    QStringLiteral("Faster tables."), url, false);
        dialog->setPlatform(platform);
        auto stub = std::make_unique<StubLauncher>();
        // Has to be fetched before the move, which leaves stub empty.
        launcher = stub.get();
        dialog->setInstallerLauncher(std::move(stub));
        dialog->show();
    }

    // This and the next two lookups search anew at each call, by object name or by type. They
    // return null if the dialog has no such child, so renaming a widget there breaks the tests
    // here.
    QPushButton* downloadButton() const { return dialog->findChild<QPushButton*>(QStringLiteral("downloadButton")); }
    QLabel* label(const char* name) const { return dialog->findChild<QLabel*>(QString::fromLatin1(name)); }
    QProgressDialog* progress() const { return dialog->findChild<QProgressDialog*>(); }

    // The dialog's state of rest, with all four signs required together. Tests poll it to learn
    // that an attempt has ended, which works because a click that starts a download disables the
    // button at once. isVisible also needs the dialog itself to be on screen.
    bool isOffering() const
    {
        return downloadButton()->isEnabled() && label("newVersionInfo")->isVisible()
               && !label("waitingInfo")->isVisible() && !progress()->isVisible();
    }

private slots:
    // Qt's network classes use the default configuration for connections that bring none of their
    // own, so the dialog can talk to the fake host without knowing about it.
    void initTestCase()
    {
        QSslConfiguration::setDefaultConfiguration(FakeWebHost::clientConfiguration());
    }

    void init()
    {
        // The link has to be a secure one: the dialog refuses others, as insecureLinkIsRefused
        // checks.
        host = std::make_unique<FakeWebHost>(FakeWebHost::Security::Tls);
        QVERIFY(host->start());
        QDir temp(QDir::tempPath());
        // Removes each plain file found there, so the tests must run with a temporary directory of
        // their own. Later checks such as "exactly one file" rely on this clean start.
        for (const QString& name : filesInTemp())
            temp.remove(name);
    }

    void cleanup()
    {
        // The dialog goes first, so that a download still under way doesn't see its server
        // disappear and report an error.
        dialog.reset();
        host.reset();
    }

    void offersTheDownload()
    {
        makeDialog(host->url(QStringLiteral("/download/client.dmg")));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Jadewick"));
        QCOMPARE(label("newVersionInfo")->text(), QStringLiteral("A new version is available!"));
        QCOMPARE(label("waitingInfo")->text(), QStringLiteral("Waiting for update..."));
        QCOMPARE(downloadButton()->text(), QStringLiteral("Click here to download new version!"));
        QVERIFY(isOffering());
        // Equal minimum and maximum sizes mean that the user can't resize the dialog.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QCOMPARE(progress()->size(), QSize(335, 110));
    }

    void languageChangeRetranslatesTheTitle()
    {
        makeDialog(host->url(QStringLiteral("/download/client.dmg")));
        // sendEvent delivers directly and doesn't take ownership, so the event can live on the
        // stack. Afterwards the dialog's own title replaces the "Jadewick" given to the
        // constructor.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(dialog.get(), &change);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("New version available"));
    }

    void buttonDoesNothingOnAPlatformWithoutInstallers()
    {
        makeDialog(host->url(QStringLiteral("/download/client.dmg")), platform::UNKNOWN);
        downloadButton()->click();
        // Gives a wrongly started request or box the time to show up; checked right after the
        // click, its absence would prove little.
        QTest::qWait(20);
        QVERIFY(host->requests().empty());
        QVERIFY(isOffering());
        QVERIFY(filesInTemp().isEmpty());
        QVERIFY(visibleBoxes(dialog.get()).isEmpty());
    }

    // command() only puts the command together. On macOS the file is an argument of hdiutil, on
    // Windows it is the program itself, written with native separators, and an unknown platform
    // gets an empty command.
    void installerCommands()
    {
        const QString path = QStringLiteral("/tmp/clientAbc123.dmg");
        QCOMPARE(InstallerLauncher::command(platform::MAC, path),
                 (InstallerLauncher::Command{QStringLiteral("hdiutil"),
                                             {QStringLiteral("attach"), QStringLiteral("-autoopen"), path}}));
        QCOMPARE(InstallerLauncher::command(platform::WINDOWS, path),
                 (InstallerLauncher::Command{QDir::toNativeSeparators(path), {QStringLiteral("/DoDelete=Yes")}}));
        QCOMPARE(InstallerLauncher::command(platform::UNKNOWN, path), InstallerLauncher::Command{});
        // Uses the real launcher, not the stub: it must answer an empty command with false.
        QVERIFY(!InstallerLauncher().startDetached(InstallerLauncher::Command{}));
    }

    void completedDownloadStartsTheInstallerAndQuitsWithZero()
    {
        const QByteArray installer = installerBytes(3 * 1024 * 1024);
        FakeWebHost::Response response;
        response.body = installer;
        // The host sends the first of the three MiB and then waits for release(), which freezes
        // the download midway, so that the dialog and its file can be examined without a race.
        response.holdAfter = 1024 * 1024;
        host->route("/download/client.dmg", response);
        makeDialog(host->url(QStringLiteral("/download/client.dmg?session=1")));
        // The running client holds the single-instance lock; the installer must find it free.
        QVERIFY(ApplicationMutex::instance()->tryLock());
        // A second object on the same lock file behaves as another process would. It can't lock
        // now; that it can after the run proves that the dialog gave up the running client's lock.
        ApplicationMutex secondInstance(ApplicationMutex::defaultLockFilePath());
        QVERIFY(!secondInstance.tryLock());

        downloadButton()->click();
        // Until the size is known the maximum is 0, which Qt shows as a busy indicator.
        QCOMPARE(progress()->maximum(), 0);
        QVERIFY(!downloadButton()->isEnabled());
        QVERIFY(label("waitingInfo")->isVisible());
        QVERIFY(!label("newVersionInfo")->isVisible());
        QCOMPARE(progress()->windowTitle(), QStringLiteral("Client download"));

        // Progress as the bytes come, once the answer is in.
        std::vector<std::pair<int, int>> progressSeen;
        // QProgressDialog has no signal for a changed value, so the bar inside it is watched. Each
        // value is stored together with the maximum that held at that moment.
        auto* bar = progress()->findChild<QProgressBar*>();
        connect(bar, &QProgressBar::valueChanged, this,
                [&progressSeen, bar](int value) { progressSeen.emplace_back(value, bar->maximum()); });
        QVERIFY(mahjong::test::waitFor([this] { return progress()->isVisible(); }, 10000));
        // The link was given with a query, yet the recorded target is expected without it.
        QCOMPARE(host->requestTargets(), QByteArrayList{"/download/client.dmg"});
        // Qt reports download progress at most every 100 ms: let that pass before the rest comes.
        QTest::qWait(150);

        // Into a private file of its own in the temporary directory.
        const QStringList files = filesInTemp();
        QCOMPARE(files.size(), 1);
        // The six characters are the random part of the temporary file's name, set between the
        // link's name and its suffix so that the file keeps its type.
        QVERIFY2(QRegularExpression(QStringLiteral("^client[A-Za-z0-9]{6}\\.dmg$")).match(files.first()).hasMatch(),
                 qPrintable(files.first()));
        const QString path = QDir(QDir::tempPath()).absoluteFilePath(files.first());
        // Besides the owner's rights Qt also reports those of the current user, so the user bits
        // are masked out. What remains must be read and write for the owner, with nothing for the
        // group or others.
        QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);

        // The rest is released only once the dialog's modal loop runs, so that the end of the
        // download, the start of the installer and the exit all happen inside it.
        const int exitCode = runLikeTheStartupGate(*dialog, [this] { host->release(); });
        QCOMPARE(exitCode, 0);
        QVERIFY(secondInstance.tryLock());
        // At least one value must lie midway, from the held 1048576 bytes up to but not including
        // 3145728, with the maximum already at the full size. A bar that jumped from nothing to
        // the end would fail here.
        QVERIFY(std::any_of(progressSeen.begin(), progressSeen.end(), [&installer](const auto& seen) {
            return seen.first >= 1024 * 1024 && seen.first < installer.size() && seen.second == installer.size();
        }));
        QCOMPARE(launcher->pauses, std::vector{std::chrono::milliseconds(1500)});
        QCOMPARE(launcher->started.size(), std::size_t(1));
        QCOMPARE(launcher->started.front(),
                 (InstallerLauncher::Command{QStringLiteral("hdiutil"),
                                             {QStringLiteral("attach"), QStringLiteral("-autoopen"), path}}));
        QVERIFY(visibleBoxes(dialog.get()).isEmpty());

        // The installer stays, whole, after the dialog has gone.
        dialog.reset();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), installer);
    }

    void windowsRunsTheDownloadedInstaller()
    {
        host->serve("/win/setup-1.9.4.exe", "MZ installer", "application/octet-stream");
        makeDialog(host->url(QStringLiteral("/win/setup-1.9.4.exe")), platform::WINDOWS);
        // The request is answered asynchronously, so clicking before the loop starts loses
        // nothing: the reply is handled once the loop runs.
        downloadButton()->click();
        QCOMPARE(runLikeTheStartupGate(*dialog), 0);
        QCOMPARE(launcher->started.size(), std::size_t(1));
        const QStringList files = filesInTemp();
        QCOMPARE(files.size(), 1);
        // The name is kept up to its first dot and the suffix from its last, so ".9.4" is dropped
        // from "setup-1.9.4.exe".
        QVERIFY2(QRegularExpression(QStringLiteral("^setup-1[A-Za-z0-9]{6}\\.exe$")).match(files.first()).hasMatch(),
                 qPrintable(files.first()));
        QCOMPARE(launcher->started.front(),
                 (InstallerLauncher::Command{QDir(QDir::tempPath()).absoluteFilePath(files.first()),
                                             {QStringLiteral("/DoDelete=Yes")}}));
    }

    void rejectedStatusGivesOneBoxAndASecondClickStartsAfresh_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("404") << 404 << QByteArray("Not Found");
        QTest::newRow("302, not followed") << 302 << QByteArray("Found");
        QTest::newRow("500") << 500 << QByteArray("Internal Server Error");
    }

    void rejectedStatusGivesOneBoxAndASecondClickStartsAfresh()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reason);
        // The target of the redirect does exist, so following it would succeed. The request list
        // at the end must nevertheless hold the first path alone, once per attempt.
        host->serve("/download/other.dmg", "elsewhere");
        if (status == 302)
            host->redirect("/download/client.dmg", status, host->url(QStringLiteral("/download/other.dmg")).toEncoded());
        else
            host->fail("/download/client.dmg", status, reason);
        makeDialog(host->url(QStringLiteral("/download/client.dmg")));

        for (int attempt = 1; attempt <= 2; ++attempt) {
            // The names from before the click let the second round tell a new file from the one
            // left by the first.
            const QStringList before = filesInTemp();
            // Announces the message as expected, and the test fails if it doesn't come. One call
            // covers one message, so it has to be repeated in each round, before the click.
            QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("client download failed: %1 \"%2\"")
                                                            .arg(status)
                                                            .arg(QString::fromLatin1(reason))));
            downloadButton()->click();
            QVERIFY(mahjong::test::waitFor([this] { return isOffering(); }, 10000));
            // Leaves time for a second box to appear, which the count below would then reveal.
            QTest::qWait(20);
            const QList<QMessageBox*> boxes = visibleBoxes(dialog.get());
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes.first()->windowTitle(), QStringLiteral("Download error"));
            QCOMPARE(boxes.first()->text(),
                     QStringLiteral("Download failed: %1 %2").arg(status).arg(QString::fromLatin1(reason)));
            QCOMPARE(boxes.first()->standardButtons(), QMessageBox::Ok);
            boxes.first()->button(QMessageBox::Ok)->click();

            // One file at a time: the next attempt replaces the last one's; the error body is not kept.
            const QStringList files = filesInTemp();
            QCOMPARE(files.size(), 1);
            // In the first round the directory was empty before the click, so there is no earlier
            // name to compare with.
            if (attempt == 2)
                QVERIFY(!before.contains(files.first()));
            QCOMPARE(QFileInfo(QDir(QDir::tempPath()).filePath(files.first())).size(), 0);
        }
        QCOMPARE(host->requestTargets(), (QByteArrayList{"/download/client.dmg", "/download/client.dmg"}));
        QVERIFY(launcher->started.empty());

        // No installer was started from this file, so it must go with the dialog, unlike that of a
        // completed download.
        dialog.reset();
        QVERIFY(filesInTemp().isEmpty());
    }

    void cancelGivesNoBoxAndOffersAgain()
    {
        FakeWebHost::Response response;
        response.body = installerBytes(1024 * 1024);
        // Held after 1000 bytes, the download can't finish before the test has clicked Cancel.
        response.holdAfter = 1000;
        host->route("/download/client.dmg", response);
        makeDialog(host->url(QStringLiteral("/download/client.dmg")));
        downloadButton()->click();
        QVERIFY(mahjong::test::waitFor([this] { return progress()->isVisible(); }, 10000));

        QPushButton* cancelButton = progress()->findChild<QPushButton*>();
        QVERIFY(cancelButton);
        cancelButton->click();
        QVERIFY(mahjong::test::waitFor([this] { return isOffering(); }, 10000));
        QTest::qWait(20);
        QVERIFY(visibleBoxes(dialog.get()).isEmpty());
        QVERIFY(launcher->started.empty());

        // Ready for another click, which downloads again from the start.
        host->serve("/download/client.dmg", "whole");
        downloadButton()->click();
        QCOMPARE(runLikeTheStartupGate(*dialog), 0);
        QCOMPARE(launcher->started.size(), std::size_t(1));
        // One file, not two: that of the cancelled attempt must be gone.
        QCOMPARE(filesInTemp().size(), 1);
    }

    void closingDuringTheDownloadLeavesNoFile()
    {
        FakeWebHost::Response response;
        response.body = installerBytes(100000);
        response.holdAfter = 1000;
        host->route("/download/client.dmg", response);
        makeDialog(host->url(QStringLiteral("/download/client.dmg")));
        downloadButton()->click();
        QVERIFY(mahjong::test::waitFor([this] { return progress()->isVisible(); }, 10000));
        // The file already exists at this point, so the empty directory at the end means that it
        // was removed, not that it was never made.
        QCOMPARE(filesInTemp().size(), 1);

        dialog.reset();
        QVERIFY(filesInTemp().isEmpty());
    }

    void brokenDownloadStartsNothing_data()
    {
        QTest::addColumn<FakeWebHost::Security>("security");
        QTest::addColumn<bool>("cutShort");
        QTest::newRow("connection closed before the end") << FakeWebHost::Security::Tls << true;
        QTest::newRow("certificate of an untrusted CA") << FakeWebHost::Security::TlsUntrustedCa << false;
    }

    void brokenDownloadStartsNothing()
    {
        QFETCH(FakeWebHost::Security, security);
        QFETCH(bool, cutShort);
        // The kind of certificate is chosen at construction, so the host from init is replaced.
        // This must come before makeDialog, since the link has to lead to the new host.
        host = std::make_unique<FakeWebHost>(security);
        QVERIFY(host->start());
        FakeWebHost::Response response;
        response.body = installerBytes(50000);
        // Announces 60000 bytes for a body of 50000, so the connection ends 10000 bytes before the
        // promised end.
        if (cutShort)
            response.declaredLength = 60000;
        host->route("/download/client.dmg", response);
        makeDialog(host->url(QStringLiteral("/download/client.dmg")));

        downloadButton()->click();
        QVERIFY(mahjong::test::waitFor([this] { return !visibleBoxes(dialog.get()).isEmpty(); }, 10000));
        QTest::qWait(20);
        const QList<QMessageBox*> boxes = visibleBoxes(dialog.get());
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first()->windowTitle(), QStringLiteral("Download error"));
        // The reason in the middle differs with the kind of failure and isn't compared; only the
        // opening words and the closing full stop are fixed.
        QVERIFY2(boxes.first()->text().startsWith(QStringLiteral("Download failed: ")), qPrintable(boxes.first()->text()));
        QVERIFY(boxes.first()->text().endsWith(u'.'));
        QVERIFY(isOffering());
        QVERIFY(launcher->started.empty());
        // The pause belongs to starting the installer, so after a broken download it must not have
        // been asked for either.
        QVERIFY(launcher->pauses.empty());
    }

    void insecureLinkIsRefused()
    {
        FakeWebHost plain;
        QVERIFY(plain.start());
        plain.serve("/download/client.dmg", "installer");
        makeDialog(plain.url(QStringLiteral("/download/client.dmg")));

        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("refusing to download the client from the "
                                                                     "insecure link \"%1\"")
                                                          .arg(plain.url(QStringLiteral("/download/client.dmg"))
                                                                   .toString())));
        downloadButton()->click();
        // Looked for right after the click, without waiting: the refusal happens inside the click,
        // before any request is made. The wait further down then shows that none follows.
        const QList<QMessageBox*> boxes = visibleBoxes(dialog.get());
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first()->windowTitle(), QStringLiteral("Download error"));
        QCOMPARE(boxes.first()->text(), QStringLiteral("Download failed: the download link is not secure."));
        QTest::qWait(20);
        QVERIFY(plain.requests().empty());
        QVERIFY(filesInTemp().isEmpty());
        QVERIFY(isOffering());
        QVERIFY(launcher->started.empty());
    }

    void targetFileThatCannotBeOpened_data()
    {
        // True means that something exists under the folder's name, namely a plain file. A usable
        // folder is there in neither row.
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("temporary folder missing") << false;
        QTest::newRow("temporary folder is a file") << true;
    }

    void targetFileThatCannotBeOpened()
    {
        QFETCH(bool, folderExists);
        // On Unix, Qt takes the temporary directory from TMPDIR. The value is kept so that it can
        // be put back.
        const QByteArray tmp = qgetenv("TMPDIR");
        const QString folder = QDir(QString::fromLocal8Bit(tmp)).filePath(QStringLiteral("folder"));
        if (folderExists) {
            // Opening for writing creates the file, empty, and it is closed at the end of this
            // block.
            QFile plain(folder);
            QVERIFY(plain.open(QIODevice::WriteOnly));
        }
        qputenv("TMPDIR", QFile::encodeName(folder));
        makeDialog(host->url(QStringLiteral("/download/client.dmg")));
        downloadButton()->click();
        // The target file is opened inside the click, so the variable can be restored at once.
        // Doing it before the checks matters, as a failed one leaves the function early and would
        // pass the wrong directory on to later tests.
        qputenv("TMPDIR", tmp);

        const QList<QMessageBox*> boxes = visibleBoxes(dialog.get());
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first()->windowTitle(), QStringLiteral("Download error"));
        // With a file in the way the reason comes after the full path and isn't compared. For a
        // missing folder the dialog has a fixed text that names only the file.
        if (folderExists)
            QVERIFY2(boxes.first()->text().startsWith(
                         QStringLiteral("Unable to open file %1/clientXXXXXX.dmg: ").arg(folder)),
                     qPrintable(boxes.first()->text()));
        else
            QCOMPARE(boxes.first()->text(),
                     QStringLiteral("Unable to open file clientXXXXXX.dmg: the temporary folder does not exist."));
        QVERIFY(isOffering());
        QTest::qWait(20);
        QVERIFY(host->requests().empty());
        // The one file allowed here is the "folder" that the test itself put there.
        QCOMPARE(filesInTemp(), folderExists ? QStringList{QStringLiteral("folder")} : QStringList{});
        // A failure must not make the download fall back to the current directory.
        QVERIFY(QDir::current().entryList({QStringLiteral("client*.dmg")}, QDir::Files).isEmpty());
    }

    // The name comes from the last part of the link's path: up to its first dot, then six random
    // characters, then the suffix from its last dot. A trailing slash is ignored, and a path with
    // no name gives "installer".
    void fileIsNamedAfterTheLink_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("name with several dots") << "/win/setup-1.9.4.exe" << "setup-1[A-Za-z0-9]{6}\\.exe";
        QTest::newRow("name without a dot") << "/mac/client" << "client[A-Za-z0-9]{6}";
        QTest::newRow("trailing slash") << "/mac/client.dmg/" << "client[A-Za-z0-9]{6}\\.dmg";
        QTest::newRow("no name") << "/" << "installer[A-Za-z0-9]{6}";
        // Decoded, this is "../../evil", a NUL byte and ".dmg". What follows the last slash is
        // kept, and the NUL turns into an underscore.
        QTest::newRow("characters that could leave the folder")
            << "/mac/..%2F..%2Fevil%00.dmg" << "evil_[A-Za-z0-9]{6}\\.dmg";
        // Each unsuitable character gives an underscore of its own, so the blank and the bracket
        // before "new" become two.
        QTest::newRow("blanks and other characters") << "/mac/my client (new).dmg"
                                                     << "my_client__new_[A-Za-z0-9]{6}\\.dmg";
    }

    void fileIsNamedAfterTheLink()
    {
        QFETCH(QString, path);
        QFETCH(QString, pattern);
        makeDialog(host->url(path));
        downloadButton()->click();
        // No response is set up for these paths. The test needs only the file's name, and the file
        // stays until the next attempt or the end of the dialog.
        QVERIFY(mahjong::test::waitFor([this] { return isOffering(); }, 10000));
        const QStringList files = filesInTemp();
        QCOMPARE(files.size(), 1);
        // The anchored pattern must match the whole name, so extra characters before or after it
        // fail the test.
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(files.first()).hasMatch(),
                 qPrintable(files.first()));
    }

    void installerThatFailsToStartOffersRetry_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        // Counts the attempts, failed ones included: one failure and then Retry makes two, while
        // Cancel leaves it at one.
        QTest::addColumn<int>("starts");
        QTest::newRow("retry succeeds") << 1 << QMessageBox::Retry << 2;
        QTest::newRow("cancel gives up") << 1 << QMessageBox::Cancel << 1;
    }

    void installerThatFailsToStartOffersRetry()
    {
        QFETCH(int, failures);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(int, starts);
        host->serve("/download/client.dmg", "image");
        makeDialog(host->url(QStringLiteral("/download/client.dmg")));
        // Possible only after makeDialog, which creates the launcher.
        launcher->failuresLeft = failures;
        QTest::ignoreMessage(QtWarningMsg, "couldn't start the installer \"hdiutil\"");

        BoxAnswer seen;
        // Set up before the click, since the box will block the dialog's code until something
        // clicks it.
        answerNextBox(dialog.get(), answer, seen);
        downloadButton()->click();
        // The exit code is 0 in both rows: giving up on the installer also ends the application's
        // loop in the normal way.
        QCOMPARE(runLikeTheStartupGate(*dialog), 0);
        QCOMPARE(seen.title, QStringLiteral("Install error"));
        QCOMPARE(seen.text, QStringLiteral("Couldn't start the installer!"));
        QCOMPARE(seen.buttons, QMessageBox::Retry | QMessageBox::Cancel);
        QCOMPARE(int(launcher->started.size()), starts);
        // One pause even when there were two starts, so Retry tries again without waiting.
        QCOMPARE(launcher->pauses.size(), std::size_t(1));
    }
};

MAHJONG_TEST_MAIN_WIDGETS(TestNewVersionDialog)
#include "tst_new_version_dialog.moc"
