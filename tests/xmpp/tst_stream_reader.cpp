/*
 * Feeds recorded and hand-written server streams to a StreamReader and checks the elements, errors
 * and end states that come out. The recordings pass through Transcript, which hands over bytes
 * only when the reader asks for more, so the same recording can be cut at different places without
 * changing the expected result. Each recording test runs once per chunk size from chunkSizes() and
 * reads the elements strictly in recorded order, since a skipped one shifts all that follow. The
 * later tests drive the reader directly to see what is left after a faulty stanza, a fault in the
 * stream header or a reset.
 */
#include "test_main.h"

#include "xmpp/iq_bind.h"
#include "xmpp/iq_disco_info.h"
#include "xmpp/iq_disco_items.h"
#include "xmpp/iq_roster.h"
#include "xmpp/iq_search.h"
#include "xmpp/iq_vcard.h"
#include "xmpp/malformed_stanza.h"
#include "xmpp/message_stanza.h"
#include "xmpp/muc_presence_stanza.h"
#include "xmpp/sasl_failure.h"
#include "xmpp/stream_features.h"
#include "xmpp/stream_parse_error.h"
#include "xmpp/stream_reader.h"

#include <QFile>

using namespace xmpp;

namespace {

// Has to match the address used in the recordings: login() finds it in the bind result, and
// login() and roster() find it as the recipient of replies.
const QString me = QStringLiteral("10234@chat.jadewick.test/a81f3c");
// The bare room address. An occupant's address is this plus a slash and the nickname, as in room +
// "/Plum Blossom".
const QString room = QStringLiteral("lobby@conference.chat.jadewick.test");

QByteArray transcript(const QString& name)
{
    // Adjacent literals are joined at compile time, so MAHJONG_TEST_DATA_DIR has to be defined as
    // a string literal by the build.
    QFile file(QStringLiteral(MAHJONG_TEST_DATA_DIR "/") + name);
    // A missing recording stops the whole program. Returning empty bytes instead would look like a
    // reader that finds no elements.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing transcript %s", qPrintable(name));
    return file.readAll();
}

// Feeds a recorded server stream to a reader in chunks of a fixed size, as socket reads would arrive.
class Transcript
{
public:
    // A chunk size of 0 stands for the whole recording in one piece.
    explicit Transcript(qsizetype chunkSize)
        : chunkSize(chunkSize)
    {
    }

    // Starts the next stream of the recording, as the client does after TLS and after SASL success.
    void load(const QString& name)
    {
        // The reset comes first because a new recording opens with its own stream header, which
        // the reader must not take as a continuation of the last stream. Bytes of the old
        // recording that were not yet fed are dropped.
        reader.reset();
        bytes = transcript(name);
        pos = 0;
    }

    // The next element; null when the recording is used up or the stream has ended.
    StreamElement* next()
    {
        // Loops until the reader has an outcome to report. The break in the last case leaves just
        // the switch, so the reader is asked again after every chunk, and with one-byte chunks it
        // may ask many times before an element is complete.
        for (;;) {
            switch (reader.next()) {
            case StreamReader::ElementReady:
                return reader.element();
            case StreamReader::EndOfStream:
                // Null alone is ambiguous, so this flag separates a stream closed by the server
                // from a recording that simply ran out.
                ended = true;
                return nullptr;
            case StreamReader::NeedMoreData:
                // The reader wants more but nothing is left: the stream is still open, and ended
                // stays as it was.
                if (pos >= bytes.size())
                    return nullptr;
                const qsizetype size = chunkSize > 0 ? chunkSize : bytes.size();
                // mid() cuts the last chunk short by itself, and pos may then pass the end. With
                // 20 bytes and chunks of 13, the feeds are 13 and 7 bytes and pos ends at 26,
                // which is why the test above uses >= and not ==.
                reader.addData(bytes.mid(pos, size));
                pos += size;
                break;
            }
        }
    }

    // Fetches one element and checks its code before casting. The cast itself is unchecked, so T
    // has to be the class that belongs to the code, or a base of it. The warning names both codes,
    // because the caller's QVERIFY would report just a null pointer.
    template<class T>
    const T* next(int type)
    {
        const StreamElement* element = next();
        if (!element) {
            qWarning("expected element type %d, got none", type);
            return nullptr;
        }
        if (element->type() != type) {
            qWarning("expected element type %d, got %d", type, element->type());
            return nullptr;
        }
        return static_cast<const T*>(element);
    }

    // Public because tests also ask it for the stream's language and server address, which are not
    // elements.
    StreamReader reader;
    // Set once the reader reports the end of the stream; load() does not clear it.
    bool ended = false;

private:
    qsizetype chunkSize;
    QByteArray bytes;
    qsizetype pos = 0;
};

XMPPJid jid(const QString& text)
{
    return XMPPJid(text, QString(), QString());
}

QMap<QString, QString> texts(std::initializer_list<std::pair<QString, QString>> entries)
{
    // Expected language-to-text maps. If a language is listed twice, the later entry wins.
    QMap<QString, QString> map;
    for (const auto& [key, text] : entries)
        map.insert(key, text);
    return map;
}

QDateTime utc(const QString& text)
{
    // The text carries no zone, so it is first read as local time. setTimeSpec() then relabels the
    // same clock reading as UTC without shifting it: 12:30:00 stays 12:30:00 on any machine, where
    // toUTC() would move it by the local offset. The format accepts times with and without
    // milliseconds.
    QDateTime stamp = QDateTime::fromString(text, Qt::ISODateWithMs);
    stamp.setTimeSpec(Qt::UTC);
    return stamp;
}

} // namespace

// The recording tests build their own Transcript from the fetched chunk size, so no reader state
// passes from one row to the next.
class TestStreamReader : public QObject
{
    Q_OBJECT

private slots:
    void login_data() { chunkSizes(); }

    // Walks through three streams in a row, as a login does: one up to the TLS go-ahead, one for
    // authentication and one for resource binding and service discovery.
    void login()
    {
        QFETCH(qsizetype, chunkSize);
        Transcript t(chunkSize);
        t.load(QStringLiteral("login-1-plain.xml"));
        const auto* offer = t.next<StreamFeatures>(StreamElement::STREAM_FEATURES);
        QVERIFY(offer);
        QCOMPARE(t.reader.language(), QStringLiteral("en"));
        QCOMPARE(t.reader.serverJid(), jid(QStringLiteral("chat.jadewick.test")));
        QVERIFY(offer->startTls);
        QVERIFY(offer->tlsRequired);
        QVERIFY(!offer->bind);
        QVERIFY(offer->mechanisms.isEmpty());
        // Asked for as the plain base class, since the type code is all that matters here.
        QVERIFY(t.next<StreamElement>(StreamElement::TLS_PROCEED));
        QVERIFY(!t.next());

        t.load(QStringLiteral("login-2-sasl.xml"));
        // load() has not fed any bytes yet, so these two checks see the bare effect of the reset:
        // neither the language nor the last element of the previous stream may survive.
        QVERIFY(t.reader.language().isNull());
        QVERIFY(!t.reader.element());
        const auto* mechanisms = t.next<StreamFeatures>(StreamElement::STREAM_FEATURES);
        QVERIFY(mechanisms);
        QVERIFY(!mechanisms->startTls);
        // The order of the mechanisms is the server's and has to be kept.
        QCOMPARE(mechanisms->mechanisms, QStringList({QStringLiteral("SCRAM-SHA-1"), QStringLiteral("PLAIN")}));
        const auto* failure = t.next<SASLFailure>(StreamElement::SASL_FAILURE);
        QVERIFY(failure);
        QCOMPARE(failure->condition, SASLFailure::NOT_AUTHORIZED);
        // The success follows the failure on the same stream, so a refused attempt must not end
        // the reading.
        QVERIFY(t.next<StreamElement>(StreamElement::SASL_SUCCESS));
        QVERIFY(!t.next());

        t.load(QStringLiteral("login-3-bound.xml"));
        const auto* features = t.next<StreamFeatures>(StreamElement::STREAM_FEATURES);
        QVERIFY(features);
        QVERIFY(features->bind);
        QVERIFY(features->session);
        QVERIFY(!features->startTls);
        const auto* bind = t.next<IqBind>(StreamElement::IQ_BIND);
        QVERIFY(bind);
        QCOMPARE(bind->stanzaType, QStringLiteral("result"));
        QCOMPARE(bind->id, QStringLiteral("1"));
        // Checked whole and in parts, so that a wrong split at the @ or the slash shows up.
        QCOMPARE(bind->jid.toString(), me);
        QCOMPARE(bind->jid.node(), QStringLiteral("10234"));
        QCOMPARE(bind->jid.resource(), QStringLiteral("a81f3c"));
        QVERIFY(bind->resource.isNull());
        // The reply with id 2 is reported as a general Iq, code 14, and not as IQ_SESSION, code
        // 17. Code waiting for it has to go by the id.
        const auto* session = t.next<Iq>(StreamElement::IQ);
        QVERIFY(session);
        QCOMPARE(session->id, QStringLiteral("2"));
        QCOMPARE(session->to.toString(), me);
        QVERIFY(session->from.isNull());
        QCOMPARE(session->errorCondition, Stanza::ERROR_NONE);

        const auto* services = t.next<IqDiscoItems>(StreamElement::IQ_DISCO_ITEMS);
        QVERIFY(services);
        QCOMPARE(services->from, jid(QStringLiteral("chat.jadewick.test")));
        QCOMPARE(services->items.size(), 3);
        QCOMPARE(services->items[0].jid, jid(QStringLiteral("conference.chat.jadewick.test")));
        QCOMPARE(services->items[0].name, QStringLiteral("Chat rooms"));
        QCOMPARE(services->items[1].name, QStringLiteral("User search"));
        QCOMPARE(services->items[2].jid, jid(QStringLiteral("proxy.chat.jadewick.test")));
        // Attributes the server leaves out come back as null strings, not as empty ones.
        QVERIFY(services->items[2].name.isNull());
        QVERIFY(services->items[2].node.isNull());

        const auto* info = t.next<IqDiscoInfo>(StreamElement::IQ_DISCO_INFO);
        QVERIFY(info);
        QCOMPARE(info->id, QStringLiteral("4"));
        QCOMPARE(info->identities.size(), 1);
        QCOMPARE(info->identities[0].category, QStringLiteral("conference"));
        QCOMPARE(info->identities[0].name, QStringLiteral("Chat rooms"));
        QCOMPARE(info->identities[0].type, QStringLiteral("text"));
        QCOMPARE(info->features, QStringList({QStringLiteral("http://jabber.org/protocol/muc"),
                                              QStringLiteral("http://jabber.org/protocol/disco#info"),
                                              QStringLiteral("http://jabber.org/protocol/disco#items")}));

        const auto* rooms = t.next<IqDiscoItems>(StreamElement::IQ_DISCO_ITEMS);
        QVERIFY(rooms);
        QCOMPARE(rooms->items.size(), 2);
        QCOMPARE(rooms->items[0].jid.node(), QStringLiteral("lobby"));
        QCOMPARE(rooms->items[1].jid, jid(QStringLiteral("table-4711@conference.chat.jadewick.test")));
        QVERIFY(!t.next());
        // The recording stops while the stream is still open, so running out of data must not be
        // reported as its end.
        QVERIFY(!t.ended);
    }

    void roster_data() { chunkSizes(); }

    void roster()
    {
        QFETCH(qsizetype, chunkSize);
        Transcript t(chunkSize);
        t.load(QStringLiteral("roster.xml"));
        const auto* roster = t.next<IqRoster>(StreamElement::IQ_ROSTER);
        QVERIFY(roster);
        QCOMPARE(roster->stanzaType, QStringLiteral("result"));
        QCOMPARE(roster->to.toString(), me);
        QCOMPARE(roster->items.size(), 4);
        QCOMPARE(roster->items[0].jid, jid(QStringLiteral("20411@chat.jadewick.test")));
        // The field is compared as an int, so the enumerator is cast; QCOMPARE wants both sides to
        // have the same type.
        QCOMPARE(roster->items[0].subscription, int(IqRoster::SUBSCRIPTION_BOTH));
        QCOMPARE(roster->items[0].name, QStringLiteral("Plum Blossom"));
        QCOMPARE(roster->items[0].group, QStringLiteral("Friends"));
        QCOMPARE(roster->items[1].subscription, int(IqRoster::SUBSCRIPTION_TO));
        QCOMPARE(roster->items[2].subscription, int(IqRoster::SUBSCRIPTION_PENDING));
        QCOMPARE(roster->items[3].subscription, int(IqRoster::SUBSCRIPTION_FROM));
        // The literal is split because a hex escape takes in all the hex digits that follow it.
        // Written together, the "d" after \x89 would become part of the escape. The "ck" further
        // down is split off for the same reason.
        QCOMPARE(roster->items[3].name, QString::fromUtf8("\xc3\x89" "douard \xe6\x9d\xb1\xe9\xa2\xa8"));

        const auto* away = t.next<PresenceStanza>(StreamElement::PRESENCE);
        QVERIFY(away);
        QCOMPARE(away->from.toString(), QStringLiteral("20411@chat.jadewick.test/c91e"));
        QCOMPARE(away->show, PresenceStanza::AWAY);
        // A status without a language of its own is filed under UND, next to the one marked "de".
        QCOMPARE(away->statuses, texts({{QStringLiteral("UND"), QStringLiteral("Back soon")},
                                        {QStringLiteral("de"), QString::fromUtf8("Bin gleich zur\xc3\xbc" "ck")}}));
        // Priorities can be negative, so they must not be parsed as unsigned.
        QCOMPARE(away->priority, -1);
        // Kept as a set, so neither the order nor a repeated entry matters.
        QCOMPARE(away->tables, QSet<QString>({QStringLiteral("/classic/practice/4711"),
                                              QStringLiteral("/riichi/money/2/90210")}));
        // The 40 hex digits are 20 raw bytes. vCards() expects the same hash for the picture of
        // the same contact, and that equality lets a known picture be matched with a presence.
        QCOMPARE(away->photoHash, QByteArray::fromHex("125dead5b71715c61d8341c32f559d0b7ae74558"));
        QVERIFY(!away->hasMucUser);
        QCOMPARE(away->presenceType(), PresenceStanza::AVAILABLE);

        const auto* web = t.next<PresenceStanza>(StreamElement::PRESENCE);
        QVERIFY(web);
        QCOMPARE(web->priority, 5);
        QCOMPARE(web->show, PresenceStanza::SHOW_NONE);
        QVERIFY(web->tables.isEmpty());
        // Null here means that the presence said nothing about a picture. The first presence in
        // chatRoomWithHistory() has a hash that is empty but not null, which is a different
        // statement.
        QVERIFY(web->photoHash.isNull());

        const auto* request = t.next<PresenceStanza>(StreamElement::PRESENCE);
        QVERIFY(request);
        QCOMPARE(request->presenceType(), PresenceStanza::SUBSCRIBE);
        QCOMPARE(request->from, jid(QStringLiteral("5521@chat.jadewick.test")));

        const auto* push = t.next<IqRoster>(StreamElement::IQ_ROSTER);
        QVERIFY(push);
        // A roster change arrives as a "set" and is not a reply to anything. The item is marked
        // with remove, so it must not be added like the items of the result above.
        QCOMPARE(push->stanzaType, QStringLiteral("set"));
        QCOMPARE(push->id, QStringLiteral("push7"));
        QCOMPARE(push->items.size(), 1);
        QVERIFY(push->items[0].remove);

        const auto* gone = t.next<PresenceStanza>(StreamElement::PRESENCE);
        QVERIFY(gone);
        QCOMPARE(gone->presenceType(), PresenceStanza::UNAVAILABLE);
        QCOMPARE(gone->statuses.value(QStringLiteral("UND")), QStringLiteral("Logged out"));
        QVERIFY(!t.next());
        // This recording closes its stream, unlike the login ones, so null comes with ended set.
        QVERIFY(t.ended);
    }

    void chatRoomWithHistory_data() { chunkSizes(); }

    void chatRoomWithHistory()
    {
        QFETCH(qsizetype, chunkSize);
        Transcript t(chunkSize);
        t.load(QStringLiteral("muc.xml"));
        const auto* plum = t.next<PresenceStanza>(StreamElement::PRESENCE);
        QVERIFY(plum);
        QCOMPARE(plum->from.toString(), room + QStringLiteral("/Plum Blossom"));
        QVERIFY(plum->hasMucUser);
        QCOMPARE(plum->mucUser.affiliation, MucUserPresenceExt::MEMBER);
        QCOMPARE(plum->mucUser.role, MucUserPresenceExt::PARTICIPANT);
        QVERIFY(plum->mucUser.jid.isNull());
        QVERIFY(plum->mucUser.statusCodes.isEmpty());
        // Both checks are needed: isEmpty() is also true for a null array, so on its own it would
        // not show that a hash was given at all.
        QVERIFY(!plum->photoHash.isNull());
        QVERIFY(plum->photoHash.isEmpty());

        const auto* mei = t.next<PresenceStanza>(StreamElement::PRESENCE);
        QVERIFY(mei);
        QCOMPARE(mei->show, PresenceStanza::DND);
        QCOMPARE(mei->mucUser.affiliation, MucUserPresenceExt::OWNER);
        QCOMPARE(mei->mucUser.role, MucUserPresenceExt::MODERATOR);
        QCOMPARE(mei->mucUser.jid.toString(), QStringLiteral("11@chat.jadewick.test/desk"));

        const auto* self = t.next<PresenceStanza>(StreamElement::PRESENCE);
        QVERIFY(self);
        QCOMPARE(self->mucUser.nick, QStringLiteral("NightOwl"));
        QCOMPARE(self->mucUser.affiliation, MucUserPresenceExt::AFFILIATION_NONE);
        // The codes stay in the order received and are not sorted, as 110, 100, 210 shows.
        QCOMPARE(self->mucUser.statusCodes, QList<int>({110, 100, 210}));

        const auto* history = t.next<MessageStanza>(StreamElement::MESSAGE);
        QVERIFY(history);
        QCOMPARE(history->stanzaType, QStringLiteral("groupchat"));
        QCOMPARE(history->id, QStringLiteral("h1"));
        QCOMPARE(history->bodies, texts({{QStringLiteral("UND"), QStringLiteral("Anyone for a riichi game?")}}));
        QVERIFY(history->delayedDelivery);
        // The time is read as UTC and not as local time; otherwise the history would be shifted by
        // the machine's offset.
        QCOMPARE(history->delayedDelivery->stamp, utc(QStringLiteral("2009-05-01T12:30:00")));
        QCOMPARE(history->delayedDelivery->from, jid(room));

        const auto* legacy = t.next<MessageStanza>(StreamElement::MESSAGE);
        QVERIFY(legacy);
        // The stanza's language is kept in lang, while the body still goes under UND. Looking up
        // bodies by lang would find nothing here.
        QCOMPARE(legacy->lang, QStringLiteral("en"));
        // The reader has to deliver & and < as plain characters, with the XML escaping undone.
        QCOMPARE(legacy->bodies.value(QStringLiteral("UND")),
                 QStringLiteral("Table 4711 has a free seat & the buy-in is low <3"));
        QVERIFY(legacy->delayedDelivery);
        QCOMPARE(legacy->delayedDelivery->stamp, utc(QStringLiteral("2009-05-01T12:31:05")));

        const auto* both = t.next<MessageStanza>(StreamElement::MESSAGE);
        QVERIFY(both);
        // One character of four UTF-8 bytes. With one-byte chunks it is spread over four feeds, so
        // the reader must hold on to an unfinished character. In the QString it takes two code
        // units.
        const QString tile = QString::fromUtf8("\xf0\x9f\x80\x84");
        QCOMPARE(both->bodies.value(QStringLiteral("UND")), tile + QStringLiteral(" pung! ") + tile);
        QVERIFY(both->delayedDelivery);
        // The fraction of a second has to survive: 12:32:10.250 is not equal to 12:32:10.
        QCOMPARE(both->delayedDelivery->stamp, utc(QStringLiteral("2009-05-01T12:32:10.250")));
        QVERIFY(both->delayedDelivery->from.isNull());

        const auto* subject = t.next<MessageStanza>(StreamElement::MESSAGE);
        QVERIFY(subject);
        // A message may change the subject without saying anything, so code that displays messages
        // cannot count on a body.
        QVERIFY(subject->bodies.isEmpty());
        QCOMPARE(subject->subjects,
                 texts({{QStringLiteral("UND"), QStringLiteral("Welcome to the lobby")},
                        {QStringLiteral("ja"), QString::fromUtf8("\xe3\x83\xad\xe3\x83\x93\xe3\x83\xbc\xe3\x81\xb8"
                                                                 "\xe3\x82\x88\xe3\x81\x86\xe3\x81\x93\xe3\x81\x9d")}}));
        QVERIFY(!subject->delayedDelivery);
        QVERIFY(subject->thread.isEmpty());

        const auto* languages = t.next<MessageStanza>(StreamElement::MESSAGE);
        QVERIFY(languages);
        // No UND entry exists when each body names its language. QMap returns its keys sorted, so
        // this check says nothing about the order in the stream.
        QCOMPARE(languages->bodies.keys(), QStringList({QStringLiteral("en"), QStringLiteral("ja")}));
        QCOMPARE(languages->thread, QStringLiteral("lobby-t1"));

        const auto* refused = t.next<MessageStanza>(StreamElement::MESSAGE);
        QVERIFY(refused);
        QCOMPARE(refused->errorType, Stanza::WAIT);
        QCOMPARE(refused->errorCondition, Stanza::RESOURCE_CONSTRAINT);
        // An error reply can still carry the refused text, so a body alone does not make it a
        // message to display. The error fields have to be checked first.
        QCOMPARE(refused->bodies.value(QStringLiteral("UND")), QStringLiteral("too fast"));

        // The code is MUC_PRESENCE, yet the element is read as a PresenceStanza, which works
        // because the room class derives from it. Asking for code PRESENCE would return null here.
        const auto* conflict = t.next<PresenceStanza>(StreamElement::MUC_PRESENCE);
        QVERIFY(conflict);
        QCOMPARE(conflict->presenceType(), PresenceStanza::ERROR);
        QCOMPARE(conflict->errorType, Stanza::CANCEL);
        QCOMPARE(conflict->errorCondition, Stanza::CONFLICT);
        // A refused join brings no room data, so the values in mucUser are mere defaults.
        QVERIFY(!conflict->hasMucUser);

        const auto* kicked = t.next<PresenceStanza>(StreamElement::PRESENCE);
        QVERIFY(kicked);
        QCOMPARE(kicked->presenceType(), PresenceStanza::UNAVAILABLE);
        QCOMPARE(kicked->mucUser.role, MucUserPresenceExt::ROLE_NONE);
        QCOMPARE(kicked->mucUser.actor.toString(), QStringLiteral("11@chat.jadewick.test/desk"));
        QCOMPARE(kicked->mucUser.reason, QStringLiteral("Flooding"));
        QCOMPARE(kicked->mucUser.statusCodes, QList<int>({307}));
        QVERIFY(!t.next());
    }

    void vCards_data() { chunkSizes(); }

    void vCards()
    {
        QFETCH(qsizetype, chunkSize);
        Transcript t(chunkSize);
        t.load(QStringLiteral("vcard.xml"));
        const auto* plum = t.next<IqVCard>(StreamElement::IQ_VCARD);
        QVERIFY(plum);
        QCOMPARE(plum->from, jid(QStringLiteral("20411@chat.jadewick.test")));
        // Asking for the size shows that the picture was decoded and not merely stored as bytes.
        QCOMPARE(plum->photo().size(), QSize(4, 4));
        QCOMPARE(plum->photoHash(), QByteArray::fromHex("125dead5b71715c61d8341c32f559d0b7ae74558"));

        const auto* empty = t.next<IqVCard>(StreamElement::IQ_VCARD);
        QVERIFY(empty);
        // A card without a picture is a valid reply and gives a null image, not an error.
        QVERIFY(empty->photo().isNull());

        const auto* missing = t.next<IqVCard>(StreamElement::IQ_VCARD);
        QVERIFY(missing);
        // The failed lookup is still reported as IQ_VCARD, not as a general Iq. Callers have to
        // look at stanzaType before they use the photo.
        QCOMPARE(missing->stanzaType, QStringLiteral("error"));
        QCOMPARE(missing->errorType, Stanza::CANCEL);
        QCOMPARE(missing->errorCondition, Stanza::ITEM_NOT_FOUND);

        const auto* stored = t.next<Iq>(StreamElement::IQ);
        QVERIFY(stored);
        QCOMPARE(stored->id, QStringLiteral("12"));
        QVERIFY(!t.next());
    }

    void userSearch_data() { chunkSizes(); }

    void userSearch()
    {
        QFETCH(qsizetype, chunkSize);
        Transcript t(chunkSize);
        t.load(QStringLiteral("search.xml"));
        const auto* offer = t.next<IqSearch>(StreamElement::IQ_SEARCH);
        QVERIFY(offer);
        QCOMPARE(offer->from, jid(QStringLiteral("search.chat.jadewick.test")));
        QCOMPARE(offer->id, QStringLiteral("13"));
        QVERIFY(offer->form);
        // A search reply holds either the form to fill in or the report with the results. Both are
        // optional, so they are tested before being dereferenced.
        QVERIFY(!offer->report);
        // The reference points into the offer, so the checks on the form come before the next
        // element is fetched.
        const XMPPDataForm& form = *offer->form;
        QCOMPARE(form.kind, XMPPDataForm::DATA_FORM);
        QCOMPARE(form.title, QStringLiteral("Player search"));
        QCOMPARE(form.instructions, QStringLiteral("Enter a screen name or part of one"));
        // The names are in the same order as the fields, so fields[1] is "search" and fields[3] is
        // "ruleset".
        QCOMPARE(form.varOrder, QStringList({QStringLiteral("FORM_TYPE"), QStringLiteral("search"),
                                             QStringLiteral("online"), QStringLiteral("ruleset")}));
        const XMPPDataField& formType = *form.fields[0];
        QCOMPARE(formType.type, XMPPDataField::HIDDEN);
        // std::get throws if the value holds another alternative, so the type of the field decides
        // what may be asked for: text here, a bool for the BOOLEAN field below.
        QCOMPARE(std::get<QString>(formType.value), QStringLiteral("jabber:iq:search"));
        const XMPPDataField& search = *form.fields[1];
        QCOMPARE(search.type, XMPPDataField::TEXT_SINGLE);
        QCOMPARE(search.label, QStringLiteral("Screen name"));
        QVERIFY(search.required);
        QCOMPARE(search.desc, QStringLiteral("At least three characters"));
        QVERIFY(std::get<QString>(search.value).isEmpty());
        QCOMPARE(form.fields[2]->type, XMPPDataField::BOOLEAN);
        QCOMPARE(std::get<bool>(form.fields[2]->value), false);
        const XMPPDataField& ruleset = *form.fields[3];
        QCOMPARE(ruleset.type, XMPPDataField::LIST_SINGLE);
        QCOMPARE(std::get<QString>(ruleset.value), QStringLiteral("any"));
        // An option is a pair of the label shown and the value sent, in that order.
        QCOMPARE(ruleset.options, QList<XMPPDataField::Option>({{QStringLiteral("Any"), QStringLiteral("any")},
                                                                {QStringLiteral("Riichi"), QStringLiteral("riichi")}}));

        const auto* result = t.next<IqSearch>(StreamElement::IQ_SEARCH);
        QVERIFY(result);
        QVERIFY(result->report);
        const XMPPDataReport& report = *result->report;
        // Columns form a list because their order matters for display, while labels and row values
        // are looked up by column name.
        QCOMPARE(report.columns,
                 QStringList({QStringLiteral("jid"), QStringLiteral("nick"), QStringLiteral("status")}));
        QCOMPARE(report.labels.value(QStringLiteral("nick")), QStringLiteral("Screen name"));
        QCOMPARE(report.items.size(), 2);
        QCOMPARE(report.items[0].value(QStringLiteral("jid")), QStringLiteral("20411@chat.jadewick.test"));
        QCOMPARE(report.items[1].value(QStringLiteral("nick")), QStringLiteral("Plum Tree"));
        QCOMPARE(report.items[1].value(QStringLiteral("status")), QStringLiteral("online"));

        const auto* tooShort = t.next<IqSearch>(StreamElement::IQ_SEARCH);
        QVERIFY(tooShort);
        QCOMPARE(tooShort->errorType, Stanza::MODIFY);
        // A refused search keeps the code IQ_SEARCH. The stream goes on after it, as the next
        // element shows.
        QCOMPARE(tooShort->errorCondition, Stanza::NOT_ACCEPTABLE);

        // A stream error is delivered as an ordinary element first, and the end of the stream is
        // reported only on the following call.
        const auto* error = t.next<StreamError>(StreamElement::STREAM_ERROR);
        QVERIFY(error);
        QCOMPARE(error->condition, StreamError::CONFLICT);
        QCOMPARE(error->text, QStringLiteral("Replaced by new connection"));
        QVERIFY(!t.next());
        QVERIFY(t.ended);
    }

    void faultyStanzaIsSkippedAndTheStreamGoesOn()
    {
        StreamReader reader;
        // Three stanzas arrive in a single feed, the middle one with an invalid show value. The
        // reader has to find the start of the third without help from a chunk boundary.
        reader.addData("<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
                       "version='1.0'><presence id='p1'/><presence id='p2'><show>sleeping</show></presence>"
                       "<message id='m1'><body>still here</body></message>");
        QCOMPARE(reader.next(), StreamReader::ElementReady);
        const StreamElement* first = reader.element();
        try {
            reader.next();
            QFAIL("no failure");
        } catch (const malformed_stanza& e) {
            QCOMPARE(e.stanzaType, stanza_error::PRESENCE);
            QCOMPARE(e.id, QStringLiteral("p2"));
            QCOMPARE(e.text, QStringLiteral("invalid presence show data"));
        }
        // A failed call leaves the previous element in place. After an exception, element() must
        // not be taken for the stanza that failed.
        QCOMPARE(reader.element(), first);
        // The faulty stanza is already used up: the next call moves on to m1 instead of failing on
        // p2 again.
        QCOMPARE(reader.next(), StreamReader::ElementReady);
        QCOMPARE(static_cast<const Stanza*>(reader.element())->id, QStringLiteral("m1"));
        QCOMPARE(reader.next(), StreamReader::NeedMoreData);
    }

    // A stanza beyond the reader's bounds is skipped unread like a malformed one, with its kind and what its
    // start tag says of it.
    void stanzaBeyondTheBoundsIsSkipped_data()
    {
        // The name is pasted into the XML as a tag, and the kind is what the exception has to
        // report for it.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("kind");
        QTest::newRow("message") << QByteArray("message") << int(stanza_error::MESSAGE);
        QTest::newRow("presence") << QByteArray("presence") << int(stanza_error::PRESENCE);
        QTest::newRow("iq") << QByteArray("iq") << int(stanza_error::IQ);
    }

    void stanzaBeyondTheBoundsIsSkipped()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, kind);
        StreamReader reader;
        // The piece "<b/>" has 4 bytes, hence the division. With a limit of 1000 bytes this would
        // give 250 pieces, exactly 1000 bytes, and the tags around them push the stanza over the
        // limit. Rounding loses at most 3 bytes, far fewer than those tags add.
        const QByteArray filler = QByteArray("<b/>").repeated(StreamDomReader::maxElementSize / 4);
        reader.addData("<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
                       "version='1.0'><" + name + " id='x' from='mallory@localhost/x' type='result'><a>" + filler + "</a></"
                       + name + "><message id='m1'/>");
        try {
            reader.next();
            QFAIL("no failure");
        } catch (const malformed_stanza& e) {
            QCOMPARE(int(e.stanzaType), kind);
            // unread separates this case from a stanza that was read and found wrong. The id,
            // sender and type come from the start tag alone, which is enough to tell whose request
            // the stanza belongs to.
            QVERIFY(e.unread);
            QCOMPARE(e.id, QStringLiteral("x"));
            QCOMPARE(e.from, QStringLiteral("mallory@localhost/x"));
            QCOMPARE(e.type, QStringLiteral("result"));
            QVERIFY2(e.text.contains(QLatin1String("larger than")), qPrintable(e.text));
        }
        // Skipping has to run to the matching end tag. If it stopped earlier, the remaining filler
        // would turn up as content before m1.
        QCOMPARE(reader.next(), StreamReader::ElementReady);
        QCOMPARE(static_cast<const Stanza*>(reader.element())->id, QStringLiteral("m1"));
    }

    void overlongServerAddressIsAStreamFault()
    {
        StreamReader reader;
        // The overlong address is in the stream header and not in a stanza, so there is nothing to
        // skip and go on from. The error is therefore a stream_parse_error and not a
        // malformed_stanza.
        reader.addData("<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
                       "version='1.0' from='" + QByteArray(1024, 'd') + "'>");
        try {
            reader.next();
            QFAIL("no failure");
        } catch (const stream_parse_error& e) {
            QCOMPARE(e.code, StreamError::BAD_FORMAT);
            // Just the ending is compared, because the reason follows other text in the message.
            QVERIFY(e.text.endsWith(QStringLiteral(": domainId too long")));
        }
    }

    void resetDropsTheReadyElement()
    {
        StreamReader reader;
        reader.addData("<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
                       "version='1.0' xml:lang='en' from='d'><iq type='result' id='1'/>");
        QCOMPARE(reader.next(), StreamReader::ElementReady);
        // Makes sure there is an element to lose; without it, the null after the reset would prove
        // nothing.
        QVERIFY(reader.element());
        reader.reset();
        QVERIFY(!reader.element());
        // The language and the address come from the stream header, so they have to go along with
        // the element.
        QVERIFY(reader.language().isNull());
        QVERIFY(reader.serverJid().isNull());
    }

private:
    // The shared rows of the recording tests. It is private but no slot, so Qt Test does not run
    // it as a test itself.
    static void chunkSizes()
    {
        QTest::addColumn<qsizetype>("chunkSize");
        QTest::newRow("whole") << qsizetype(0);
        // Cuts the stream at every byte, inside tags, entities and characters alike.
        QTest::newRow("one byte") << qsizetype(1);
        // Cuts fall at 13, 26, 39 and so on, so whole tokens and split ones are mixed within a
        // chunk.
        QTest::newRow("thirteen bytes") << qsizetype(13);
    }
};

// As with any Q_OBJECT class defined in a .cpp file, the moc include after this line supplies its
// meta-object code, and its name has to follow the name of the source file.
MAHJONG_TEST_MAIN_CORE(TestStreamReader)
#include "tst_stream_reader.moc"
