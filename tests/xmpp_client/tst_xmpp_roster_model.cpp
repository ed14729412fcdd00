// XMPPRosterModel fed through the client's signals: rows in arrival order, fine-grained change signals,
// presences per resource, the most available one, lookups and subscription requests.

#include "log_capture.h"
#include "logged_in_client.h"
#include "test_main.h"

#include "xmpp_client/xmpp_roster_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using mahjong::test::LogCapture;

namespace {

// The whole address goes in as the first argument and is split by the jid itself: "b@x/phone/2"
// yields the resource "phone/2".
XMPPJid jid(const QString& text)
{
    return XMPPJid(text, QString(), QString());
}

// Builds a presence by way of a stanza, the same form a received one has. An error is no state a
// client can announce, so it is set through the stanza type, while the other states are written by
// applyState().
XMPPPresence presence(const QString& from, XMPPPresence::state_t state)
{
    xmpp::PresenceStanza stanza;
    stanza.from = jid(from);
    if (state == XMPPPresence::ERROR)
        stanza.stanzaType = QStringLiteral("error");
    else
        XMPPPresence::applyState(state, stanza);
    return XMPPPresence(stanza);
}

// Reads the display text of each row. roster() gives its contacts a one-letter name, yet the tests
// expect "c@x" here, so the model shows the address and not the name.
QStringList rows(const XMPPRosterModel& model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row, 0).data().toString();
    return result;
}

// Resources and their states, as "resource=state" with the state's name.
using Resources = QStringList;

// Turns a name from a test table back into its state by asking presenceStateName() for each value
// from ERROR to XA. A misspelt name ends the program through qFatal(), so a table error cannot
// pass for a result.
XMPPPresence::state_t stateNamed(const QString& name)
{
    for (int state = XMPPPresence::ERROR; state <= XMPPPresence::XA; ++state) {
        if (XMPPPresence::presenceStateName(static_cast<XMPPPresence::state_t>(state)) == name)
            return static_cast<XMPPPresence::state_t>(state);
    }
    qFatal("unknown state %s", qPrintable(name));
}

// A model on a client that never connects, with the tester watching every change.
struct Fixture
{
    // The model is built on the client and the tester on the model, so the three must be declared
    // in this order.
    XMPPClient client;
    XMPPRosterModel model{&client};
    // Checks the model's signals and indexes for consistency on each change and reports a breach
    // as a failure of the running test.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};

    // Plays a roster reply by emitting the client's own signals: a reset, then one update per
    // contact with flags 3, the removal flag off, the first letter as name and no group. Contacts
    // announced this way are inserted one at a time.
    void roster(const QStringList& contacts)
    {
        emit client.rosterReset();
        for (const QString& contact : contacts)
            emit client.rosterUpdate(jid(contact), 3, false, contact.left(1), QString());
    }
};

} // namespace

// Most tests emit the client's signals directly on a client that never connects, which keeps them
// free of network and timing. Those about batching, logins, overlong addresses and subscription
// requests need real stanzas and use a logged-in client with the scripted peer.
class TestXmppRosterModel : public QObject
{
    Q_OBJECT

private slots:
    void rowsFollowArrivalOrder()
    {
        Fixture f;
        QSignalSpy resets(&f.model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&f.model, &QAbstractItemModel::rowsRemoved);
        // The order c, a, b is deliberate: a model that sorted its rows would fail the next check.
        f.roster({QStringLiteral("c@x"), QStringLiteral("a@x"), QStringLiteral("b@x")});
        QCOMPARE(rows(f.model), (QStringList{"c@x", "a@x", "b@x"}));
        QCOMPARE(resets.size(), 1);
        QCOMPARE(inserted.size(), 3);

        // The update names a resource, but a row stands for the bare address, so it appears as
        // "d@x".
        emit f.client.rosterUpdate(jid("d@x/phone"), 1, false, "D", "friends");
        QCOMPARE(rows(f.model), (QStringList{"c@x", "a@x", "b@x", "d@x"}));
        // The first argument of rowsInserted is the parent index; mid(1) drops it and leaves the
        // first and last row.
        QCOMPARE(inserted.constLast().mid(1), (QList<QVariant>{3, 3}));
        // The true argument asks for removal. The contact sits between two others, so the rows
        // below it have to move up: b@x goes from row 2 to row 1.
        emit f.client.rosterUpdate(jid("a@x"), 0, true, QString(), QString());
        QCOMPARE(rows(f.model), (QStringList{"c@x", "b@x", "d@x"}));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.at(0).mid(1), (QList<QVariant>{1, 1}));
        // Removing what is not there changes nothing.
        emit f.client.rosterUpdate(jid("zz@x"), 0, true, QString(), QString());
        QCOMPARE(removed.size(), 1);
        QCOMPARE(resets.size(), 1);

        const XMPPRosterItem* d = f.model.findItem("d@x");
        QVERIFY(d);
        QCOMPARE(d->name, QStringLiteral("D"));
        QCOMPARE(d->group, QStringLiteral("friends"));
        QCOMPARE(d->subscribeFlags, 1);
        QCOMPARE(d->jid.toString(), QStringLiteral("d@x"));
    }

    // A roster reply or push of many contacts reaches the views as one insertion, whatever it holds: a row
    // inserted on its own makes every sorting proxy above place it on its own.
    void oneInsertionPerRosterReply()
    {
        constexpr int contacts = 200;
        QByteArray items;
        for (int pid = 1; pid <= contacts; ++pid)
            items += "<item jid='" + QByteArray::number(pid) + "@localhost' subscription='both'/>";
        LoggedInClient fixture;
        // Answers the roster query alone and returns nothing for other requests. The id is copied
        // from the query because the client matches a reply to its request by it.
        fixture.peer.setAnswer([&](const QDomElement& iq) -> QByteArray {
            if (iq.firstChildElement().namespaceURI() != u"jabber:iq:roster")
                return {};
            return "<iq type='result' id='" + iq.attribute("id").toUtf8() + "'><query xmlns='jabber:iq:roster'>" + items
                   + "</query></iq>";
        });
        XMPPRosterModel model(&fixture.client);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The spies are in place before the login, so the reset and the insertion of the first
        // reply are counted from the start.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QVERIFY(fixture.logIn());
        QTRY_COMPARE(model.rowCount(), contacts);
        QCOMPARE(resets.size(), 1);
        QCOMPARE(inserted.size(), 1);
        // 200 contacts arrive as one insertion of rows 0 to 199.
        QCOMPARE(inserted.at(0).mid(1), (QList<QVariant>{0, contacts - 1}));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("1@localhost"));
        QCOMPARE(model.index(contacts - 1, 0).data().toString(), QStringLiteral("%1@localhost").arg(contacts));

        // A push that renames one contact, removes another, adds three (one of them twice) and removes one of
        // those again: one removal of a shown row, one insertion of the two that stay, their last values.
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        fixture.peer.sendRaw("<iq type='set' id='push1'><query xmlns='jabber:iq:roster'>"
                             "<item jid='3@localhost' subscription='to' name='Three'/>"
                             "<item jid='1@localhost' subscription='remove'/>"
                             "<item jid='901@localhost' subscription='both'/>"
                             "<item jid='902@localhost' subscription='both'/>"
                             "<item jid='903@localhost' subscription='both'/>"
                             "<item jid='902@localhost' subscription='from' name='Again'/>"
                             "<item jid='901@localhost' subscription='remove'/>"
                             "</query></iq>");
        // The round trip makes sure that the client has handled the push before the counts are
        // read.
        QVERIFY(fixture.roundTrip());
        // 200 contacts, less the one removed, plus 902 and 903, make 201. Contact 901 is added and
        // removed within the same push and must not show up in any signal.
        QCOMPARE(model.rowCount(), contacts + 1);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.at(0).mid(1), (QList<QVariant>{0, 0}));
        QCOMPARE(inserted.size(), 2);
        // The removal comes first and leaves 199 rows, so the two new ones take rows 199 and 200.
        QCOMPARE(inserted.at(1).mid(1), (QList<QVariant>{contacts - 1, contacts}));
        QCOMPARE(changed.size(), 1);
        // Renamed while still in row 2, before the removal above it.
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 2);
        QCOMPARE(model.indexOf("3@localhost").row(), 1);
        QCOMPARE(model.findItem("3@localhost")->name, QStringLiteral("Three"));
        // 902 is listed twice: it keeps the place of its first mention, ahead of 903, but takes
        // name and subscription from the second.
        QCOMPARE(model.indexOf("902@localhost").row(), contacts - 1);
        QCOMPARE(model.findItem("902@localhost")->name, QStringLiteral("Again"));
        // The subscription "from" is stored as 2; the "both" of the first mention must not linger.
        QCOMPARE(model.findItem("902@localhost")->subscribeFlags, 2);
        QCOMPARE(model.indexOf("903@localhost").row(), contacts);
        QVERIFY(!model.findItem("901@localhost"));
        QVERIFY(!model.findItem("1@localhost"));
    }

    void updateKeepsRowAndPresences()
    {
        Fixture f;
        f.roster({QStringLiteral("a@x"), QStringLiteral("b@x"), QStringLiteral("c@x")});
        // Given before the update, so the test can show that new roster data does not wipe the
        // presences an item already holds.
        emit f.client.presence(presence("c@x/desk", XMPPPresence::AWAY));
        QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&f.model, &QAbstractItemModel::rowsInserted);
        emit f.client.rosterUpdate(jid("c@x"), 7, false, "Cee", "g");
        QCOMPARE(changed.size(), 1);
        // Both corners of the changed range are the same cell, so views redraw this one row.
        QCOMPARE(changed.at(0).at(0).toModelIndex(), f.model.index(2, 0));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), f.model.index(2, 0));
        QCOMPARE(inserted.size(), 0);
        const XMPPRosterItem* c = f.model.itemAt(f.model.index(2, 0));
        QCOMPARE(c->name, QStringLiteral("Cee"));
        QCOMPARE(c->subscribeFlags, 7);
        QCOMPARE(c->availability(), XMPPPresence::AWAY);
    }

    void presencesPerResource()
    {
        Fixture f;
        LogCapture log;
        f.roster({QStringLiteral("a@x"), QStringLiteral("b@x")});
        QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
        emit f.client.presence(presence("b@x/laptop", XMPPPresence::AVAILABLE));
        emit f.client.presence(presence("b@x/phone/2", XMPPPresence::AWAY));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.at(1).at(0).toModelIndex().row(), 1);
        // The lookup ignores the resource, even one that was never online. The item pointer is
        // used again after later presences, which works because those change the item in place.
        const XMPPRosterItem* b = f.model.findItem("b@x/whatever");
        QCOMPARE(b->presences.keys(), (QStringList{"laptop", "phone/2"}));
        QCOMPARE(b->mostAvailablePresence()->from().toString(), QStringLiteral("b@x/laptop"));

        // Going offline removes this resource's entry, so the phone, which is merely away, becomes
        // the most available one.
        emit f.client.presence(presence("b@x/laptop", XMPPPresence::UNAVAILABLE));
        QCOMPARE(b->availability(), XMPPPresence::AWAY);
        // An error presence of a stored resource takes it away, with a warning.
        emit f.client.presence(presence("b@x/phone/2", XMPPPresence::ERROR));
        QVERIFY(log.contains("got error state as presence for a roster item, treating as unavailable"));
        QCOMPARE(b->availability(), XMPPPresence::UNAVAILABLE);
        QVERIFY(!b->mostAvailablePresence());
        // Two resources arriving, one going offline and one in error make four changes.
        QCOMPARE(changed.size(), 4);

        // Offline news of a resource never seen, and presences from outside the roster, change nothing.
        emit f.client.presence(presence("b@x/tablet", XMPPPresence::UNAVAILABLE));
        emit f.client.presence(presence("stranger@x/r", XMPPPresence::AVAILABLE));
        // A room occupant's presence comes through the same client signal; the model leaves it out
        // because the room is not in the roster.
        emit f.client.presence(presence("table-1@conference.x/b", XMPPPresence::AVAILABLE));
        QCOMPARE(changed.size(), 4);
        QVERIFY(log.contains("got unavailable presence for roster item with no previous online presence, ignoring"));

        // A presence of the bare address is kept under the empty resource.
        emit f.client.presence(presence("a@x", XMPPPresence::DND));
        QCOMPARE(f.model.findItem("a@x")->presences.keys(), QStringList{QString()});
    }

    void mostAvailable_data()
    {
        // Each entry is a presence sent in turn, so a later entry for the same resource replaces
        // the earlier one. The winner is a resource name.
        QTest::addColumn<Resources>("resources");
        QTest::addColumn<QString>("winner");
        QTest::addColumn<QString>("availability");

        // A null winner means that no presence is left at all. The row further down with ""
        // expects one whose resource is empty, a different result.
        QTest::newRow("none") << Resources{} << QString() << "unavailable";
        QTest::newRow("one") << Resources{"a=xa"} << "a" << "xa";
        QTest::newRow("available beats chat") << Resources{"a=chat", "b=available"} << "b" << "available";
        QTest::newRow("chat beats away") << Resources{"a=away", "b=chat"} << "b" << "chat";
        QTest::newRow("away beats xa") << Resources{"a=xa", "b=away"} << "b" << "away";
        QTest::newRow("xa beats dnd") << Resources{"a=dnd", "b=xa"} << "b" << "xa";
        // On equal rank the first resource in key order wins, so "a" is chosen although "b" came
        // first.
        QTest::newRow("equal ranks: first key") << Resources{"b=away", "a=away"} << "a" << "away";
        QTest::newRow("key order, not arrival") << Resources{"z=chat", "m=chat", "q=dnd"} << "m" << "chat";
        QTest::newRow("empty resource sorts first") << Resources{"x=available", "=available"} << "" << "available";
        QTest::newRow("laptop and phone") << Resources{"laptop=available", "phone=away"} << "laptop" << "available";
        // The laptop goes offline after both were online, so the phone takes over.
        QTest::newRow("laptop gone") << Resources{"laptop=available", "phone=away", "laptop=unavailable"} << "phone"
                                     << "away";
        QTest::newRow("all gone") << Resources{"a=dnd", "a=error"} << QString() << "unavailable";
        // The available "a" turns to dnd, which ranks below chat; a model that kept the old state
        // would still pick "a".
        QTest::newRow("replaced state") << Resources{"a=available", "b=chat", "a=dnd"} << "b" << "chat";
    }

    void mostAvailable()
    {
        QFETCH(Resources, resources);
        QFETCH(QString, winner);
        QFETCH(QString, availability);
        Fixture f;
        // Catches the warning that the error presence in the "all gone" row causes; its content is
        // not checked.
        LogCapture quiet;
        f.roster({QStringLiteral("p@x")});
        for (const QString& entry : resources) {
            // "=available" splits into an empty resource and a state, and the presence is then
            // sent from the bare address p@x.
            const QStringList parts = entry.split(u'=');
            const QString from = parts.at(0).isEmpty() ? QStringLiteral("p@x") : QStringLiteral("p@x/") + parts.at(0);
            emit f.client.presence(presence(from, stateNamed(parts.at(1))));
        }
        const XMPPRosterItem* item = f.model.findItem("p@x");
        const XMPPPresence* best = item->mostAvailablePresence();
        QCOMPARE(best ? best->from().resource() : QString(), winner);
        // QString treats null and empty as equal, so the comparison above cannot tell "no
        // presence" from "presence without a resource". This line checks that difference.
        QCOMPARE(best != nullptr, !winner.isNull());
        QCOMPARE(XMPPPresence::presenceStateName(item->availability()), availability);
    }

    void ranksOrderTheStates()
    {
        const LessAvailablePred less;
        QVERIFY(less(presence("a@x", XMPPPresence::DND), presence("a@x", XMPPPresence::XA)));
        QVERIFY(less(presence("a@x", XMPPPresence::CHAT), presence("a@x", XMPPPresence::AVAILABLE)));
        // Equal states are not less than each other, as an ordering predicate for the standard
        // algorithms requires.
        QVERIFY(!less(presence("a@x", XMPPPresence::AWAY), presence("a@x", XMPPPresence::AWAY)));
        // A value outside the known states gets rank 0, the same as ERROR.
        QCOMPARE(LessAvailablePred::rank(static_cast<XMPPPresence::state_t>(42)), 0);
        QCOMPARE(LessAvailablePred::rank(XMPPPresence::ERROR), 0);
    }

    void itemModelShape()
    {
        Fixture f;
        f.roster({QStringLiteral("a@x")});
        const QModelIndex a = f.model.index(0, 0);
        QCOMPARE(f.model.columnCount(), 1);
        // The model is a flat list, so a contact has no rows beneath it, no children and no
        // parent.
        QCOMPARE(f.model.rowCount(a), 0);
        QVERIFY(!f.model.index(0, 1).isValid());
        QVERIFY(!f.model.index(1, 0).isValid());
        QVERIFY(!f.model.index(0, 0, a).isValid());
        QVERIFY(!f.model.parent(a).isValid());
        // Roles for which the model has nothing return an invalid value and not an empty text, so
        // views fall back on their own defaults.
        QVERIFY(!f.model.data(a, Qt::ToolTipRole).isValid());
        QVERIFY(!f.model.data(a, Qt::UserRole).isValid());
        QVERIFY(!f.model.itemAt(QModelIndex()));
        // Lookups drop the resource but compare the rest exactly: "A@x" finds nothing. An
        // incomplete address such as "a@" and an empty one also give no result.
        QCOMPARE(f.model.indexOf("a@x/res"), a);
        QVERIFY(!f.model.indexOf("A@x").isValid());
        QVERIFY(!f.model.indexOf("a@").isValid());
        QVERIFY(!f.model.findItem(QString()));
    }

    void disconnectKeepsEverythingUntilTheNextRoster()
    {
        LoggedInClient fixture;
        XMPPRosterModel model(&fixture.client);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(fixture.logIn());
        // Replaces whatever the login brought with one known contact, so the rows can be compared
        // exactly after the disconnect.
        emit fixture.client.rosterReset();
        emit fixture.client.rosterUpdate(jid("a@localhost"), 3, false, QString(), QString());
        emit fixture.client.presence(presence("a@localhost/r", XMPPPresence::AVAILABLE));
        fixture.peer.disconnectClient();
        QVERIFY(fixture.waitForState(XMPPClient::Disconnected));
        // Losing the connection empties neither the rows nor the presences; they stay as last
        // known, so the contact still counts as available.
        QCOMPARE(rows(model), QStringList{"a@localhost"});
        QCOMPARE(model.findItem("a@localhost")->availability(), XMPPPresence::AVAILABLE);
    }

    void rosterIsAskedForOnEveryLogin()
    {
        LoggedInClient fixture;
        XMPPRosterModel model(&fixture.client);
        QVERIFY(fixture.logIn());
        const QList<QDomElement> sent = fixture.sentAfterLogin(2);
        // Searches both elements, because the test does not depend on whether the initial presence
        // or the roster query goes out first.
        QVERIFY(std::any_of(sent.cbegin(), sent.cend(), [](const QDomElement& e) {
            return e.firstChildElement().namespaceURI() == u"jabber:iq:roster"
                   && e.attribute(QStringLiteral("type")) == u"get";
        }));
        // A model made on a ready client asks at once.
        const qsizetype before = fixture.peer.elements().size();
        // This client is already logged in and will not announce a login again, so the model has
        // to ask from its constructor. The peer must therefore see one more element than before.
        XMPPRosterModel late(&fixture.client);
        QVERIFY(fixture.peer.waitForElements(static_cast<int>(before) + 1));
        QCOMPARE(fixture.peer.elements().constLast().firstChildElement().namespaceURI(), QStringLiteral("jabber:iq:roster"));
    }

    // Addresses too long to hold are dropped on the way in, with a log line; the rest of the push still counts.
    void overlongAddressesAreSkipped()
    {
        LoggedInClient fixture;
        XMPPRosterModel model(&fixture.client);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(fixture.logIn());
        // One character more than an address part may hold, the smallest length that has to be
        // refused.
        const QByteArray longNode(XMPPJid::maxPartLength + 1, 'n');
        LogCapture log;
        // The acceptable presence is the last stanza sent, so when this spy has counted it, the
        // push and the overlong presence before it have been handled as well.
        QSignalSpy presences(&fixture.client, &XMPPClient::presence);
        fixture.peer.sendRaw("<iq type='set' id='p1'><query xmlns='jabber:iq:roster'>"
                             "<item jid='" + longNode + "@localhost' subscription='both'/>"
                             "<item jid='5@localhost' subscription='both'/></query></iq>"
                             "<presence from='" + longNode + "@localhost/r'/>"
                             "<presence from='5@localhost/r'/>");
        QTRY_COMPARE(presences.size(), 1);
        QCOMPARE(rows(model), QStringList{"5@localhost"});
        QCOMPARE(model.findItem("5@localhost")->availability(), XMPPPresence::AVAILABLE);
        // An unusable address costs its own entry and not the connection.
        QCOMPARE(fixture.client.state(), int(XMPPClient::Ready));
        QVERIFY(log.contains("roster item dropped"));
        QVERIFY(!model.findItem(QString::fromLatin1(longNode) + "@localhost"));
    }

    void subscriptionRequests_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("answer");
        // Only a sender on the player's own domain whose node is a positive whole number in its
        // plain form is accepted; each of the other rows breaks one part of that rule.
        QTest::newRow("player") << "20411@localhost" << "subscribed";
        QTest::newRow("other domain") << "20411@elsewhere.example" << "unsubscribed";
        QTest::newRow("not a number") << "mallory@localhost" << "unsubscribed";
        QTest::newRow("zero") << "0@localhost" << "unsubscribed";
        QTest::newRow("negative") << "-3@localhost" << "unsubscribed";
        // 020411 would read as the same number as 20411 but is a different address, so it is
        // refused.
        QTest::newRow("leading zero") << "020411@localhost" << "unsubscribed";
        QTest::newRow("server itself") << "localhost" << "unsubscribed";
        // The domain must match as a whole; having the server's name at its end is not enough.
        QTest::newRow("subdomain") << "20411@conference.localhost" << "unsubscribed";
    }

    void subscriptionRequests()
    {
        QFETCH(QString, from);
        QFETCH(QString, answer);
        LoggedInClient fixture;
        XMPPRosterModel model(&fixture.client);
        QVERIFY(fixture.logIn());
        // Waits until the two elements of the login are out, so their number is also the index the
        // answer will have.
        const int before = static_cast<int>(fixture.sentAfterLogin(2).size());
        LogCapture log;
        fixture.peer.sendRaw("<presence type='subscribe' from='" + from.toUtf8() + "'/>");
        // value() gives a null element if no answer came in time, so the test fails at the next
        // comparison and does not read past the end of the list.
        const QDomElement reply = fixture.sentAfterLogin(before + 1).value(before);
        QCOMPARE(reply.localName(), QStringLiteral("presence"));
        QCOMPARE(reply.attribute(QStringLiteral("to")), from);
        QCOMPARE(reply.attribute(QStringLiteral("type")), answer);
        // Ties the log line to the outcome in both directions: a refusal must be logged, and an
        // accepted request must not be.
        QCOMPARE(log.contains("Refused a subscription request"), answer == u"unsubscribed");
    }
};

// As the test class is declared in this .cpp file, its moc output is included after it.
MAHJONG_TEST_MAIN_CORE(TestXmppRosterModel)
#include "tst_xmpp_roster_model.moc"
