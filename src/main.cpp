// The client's entry: settings identity, application object, command line, resources, style, the
// single-instance lock, log and translation (the trusted certificates are read when the first TLS
// connection needs them); then the start-up gate, the main window and the two checks of the web
// host, wired together, and the event loop. The objects live on this stack, so they are destroyed
// in the reverse order of their construction when the loop has ended (and the connection has
// logged out on the application's about-to-quit signal).
#include "app/application_mutex.h"
#include "app/client_version.h"
#include "app/command_line.h"
#include "app/error_box.h"
#include "app/expand_url_template.h"
#include "app/mahjong_application.h"
#include "app/mahjong_style.h"
#include "app/plugin_path.h"
#include "app/server_info.h"
#include "app/startup.h"
#include "app/startup_values.h"
#include "app/system_info.h"
#include "app/version_checker.h"
#include "base/log.h"
#include "base/search_paths.h"
#include "base/translations_manager.h"
#include "build_info.h"
#include "game_values/meta_types.h"
#include "game_window/sound_player.h"
#include "graphics/hand_tile.h"
#include "main_window/main_window.h"
#include "main_window/web_engine_flags.h"
#include "main_window/web_pieces.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QObject>

namespace {

void applyLogSelection(const LogSelection& selection)
{
    if (selection.minLogLevel)
        setMinLogLevel(*selection.minLogLevel);
    if (selection.filter)
        setLogFilter(*selection.filter);
}

} // namespace

int main(int argc, char** argv)
{
    // The web engine itself is loaded with the first page (see main_window/web_pieces.h).
    prepareWebEngineFlags();
    reserveOpenGlShareContext();

    StartupValues values;
    QCoreApplication::setOrganizationName(QStringLiteral("Jadewick"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("jadewick.example"));
    QCoreApplication::setApplicationName(QStringLiteral("Jadewick-saffrell"));
    QCoreApplication::setApplicationVersion(clientVersionString());

    // The password leaves the process's own argument memory before anything else can show it.
    PrivateArguments arguments(argc, argv);
    MahjongApplication app(arguments.argc(), arguments.argv());
    const LogSelection logSelection = parseCommandLine(arguments.argc(), arguments.argv(), values);
    // The resource trees are built into the program and registered before main; the search paths
    // make them reachable as "resources:", "translations:", "avatars:" and "sounds:".
    setupSearchPaths(values.searchPaths);
    if (values.install)
        return 0;

    applyLogSelection(logSelection);
    setErrorBoxFunction(showErrorBox);
    QApplication::setStyle(new MahjongStyle);
    addBundlePluginPath(QCoreApplication::applicationDirPath());
    app.loadStyleSheet();

    if (!Singleton<ApplicationMutex>::instance()->tryLock()) {
        QMessageBox::critical(nullptr, QCoreApplication::translate("MahjongApplication", "Application Started"),
                              QCoreApplication::translate("MahjongApplication",
                                                          "The application is already started in another window!"),
                              QMessageBox::Ok);
        return 1;
    }
    // Only the instance that holds the lock owns the log: a refused start leaves the running one's alone.
    openLogFile(QString::fromUtf8(buildText));

    TranslationsManager translations;
    selectTranslation(translations, values.language);
    registerGameValueMetaTypes();

    Startup startup;
    MainWindow mainWindow(values.host, values.port, values.user, values.password, values.useSsl, values.webHost,
                          &translations);
    ServerInfo serverInfo;
    serverInfo.setUrl(expandUrlTemplate(values.serverInfoUrlTemplate, values.webHost));
    VersionChecker versionChecker;
    versionChecker.setUrl(expandUrlTemplate(QStringLiteral("https://{host}/client/{sku}/client_versions.xml"),
                                            values.webHost));
    versionChecker.setSystemInfo(currentSystemInfo());

    // The version check waits for the server information file, and never starts after a downtime
    // message; the main window waits for every gate of the start-up.
    QObject::connect(&serverInfo, &ServerInfo::downtimeFound, &startup, &Startup::serverDowntimeFound);
    QObject::connect(&serverInfo, &ServerInfo::loadFinishedWithoutDowntime, &versionChecker, &VersionChecker::check);
    QObject::connect(&versionChecker, &VersionChecker::started, &startup, &Startup::clientVersionCheckStarted);
    QObject::connect(&versionChecker, &VersionChecker::finished, &startup, &Startup::clientVersionCheckFinished);
    QObject::connect(&startup, &Startup::finished, &mainWindow, &MainWindow::onStartupFinished);

    serverInfo.load();
    // The sound objects are children of the main window: they are deleted with it, before the
    // application object.
    SoundPlayer::instance()->load(&mainWindow);
    HandTile::setHoverSound([] { SoundPlayer::instance()->play(SoundPlayer::Hover); });
    return QCoreApplication::exec();
}
