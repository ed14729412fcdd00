// The roster extension of XMPPClient against the scripted peer: the roster request, pushes and their
// acknowledgement, refused pushes, and roster changes sent to the server.

#include "event_wait.h"
#include "log_capture.h"
#include "logged_in_client.h"
#include "test_main.h"
#include "xml_canonical.h"

#include <QSignalSpy>

using mahjong::test::canonicalXml;
using mahjong::test::LogCapture;

namespace {

// "jid flags remove name group" per emitted item.
QStringList updates(const QSignalSpy& spy)
{
    // The spied signal's arguments are jid, flags, remove, name and group, in that order. An empty
    // name and group still leave their separators, so an item without either ends in two spaces,
    // as in "2@localhost 6 keep  ".
    QStringList result;
    for (const QList<QVariant>& a : spy)
        result << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(a.at(0).value<XMPPJid>().toString())
                      .arg(a.at(1).toInt())
                      .arg(a.at(2).toBool() ? "remove" : "keep", a.at(3).toString(), a.at(4).toString());
    return result;
}

// Sends the bytes to the client, then one marker presence, and waits until the client has sent `count` elements
// after its login and has seen the marker: everything the bytes caused is done.
QList<QDomElement> afterSending(LoggedInClient& fixture, const QByteArray& bytes, int count)
{
    // The spy has to exist before the bytes go out. It counts a presence from anyone, so the bytes
    // themselves must not contain one, or the wait would end before the marker.
    QSignalSpy marker(&fixture.client, &XMPPClient::presence);
    // The marker travels behind the bytes in the same stream, and a stream is handled in order, so
    // its signal can only come after the stanzas before it.
    fixture.peer.sendRaw(bytes + "<presence from='marker@localhost/m'/>");
    (void)mahjong::test::waitFor([&] { return !marker.isEmpty(); }, 5000);
    // Index 0 of the list is the presence sent with the login, so a caller that expects n replies
    // passes n + 1 and reads them from index 1.
    return fixture.sentAfterLogin(count);
}

const QByteArray stanzasNs = "urn:ietf:params:xml:ns:xmpp-stanzas";

} // namespace

// Each test builds its own LoggedInClient, so no roster or stream state passes from one test or
// data row to the next.
class TestClientRoster : public QObject
{
    Q_OBJECT

private slots:
    // Follows one request from requestRoster() through the scripted answer to the signals, the log
    // line and the XML that was sent.
    void fullRoster()
    {
        LoggedInClient fixture;
        fixture.peer.setAnswer([](const QDomElement& iq) -> QByteArray {
            // Only the roster query gets this answer; other iqs fall through with an empty one.
            if (iq.firstChildElement().namespaceURI() != u"jabber:iq:roster")
                return {};
            // The id is copied from the request because a result is matched to its request by id.
            return "<iq type='result' id='" + iq.attribute("id").toUtf8() + "'><query xmlns='jabber:iq:roster'>"
                   "<item jid='1@localhost' subscription='both' name='One'><group>g</group></item>"
                   "<item jid='2@localhost' subscription='from' ask='subscribe'/>"
                   "</query></iq>";
        });
        QVERIFY(fixture.logIn());
        QStringList events;
        // A spy for each signal could not show how the signals are ordered among each other, so
        // all four also write into one list.
        connect(&fixture.client, &XMPPClient::rosterReset, this, [&] { events << "reset"; });
        QSignalSpy items(&fixture.client, &XMPPClient::rosterUpdate);
        connect(&fixture.client, &XMPPClient::rosterUpdate, this, [&] { events << "item"; });
        connect(&fixture.client, &XMPPClient::rosterBatchBegin, this, [&] { events << "begin"; });
        connect(&fixture.client, &XMPPClient::rosterBatchEnd, this, [&] { events << "end"; });
        LogCapture log;
        fixture.client.requestRoster();
        // Waits for the second item only, so the next check also relies on the end of the batch
        // being emitted in the same pass of the event loop as its last item.
        QTRY_COMPARE(items.size(), 2);
        // The reset comes once and before the batch, and both items lie between begin and end.
        QCOMPARE(events, (QStringList{"reset", "begin", "item", "item", "end"}));
        // The flags are bits: "both" gives 3, "from" gives 2, and a pending ask adds 4. The second
        // item is therefore 2 + 4 = 6.
        QCOMPARE(updates(items), (QStringList{"1@localhost 3 keep One g", "2@localhost 6 keep  "}));
        QVERIFY(log.contains("Request roster ok"));
        // The client chooses the id, so the expected XML borrows it from the request that was
        // sent, at index 1 behind the login's presence. All the rest is compared literally.
        QCOMPARE(fixture.lastSent(2),
                 canonicalXml("<iq xmlns='jabber:client' type='get' id='" + fixture.sentAfterLogin(2).at(1).attribute("id").toUtf8()
                              + "'><query xmlns='jabber:iq:roster'/></iq>"));
    }

    void lostConnectionEndsTheRequest()
    {
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        QSignalSpy resets(&fixture.client, &XMPPClient::rosterReset);
        LogCapture log;
        fixture.client.requestRoster();
        // The request has to reach the peer before the connection is cut; otherwise the test would
        // not show what happens to a request already on its way.
        QVERIFY(fixture.peer.waitForElements(static_cast<int>(fixture.peer.elements().size()) + 1));
        fixture.peer.disconnectClient();
        QVERIFY(fixture.waitForState(XMPPClient::Disconnected));
        QVERIFY(log.contains("Request roster error"));
        // A failed request must not emit the reset, since listeners would take it as the start of
        // a new roster.
        QCOMPARE(resets.size(), 0);
    }

    // The first push mixes an addition, a removal and an unknown subscription value; the second
    // has no items and names the own bare address as its sender. Both have to be acknowledged.
    void pushAppliesItemsInOrderWithOneAcknowledgement()
    {
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        QSignalSpy items(&fixture.client, &XMPPClient::rosterUpdate);
        QSignalSpy resets(&fixture.client, &XMPPClient::rosterReset);
        const QList<QDomElement> sent = afterSending(
            fixture,
            "<iq type='set' id='push1'><query xmlns='jabber:iq:roster'>"
            "<item jid='3@localhost' subscription='both'/>"
            "<item jid='1@localhost' subscription='remove' ask='subscribe'/>"
            "<item jid='2@localhost' subscription='bogus'/>"
            "</query></iq>"
            "<iq type='set' id='push2' from='10234@localhost'><query xmlns='jabber:iq:roster'/></iq>",
            3);
        // The items keep their order in the push. "both" gives 3; "remove" with a pending ask
        // gives 4 and sets the remove argument; the unknown value "bogus" gives 0 and the item is
        // still reported.
        QCOMPARE(updates(items), (QStringList{"3@localhost 3 keep  ", "1@localhost 4 remove  ", "2@localhost 0 keep  "}));
        // A push changes single items, so it must not announce a new roster as the answer to a
        // request does.
        QCOMPARE(resets.size(), 0);
        QCOMPARE(sent.size(), 3);
        // Three items in one push still give one reply, an empty result with the push's id.
        QCOMPARE(ScriptedXmppPeer::canonical(sent.at(1)), canonicalXml("<iq xmlns='jabber:client' type='result' id='push1'/>"));
        QCOMPARE(ScriptedXmppPeer::canonical(sent.at(2)), canonicalXml("<iq xmlns='jabber:client' type='result' id='push2'/>"));
    }

    // Pushes from anyone but the server or the own account, and roster gets, are refused with an error reply.
    void refusedPushes_data()
    {
        QTest::addColumn<QByteArray>("push");
        QTest::addColumn<QByteArray>("errorXml");
        // Had a refused push been applied, this item would show up as a rosterUpdate for
        // 666@localhost.
        const QByteArray query = "<query xmlns='jabber:iq:roster'><item jid='666@localhost' subscription='both'/></query>";
        const QByteArray refused = "<error type='cancel'><service-unavailable xmlns='" + stanzasNs + "'/></error>";
        QTest::newRow("another user") << "<iq type='set' id='x1' from='666@localhost'>" + query + "</iq>" << refused;
        // The own bare address is accepted as a sender in the push test above, but the same
        // account with a resource is not.
        QTest::newRow("another resource of the user")
            << "<iq type='set' id='x1' from='10234@localhost/phone'>" + query + "</iq>" << refused;
        QTest::newRow("the server's domain") << "<iq type='set' id='x1' from='localhost'>" + query + "</iq>" << refused;
        // Without a sender the stanza passes as the server's own, so here it is the type "get"
        // that is refused, with a different error type and condition.
        QTest::newRow("get from the server")
            << "<iq type='get' id='x1'>" + query + "</iq>"
            << "<error type='continue'><bad-request xmlns='" + stanzasNs + "'/></error>";
    }

    void refusedPushes()
    {
        QFETCH(QByteArray, push);
        QFETCH(QByteArray, errorXml);
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        QSignalSpy items(&fixture.client, &XMPPClient::rosterUpdate);
        // Two elements are expected: the login's presence and the error reply.
        const QList<QDomElement> sent = afterSending(fixture, push, 2);
        QCOMPARE(items.size(), 0);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(ScriptedXmppPeer::canonical(sent.at(1)),
                 canonicalXml("<iq xmlns='jabber:client' type='error' id='x1'>" + errorXml + "</iq>"));
        // Refusing a push is a matter of that one stanza; the stream stays up and the client stays
        // ready.
        QCOMPARE(fixture.client.state(), int(XMPPClient::Ready));
    }

    // A roster result whose id belongs to no request is not answered with a stanza error as a
    // refused push is: it raises xmppError once and closes the connection.
    void unansweredRosterResultEndsTheStream()
    {
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        QSignalSpy failures(&fixture.client, &XMPPClient::xmppError);
        fixture.peer.sendRaw("<iq type='result' id='nobody'><query xmlns='jabber:iq:roster'/></iq>");
        QTRY_COMPARE(failures.size(), 1);
        QVERIFY(fixture.waitForState(XMPPClient::Disconnected));
    }

    void wrongAnswerToTheRequestEndsTheStream()
    {
        LoggedInClient fixture;
        fixture.peer.setAnswer([](const QDomElement& iq) -> QByteArray {
            // The id is right but the payload is a vCard, so the result does reach the roster
            // request and fails there on its content.
            return "<iq type='result' id='" + iq.attribute("id").toUtf8() + "'><vCard xmlns='vcard-temp'/></iq>";
        });
        QVERIFY(fixture.logIn());
        QSignalSpy failures(&fixture.client, &XMPPClient::xmppError);
        QSignalSpy resets(&fixture.client, &XMPPClient::rosterReset);
        fixture.client.requestRoster();
        QTRY_COMPARE(failures.size(), 1);
        // The second argument of xmppError is the text of the error.
        QVERIFY(failures.at(0).at(1).toString().contains("Expected roster query"));
        QCOMPARE(resets.size(), 0);
    }

    void updateSendsOneItemWithoutSubscriptionState_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QByteArray>("item");
        // With no name, the name attribute and the group are left out, but an empty name element
        // is still sent.
        QTest::newRow("remove") << true << QString() << QString()
                                << QByteArray("<item jid='7@localhost' subscription='remove'><name/></item>");
        // The name is sent twice, as an attribute and as a child element. No subscription
        // attribute is sent, since only a removal states one.
        QTest::newRow("rename") << false << "Seven" << "Friends"
                                << QByteArray("<item jid='7@localhost' name='Seven'><name>Seven</name><group>Friends</group></item>");
    }

    void updateSendsOneItemWithoutSubscriptionState()
    {
        QFETCH(bool, remove);
        QFETCH(QString, name);
        QFETCH(QString, group);
        QFETCH(QByteArray, item);
        LoggedInClient fixture;
        fixture.peer.setAnswer([](const QDomElement& iq) -> QByteArray {
            return "<iq type='result' id='" + iq.attribute("id").toUtf8() + "'/>";
        });
        QVERIFY(fixture.logIn());
        LogCapture log;
        QSignalSpy items(&fixture.client, &XMPPClient::rosterUpdate);
        // The constructor takes the domain first, then the user and the resource, so this is
        // 7@localhost.
        fixture.client.updateRosterItem(XMPPJid("localhost", "7", QString()), remove, name, group);
        // value(1) gives a null element when nothing was sent, so the comparison below fails
        // instead of reading past the list.
        const QDomElement sent = fixture.sentAfterLogin(2).value(1);
        QCOMPARE(ScriptedXmppPeer::canonical(sent),
                 canonicalXml("<iq xmlns='jabber:client' type='set' id='" + sent.attribute("id").toUtf8()
                              + "'><query xmlns='jabber:iq:roster'>" + item + "</query></iq>"));
        QTRY_VERIFY(log.contains("Update roster item ok"));
        // The acknowledgement alone emits no rosterUpdate; the client does not report its own
        // change as if the server had pushed it.
        QCOMPARE(items.size(), 0);
    }
};

MAHJONG_TEST_MAIN_CORE(TestClientRoster)
#include "tst_client_roster.moc"
