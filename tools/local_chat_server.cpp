// A chat server on loopback for running the client during development: the tests' private Prosody
// with the local chat service (accounts for the local game server's players and the demo friends,
// rosters, the lobby room, the user search) and the demo friends online through the client's own
// XMPP client. It prints what happens. Not a part of the client.
//   local_chat_server --credential-file FILE [--port-file FILE]
// The credential file holds the run's chat secret (created, mode 0600, when it does not exist); the
// local game server reads the same file. Plain XMPP without TLS: only a client that allows plain text
// to a loopback server (a --nossl run) can log in. Prosody ends with this program.
#include "local_chat_credential.h"
#include "local_chat_service.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTime>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void print(const QString& line)
{
    std::printf("%s local_chat_server: %s\n", qPrintable(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"))),
                qPrintable(line));
    std::fflush(stdout);
}

void fail(const QString& reason)
{
    std::fprintf(stderr, "local_chat_server: %s\n", qPrintable(reason));
}

// The friends' XMPP clients log every stanza at debug level; the program's own lines say what matters.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    std::fprintf(stderr, "local_chat_server: %s\n", qPrintable(message));
}

// Only async-signal-safe work here: the event loop learns of the signal through the pipe.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(&quietMessages);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A chat server on 127.0.0.1 for running the client locally."));
    parser.addHelpOption();
    const QCommandLineOption credentialOption(
        QStringLiteral("credential-file"),
        QStringLiteral("The run's chat secret, shared with the local game server (made when missing)."),
        QStringLiteral("file"));
    const QCommandLineOption portFileOption(QStringLiteral("port-file"),
                                            QStringLiteral("Write the port to this file once the friends are online."),
                                            QStringLiteral("file"));
    parser.addOptions({credentialOption, portFileOption});
    parser.process(app);
    if (!parser.isSet(credentialOption)) {
        fail(QStringLiteral("--credential-file is required"));
        return 2;
    }

    QString error;
    const auto credential = LocalChatCredential::loadOrCreate(parser.value(credentialOption), &error);
    if (!credential) {
        fail(error);
        return 1;
    }

    // Ending by a signal runs the destructors, which stop Prosody by its process id.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        fail(QStringLiteral("cannot make the signal pipe"));
        return 1;
    }
    QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [] {
        print(QStringLiteral("stopping"));
        QCoreApplication::quit();
    });
    struct sigaction action{};
    action.sa_handler = &onSignal;
    ::sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);

    LocalChatService service(*credential);
    QObject::connect(&service, &LocalChatService::note, &print);
    QObject::connect(&service, &LocalChatService::failed, &app, [](const QString& reason) {
        fail(reason);
        QCoreApplication::exit(1);
    });
    QTimer startTimeout;
    startTimeout.setSingleShot(true);
    QObject::connect(&startTimeout, &QTimer::timeout, &app, [] {
        fail(QStringLiteral("the demo friends did not come online in time"));
        QCoreApplication::exit(1);
    });
    const QString portFile = parser.value(portFileOption);
    QObject::connect(&service, &LocalChatService::ready, &app, [&] {
        startTimeout.stop();
        if (!portFile.isEmpty()) {
            QFile file(portFile);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(QByteArray::number(service.port())) < 0) {
                fail(QStringLiteral("cannot write %1").arg(portFile));
                QCoreApplication::exit(1);
                return;
            }
        }
        print(QStringLiteral("ready: chat server \"%1\"").arg(service.chatServer()));
    });
    if (!service.start(&error)) {
        fail(error);
        return 1;
    }
    print(QStringLiteral("prosody runs as process %1").arg(service.serverPid()));
    startTimeout.start(20000);
    return QCoreApplication::exec();
}
