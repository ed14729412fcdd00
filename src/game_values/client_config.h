#pragma once
// Where the chat server is and which chat services and rooms to use, as the game server hands it
// out after login. Each value may be missing; the main window falls back to its defaults then.

#include <QMetaType>
#include <QString>

class ClientConfig
{
public:
    // Four null strings.
    ClientConfig() = default;

    void setXmppServer(const QString& server) { xmppServer_ = server; }
    void setConferenceService(const QString& service) { conferenceService_ = service; }
    void setLobbyRoom(const QString& room) { lobbyRoom_ = room; }
    void setSearchService(const QString& service) { searchService_ = service; }

    QString xmppServer() const { return xmppServer_; }
    QString conferenceService() const { return conferenceService_; }
    QString lobbyRoom() const { return lobbyRoom_; }
    QString searchService() const { return searchService_; }
    bool hasConferenceService() const { return !conferenceService_.isEmpty(); }
    bool hasLobbyRoom() const { return !lobbyRoom_.isEmpty(); }
    bool hasSearchService() const { return !searchService_.isEmpty(); }

    // The chat server is "host" or "host:port"; text after a second ':' is ignored.
    QString xmppHost() const;
    bool hasXmppHost() const { return !xmppHost().isEmpty(); }
    QString xmppHostOrDefault(const QString& defaultHost) const;
    bool hasXmppPort() const;
    // The port read as a decimal number (0 when it is none), reduced to 16 bits.
    quint16 xmppPort() const;
    quint16 xmppPortOrDefault(quint16 defaultPort) const;

    bool operator==(const ClientConfig&) const = default;

private:
    QString portText() const;

    QString xmppServer_;
    QString conferenceService_;
    QString lobbyRoom_;
    QString searchService_;
};

Q_DECLARE_METATYPE(ClientConfig)
