#pragma once
// The client's own XMPP connection to the chat server: one TCP connection upgraded with STARTTLS, SASL
// PLAIN with the player's numeric id, resource binding and, where the server needs it, a session; then the
// routing of every received stanza, the tracking of IQ requests, the own presence, service discovery, chat
// rooms and messages.
//
// Handlers are split by concern: xmpp_client.cpp (connection and socket reports), xmpp_client_login.cpp
// (everything before Ready), xmpp_client_routing.cpp (reading loop, routing, IQ tracking, sending),
// xmpp_client_presence.cpp (own presence and subscriptions), xmpp_client_rooms.cpp (discovery, rooms and
// messages). The roster, vCards and user search are extensions of their own (client_roster, client_vcard,
// client_search), offered here under the same names.

#include "base/clock.h"
#include "xmpp_client/client_roster.h"
#include "xmpp_client/client_search.h"
#include "xmpp_client/client_vcard.h"
#include "xmpp/stream_reader.h"
#include "xmpp/xmpp_data_form.h"
#include "xmpp/xmpp_data_report.h"
#include "xmpp/xmpp_jid.h"
#include "xmpp/xmpp_message.h"
#include "xmpp/xmpp_presence.h"
#include "xmpp/xmpp_vcard.h"
#include "xmpp/xmpp_writer.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSslCertificate>
#include <QSslError>
#include <QSslSocket>
#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace xmpp {
class Iq;
class malformed_stanza;
class SASLFailure;
class StreamElement;
class StreamFeatures;
class Stanza;
class stanza_error;
} // namespace xmpp

// Called once with the reply to one IQ request, or with null when the connection is lost first. The reply
// belongs to the reader and lives only during the call.
using IqHandler = std::function<void(const xmpp::Iq*)>;

class XMPPClient : public QObject
{
    Q_OBJECT

public:
    // The numbers are part of the interface: other parts of the client test for Ready.
    enum State {
        Disconnected = 0,
        Connecting = 1,
        TlsStarting = 2,
        Authenticating = 3,
        Binding = 4,
        Ready = 5,
        Closing = 6,
    };
    Q_ENUM(State)

    enum TlsPolicy {
        TlsRequired = 0,
        TlsWhenOffered = 1,
        TlsNever = 2,
    };
    Q_ENUM(TlsPolicy)

    enum XMPPError {
        SslErrors = 0,
        ConnectionFailed = 1,
        AuthRetry = 3,
    };
    Q_ENUM(XMPPError)

    // How long a rejected login waits in Authenticating for new credentials before the stream is closed.
    static constexpr int authRetryTimeout = 30000;
    // The most entities one discovery walk asks, so a server's item tree cannot make it run without end.
    static constexpr int maxDiscoveredEntities = 64;

    explicit XMPPClient(QObject* parent = nullptr, Clock& clock = Clock::system());
    // Emits nothing; pending IQ handlers are destroyed without being called.
    ~XMPPClient() override;

    XMPPClient(const XMPPClient&) = delete;
    XMPPClient& operator=(const XMPPClient&) = delete;

    // Only in Disconnected. tlsPolicy is a TlsPolicy value; whatever it says, credentials never cross an
    // unencrypted connection unless setPlaintextLoopbackAllowed is on and the server is on this machine.
    void connectToHost(const QString& host, quint16 port, int tlsPolicy);
    // Stores the credentials for the next authentication; in Authenticating they are sent at once.
    void login(const QString& user, const QString& password);
    void disconnectFromHost();

    int state() const { return clientState; }
    // The full address the server bound; kept after a disconnection until the next binding.
    const XMPPJid& jid() const { return boundJid; }
    // The server's address from its current stream header; empty until the header of each stream.
    const XMPPJid& serverJid() const { return reader.serverJid(); }
    void setResource(const QString& resource) { requestedResource = resource; }
    // The authorities this connection trusts, in place of the process defaults.
    void setCaCertificates(const QList<QSslCertificate>& certificates);
    // For development and tests only: lets a server on a loopback address that offers no STARTTLS be used in
    // plain text (with a warning in the log). Off by default.
    void setPlaintextLoopbackAllowed(bool allowed) { plaintextLoopbackAllowed = allowed; }

    // Reads bytes as the socket delivers them: every complete element is handled at once, in order. The
    // socket's reports come here; benchmarks feed recorded bytes the same way.
    void receive(const QByteArray& bytes);

    // Writes one element; does nothing in Disconnected and Closing.
    void send(const xmpp::StreamElement& element);
    // A new IQ id: the decimal text of a counter that is never reset.
    QString nextId();
    // Registers the handler of the request last sent under this id (send first, then register). A reply
    // counts only when it comes from the address the request went to.
    void registerIqHandler(const QString& id, const IqHandler& handler);

    // Own presence: sent on entering Ready and after every change while Ready; only stored otherwise.
    // Throws std::runtime_error "invalid user presence state" for ERROR and UNAVAILABLE.
    void setUserPresence(XMPPPresence::state_t state, const QString& status);
    void setUserPresence(const std::pair<XMPPPresence::state_t, QString>& presence);
    void setPhotoHash(const QByteArray& hash);
    // Stores the hash for later presences without sending one.
    void storePhotoHash(const QByteArray& hash) { photoHash = hash; }
    void addTable(const QString& path);
    void removeTable(const QString& path);
    void setTables(const QSet<QString>& paths);
    void subscribe(const XMPPJid& jid, bool unsubscribe);
    void authorize(const XMPPJid& jid, bool accept);
    XMPPPresence::state_t userPresenceState() const { return presenceState; }
    const QSet<QString>& tables() const { return tablePaths; }

    // Walks the server's discovery tree for services that offer multi-user chat (conferenceJID). Throws
    // std::runtime_error "not connected" unless Ready.
    void discoverConferenceService();
    // The rooms of a conference service (conferenceRooms). Throws "not connected" unless Ready.
    void requestConferenceRooms(const XMPPJid& service);
    // Throw std::runtime_error "not a room JID (had resource part)" for an address with a resource.
    void joinRoom(const XMPPJid& room, const QString& nick);
    void leaveRoom(const XMPPJid& room, const QString& nick);
    // Accepts the default configuration of a room the player has just created.
    void configureInstantRoom(const XMPPJid& room);
    // Sends a copy with a fresh id. Throws "not connected" unless Ready.
    void sendMessage(const XMPPMessage& message);

    // The extensions' requests; their answers come as the signals of the same names below.
    void requestRoster() { rosterExtension.requestRoster(); }
    void updateRosterItem(const XMPPJid& jid, bool remove, const QString& name, const QString& group)
    {
        rosterExtension.updateRosterItem(jid, remove, name, group);
    }
    // Both throw std::runtime_error "not connected" unless Ready.
    void requestVCard(const XMPPJid& jid) { vCardExtension.requestVCard(jid); }
    void uploadVCard(const XMPPVCard& vCard) { vCardExtension.uploadVCard(vCard); }
    void requestSearchForm(const XMPPJid& service, const QString& requestTag)
    {
        searchExtension.requestSearchForm(service, requestTag);
    }
    void search(const XMPPJid& service, const XMPPDataForm& form, const QString& requestTag)
    {
        searchExtension.search(service, form, requestTag);
    }

signals:
    void connected();
    // Only for a connection that had logged in.
    void disconnected();
    void socketError(QAbstractSocket::SocketError se);
    void xmppError(XMPPClient::XMPPError se, const QString& msg);
    void vCardReceived(const XMPPJid& jid, const XMPPVCard& vCard);
    void vCardReceivedError(const XMPPJid& jid);
    void uploadVCardOk();
    void uploadVCardError();
    void messageReceived(const XMPPMessage& message);
    void rosterReset();
    void rosterUpdate(const XMPPJid& jid, int subscribeFlags, bool remove, const QString& name, const QString& group);
    void authorizationRequestReceived(const XMPPJid& from);
    void conferenceJID(const XMPPJid& jid);
    void conferenceRooms(const QList<XMPPJid>& jids);
    void presence(const XMPPPresence& presence);
    void requestSearchFormResult(const XMPPDataForm& searchFields, const QString& tag);
    void requestSearchFormError(const QString& tag);
    void searchReport(const XMPPDataReport& searchReport, const QString& tag);
    void searchError(const QString& tag);
    // The end of every connection, however far it came: loggedIn is false for one that never got Ready
    // (the server not reached, TLS or the login refused). Emitted after disconnected().
    void connectionEnded(bool loggedIn);
    // Just before vCardReceivedError, for an answer that asked to wait (too large to read, say).
    void vCardRetryLater(const XMPPJid& jid);
    // The roster asked for on login did not come (refused, or too large to read); the roster model keeps what
    // it had.
    void rosterUnavailable();

private slots:
    void socketConnected();
    void socketReadyRead();
    void socketDisconnected();
    void onSocketError(QAbstractSocket::SocketError se);
    void socketEncrypted();
    void socketSslErrors(const QList<QSslError>& errors);

private:
    struct PendingIq
    {
        // The request's addressee; null for a request to the own account or the server.
        XMPPJid to;
        IqHandler handler;
    };

    // Connection (xmpp_client.cpp).
    void setState(State newState);
    void openStream();
    bool plaintextAllowed() const;
    void cleanUpConnection();

    // Login (xmpp_client_login.cpp).
    void handleLoginElement(const xmpp::StreamElement& element);
    void handleFeatures(const xmpp::StreamFeatures& features);
    void handleSaslFailure(const xmpp::SASLFailure& failure);
    void handleBindReply(const xmpp::Iq& iq);
    void handleSessionReply(const xmpp::Iq& iq);
    void sendAuth();
    void becomeReady();

    // Reading and routing (xmpp_client_routing.cpp).
    void readBuffered();
    void handleElement(const xmpp::StreamElement& element);
    void routeElement(const xmpp::StreamElement& element);
    bool dispatchIqReply(const xmpp::Iq& iq);
    void routePresence(const xmpp::StreamElement& element);
    void answerStanzaError(const xmpp::stanza_error& error);
    void dropMalformed(const xmpp::malformed_stanza& e);
    void failUnreadReply(const xmpp::malformed_stanza& e);
    void failStream(int condition, const QString& text, const QString& description);
    void sendIq(xmpp::Stanza& iq, const IqHandler& handler);

    // Own presence (xmpp_client_presence.cpp).
    void sendPresence();

    // Discovery and rooms (xmpp_client_rooms.cpp).
    void requestDiscoInfo(const XMPPJid& to);
    void onDiscoInfoResult(const xmpp::Iq* iq);
    void onDiscoItemsResult(const xmpp::Iq* iq);
    void onConferenceRoomsResult(const xmpp::Iq* iq);
    XMPPJid occupantJid(const XMPPJid& room, const QString& nick) const;

    QString userName;
    QString password;
    QString requestedResource;
    XMPPJid boundJid;
    QString host;
    quint16 port = 0;
    int tlsPolicy = TlsRequired;
    QSslSocket socket;
    std::unique_ptr<xmpp::StreamWriter> writer;
    xmpp::StreamReader reader;
    int clientState = Disconnected;
    // The current connection has been Ready.
    bool loggedIn = false;
    int lastIqId = 0;
    // Ordered by QString's comparison, so "12" comes before "3" when they are called on a lost connection.
    std::map<QString, PendingIq> iqHandlers;
    bool sessionRequired = false;
    // The ids of the bind and session requests of this login; empty when none is pending.
    QString bindRequestId;
    QString sessionRequestId;
    XMPPPresence::state_t presenceState = XMPPPresence::AVAILABLE;
    QString presenceStatus;
    QSet<QString> tablePaths;
    QByteArray photoHash;

    bool plaintextLoopbackAllowed = false;
    std::unique_ptr<Clock::Timer> authRetryTimer;
    // The last IQ request written, so that registerIqHandler knows whom the reply must come from.
    QString lastRequestId;
    XMPPJid lastRequestTo;
    // Entities asked during the current discovery walk.
    QSet<QString> discoveredEntities;

    xmpp::ClientVCard vCardExtension{this};
    xmpp::ClientRoster rosterExtension{this};
    xmpp::ClientSearch searchExtension{this};
};
