// A game server on loopback for running the client during development: the scripted server of the
// tests with its game service (both version checks, any login, server-time queries, pings, the
// lobby, the tournaments, the account and the robot tables of its Classic tables), and a small web
// host beside it with the demo account, support and rules pages (plain HTTP on 127.0.0.1, which the
// client is started with as its --httphost). It serves one client at a time and prints what happens.
// Not a part of the client.
//   local_game_server [--port 4123] [--tls] [--ping-interval 30] [--port-file FILE]
//                     [--web-port 0] [--web-port-file FILE]
//                     [--chat-server localhost:PORT --chat-credential FILE]
//                     [--seed N] [--robot-pause 900] [--time-to-act 15] [--invitation-delay 5]
// With the chat options, login replies carry each player's chat password (derived from the run's
// secret that local_chat_server made) and the client configuration names that chat server.
// Plain TCP by default: start the client with --nossl. With --tls the server presents a certificate
// of the build tree's throw-away test CA, which the client does not trust (see the README).
#include "fake_game_server.h"
#include "local_chat_credential.h"
#include "local_game_service.h"
#include "local_web_pages.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTime>

#include <cstdio>
#include <optional>

namespace {

void print(const QString& line)
{
    std::printf("%s local_game_server: %s\n", qPrintable(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"))),
                qPrintable(line));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A game server on 127.0.0.1 for running the client locally."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free port)."),
                                        QStringLiteral("port"), QStringLiteral("4123"));
    const QCommandLineOption tlsOption(QStringLiteral("tls"),
                                       QStringLiteral("Speak TLS with the test CA's server certificate."));
    const QCommandLineOption pingOption(QStringLiteral("ping-interval"),
                                        QStringLiteral("Seconds between pings to the client (0: none)."),
                                        QStringLiteral("seconds"), QStringLiteral("30"));
    const QCommandLineOption portFileOption(QStringLiteral("port-file"),
                                            QStringLiteral("Write the port to this file once listening."),
                                            QStringLiteral("file"));
    const QCommandLineOption webPortOption(QStringLiteral("web-port"),
                                           QStringLiteral("Port of the web pages' host (0: any free port)."),
                                           QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption webPortFileOption(QStringLiteral("web-port-file"),
                                               QStringLiteral("Write the web host's port to this file once listening."),
                                               QStringLiteral("file"));
    const QCommandLineOption chatServerOption(QStringLiteral("chat-server"),
                                              QStringLiteral("The chat server of the client configuration."),
                                              QStringLiteral("host:port"));
    const QCommandLineOption chatCredentialOption(QStringLiteral("chat-credential"),
                                                  QStringLiteral("The run's chat secret, made by local_chat_server."),
                                                  QStringLiteral("file"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("Seed of the robot tables' walls and robots (default: random)."),
                                        QStringLiteral("number"));
    const QCommandLineOption pauseOption(QStringLiteral("robot-pause"),
                                         QStringLiteral("Milliseconds a robot waits before it acts."),
                                         QStringLiteral("ms"), QStringLiteral("900"));
    const QCommandLineOption actOption(QStringLiteral("time-to-act"),
                                       QStringLiteral("Seconds the user has for a discard or a claim."),
                                       QStringLiteral("seconds"), QStringLiteral("15"));
    const QCommandLineOption invitationOption(
        QStringLiteral("invitation-delay"),
        QStringLiteral("Seconds after the lobby is listed until the seated demo friend invites the user (0: never)."),
        QStringLiteral("seconds"), QStringLiteral("5"));
    parser.addOptions({portOption, tlsOption, pingOption, portFileOption, webPortOption, webPortFileOption,
                       chatServerOption, chatCredentialOption, seedOption, pauseOption, actOption, invitationOption});
    parser.process(app);

    bool portOk = false, webPortOk = false, pingOk = false, seedOk = true, pauseOk = false, actOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    const uint webPort = parser.value(webPortOption).toUInt(&webPortOk);
    const int pingSeconds = parser.value(pingOption).toInt(&pingOk);
    const uint seed = parser.isSet(seedOption) ? parser.value(seedOption).toUInt(&seedOk) : 0;
    const int pauseMs = parser.value(pauseOption).toInt(&pauseOk);
    const int actSeconds = parser.value(actOption).toInt(&actOk);
    bool invitationOk = false;
    const int invitationSeconds = parser.value(invitationOption).toInt(&invitationOk);
    if (!invitationOk || invitationSeconds < 0 || invitationSeconds > 3600) {
        std::fprintf(stderr, "local_game_server: bad --invitation-delay\n");
        return 2;
    }
    if (!portOk || port > 0xFFFF || !webPortOk || webPort > 0xFFFF || !pingOk || pingSeconds < 0) {
        std::fprintf(stderr, "local_game_server: bad --port, --web-port or --ping-interval\n");
        return 2;
    }
    if (!seedOk || !pauseOk || pauseMs < 0 || pauseMs > 60000 || !actOk || actSeconds < 1 || actSeconds > 600) {
        std::fprintf(stderr, "local_game_server: bad --seed, --robot-pause or --time-to-act\n");
        return 2;
    }

    std::optional<LocalChatCredential> chatCredential;
    if (parser.isSet(chatServerOption) != parser.isSet(chatCredentialOption)) {
        std::fprintf(stderr, "local_game_server: --chat-server and --chat-credential go together\n");
        return 2;
    }
    if (parser.isSet(chatCredentialOption)) {
        QString error;
        chatCredential = LocalChatCredential::load(parser.value(chatCredentialOption), &error);
        if (!chatCredential) {
            std::fprintf(stderr, "local_game_server: %s\n", qPrintable(error));
            return 1;
        }
    }

    const bool tls = parser.isSet(tlsOption);
    FakeGameServer server(tls ? FakeGameServer::Security::Tls : FakeGameServer::Security::Plain);
    LocalGameService service(server);
    if (chatCredential)
        service.setChat(parser.value(chatServerOption), *chatCredential);
    LocalGameService::RobotPlay play;
    play.seed = parser.isSet(seedOption) ? seed : QRandomGenerator::global()->generate();
    play.robotPauseMs = pauseMs;
    play.timeToActMs = actSeconds * 1000;
    service.setRobotPlay(play);
    service.setDemoInvitationDelay(invitationSeconds * 1000);
    QObject::connect(&service, &LocalGameService::note, &print);
    QObject::connect(&server, &FakeGameServer::clientReady, &service,
                     [&service, pingSeconds] { service.startPinging(pingSeconds * 1000); });
    if (!server.start(static_cast<quint16>(port))) {
        std::fprintf(stderr, "local_game_server: cannot listen on 127.0.0.1:%u: %s\n", port,
                     qPrintable(server.errorString()));
        return 1;
    }
    FakeWebHost webHost;
    if (!webHost.start(static_cast<quint16>(webPort))) {
        std::fprintf(stderr, "local_game_server: cannot listen on 127.0.0.1:%u for the web pages: %s\n", webPort,
                     qPrintable(webHost.errorString()));
        return 1;
    }
    LocalWebPages pages(webHost, service);
    QObject::connect(&pages, &LocalWebPages::note, &print);
    // The port files come last: whoever waits for them finds both hosts listening.
    for (const auto& [option, listening] : {std::pair{&webPortFileOption, webHost.port()}, std::pair{&portFileOption, server.port()}}) {
        if (!parser.isSet(*option))
            continue;
        QFile file(parser.value(*option));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(QByteArray::number(listening)) < 0) {
            std::fprintf(stderr, "local_game_server: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    print(QStringLiteral("listening on 127.0.0.1:%1 (%2), web pages on http://%3")
              .arg(server.port())
              .arg(tls ? "TLS" : "plain TCP")
              .arg(pages.webHost()));
    return QCoreApplication::exec();
}
