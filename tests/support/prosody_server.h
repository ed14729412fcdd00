#pragma once
// A private Prosody 0.12 for tests that talk XMPP to a real server: its own configuration and data
// folder, a free loopback port, the virtual host "localhost" and the MUC component
// "conference.localhost" (rooms public by default, never locked), no server-to-server links.
// Accounts and rosters are written straight into the server's data folder by the fixture, so they
// can be added before or after start(); a roster is read when its owner logs in.

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <utility>

// How a ProsodyServer is configured.
struct ProsodyServerOptions
{
    // STARTTLS offered and required, with the test CA's certificate for localhost. Without it the
    // server offers no TLS and accepts SASL PLAIN in clear (loopback only).
    bool tls = true;
    // Only server admins may create rooms (there are none): joining a new room fails.
    bool restrictRoomCreation = false;
    // Folders searched for extra Prosody modules (a Lua component of the tests, say).
    QStringList pluginPaths;
    // The user search component "search.localhost" (prosody/mod_player_search.lua), answering from the names
    // given to setSearchNames.
    bool playerSearch = false;
    // Lines added at the end of the configuration, after the MUC component: a
    // `Component "search.localhost" "my_module"` line opens a section of its own.
    QStringList extraConfig;
    // Ports for the first tries, in order, before free loopback ports are picked: a test holds them
    // taken to see the server move on.
    QList<quint16> firstPorts;
};

class ProsodyServer
{
public:
    static constexpr const char* domain = "localhost";
    static constexpr const char* mucDomain = "conference.localhost";
    static constexpr const char* searchDomain = "search.localhost";

    using Options = ProsodyServerOptions;

    // How often start() tries a new port when Prosody finds its port taken.
    static constexpr int portTries = 5;

    struct Ports
    {
        quint16 c2s = 0;
    };

    struct RosterItem
    {
        QString jid;
        QString name;
        // "none", "to", "from" or "both".
        QString subscription = QStringLiteral("both");
        QStringList groups;
        // An outgoing subscription request still unanswered.
        bool askSubscribe = false;
    };

    ProsodyServer();
    ~ProsodyServer();
    ProsodyServer(const ProsodyServer&) = delete;
    ProsodyServer& operator=(const ProsodyServer&) = delete;

    // Writes the configuration and starts the server; returns once it accepts clients. A port taken
    // before Prosody binds it is logged as a warning and the server started again on a new one, up to
    // portTries times. False with a reason (the server's log included) when it does not come up within
    // a few seconds.
    bool start(const Options& options = {}, QString* error = nullptr);
    // Ends the server by its process id; also done by the destructor.
    void stop();
    bool isRunning() const { return process.state() != QProcess::NotRunning; }
    // The server's process id; 0 when it is not running.
    qint64 pid() const { return process.processId(); }

    Ports ports() const { return listening; }
    quint16 port() const { return listening.c2s; }

    // An account user@localhost with this password.
    void addAccount(const QString& user, const QString& password);
    // One item of user's roster; an item for the same JID replaces the earlier one.
    void addRosterItem(const QString& user, const RosterItem& item);
    // Many at once, the roster written once: for rosters of thousands of contacts.
    void addRosterItems(const QString& user, const QList<RosterItem>& items);
    // A subscription request from `from` that waits for user's answer.
    void addPendingSubscription(const QString& user, const QString& from);
    // User's stored vCard: one photo of this MIME type, as a client would have uploaded it.
    void setVCardPhoto(const QString& user, const QString& type, const QByteArray& photo);

    // The players the search component knows, player id to name; read on every search.
    void setSearchNames(const QList<std::pair<int, QString>>& players);

    // What the server has logged so far (info level and above).
    QString log();
    QString dataPath() const;

private:
    enum class Launch
    {
        Listening,
        PortTaken,
        Failed,
    };

    QByteArray configuration(const Options& options) const;
    // Starts Prosody on listening.c2s and waits until it listens there or says why not.
    Launch launch(const QString& program, const QString& configFile, QString* reason);
    void writeRoster(const QString& user);
    QString searchNamesFile() const;
    QString storeFile(const QString& store, const QString& user) const;

    std::unique_ptr<QTemporaryDir> folder;
    QProcess process;
    QByteArray output;
    Ports listening;
    struct Roster
    {
        QList<RosterItem> items;
        QStringList pending;
    };
    QMap<QString, Roster> rosters;
};
