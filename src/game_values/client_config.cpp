#include "game_values/client_config.h"

QString ClientConfig::xmppHost() const
{
    return xmppServer_.section(QLatin1Char(':'), 0, 0);
}

QString ClientConfig::xmppHostOrDefault(const QString& defaultHost) const
{
    return hasXmppHost() ? xmppHost() : defaultHost;
}

QString ClientConfig::portText() const
{
    return xmppServer_.section(QLatin1Char(':'), 1, 1);
}

bool ClientConfig::hasXmppPort() const
{
    return !portText().isEmpty();
}

quint16 ClientConfig::xmppPort() const
{
    return static_cast<quint16>(portText().toLongLong(nullptr, 10));
}

quint16 ClientConfig::xmppPortOrDefault(quint16 defaultPort) const
{
    return hasXmppPort() ? xmppPort() : defaultPort;
}
