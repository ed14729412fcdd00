/*
 * Checks the presence class that wraps a stanza and turns its raw type text, show value, error
 * fields and room status codes into enumerations. State is derived in one direction by state() and
 * written back by applyState(), and the two are not exact inverses. Copies of a presence must not
 * affect each other, whichever of them changes first. The last cases check the tables between
 * enumerators and texts, where null means an unknown number and empty means a known one without
 * text.
 */
#include "test_main.h"

#include "xmpp/muc_presence_stanza.h"
#include "xmpp/xmpp_presence.h"

#include <QtTest>

using xmpp::PresenceStanza;
using xmpp::Stanza;

// The tables hold enumerators as ints, so the rows fix their numbers too. Inserting an enumerator
// in the middle would break rows here.
class TestXmppPresence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void state_data();
    void state();
    void error_data();
    void error();
    void applyState_data();
    void applyState();
    void outgoingPresence();
    void statusesByLanguage();
    void mucStatusCodes_data();
    void mucStatusCodes();
    void mucUserInfo();
    void roomPresenceIsKeptAsPlainPresence();
    void copiesAreIndependent();
    void photoHashNullEmptyAndSet();
    void typeTexts_data();
    void typeTexts();
    void nameTables();
};

// The type text is looked at first: "error" gives 0 and "unavailable" gives 1, whatever the show.
// With any other text the state is show + 2, so dnd, with show 3, gives 5. Subscription and probe
// types count among these others.
void TestXmppPresence::state_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("show");
    QTest::addColumn<int>("state");

    QTest::newRow("no type, no show") << QString() << 0 << 2;
    QTest::newRow("away") << QString() << 1 << 3;
    QTest::newRow("chat") << QString() << 2 << 4;
    QTest::newRow("dnd") << QString() << 3 << 5;
    QTest::newRow("xa") << QString() << 4 << 6;
    QTest::newRow("unavailable wins over show") << "unavailable" << 1 << 1;
    QTest::newRow("error") << "error" << 0 << 0;
    QTest::newRow("subscribe reads as its show") << "subscribe" << 0 << 2;
    QTest::newRow("probe with dnd") << "probe" << 3 << 5;
    // A capital letter makes the text unknown, so this contact reads as available and not as
    // unavailable.
    QTest::newRow("type text is case-sensitive") << "Unavailable" << 0 << 2;
}

void TestXmppPresence::state()
{
    QFETCH(QString, type);
    QFETCH(int, show);
    PresenceStanza stanza;
    stanza.stanzaType = type;
    stanza.show = static_cast<PresenceStanza::show_t>(show);
    QTEST(static_cast<int>(XMPPPresence(stanza).state()), "state");
}

// Error type and condition have to match as a pair. FORBIDDEN gives 2 together with AUTH, but with
// CANCEL it falls to 1, the value for errors without a meaning of their own. 0 means no error.
void TestXmppPresence::error_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("errorType");
    QTest::addColumn<int>("condition");
    QTest::addColumn<int>("error");

    QTest::newRow("banned") << "error" << int(Stanza::AUTH) << int(Stanza::FORBIDDEN) << 2;
    QTest::newRow("password protected") << "error" << int(Stanza::AUTH) << int(Stanza::NOT_AUTHORIZED) << 3;
    QTest::newRow("members only") << "error" << int(Stanza::AUTH) << int(Stanza::REGISTRATION_REQUIRED) << 4;
    QTest::newRow("nickname in use") << "error" << int(Stanza::CANCEL) << int(Stanza::CONFLICT) << 5;
    QTest::newRow("room full") << "error" << int(Stanza::WAIT) << int(Stanza::SERVICE_UNAVAILABLE) << 6;
    QTest::newRow("room locked") << "error" << int(Stanza::WAIT) << int(Stanza::RECIPIENT_UNAVAILABLE) << 7;
    QTest::newRow("room missing") << "error" << int(Stanza::CANCEL) << int(Stanza::NOT_ALLOWED) << 8;
    QTest::newRow("modify with any condition") << "error" << int(Stanza::MODIFY) << int(Stanza::CONFLICT) << 1;
    QTest::newRow("forbidden of another type") << "error" << int(Stanza::CANCEL) << int(Stanza::FORBIDDEN) << 1;
    // The error fields are ignored unless the type text is "error", so values left in them do no
    // harm to other presences.
    QTest::newRow("not an error presence") << "unavailable" << int(Stanza::AUTH) << int(Stanza::FORBIDDEN) << 0;
    QTest::newRow("available") << QString() << 0 << 0 << 0;
}

void TestXmppPresence::error()
{
    QFETCH(QString, type);
    QFETCH(int, errorType);
    QFETCH(int, condition);
    PresenceStanza stanza;
    stanza.stanzaType = type;
    stanza.errorType = static_cast<Stanza::error_type_t>(errorType);
    stanza.errorCondition = static_cast<Stanza::error_t>(condition);
    QTEST(static_cast<int>(XMPPPresence(stanza).error()), "error");
}

// The show column is what the stanza must hold afterwards, starting from DND. Unavailable has to
// clear it, or the stanza would carry a leftover show.
void TestXmppPresence::applyState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("show");

    // The error state writes neither a type nor a show, so reading the stanza back gives
    // available. Error presences cannot be made this way.
    QTest::newRow("error") << 0 << "" << 0;
    QTest::newRow("unavailable") << 1 << "unavailable" << 0;
    QTest::newRow("available") << 2 << "" << 0;
    QTest::newRow("away") << 3 << "" << 1;
    QTest::newRow("chat") << 4 << "" << 2;
    QTest::newRow("dnd") << 5 << "" << 3;
    QTest::newRow("xa") << 6 << "" << 4;
    // 7 is one past xa. The type text is still cleared, but the show is left at DND, which is 3.
    QTest::newRow("outside the enumeration keeps the show") << 7 << "" << 3;
}

void TestXmppPresence::applyState()
{
    QFETCH(int, state);
    QFETCH(QString, type);
    QFETCH(int, show);
    PresenceStanza stanza;
    // The stanza starts with a type and a show that no valid state leaves both in place, so a
    // member that applyState() forgets to write is noticed.
    stanza.stanzaType = QStringLiteral("subscribe");
    stanza.show = PresenceStanza::DND;
    XMPPPresence::applyState(static_cast<XMPPPresence::state_t>(state), stanza);
    // A cleared type may be null or empty; both mean that there is no type.
    QCOMPARE(stanza.stanzaType.isEmpty(), type.isEmpty());
    if (!type.isEmpty())
        QCOMPARE(stanza.stanzaType, type);
    QCOMPARE(static_cast<int>(stanza.show), show);
}

void TestXmppPresence::outgoingPresence()
{
    const XMPPJid to(QStringLiteral("conference.d"), QStringLiteral("lobby"), QStringLiteral("me"));
    XMPPPresence presence(to, XMPPPresence::AWAY);
    QCOMPARE(presence.stanza().to, to);
    QVERIFY(presence.stanza().id.isNull());
    QVERIFY(presence.stanza().stanzaType.isEmpty());
    QCOMPARE(presence.stanza().show, PresenceStanza::AWAY);
    QCOMPARE(presence.state(), XMPPPresence::AWAY);
    // Going from away to unavailable has to add the type text, since state() looks at it before
    // the show.
    presence.setState(XMPPPresence::UNAVAILABLE);
    QCOMPARE(presence.stanza().stanzaType, QStringLiteral("unavailable"));
    QCOMPARE(presence.state(), XMPPPresence::UNAVAILABLE);

    const XMPPPresence fresh;
    QCOMPARE(fresh.state(), XMPPPresence::AVAILABLE);
    QVERIFY(fresh.from().isNull());
}

void TestXmppPresence::statusesByLanguage()
{
    PresenceStanza stanza;
    stanza.statuses.insert(QStringLiteral("de"), QStringLiteral("Bin gleich zur\u00fcck"));
    XMPPPresence german(stanza);
    QVERIFY(german.status().isNull());
    QCOMPARE(german.status(QStringLiteral("de")), QStringLiteral("Bin gleich zur\u00fcck"));
    QVERIFY(german.status(QStringLiteral("en")).isNull());

    // The stanza is changed after the first presence was built, so a second one is built from it
    // to see the new entries.
    stanza.statuses.insert(QStringLiteral("UND"), QStringLiteral("Back soon"));
    stanza.priority = -1;
    const XMPPPresence both(stanza);
    QCOMPARE(both.status(), QStringLiteral("Back soon"));
    // Negative priorities are valid in XMPP and must come through without being raised to zero.
    QCOMPARE(both.priority(), -1);
}

// The result has one entry for each code, in the same order. Unknown codes turn into 0 and are not
// dropped, so {110, 999} gives {6, 0} and positions in both lists match.
void TestXmppPresence::mucStatusCodes_data()
{
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QList<int>>("statuses");

    QTest::newRow("self and unknown") << QList<int>{110, 999} << QList<int>{6, 0};
    QTest::newRow("every known code in order")
        << QList<int>{100, 101, 102, 103, 104, 110, 170, 171, 172, 173, 174, 201, 210, 301, 303, 307, 321, 322, 332}
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    // These lie just beside known codes, so a conversion by range or by offset instead of exact
    // match would fail here.
    QTest::newRow("neighbours of known codes") << QList<int>{0, -1, 111, 200, 333} << QList<int>{0, 0, 0, 0, 0};
    QTest::newRow("none") << QList<int>{} << QList<int>{};
}

void TestXmppPresence::mucStatusCodes()
{
    QFETCH(QList<int>, codes);
    QFETCH(QList<int>, statuses);
    PresenceStanza stanza;
    // The flag hasMucUser stays at its default, for which hasMucUserInfo() is false. The codes are
    // converted all the same.
    stanza.mucUser.statusCodes = codes;
    QList<int> converted;
    for (XMPPPresence::muc_status_t status : XMPPPresence(stanza).mucStatusCodes())
        converted.append(status);
    QCOMPARE(converted, statuses);
    // The table compares plain numbers; these lines tie three of them to their names, so two
    // swapped enumerators would be noticed.
    QCOMPARE(XMPPPresence::mucStatusFromCode(201), XMPPPresence::MUC_ROOM_CREATED);
    QCOMPARE(XMPPPresence::mucStatusFromCode(301), XMPPPresence::MUC_BANNED);
    QCOMPARE(XMPPPresence::mucStatusFromCode(307), XMPPPresence::MUC_KICKED);
}

void TestXmppPresence::mucUserInfo()
{
    PresenceStanza stanza;
    QVERIFY(!XMPPPresence(stanza).hasMucUserInfo());
    // This flag alone decides whether hasMucUserInfo() is true, so code that fills in mucUser has
    // to set it as well.
    stanza.hasMucUser = true;
    stanza.mucUser.actor = XMPPJid(QStringLiteral("d"), QStringLiteral("11"), QStringLiteral("desk"));
    stanza.mucUser.reason = QStringLiteral("Flooding");
    stanza.mucUser.continueThread = QStringLiteral("t1");
    stanza.mucUser.jid = XMPPJid(QStringLiteral("d"), QStringLiteral("12"), QString());
    stanza.mucUser.nick = QStringLiteral("Plum");
    stanza.mucUser.affiliation = xmpp::MucUserPresenceExt::MEMBER;
    stanza.mucUser.role = xmpp::MucUserPresenceExt::VISITOR;
    const XMPPPresence presence(stanza);
    QVERIFY(presence.hasMucUserInfo());
    const XMPPPresence::MucUserInfo info = presence.mucUserInfo();
    // Actor and affected user are both addresses and easy to mix up, so they get different nodes,
    // 11 and 12.
    QCOMPARE(info.actor.toString(), QStringLiteral("11@d/desk"));
    QCOMPARE(info.reason, QStringLiteral("Flooding"));
    QCOMPARE(info.nick, QStringLiteral("Plum"));
    QCOMPARE(info.jid.toString(), QStringLiteral("12@d"));
    QCOMPARE(info.affiliation, xmpp::MucUserPresenceExt::MEMBER);
    QCOMPARE(info.role, xmpp::MucUserPresenceExt::VISITOR);
    QCOMPARE(info.continueThread, QStringLiteral("t1"));
}

// A room stanza can be wrapped like any other. Sender and show have to survive, and the type()
// number of the stored stanza is fixed at 13.
void TestXmppPresence::roomPresenceIsKeptAsPlainPresence()
{
    xmpp::MucPresenceStanza room;
    room.from = XMPPJid(QStringLiteral("conference.d"), QStringLiteral("lobby"), QStringLiteral("Mei"));
    room.show = PresenceStanza::DND;
    const XMPPPresence presence(room);
    QCOMPARE(presence.stanza().type(), 13);
    QCOMPARE(presence.from(), room.from);
    QCOMPARE(presence.state(), XMPPPresence::DND);
}

void TestXmppPresence::copiesAreIndependent()
{
    PresenceStanza stanza;
    // The list of tables is set only here, so finding it in a copy shows that the whole stanza was
    // taken over and not just the state.
    stanza.tables = {QStringLiteral("/classic/practice/4711")};
    XMPPPresence first(stanza);
    XMPPPresence second(first);
    // If the two shared their data without separating on a write, the first would now read XA as
    // well.
    second.setState(XMPPPresence::XA);
    QCOMPARE(first.state(), XMPPPresence::AVAILABLE);
    QCOMPARE(second.tables(), stanza.tables);

    // The target starts with another state and no tables, so the assignment has to replace what
    // was there.
    XMPPPresence third(XMPPJid(), XMPPPresence::CHAT);
    third = first;
    QCOMPARE(third.state(), XMPPPresence::AVAILABLE);
    third.setState(XMPPPresence::DND);
    QCOMPARE(first.state(), XMPPPresence::AVAILABLE);

    // Either side of a copy may change first.
    XMPPPresence fourth(first);
    first.setState(XMPPPresence::AWAY);
    QCOMPARE(fourth.state(), XMPPPresence::AVAILABLE);
    QCOMPARE(first.state(), XMPPPresence::AWAY);
    first.setState(XMPPPresence::AVAILABLE);

    XMPPPresence& alias = third;
    // An assignment that released its own data first would lose both the state and the tables
    // here.
    third = alias;
    QCOMPARE(third.state(), XMPPPresence::DND);
    QCOMPARE(third.tables(), stanza.tables);

    // Presences travel in queued signals and variants.
    const QVariant value = QVariant::fromValue(third);
    QCOMPARE(value.value<XMPPPresence>().state(), XMPPPresence::DND);
}

// Null and empty differ: a null hash means that the sender said nothing about a photo, while an
// empty one was given but has no content. Code that fills the stanza must keep the two apart.
void TestXmppPresence::photoHashNullEmptyAndSet()
{
    PresenceStanza stanza;
    QVERIFY(!XMPPPresence(stanza).hasPhotoHash());
    // Built from "", the array is empty but not null, which is what sets it apart from the
    // default.
    stanza.photoHash = QByteArray("");
    QVERIFY(XMPPPresence(stanza).hasPhotoHash());
    QVERIFY(XMPPPresence(stanza).photoHash().isEmpty());
    stanza.photoHash = QByteArray::fromHex("125dead5b71715c61d8341c32f559d0b7ae74558");
    // Two hex digits make one byte, so 40 digits give the 20 bytes of a SHA-1 hash. The hash is
    // held in binary form, not as text.
    QCOMPARE(XMPPPresence(stanza).photoHash().size(), 20);
}

void TestXmppPresence::typeTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");

    QTest::newRow("available") << 0 << "";
    QTest::newRow("subscribe") << 1 << "subscribe";
    QTest::newRow("subscribed") << 2 << "subscribed";
    QTest::newRow("unsubscribe") << 3 << "unsubscribe";
    QTest::newRow("unsubscribed") << 4 << "unsubscribed";
    QTest::newRow("unavailable") << 5 << "unavailable";
    QTest::newRow("probe") << 6 << "probe";
    QTest::newRow("error") << 7 << "error";
}

// Goes through the table in both directions and then through the stanza constructor, which has to
// store the same text that presenceTypeName() returns. For available that is the empty text, which
// parses back to 0.
void TestXmppPresence::typeTexts()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    const auto code = static_cast<PresenceStanza::type_t>(type);
    QCOMPARE(xmpp::presenceTypeName(code), text);
    QCOMPARE(xmpp::parsePresenceType(text), code);
    const PresenceStanza stanza(XMPPJid(QStringLiteral("d"), QStringLiteral("n"), QString()), code, QStringLiteral("p"));
    QCOMPARE(stanza.stanzaType, text);
    QCOMPARE(stanza.presenceType(), code);
    QCOMPARE(stanza.id, QStringLiteral("p"));
    QCOMPARE(stanza.to.toString(), QStringLiteral("n@d"));
}

void TestXmppPresence::nameTables()
{
    // 8 is one past error, the last type, and 5 is one past xa, the last show. Both give null,
    // whereas available has an empty but non-null name.
    QVERIFY(xmpp::presenceTypeName(static_cast<PresenceStanza::type_t>(8)).isNull());
    QVERIFY(!xmpp::presenceTypeName(PresenceStanza::AVAILABLE).isNull());
    QVERIFY(xmpp::presenceShowName(static_cast<PresenceStanza::show_t>(5)).isNull());
    QCOMPARE(xmpp::presenceShowName(PresenceStanza::XA), QStringLiteral("xa"));
    QVERIFY(xmpp::presenceShowName(PresenceStanza::SHOW_NONE).isEmpty());
    // Parsing has no way to report a failure: an unknown text reads the same as a missing type.
    // Callers that care have to look at the text itself.
    QCOMPARE(xmpp::parsePresenceType(QStringLiteral("Unavailable")), PresenceStanza::AVAILABLE);
    QCOMPARE(xmpp::parsePresenceType(QStringLiteral("bogus")), PresenceStanza::AVAILABLE);
    // The position in this list is the number of the state, so the order must follow the
    // enumeration, from error at 0 to xa at 6.
    const QStringList states{"error", "unavailable", "available", "away", "chat", "dnd", "xa"};
    for (int state = 0; state < states.size(); ++state)
        QCOMPARE(XMPPPresence::presenceStateName(static_cast<XMPPPresence::state_t>(state)), states[state]);
    QVERIFY(XMPPPresence::presenceStateName(static_cast<XMPPPresence::state_t>(7)).isNull());
}

MAHJONG_TEST_MAIN_CORE(TestXmppPresence)
#include "tst_xmpp_presence.moc"
