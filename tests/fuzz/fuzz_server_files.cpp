// Fuzzes the two files the client reads from the web host before anything else: the server
// information file (is the game server down?) and the client versions file. The information file
// must end in exactly one report, a downtime or none; the versions file is either read, with every
// platform entry naming a build read before it, or refused with the line of its first fault.

#include "seed_check.h"

#include "app/server_info.h"
#include "app/versions_config.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void quietMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

// Whether the information file was read.
bool checkServerInfo(const QByteArray& bytes)
{
    ServerInfo info;
    int downtimes = 0, withoutDowntime = 0, finished = 0;
    bool error = false;
    QObject::connect(&info, &ServerInfo::downtimeFound, [&] { ++downtimes; });
    QObject::connect(&info, &ServerInfo::loadFinishedWithoutDowntime, [&](bool failed) {
        ++withoutDowntime;
        error = failed;
    });
    QObject::connect(&info, &ServerInfo::loadFinished, [&] { ++finished; });
    // The loader's success is where the file's bytes come in.
    if (!QMetaObject::invokeMethod(&info, "fileSucceeded", Qt::DirectConnection, Q_ARG(QByteArray, bytes)))
        std::abort();
    if (downtimes + withoutDowntime != 1 || finished != 1)
        std::abort();
    return !error;
}

// Whether the versions file was read.
bool checkVersions(const QByteArray& bytes)
{
    QString error;
    const std::optional<config_t> config = readVersionsConfig(bytes, error);
    if (config.has_value() == !error.isEmpty())
        std::abort();
    if (!config) {
        if (!error.startsWith(QLatin1String("parse error near line ")))
            std::abort();
        return false;
    }
    for (const auto& [base, os] : config->osEntries)
        if (!config->clients.contains(os.clientId))
            std::abort();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Never destroyed: the end of the process runs no application shutdown behind the statics.
    new QCoreApplication(*argc, *argv);
    qInstallMessageHandler(quietMessages);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    fuzz::Refusals refusals;
    // Each file is one of the two kinds: refused when neither reader takes it.
    const bool information = checkServerInfo(bytes);
    if (!checkVersions(bytes) && !information)
        refusals.refuse("neither an information file nor a versions file");
    return 0;
}
