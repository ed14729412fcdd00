// The friends lists against a private Prosody with the real client, roster model and player directory: the
// friends chain of the friends window, the invitation candidates from the presences that friends' clients
// publish, and the friend search through the search component.

#include "base/search_paths.h"
#include "chat/friends_roster_model.h"
#include "connection/cm.h"
#include "player_db/player_db.h"
#include "prosody_server.h"
#include "settable_clock.h"
#include "test_certificates.h"
#include "test_main.h"
#include "xmpp_client/xmpp_client.h"
#include "xmpp_client/xmpp_roster_model.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTreeView>
#include <QTreeWidget>

namespace {

constexpr qint32 alice = 10234;
constexpr qint32 bob = 20411;
constexpr qint32 carol = 30517;
constexpr qint32 dave = 40622;

QString user(qint32 pid)
{
    return QString::number(pid);
}

QString bare(qint32 pid)
{
    return user(pid) + QStringLiteral("@localhost");
}

QStringList shown(const QAbstractItemModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0).data().toString();
    return names;
}

// A player logged in to the chat server with a roster model and a directory of its own.
class Player
{
public:
    explicit Player(qint32 pid)
        : pid(pid)
    {
        client.setCaCertificates({test_certificates::caCertificate()});
    }

    bool logIn(quint16 port)
    {
        QSignalSpy resets(&roster, &QAbstractItemModel::modelReset);
        client.login(user(pid), user(pid) + QStringLiteral("-pw"));
        client.connectToHost(QStringLiteral("localhost"), port, XMPPClient::TlsRequired);
        return QTest::qWaitFor([&] { return client.state() == XMPPClient::Ready && !resets.isEmpty(); }, 10000);
    }

    qint32 pid;
    SettableClock clock;
    XMPPClient client{nullptr, clock};
    ConnectionManager cm{false};
    PlayerDb db{&cm, &client};
    XMPPRosterModel roster{&client};
};

} // namespace

class TestFriendsProsody : public QObject
{
    Q_OBJECT

private:
    // Alice's roster: Bob both ways, Carol only follows her, her own request to Dave is unanswered.
    bool startServer(ProsodyServer& server, const ProsodyServer::Options& options = {})
    {
        for (const qint32 pid : {alice, bob, carol, dave})
            server.addAccount(user(pid), user(pid) + QStringLiteral("-pw"));
        server.addRosterItem(user(alice), {bare(bob), QString(), QStringLiteral("both"), {}});
        server.addRosterItem(user(alice), {bare(carol), QString(), QStringLiteral("from"), {}});
        server.addRosterItem(user(alice), {bare(dave), QString(), QStringLiteral("none"), {}, true});
        server.addRosterItem(user(bob), {bare(alice), QString(), QStringLiteral("both"), {}});
        server.addRosterItem(user(carol), {bare(alice), QString(), QStringLiteral("to"), {}});
        QString error;
        if (!server.start(options, &error)) {
            qWarning().noquote() << error;
            return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        setupSearchPaths({});
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void friendsChainListsFriendsByName()
    {
        ProsodyServer server;
        QVERIFY(startServer(server));
        Player a(alice);
        a.cm.update_player_name(bob, QStringLiteral("zhou"));
        a.cm.update_player_name(carol, QStringLiteral("Carol"));
        FriendsRosterModel names(&a.roster, &a.db, nullptr);
        FriendsFilter friends(nullptr);
        friends.setSourceModel(&names);
        friends.sort(0, Qt::AscendingOrder);
        QAbstractItemModelTester namesTester(&names, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester friendsTester(&friends, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(a.logIn(server.port()));

        QCOMPARE(a.roster.rowCount(), 3);
        QCOMPARE(FriendsFilter::friendCount(&a.roster), 2);
        // Carol only follows Alice and is left out; Dave's name is not known yet, a placeholder stands in.
        QCOMPARE(shown(friends), (QStringList{QStringLiteral("player-%1").arg(dave), "zhou"}));
        const QModelIndex daveRow = friends.index(0, 0);
        QCOMPARE(daveRow.data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage(),
                 QIcon(QStringLiteral("resources:xmpp_not_available.png")).pixmap(16).toImage());

        // The name arrives and moves Dave's row.
        a.cm.update_player_name(dave, QStringLiteral("Dmitri"));
        QCOMPARE(shown(friends), (QStringList{"Dmitri", "zhou"}));

        // Bob comes online with a status; his row follows.
        Player b(bob);
        QVERIFY(b.logIn(server.port()));
        b.client.setUserPresence(XMPPPresence::DND, QStringLiteral("<i>in a hand</i>"));
        QTRY_COMPARE_WITH_TIMEOUT(a.roster.findItem(bare(bob)) ? a.roster.findItem(bare(bob))->availability()
                                                                : XMPPPresence::ERROR,
                                  XMPPPresence::DND, 10000);
        QTextDocument tooltip;
        tooltip.setHtml(friends.index(1, 0).data(Qt::ToolTipRole).toString());
        QCOMPARE(tooltip.toPlainText(), QStringLiteral("zhou is busy with status \"<i>in a hand</i>\""));

        // Going offline keeps the friend listed.
        b.client.disconnectFromHost();
        QTRY_COMPARE_WITH_TIMEOUT(a.roster.findItem(bare(bob))->availability(), XMPPPresence::UNAVAILABLE, 10000);
        QCOMPARE(shown(friends), (QStringList{"Dmitri", "zhou"}));
    }
};

MAHJONG_TEST_MAIN_WIDGETS(TestFriendsProsody)
#include "tst_friends_prosody.moc"
