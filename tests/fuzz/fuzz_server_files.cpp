// Fuzzes the two files the client reads from the web host before anything else: the server
// information file (is the game server down?) and the client versions file. The information file
// must end in exactly one report, a downtime or none; the versions file is either read, with every
// platform entry naming a build read before it, or refused with the line of its first fault.

#include "app/server_info.h"
#include "app/versions_config.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void quietMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

void checkServerInfo(const QByteArray& bytes)
{
    ServerInfo info;
    int downtimes = 0, withoutDowntime = 0, finished = 0;
    QObject::connect(&info, &ServerInfo::downtimeFound, [&] { ++downtimes; });
    QObject::connect(&info, &ServerInfo::loadFinishedWithoutDowntime, [&] { ++withoutDowntime; });
    QObject::connect(&info, &ServerInfo::loadFinished, [&] { ++finished; });
    // The loader's success is where the file's bytes come in.
    if (!QMetaObject::invokeMethod(&info, "fileSucceeded", Qt::DirectConnection, Q_ARG(QByteArray, bytes)))
        std::abort();
    if (downtimes + withoutDowntime != 1 || finished != 1)
        std::abort();
}

void checkVersions(const QByteArray& bytes)
{
    QString error;
    const std::optional<config_t> config = readVersionsConfig(bytes, error);
    if (config.has_value() == !error.isEmpty())
        std::abort();
    if (!config) {
        if (!error.startsWith(QLatin1String("parse error near line ")))
            std::abort();
        return;
    }
    for (const auto& [base, os] : config->osEntries)
        if (!config->clients.contains(os.clientId))
            std::abort();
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
    checkServerInfo(bytes);
    checkVersions(bytes);
    return 0;
}
