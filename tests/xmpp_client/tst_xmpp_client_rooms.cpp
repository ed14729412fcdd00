// Service discovery, the room list, entering and leaving rooms, the instant room and messages of XMPPClient.

#include "event_wait.h"
#include "logged_in_client.h"
#include "test_main.h"
#include "xml_canonical.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSignalSpy>

using mahjong::test::canonicalXml;

using EntityLists = QHash<QString, QStringList>;
using Replies = QHash<QString, QByteArray>;

namespace {

// Both namespaces are compared with the query element of an incoming IQ in DiscoTree::answer(),
// which turns them into the prefixes "info" and "items" of the request log.
const QString discoInfoNs = QStringLiteral("http://jabber.org/protocol/disco#info");
const QString discoItemsNs = QStringLiteral("http://jabber.org/protocol/disco#items");

// A discovery tree the peer answers from: each entity's features and items. An entity listed in neither
// answers with an error; a reply may be replaced by any bytes.
class DiscoTree
{
public:
    // A key with an empty list is not the same as a missing key. {"localhost", {}} answers with an
    // empty query, so the entity exists and has no features, while a missing key answers with
    // item-not-found.
    EntityLists features;
    // Looked up apart from the features, so an entity can answer one kind of question and refuse
    // the other. The 200 services of discoveryIsBounded() have features but no items entry, so
    // their info succeeds and their items request ends in an error.
    EntityLists items;
    // "info:<jid>" or "items:<jid>" to the bytes sent instead of the normal answer ({id} for the id).
    Replies replaced;
    // Every discovery request in order of arrival, written like the keys of replaced. discovery()
    // compares the whole list, so order and repeats count, not just which entities were asked.
    QStringList requests;

    // Stanzas other than a discovery get yield empty bytes and leave no trace in the log. For the
    // others the request is logged first, then a replacement is looked up, then the tree, and what
    // is left gets an error.
    QByteArray answer(const QDomElement& iq)
    {
        if (iq.localName() != u"iq" || iq.attribute(QStringLiteral("type")) != u"get")
            return {};
        const QDomElement query = iq.firstChildElement();
        const QString to = iq.attribute(QStringLiteral("to"));
        const QByteArray id = iq.attribute(QStringLiteral("id")).toUtf8();
        const QString kind = query.namespaceURI() == discoInfoNs ? QStringLiteral("info")
                             : query.namespaceURI() == discoItemsNs ? QStringLiteral("items")
                                                                   : QString();
        if (kind.isEmpty())
            return {};
        // Logged before a reply is chosen, so requests that end in an error or in replaced bytes
        // are counted too.
        requests << kind + QLatin1Char(':') + to;
        // A replacement wins over the tree, even for an entity listed there. value() hands out a
        // copy, so filling in {id} leaves the stored text intact for a further request of the same
        // key.
        if (replaced.contains(requests.constLast()))
            return QByteArray(replaced.value(requests.constLast())).replace("{id}", id);
        // The reply's sender is the entity the request was addressed to. The client matches
        // replies by id and sender, so a fixed sender here would make it ignore the answers.
        const QByteArray head = "<iq type='result' id='" + id + "' from='" + to.toUtf8() + "'>";
        // Tests for the key and not for a non-empty list, so an entity without features still
        // gives a valid result and the client goes on to ask for its items.
        if (kind == u"info" && features.contains(to)) {
            QByteArray reply = head + "<query xmlns='http://jabber.org/protocol/disco#info'>";
            for (const QString& feature : features.value(to))
                reply += "<feature var='" + feature.toUtf8() + "'/>";
            return reply + "</query></iq>";
        }
        if (kind == u"items" && items.contains(to)) {
            QByteArray reply = head + "<query xmlns='http://jabber.org/protocol/disco#items'>";
            for (const QString& item : items.value(to))
                reply += "<item jid='" + item.toUtf8() + "' name='n'/>";
            return reply + "</query></iq>";
        }
        // Reached for an unknown entity as well as for a known one that lacks an entry for this
        // kind of question.
        return "<iq type='error' id='" + id + "' from='" + to.toUtf8()
               + "'><error type='cancel'><item-not-found xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>";
    }
};

QStringList texts(const QList<XMPPJid>& jids)
{
    QStringList result;
    for (const XMPPJid& jid : jids)
        result << jid.toString();
    return result;
}

// The first argument of every emission, as JID texts.
QStringList signalTexts(const QSignalSpy& spy)
{
    QStringList result;
    for (const QList<QVariant>& arguments : spy)
        result << arguments.at(0).value<XMPPJid>().toString();
    return result;
}

// The feature that marks a conference service. Rows give it to the entities that discovery is
// expected to report.
const QString muc = QStringLiteral("http://jabber.org/protocol/muc");

// Asks a service that answers with a room list of its own and waits for the answer: every reply the peer sent
// before has been handled, and every request sent before has reached the peer (twice over, as a request sent
// while handling the last reply may follow the first marker).
void roundTrips(LoggedInClient& fixture, DiscoTree& tree)
{
    const XMPPJid marker(QStringLiteral("marker.localhost"), {}, {});
    const XMPPJid markerRoom(QStringLiteral("marker.localhost"), QStringLiteral("marker"), {});
    // The tree must be the one the peer's answer function refers to, with that function already
    // set. The entry then takes effect for the next request, and without it the marker would be
    // answered with an error and no list would come.
    tree.items.insert(marker.toString(), {markerRoom.toString()});
    for (int i = 0; i < 2; ++i) {
        // A new spy for each round, so the list of the first round cannot satisfy the second one's
        // wait.
        QSignalSpy lists(&fixture.client, &XMPPClient::conferenceRooms);
        fixture.client.requestConferenceRooms(marker);
        // A failed QVERIFY returns from this helper, not from the test that called it. The failure
        // is recorded, and the caller's own checks still run.
        QVERIFY(mahjong::test::waitFor([&] {
            // Searches every list received so far instead of the first, because a list asked for
            // earlier may arrive during the wait, as that of conference.localhost does in
            // roomList().
            return std::any_of(lists.cbegin(), lists.cend(), [&](const QList<QVariant>& arguments) {
                return arguments.at(0).value<QList<XMPPJid>>() == QList<XMPPJid>{markerRoom};
            });
        }, 5000));
    }
    // Takes the markers out of the log so that callers can compare it whole. An items entry is the
    // one kind to remove, as asking for a room list sends no info request.
    tree.requests.removeAll(QStringLiteral("items:marker.localhost"));
}

} // namespace

// Tests of what the client asks and sends once logged in. Expected stanzas carry id 3, since the
// login has used ids 1 and 2, and they are the second element after login, since the client's own
// presence is the first. Discovery and room lists are answered by a DiscoTree, and roundTrips()
// marks the point where surplus requests or signals would have shown up.
class TestXmppClientRooms : public QObject
{
    Q_OBJECT

private slots:
    // Each row is a tree with the exact requests the walk must make and the services it must
    // report, both in order. The rows share one rule: an entity is asked for its info first, and
    // for its items just when the info came back without the conference feature.
    void discovery_data()
    {
        QTest::addColumn<EntityLists>("features");
        QTest::addColumn<EntityLists>("items");
        QTest::addColumn<Replies>("replaced");
        QTest::addColumn<QStringList>("expectedRequests");
        QTest::addColumn<QStringList>("found");

        // Id and sender are right and only the content is not a discovery result, so the row using
        // it tests the handling of the content and not the matching of the sender.
        const QByteArray wrongKind = "<iq type='result' id='{id}' from='conference.localhost'>"
                                     "<vCard xmlns='vcard-temp'/></iq>";
        // The server itself has the feature, so it is reported after a single request and its
        // items are not asked for.
        QTest::newRow("server offers the feature")
            << EntityLists{{"localhost", {"urn:x", muc}}} << EntityLists{}
            << Replies{} << QStringList{"info:localhost"} << QStringList{"localhost"};
        // localhost lacks the feature, so its two items are asked. conference.localhost has it and
        // is not searched further; search.localhost lacks it, so its empty item list is fetched as
        // well, which makes five requests.
        QTest::newRow("conference and search services")
            << EntityLists{{"localhost", {"urn:x"}},
                                           {"conference.localhost", {muc}},
                                           {"search.localhost", {"jabber:iq:search"}}}
            << EntityLists{{"localhost", {"conference.localhost", "search.localhost"}},
                                           {"search.localhost", {}}}
            << Replies{}
            << QStringList{"info:localhost", "items:localhost", "info:conference.localhost", "info:search.localhost",
                           "items:search.localhost"}
            << QStringList{"conference.localhost"};
        // localhost names itself but is not asked again, so info:localhost appears once. Finding
        // a.localhost does not stop the walk: b.localhost is reported too.
        QTest::newRow("two services, and an item naming its own list")
            << EntityLists{{"localhost", {}}, {"a.localhost", {muc}}, {"b.localhost", {muc}}}
            << EntityLists{{"localhost", {"localhost", "a.localhost", "b.localhost"}}}
            << Replies{}
            << QStringList{"info:localhost", "items:localhost", "info:a.localhost", "info:b.localhost"}
            << QStringList{"a.localhost", "b.localhost"};
        // b.localhost points back to a.localhost and localhost, both already visited. Three
        // entities with two requests each give six, and then the walk ends by itself.
        QTest::newRow("a cycle is walked once")
            << EntityLists{{"localhost", {}}, {"a.localhost", {}}, {"b.localhost", {}}}
            << EntityLists{{"localhost", {"a.localhost"}},
                                           {"a.localhost", {"b.localhost"}},
                                           {"b.localhost", {"a.localhost", "localhost"}}}
            << Replies{}
            << QStringList{"info:localhost", "items:localhost", "info:a.localhost", "items:a.localhost",
                           "info:b.localhost", "items:b.localhost"}
            << QStringList{};
        // broken.localhost is in neither list, so its info request gets item-not-found. No items
        // request follows for it, while its sibling is still asked and found.
        QTest::newRow("an error ends only its branch")
            << EntityLists{{"localhost", {}}, {"conference.localhost", {muc}}}
            << EntityLists{{"localhost", {"broken.localhost", "conference.localhost"}}}
            << Replies{}
            << QStringList{"info:localhost", "items:localhost", "info:broken.localhost", "info:conference.localhost"}
            << QStringList{"conference.localhost"};
        // The replacement passes the sender check but holds no discovery query. As after an error,
        // no items request follows for that entity.
        QTest::newRow("a reply of the wrong kind ends only its branch")
            << EntityLists{{"localhost", {}}, {"other.localhost", {muc}}}
            << EntityLists{{"localhost", {"conference.localhost", "other.localhost"}}}
            << Replies{{"info:conference.localhost", wrongKind}}
            << QStringList{"info:localhost", "items:localhost", "info:conference.localhost", "info:other.localhost"}
            << QStringList{"other.localhost"};
        // The content would make conference.localhost a service, but the sender is somebody else.
        // Were the sender ignored, found would hold that service; were the reply taken as a
        // failure, the request list would look the same, so replyMatching() in the routing tests
        // covers that difference.
        QTest::newRow("a forged reply counts for nothing")
            << EntityLists{{"localhost", {}}}
            << EntityLists{{"localhost", {"conference.localhost"}}}
            << Replies{{"info:conference.localhost",
                                           "<iq type='result' id='{id}' from='mallory@localhost'><query "
                                           "xmlns='http://jabber.org/protocol/disco#info'><feature var='"
                                           + muc.toUtf8() + "'/></query></iq>"}}
            << QStringList{"info:localhost", "items:localhost", "info:conference.localhost"} << QStringList{};
    }

    void discovery()
    {
        QFETCH(EntityLists, features);
        QFETCH(EntityLists, items);
        QFETCH(Replies, replaced);
        QFETCH(QStringList, expectedRequests);
        QFETCH(QStringList, found);
        LoggedInClient fixture;
        // Filled by position, so the order of the fields in DiscoTree matters. Features and items
        // have the same type, and swapping the two fields would compile and exchange their
        // meaning.
        DiscoTree tree{features, items, replaced, {}};
        fixture.peer.setAnswer([&](const QDomElement& element) { return tree.answer(element); });
        QVERIFY(fixture.logIn());
        QSignalSpy services(&fixture.client, &XMPPClient::conferenceJID);
        QSignalSpy errors(&fixture.client, &XMPPClient::xmppError);
        fixture.client.discoverConferenceService();
        // The walk advances by one reply at a time and the cycle row needs six in a row, more than
        // two round trips cover. So the expected number is awaited first, and the round trips then
        // give a surplus request time to arrive.
        QTRY_COMPARE_WITH_TIMEOUT(tree.requests.size(), expectedRequests.size(), 5000);
        roundTrips(fixture, tree);
        QCOMPARE(tree.requests, expectedRequests);
        QCOMPARE(signalTexts(services), found);
        // Refused, malformed and forged replies stay inside the discovery: none is reported as an
        // error of the connection, and the client remains Ready.
        QVERIFY(errors.isEmpty());
        QCOMPARE(fixture.client.state(), int(XMPPClient::Ready));
    }

    // The server lists 200 entities, which makes 201 with itself. Each is known and without
    // features, so nothing but the bound keeps the client from asking them all.
    void discoveryIsBounded()
    {
        LoggedInClient fixture;
        DiscoTree tree;
        tree.features.insert(QStringLiteral("localhost"), {});
        QStringList many;
        for (int i = 0; i < 200; ++i) {
            many << QStringLiteral("s%1.localhost").arg(i);
            tree.features.insert(many.constLast(), {});
        }
        tree.items.insert(QStringLiteral("localhost"), many);
        fixture.peer.setAnswer([&](const QDomElement& element) { return tree.answer(element); });
        QVERIFY(fixture.logIn());
        fixture.client.discoverConferenceService();
        // Counts info and items requests together, so this total can be reached before the last
        // info request has arrived. It only shows that the walk is well under way; the round trips
        // after it bring in the rest.
        QTRY_VERIFY_WITH_TIMEOUT(tree.requests.size() >= XMPPClient::maxDiscoveredEntities, 5000);
        roundTrips(fixture, tree);
        // An entity gets one info request, so these entries count the entities visited, localhost
        // included. Items requests are left out because they would count an entity twice.
        QCOMPARE(tree.requests.filter(QStringLiteral("info:")).size(), XMPPClient::maxDiscoveredEntities);
    }

    // The connection goes while a discovery request is open. Pending handlers are then called with
    // null, and the discovery must take that as an end without reporting a service.
    void connectionLostDuringDiscovery()
    {
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        QSignalSpy services(&fixture.client, &XMPPClient::conferenceJID);
        fixture.client.discoverConferenceService();
        // Waits for one element more than the peer holds at this moment, so that the connection is
        // not cut before the client has sent anything further.
        QVERIFY(fixture.peer.waitForElements(fixture.peer.elements().size() + 1));
        fixture.peer.disconnectClient();
        QVERIFY(fixture.waitForState(XMPPClient::Disconnected));
        QVERIFY(services.isEmpty());
    }

    // The client has not been connected at all. Each of the three calls must throw instead of
    // dropping or queueing its request.
    void notReady()
    {
        // Declared before the client, which is given it by the constructor, so that it is
        // destroyed after the client.
        SettableClock clock;
        XMPPClient client(nullptr, clock);
        const XMPPJid service(QStringLiteral("conference.localhost"), {}, {});
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, client.discoverConferenceService());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, client.requestConferenceRooms(service));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, client.sendMessage(XMPPMessage(service, XMPPMessage::GROUPCHAT)));
        // The macro above checks the type of the exception and not its text, hence a further call.
        // That the call throws is already established, so the try block needs no failure of its
        // own.
        try {
            client.discoverConferenceService();
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("not connected"));
        }
    }

    // "no rooms" and "refused" both have an empty list and differ in known: an empty answer must
    // still be signalled, and an error must not be.
    void roomList_data()
    {
        QTest::addColumn<QStringList>("rooms");
        QTest::addColumn<bool>("known");
        QTest::newRow("three rooms") << QStringList{"lobby@conference.localhost", "table-7@conference.localhost",
                                                    "table-12@conference.localhost"}
                                     << true;
        QTest::newRow("no rooms") << QStringList{} << true;
        QTest::newRow("refused") << QStringList{} << false;
    }

    void roomList()
    {
        QFETCH(QStringList, rooms);
        QFETCH(bool, known);
        LoggedInClient fixture;
        DiscoTree tree;
        // Inserted even when rooms is empty, which makes the peer answer with an empty query.
        // Without the entry it answers with item-not-found.
        if (known)
            tree.items.insert(QStringLiteral("conference.localhost"), rooms);
        fixture.peer.setAnswer([&](const QDomElement& element) { return tree.answer(element); });
        QVERIFY(fixture.logIn());
        QSignalSpy lists(&fixture.client, &XMPPClient::conferenceRooms);
        fixture.client.requestConferenceRooms(XMPPJid(QStringLiteral("conference.localhost"), {}, {}));
        roundTrips(fixture, tree);
        // The two markers' lists come after the answer, if there was one.
        QCOMPARE(lists.size(), known ? 3 : 2);
        // The list at index 0 is that of conference.localhost, as it was requested before the
        // first marker. The order of the rooms is compared too.
        if (known)
            QCOMPARE(texts(lists.at(0).at(0).value<QList<XMPPJid>>()), rooms);
        QCOMPARE(fixture.client.state(), int(XMPPClient::Ready));
    }

    void roomPresences_data()
    {
        QTest::addColumn<bool>("join");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<QString>("expected");
        // The same digest that roomPresences() stores as raw bytes, here in hexadecimal, the form
        // in which the stanza must carry it.
        const QByteArray hash = QCryptographicHash::hash("avatar", QCryptographicHash::Sha1).toHex();
        QTest::newRow("join") << true << "lobby@conference.localhost" << "Plum Blossom"
                              << canonicalXml("<presence xmlns='jabber:client' to='lobby@conference.localhost/Plum "
                                              "Blossom' id='3'><x xmlns='http://jabber.org/protocol/muc'/>"
                                              "<x xmlns='vcard-temp:x:update'><photo>" + hash + "</photo></x></presence>");
        // With no nick the address is the bare room JID, without a trailing slash or an empty
        // resource.
        QTest::newRow("join with an empty nick") << true << "lobby@conference.localhost" << ""
                                                 << canonicalXml("<presence xmlns='jabber:client' to='lobby@"
                                                                 "conference.localhost' id='3'><x xmlns='http://"
                                                                 "jabber.org/protocol/muc'/><x xmlns='vcard-temp:x:"
                                                                 "update'><photo>" + hash + "</photo></x></presence>");
        // A photo hash is stored in this row as well, yet the update element must come out empty
        // when leaving.
        QTest::newRow("leave, without the avatar")
            << false << "table-7@conference.localhost" << "Plum"
            << canonicalXml("<presence xmlns='jabber:client' to='table-7@conference.localhost/Plum' id='3' "
                            "type='unavailable'><x xmlns='http://jabber.org/protocol/muc'/>"
                            "<x xmlns='vcard-temp:x:update'/></presence>");
    }

    void roomPresences()
    {
        QFETCH(bool, join);
        QFETCH(QString, room);
        QFETCH(QString, nick);
        QFETCH(QString, expected);
        LoggedInClient fixture;
        // Takes the raw 20 bytes of the SHA-1 digest, not their text; the client does the
        // conversion to 40 hexadecimal digits.
        fixture.client.storePhotoHash(QCryptographicHash::hash("avatar", QCryptographicHash::Sha1));
        QVERIFY(fixture.logIn());
        if (join)
            fixture.client.joinRoom(XMPPJid(room, {}, {}), nick);
        else
            fixture.client.leaveRoom(XMPPJid(room, {}, {}), nick);
        // The presence sent at login is the first element, the one for the room the second.
        QCOMPARE(fixture.lastSent(2), expected);
    }

    // A room is addressed by its bare JID, and the nick is what becomes the resource. A JID that
    // already has one is refused for joining and leaving alike.
    void roomWithResourceIsRefused()
    {
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        const XMPPJid occupant(QStringLiteral("conference.localhost"), QStringLiteral("lobby"), QStringLiteral("x"));
        try {
            fixture.client.joinRoom(occupant, QStringLiteral("me"));
            QFAIL("no exception");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("not a room JID (had resource part)"));
        }
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, fixture.client.leaveRoom(occupant, QStringLiteral("me")));
        // The nick becomes the resource part, which may have at most 1023 bytes; 1024 letters of
        // one byte each are one too many. The exception differs from the one above:
        // std::invalid_argument is not a std::runtime_error.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 fixture.client.joinRoom(XMPPJid(QStringLiteral("lobby@conference.localhost"), {}, {}),
                                                         QString(1024, u'n')));
    }

    // Creating an instant room means sending the owner form back submitted and empty, which
    // accepts the default configuration.
    void instantRoom()
    {
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        fixture.client.configureInstantRoom(XMPPJid(QStringLiteral("table-9@conference.localhost"), {}, {}));
        QCOMPARE(fixture.lastSent(2),
                 canonicalXml("<iq xmlns='jabber:client' to='table-9@conference.localhost' id='3' type='set'>"
                              "<query xmlns='http://jabber.org/protocol/muc#owner'><x xmlns='jabber:x:data' "
                              "type='submit'/></query></iq>"));
        // Id 3 is that of the request checked above, and the sender is the room it went to; both
        // are needed for the reply to reach its handler.
        fixture.peer.sendRaw("<iq type='result' id='3' from='table-9@conference.localhost'/>");
        // The answer was taken by its handler, not refused as unknown.
        fixture.client.subscribe(XMPPJid(QStringLiteral("marker@localhost"), {}, {}), false);
        QCOMPARE(fixture.sentAfterLogin(3).constLast().attribute(QStringLiteral("to")), QStringLiteral("marker@localhost"));
    }

    // A null lang stands for a message on which setLang() is not called. The rows differ in one
    // respect: whether xml:lang is written on the stanza.
    void messages_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("expected");
        QTest::newRow("body without language") << QString()
                                               << canonicalXml("<message xmlns='jabber:client' to='lobby@conference."
                                                               "localhost' id='3' type='groupchat'><body>hi</body>"
                                                               "</message>");
        // Setting "en" gives the same stanza as setting nothing, as it matches the language of the
        // stream.
        QTest::newRow("the stream's language is not repeated")
            << QStringLiteral("en")
            << canonicalXml("<message xmlns='jabber:client' to='lobby@conference.localhost' id='3' "
                            "type='groupchat'><body>hi</body></message>");
        QTest::newRow("another language is kept")
            << QStringLiteral("ja")
            << canonicalXml("<message xmlns='jabber:client' to='lobby@conference.localhost' id='3' "
                            "type='groupchat' xml:lang='ja'><body>hi</body></message>");
    }

    void messages()
    {
        QFETCH(QString, lang);
        QFETCH(QString, expected);
        LoggedInClient fixture;
        QVERIFY(fixture.logIn());
        XMPPMessage message(XMPPJid(QStringLiteral("lobby@conference.localhost"), {}, {}), XMPPMessage::GROUPCHAT);
        if (!lang.isEmpty())
            message.setLang(lang);
        message.setBody(QStringLiteral("hi"));
        fixture.client.sendMessage(message);
        QCOMPARE(fixture.lastSent(2), expected);
        // Every message gets a new id; the caller's stays as it was.
        fixture.client.sendMessage(message);
        // Index 2 is the second message, after the login presence and the first message. Its id is
        // 4, following the 3 in the expected stanza.
        QCOMPARE(fixture.sentAfterLogin(3).at(2).attribute(QStringLiteral("id")), QStringLiteral("4"));
        QVERIFY(message.stanza().id.isEmpty());
    }
};

// The test class is declared in a .cpp file, so the output of moc has to be included below it.
// Without that the code behind Q_OBJECT would be missing when linking.
MAHJONG_TEST_MAIN_CORE(TestXmppClientRooms)
#include "tst_xmpp_client_rooms.moc"
