/*
 * Builds a Lua configuration and Lua data files in a temporary folder and runs a Prosody process
 * on them. Starting goes in a circle: a port is picked into `listening`, configuration() writes
 * that port into the file, and launch() reads the server's log until it tells whether the port was
 * bound; only a taken port leads to another round. Everything the process prints is gathered in
 * `output`, which serves both this decision and log(). The account, roster, vCard and search-name
 * methods don't talk to the process at all: they write files whose paths and syntax have to match
 * what Prosody's internal storage reads.
 */
#include "prosody_server.h"

#include "test_certificates.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStandardPaths>
#include <QTcpServer>

#include <csignal>
#include <sys/prctl.h>

namespace {

// A Lua string literal of any text.
QByteArray luaString(const QString& text)
{
    // Works on the UTF-8 bytes, so text beyond ASCII passes through unchanged. Control bytes
    // become decimal escapes padded to three digits, because Lua reads up to three digits after
    // the backslash: a line feed before "1" gives \0101, whereas an unpadded \101 would be read as
    // "A".
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            out += '\\' + QByteArray(1, c);
        else if (byte < 0x20 || byte == 0x7f)
            out += '\\' + QByteArray::number(byte).rightJustified(3, '0');
        else
            out += c;
    }
    return out + '"';
}

// Prosody's file name for a user or host: every byte that is not a letter or digit as %xx.
QString storeName(const QString& text)
{
    // Escapes bytes, not characters: "a.b" becomes "a%2eb", and "é" becomes "%c3%a9". The hex
    // digits are lower case and always two.
    QString out;
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z'))
            out += QLatin1Char(c);
        else
            out += QStringLiteral("%%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return out;
}

// Replaces the whole file, creating its parent folders first. A failed open or a short write ends
// the test process through qFatal, so callers have no error to handle.
void writeFile(const QString& path, const QByteArray& content, QFile::Permissions permissions)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    file.setPermissions(permissions);
}

// Listening on port 0 lets the system choose. The probe closes on return, so the number is only
// known to have been free a moment ago. 0 means that nothing could be bound, and start() gives up
// on it.
quint16 freeLoopbackPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// Each value is followed by a semicolon, which Lua allows after the last one too: a and b give {
// "a"; "b"; }, and an empty list gives { }.
QByteArray luaList(const QStringList& values)
{
    QByteArray out = "{ ";
    for (const QString& value : values)
        out += luaString(value) + "; ";
    return out + '}';
}

} // namespace

ProsodyServer::ProsodyServer()
    : folder(std::make_unique<QTemporaryDir>())
{
}

ProsodyServer::~ProsodyServer()
{
    // Runs before the members are destroyed, so the server has ended by the time QTemporaryDir
    // removes the folder it works in.
    stop();
}

QString ProsodyServer::dataPath() const
{
    return folder->filePath(QStringLiteral("data"));
}

QString ProsodyServer::storeFile(const QString& store, const QString& user) const
{
    // For the store "accounts" and the user "12" this is data/localhost/accounts/12.dat. The store
    // name goes in unescaped, so it has to be a plain name already.
    return dataPath() + QLatin1Char('/') + storeName(QString::fromLatin1(domain)) + QLatin1Char('/') + store
        + QLatin1Char('/') + storeName(user) + QStringLiteral(".dat");
}

bool ProsodyServer::start(const Options& options, QString* error)
{
    // The log is taken before stop(), so the error text holds what the server printed up to the
    // failure but not its shutdown lines.
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason + QStringLiteral("\n") + log();
        stop();
        return false;
    };
    if (!folder->isValid())
        return fail(QStringLiteral("no temporary folder"));
    const QString program = QStandardPaths::findExecutable(QStringLiteral("prosody"));
    if (program.isEmpty())
        return fail(QStringLiteral("prosody is not installed"));

    const QString base = folder->path();
    QDir(base).mkpath(QStringLiteral("data"));
    QDir(base).mkpath(QStringLiteral("certs"));
    if (options.tls) {
        // Prosody wants the key readable by its owner only.
        for (const QString& name : {QStringLiteral("server.pem"), QStringLiteral("server.key")}) {
            QFile source(test_certificates::filePath(name));
            if (!source.open(QIODevice::ReadOnly))
                return fail(QStringLiteral("missing %1").arg(source.fileName()));
            writeFile(base + QStringLiteral("/certs/") + name, source.readAll(), QFile::ReadOwner | QFile::WriteOwner);
        }
    }

    // A free port is released before Prosody binds it, so another process may take it in between:
    // then Prosody starts again on a new one.
    const QString configFile = base + QStringLiteral("/prosody.cfg.lua");
    // Has no end condition because each path returns or starts another try. `attempt` counts from
    // 1: with two entries in firstPorts, tries 1 and 2 use these and tries 3 to 5 ask for a free
    // port.
    for (int attempt = 1;; ++attempt) {
        listening.c2s = attempt <= options.firstPorts.size() ? options.firstPorts[attempt - 1] : freeLoopbackPort();
        if (listening.c2s == 0)
            return fail(QStringLiteral("no free loopback port"));
        // Has to be written again for each try, after listening.c2s is set, since the port is part
        // of the configuration.
        writeFile(configFile, configuration(options), QFile::ReadOwner | QFile::WriteOwner);
        QString reason;
        switch (launch(program, configFile, &reason)) {
        case Launch::Listening:
            return true;
        case Launch::Failed:
            return fail(reason);
        case Launch::PortTaken:
            if (attempt == portTries)
                return fail(QStringLiteral("prosody did not listen on port %1, the last of %2 tries: %3")
                                .arg(listening.c2s)
                                .arg(portTries)
                                .arg(reason));
            qWarning("%s", qPrintable(QStringLiteral("prosody could not listen on port %1 (%2); starting it again on "
                                                     "a new port, try %3 of %4")
                                          .arg(listening.c2s)
                                          .arg(reason)
                                          .arg(attempt + 1)
                                          .arg(portTries)));
            // Prosody is still running without its port here, and the one QProcess can't be
            // started again until that process has ended.
            stop();
            break;
        }
    }
}

// The order of the pieces matters: Prosody applies options to the whole server until the first
// VirtualHost or Component line, and after that to the section last opened. TLS, storage and
// plugin paths therefore come before "VirtualHost".
QByteArray ProsodyServer::configuration(const Options& options) const
{
    const QString base = folder->path();
    const auto path = [&](const QString& name) { return luaString(base + QLatin1Char('/') + name); };
    QByteArray tlsLines;
    QStringList modules = {QStringLiteral("roster"), QStringLiteral("saslauth"), QStringLiteral("disco"),
                           QStringLiteral("ping"),   QStringLiteral("vcard"), QStringLiteral("private"),
                           QStringLiteral("posix")};
    if (options.tls) {
        modules << QStringLiteral("tls");
        tlsLines = "ssl = { certificate = " + path(QStringLiteral("certs/server.pem")) + "; key = "
            + path(QStringLiteral("certs/server.key")) + " }\n"
            "c2s_require_encryption = true\n";
    } else {
        tlsLines = "c2s_require_encryption = false\nallow_unencrypted_plain_auth = true\n";
    }

    // Several lines are tied to other methods: launch() finds the outcome in the console log at
    // info level, addAccount() stores passwords in the form "internal_plain" reads, and the data
    // files are those of the "internal" storage.
    QByteArray config = "-- Written by the tests' ProsodyServer fixture.\n"
                        "run_as_root = true\n"
                        "pidfile = " + path(QStringLiteral("prosody.pid")) + "\n"
                        "data_path = " + path(QStringLiteral("data")) + "\n"
                        "certificates = " + path(QStringLiteral("certs")) + "\n"
                        "interfaces = { \"127.0.0.1\" }\n"
                        "c2s_ports = { " + QByteArray::number(listening.c2s) + " }\n"
                        "c2s_direct_tls_ports = { }\nlegacy_ssl_ports = { }\n"
                        "s2s_ports = { }\nhttp_ports = { }\nhttps_ports = { }\n"
                        "modules_enabled = " + luaList(modules) + "\n"
                        "modules_disabled = { \"s2s\" }\n"
                        "authentication = \"internal_plain\"\n"
                        "storage = \"internal\"\n"
                        "log = { { levels = { min = \"info\" }, to = \"console\" } }\n"
                        + tlsLines;
    // The caller's folders and the search module's folder are joined in one list, because a second
    // plugin_paths line would replace the first.
    QStringList pluginPaths = options.pluginPaths;
    if (options.playerSearch)
        pluginPaths << QStringLiteral(MAHJONG_PROSODY_PLUGIN_DIR);
    if (!pluginPaths.isEmpty())
        config += "plugin_paths = " + luaList(pluginPaths) + "\n";
    config += "VirtualHost \"localhost\"\n"
              "Component \"conference.localhost\" \"muc\"\n"
              "  muc_room_locking = false\n"
              "  muc_room_default_public = true\n"
              "  restrict_room_creation = " + QByteArray(options.restrictRoomCreation ? "true" : "false") + "\n";
    if (options.playerSearch) {
        config += "Component " + luaString(QString::fromLatin1(searchDomain)) + " \"player_search\"\n"
                  "  player_search_names = " + luaString(searchNamesFile()) + "\n"
                  "  player_search_domain = " + luaString(QString::fromLatin1(domain)) + "\n";
    }
    // A line that opens no section of its own falls into the last one: the MUC component, or the
    // search component when playerSearch is set.
    for (const QString& line : options.extraConfig)
        config += line.toUtf8() + '\n';
    return config;
}

ProsodyServer::Launch ProsodyServer::launch(const QString& program, const QString& configFile, QString* reason)
{
    process.setProgram(program);
    // -F keeps Prosody in the foreground, so that `process` is the server itself: its id, its
    // state and its output stay within reach of stop(), pid() and log().
    process.setArguments({QStringLiteral("--config"), configFile, QStringLiteral("-F")});
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(folder->path());
    // A server must not outlive the process that started it, even one that crashed or was killed.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start();
    if (!process.waitForStarted(5000)) {
        *reason = QStringLiteral("prosody did not start: %1").arg(process.errorString());
        return Launch::Failed;
    }
    // Only this launch's lines count: an earlier one's log names its own port.
    const qsizetype from = output.size();
    // Prosody logs each listening service; the c2s line means clients are accepted.
    const QByteArray ready = "Activated service 'c2s' on [127.0.0.1]:" + QByteArray::number(listening.c2s);
    // The trailing space ends the number, so that port 5222 doesn't match a message about 52220.
    const QByteArray refused = "Failed to open server port " + QByteArray::number(listening.c2s) + ' ';
    const QDeadlineTimer deadline(10000);
    // Each round searches all output since this launch, so a message split over two reads is still
    // found. The search comes before the checks for exit and deadline, so text that arrived with
    // the last read still decides the result.
    while (output.indexOf(ready, from) < 0) {
        // Prosody goes on running without the port, with a line that says why.
        if (const qsizetype at = output.indexOf(refused, from); at >= 0 && output.indexOf('\n', at) >= 0) {
            // Reached only once the line's end has arrived, because the cause stands at the end of
            // the line and decides between a new try and giving up.
            const QByteArray line = output.mid(at, output.indexOf('\n', at) - at).trimmed();
            // Prosody's words for "address already in use": "this port is in use by another application", or for
            // the well-known ports "check that ... is not already running".
            if (line.contains(" in use ") || line.contains(" not already ")) {
                *reason = QString::fromUtf8(line);
                return Launch::PortTaken;
            }
            *reason = QStringLiteral("prosody did not listen on port %1: %2")
                          .arg(listening.c2s)
                          .arg(QString::fromUtf8(line));
            return Launch::Failed;
        }
        if (process.state() == QProcess::NotRunning) {
            *reason = QStringLiteral("prosody did not listen on port %1").arg(listening.c2s);
            return Launch::Failed;
        }
        if (deadline.hasExpired()) {
            *reason = QStringLiteral("prosody did not come up in time");
            return Launch::Failed;
        }
        // Returns early when output arrives or the process ends; otherwise it waits for the time
        // left, with at least 1 ms so that the value never drops to zero or below.
        process.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
        output += process.readAll();
    }
    return Launch::Listening;
}

// Does nothing when no process runs, so it may be called repeatedly. It asks with SIGTERM first
// and kills after 5 seconds, which bounds the whole call to about 10.
void ProsodyServer::stop()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    // Keeps the shutdown lines for log() and empties the buffer, so that they lie before the
    // offset from which the next launch searches.
    output += process.readAll();
}

QString ProsodyServer::log()
{
    // readAll() takes the text out of the process, so it is appended to `output`; repeated calls
    // thus return the full log, also after the server has ended.
    if (process.state() != QProcess::NotRunning)
        output += process.readAll();
    return QString::fromUtf8(output);
}

void ProsodyServer::addAccount(const QString& user, const QString& password)
{
    // Replaces an existing account file, so a second call for the same user changes the password.
    writeFile(storeFile(QStringLiteral("accounts"), user), "return {\n\t[\"password\"] = " + luaString(password) + ";\n};\n",
              QFile::ReadOwner | QFile::WriteOwner);
}

void ProsodyServer::addRosterItem(const QString& user, const RosterItem& item)
{
    QList<RosterItem>& items = rosters[user].items;
    // A replaced item moves to the end of the list. The list in `rosters` is the source of the
    // file, which is written whole after each change.
    items.removeIf([&](const RosterItem& old) { return old.jid == item.jid; });
    items << item;
    writeRoster(user);
}

void ProsodyServer::addRosterItems(const QString& user, const QList<RosterItem>& added)
{
    // Collecting the JIDs first lets one pass remove the old items, where calling addRosterItem()
    // for each would scan the list and write the file every time.
    QSet<QString> jids;
    for (const RosterItem& item : added)
        jids.insert(item.jid);
    QList<RosterItem>& items = rosters[user].items;
    items.removeIf([&](const RosterItem& old) { return jids.contains(old.jid); });
    items << added;
    writeRoster(user);
}

void ProsodyServer::addPendingSubscription(const QString& user, const QString& from)
{
    // Only the request is recorded; the sender doesn't become a roster item by it.
    QStringList& pending = rosters[user].pending;
    if (!pending.contains(from))
        pending << from;
    writeRoster(user);
}

void ProsodyServer::setVCardPhoto(const QString& user, const QString& type, const QByteArray& photo)
{
    // Prosody's stored form of a stanza: name, attributes and the children in order.
    const auto element = [](const char* name, const QByteArray& content) {
        return "{ [\"name\"] = \"" + QByteArray(name) + "\"; [\"attr\"] = {}; [1] = " + content + "; }";
    };
    // The image goes in as base64 text under BINVAL, beside its TYPE, and the file replaces any
    // vCard stored for the user.
    const QByteArray photoElement = "{ [\"name\"] = \"PHOTO\"; [\"attr\"] = {}; [1] = " + element("TYPE", luaString(type))
        + "; [2] = " + element("BINVAL", luaString(QString::fromLatin1(photo.toBase64()))) + "; }";
    writeFile(storeFile(QStringLiteral("vcard"), user),
              "return { [\"name\"] = \"vCard\"; [\"attr\"] = { [\"xmlns\"] = \"vcard-temp\"; }; [1] = " + photoElement
                  + "; };\n",
              QFile::ReadOwner | QFile::WriteOwner);
}

QString ProsodyServer::searchNamesFile() const
{
    return folder->filePath(QStringLiteral("search-names.txt"));
}

void ProsodyServer::setSearchNames(const QList<std::pair<int, QString>>& players)
{
    // One line per player, the id and the name parted by a tab. Names are not escaped, so they
    // must not contain line breaks.
    QByteArray text;
    for (const auto& [pid, name] : players)
        text += QByteArray::number(pid) + '\t' + name.toUtf8() + '\n';
    writeFile(searchNamesFile(), text, QFile::ReadOwner | QFile::WriteOwner);
}

// Writes all that `rosters` holds for the user and reads nothing back, so roster changes the
// server stored itself are replaced. The entry under the key false isn't a contact: it carries the
// roster's version and the pending requests.
void ProsodyServer::writeRoster(const QString& user)
{
    const Roster& roster = rosters[user];
    QByteArray text = "return {\n\t[false] = { [\"version\"] = 1; [\"pending\"] = { ";
    for (const QString& from : roster.pending)
        text += '[' + luaString(from) + "] = true; ";
    text += "}; };\n";
    for (const RosterItem& item : roster.items) {
        text += "\t[" + luaString(item.jid) + "] = { [\"subscription\"] = " + luaString(item.subscription) + "; ";
        // Name and ask are left out when unset, while groups is written even when empty. Groups,
        // like pending requests, are sets in Lua form: the name is the key and the value is true.
        if (!item.name.isEmpty())
            text += "[\"name\"] = " + luaString(item.name) + "; ";
        if (item.askSubscribe)
            text += "[\"ask\"] = \"subscribe\"; ";
        text += "[\"groups\"] = { ";
        for (const QString& group : item.groups)
            text += '[' + luaString(group) + "] = true; ";
        text += "}; };\n";
    }
    text += "};\n";
    writeFile(storeFile(QStringLiteral("roster"), user), text, QFile::ReadOwner | QFile::WriteOwner);
}
