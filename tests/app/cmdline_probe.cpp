// Runs the client's command-line parsing as its own process and prints what came of it, so that
// tests see the real exit codes, standard streams and the process's argument memory.

#include "app/command_line.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

QByteArray processArguments()
{
    QFile commandLine(QStringLiteral("/proc/self/cmdline"));
    QByteArray arguments;
    if (commandLine.open(QIODevice::ReadOnly))
        arguments = commandLine.readAll();
    arguments.replace('\0', ' ');
    return arguments;
}

} // namespace

// As the client's main does it.
int main(int argc, char** argv)
{
    PrivateArguments privateArguments(argc, argv);
    const QByteArray beforeApplication = processArguments();
    QCoreApplication app(privateArguments.argc(), privateArguments.argv());
    StartupValues values;
    const LogSelection log = parseCommandLine(privateArguments.argc(), privateArguments.argv(), values);
    const QByteArray arguments = processArguments();

    QTextStream out(stdout);
    out << "host=" << values.host << "\nport=" << values.port << "\nwebHost=" << values.webHost
        << "\nuser=" << values.user << "\npassword=" << values.password << "\nuseSsl=" << values.useSsl
        << "\ninstall=" << values.install << "\nminLogLevel=" << log.minLogLevel.value_or(-1)
        << "\narguments=" << QCoreApplication::arguments().join(u' ') << "\ncmdlineBeforeApplication=" << beforeApplication << "\ncmdline=" << arguments << "\n";
    return 0;
}
