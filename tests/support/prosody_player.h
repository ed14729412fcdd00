#pragma once
// A player of a private Prosody (ProsodyServer): the chat client logged in with the account
// "<pid>" / "<pid>-pw", with the player directory and the roster model the main window would give it.

#include "settable_clock.h"
#include "test_certificates.h"

#include "connection/cm.h"
#include "player_db/player_db.h"
#include "xmpp_client/xmpp_client.h"
#include "xmpp_client/xmpp_roster_model.h"
#include "event_wait.h"

#include <QSignalSpy>
#include <QTest>

namespace mahjong::test {

class ProsodyPlayer
{
public:
    explicit ProsodyPlayer(qint32 pid)
        : pid(pid)
    {
        client.setCaCertificates({test_certificates::caCertificate()});
    }

    static QString user(qint32 pid) { return QString::number(pid); }
    static QString bare(qint32 pid) { return user(pid) + QStringLiteral("@localhost"); }

    // True once the client is ready and its roster has arrived.
    bool logIn(quint16 port)
    {
        QSignalSpy resets(&roster, &QAbstractItemModel::modelReset);
        client.login(user(pid), user(pid) + QStringLiteral("-pw"));
        client.connectToHost(QStringLiteral("localhost"), port, XMPPClient::TlsRequired);
        return mahjong::test::waitFor([&] { return client.state() == XMPPClient::Ready && !resets.isEmpty(); }, 10000);
    }

    qint32 pid;
    SettableClock clock;
    XMPPClient client{nullptr, clock};
    ConnectionManager cm{false};
    PlayerDb db{&cm, &client, nullptr, clock};
    XMPPRosterModel roster{&client};
};

} // namespace mahjong::test
