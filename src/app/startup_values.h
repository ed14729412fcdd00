#pragma once
// The values the client starts with: the defaults below, then whatever the command line gives.

#include <QString>
#include <QStringList>
#include <QtGlobal>

struct StartupValues
{
    static constexpr quint16 tlsPort = 443;
    static constexpr quint16 plainPort = 4123;

    QString host = QStringLiteral("game.jadewick.example");
    quint16 port = tlsPort;
    QString user;
    QString password;
    // Where the server information and client versions files come from; follows a given host.
    QString webHost = QStringLiteral("www.jadewick.example");
    // Null when the command line names no language.
    QString language;
    bool useSsl = true;
    bool install = false;
    QStringList searchPaths;
    QString serverInfoUrlTemplate = QStringLiteral("https://{host}/client/server_info.xml");
};
