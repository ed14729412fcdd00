// The named services and the local service: their request slots, and the replies and unsolicited
// messages that arrive nested in service and local-service transport packets. A reply carries only
// its request's sequence number; the class registered with that number says what it answers.

#include "connection/cm.h"

#include "connection/read_record.h"
#include "connection/reply_texts.h"
#include "game_values/protocol_conversions.h"
#include "protocol/game_service_messages.h"
#include "protocol/request_handler.h"
#include "protocol/senders.h"

#include <QCoreApplication>
#include <QDebug>

#include <array>

namespace gp = game_protocol;

namespace {

// The nested message of a transport packet, read in place: the packet outlives the stream.
styx_istream innerMessage(const std::vector<unsigned char>& frame)
{
    return styx_istream(nested_message(frame));
}

// The length is passed along, so a zero byte inside the text does not end it, unlike toUtf8String,
// which cuts outgoing text at the first zero. Bytes that are not valid UTF-8 become replacement
// characters.
QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Pages the server hands out before login go through the local service.
bool isLocalServicePage(std::uint8_t page)
{
    // Bit n stands for protocol page number n: 0x1C04 has bits 2, 10, 11 and 12 set. Page 11 gives
    // 1 << 11 = 0x800, which is in the mask; page 3 gives 0x8, which is not.
    constexpr unsigned localPages = 0x1C04; // CREATE_ACCOUNT, CREATE_ACCOUNT_TERMS, RESET_PASSWORD, LOGIN_SCREEN
    // The range test must come first: page can be as high as 255, and a shift by the width of
    // unsigned or more is undefined. The limit 12 is the highest bit set in the mask and has to
    // grow with it.
    return page <= 12 && (localPages & (1u << page)) != 0;
}

// Indexed by the server's text id.
constexpr std::array<const char*, 12> localizedTexts{
    QT_TRANSLATE_NOOP("ConnectionManager", "Plain string"),
    QT_TRANSLATE_NOOP("ConnectionManager", "Forbidden"),
    QT_TRANSLATE_NOOP("ConnectionManager", "User name already in use"),
    QT_TRANSLATE_NOOP("ConnectionManager", "User name invalid"),
    QT_TRANSLATE_NOOP("ConnectionManager", "Password invalid"),
    QT_TRANSLATE_NOOP("ConnectionManager", "Email already in use"),
    QT_TRANSLATE_NOOP("ConnectionManager", "Email invalid"),
    QT_TRANSLATE_NOOP("ConnectionManager", "Screen name already taken"),
    QT_TRANSLATE_NOOP("ConnectionManager", "You have already chosen a screen name"),
    QT_TRANSLATE_NOOP("ConnectionManager", "Invalid screen name"),
    QT_TRANSLATE_NOOP("ConnectionManager", "Too long or too short screen name"),
    QT_TRANSLATE_NOOP("ConnectionManager", "Screen name not found"),
};

// Position of "You have already chosen a screen name" in localizedTexts, counted from 0.
// handle_service_error compares the server's text id with it, so the two must stay in step.
constexpr int alreadyChosenScreenNameText = 8;

} // namespace

// Only the two transport packets get rows. The messages nested inside them are told apart by class
// id in the switch of each handler.
void ConnectionManager::addServiceRows(DispatchTable& table)
{
    table.add<&ConnectionManager::dispatch_service_message>();
    table.add<&ConnectionManager::dispatch_local_service_message>();
}

// QT_TRANSLATE_NOOP merely marks the strings for the translation tools, so the table itself holds
// the English source texts and the lookup goes through translatedReplyText.
QString ConnectionManager::localized_text(int textId)
{
    return translatedReplyText(localizedTexts, textId);
}

// The outcome comes back as a plain ok_response or error_response, which handle_service_ok and
// handle_service_error turn into changePasswordOk or changePasswordFailed by the class of this
// request.
void ConnectionManager::change_password(const QString& password)
{
    send_service_transport_message(sink(), pid_, gp::change_password{toUtf8String(password)});
}

// An ok_response leads to setScreennameOk alone; it does not enter the new name in the player name
// cache.
void ConnectionManager::set_screenname(const QString& screenname)
{
    send_service_transport_message(sink(), pid_, gp::set_screenname{toUtf8String(screenname)});
}

void ConnectionManager::query_screenname_info(const QString& screenname)
{
    send_service_transport_message(sink(), pid_, gp::query_screenname_info{toUtf8String(screenname)});
}

// The request goes out under the given player's id, not under pid_ as the other service requests
// here do.
void ConnectionManager::get_highscore_list(qint32 player_id)
{
    send_service_transport_message(sink(), player_id, gp::get_high_score_list{});
}

void ConnectionManager::query_account_balance()
{
    send_service_transport_message(sink(), pid_, gp::query_account_balance{});
}

// The uuid is sent byte for byte, without toUtf8String. An ok_response to it passes silently,
// while an error_response ends in the general warning of handle_service_error.
void ConnectionManager::log_client_uuid(const std::string& uuid)
{
    send_service_transport_message(sink(), pid_, gp::log_client_uuid{uuid});
}

void ConnectionManager::query_localized_table_names(const QString& locale, const std::vector<QString>& lobbyPaths)
{
    gp::query_localized_table_names query{toUtf8String(locale), {}};
    query.lobby_paths.reserve(lobbyPaths.size());
    for (const QString& path : lobbyPaths)
        query.lobby_paths.push_back(toUtf8String(path));
    send_service_transport_message(sink(), pid_, query);
}

// Returns the sequence number of the request. timeFromServer carries the same number, so a caller
// can pair a time with the query that asked for it and measure the round trip.
qint32 ConnectionManager::query_current_time()
{
    const qint32 requestId = send_service_transport_message(sink(), pid_, gp::query_current_time{});
    // The clock's query doubles as a check that the server still answers.
    awaitAnswer(requestId);
    return requestId;
}

void ConnectionManager::query_client_config()
{
    send_service_transport_message(sink(), pid_, gp::query_client_config{});
}

void ConnectionManager::query_coming_events()
{
    send_service_transport_message(sink(), pid_, gp::query_coming_events{});
}

// An error_response holds a text id but no page, so the page asked for is kept under the request's
// sequence number until a reply takes it. Without that entry a refusal could not be reported
// through webPageRefused.
void ConnectionManager::query_web_page(WebPageRequest::enum_t page)
{
    const gp::query_web_page query{web_page_request_to_protocol(page), partner_id()};
    // The test uses the converted page number, because the bits in isLocalServicePage are protocol
    // numbers, not values of WebPageRequest. Each route has its own map, matching the separate
    // request lists that replies are looked up in.
    if (isLocalServicePage(query.page))
        localPageRequests_[send_local_service_transport_message(sink(), query)] = page;
    else
        servicePageRequests_[send_service_transport_message(sink(), pid_, query)] = page;
}

void ConnectionManager::query_lobby_summary()
{
    send_service_transport_message(sink(), pid_, gp::query_lobby_summary{});
}

// The class id of the nested message picks the case. Most replies first take their request by
// sequence number and are decoded only if that succeeds, so a reply without a pending request
// emits nothing.
void ConnectionManager::dispatch_service_message(const platform_protocol::service_transport_packet& packet)
{
    styx_istream in = innerMessage(packet.message);
    const std::int32_t seq = packet.seq;
    // -1 marks a message the server sends on its own; it answers no request. False for a reply
    // that is dropped.
    const auto matchUnlessUnsolicited = [this, seq] { return seq == -1 || take_service_request(seq); };

    switch (in.class_id()) {
    // This message and the tournament discard below are reported whatever their sequence number,
    // and no request is taken for them.
    case gp::player_message::class_id:
        emit playerMessage(localized_text(read_record<gp::player_message>(in).text.text_id));
        break;
    case gp::player_discarded_from_tournament::class_id:
        emit playerDiscardedFromTournament(read_record<gp::player_discarded_from_tournament>(in).tournament_id);
        break;
    case gp::screenname_info::class_id: {
        if (!take_service_request(seq))
            break;
        const auto info = read_record<gp::screenname_info>(in);
        const QString name = fromUtf8(info.screen_name);
        // Only an active screen name may replace the cached one. The signal below goes out either
        // way and carries the flag, and by then the cache already holds an active name.
        if (info.active)
            update_player_name(info.player_id, name);
        emit queryScreennameOk(name, info.player_id, info.active);
        break;
    }
    case gp::ok_response::class_id:
        // An ok_response has no content of its own to read here; the class of the taken request
        // alone decides which signal follows.
        if (const auto request = take_service_request(seq))
            handle_service_ok(request->requestClass);
        break;
    case gp::error_response::class_id:
        if (const auto request = take_service_request(seq))
            handle_service_error(*request, read_record<gp::error_response>(in).text_id);
        break;
    case gp::current_account_balance::class_id:
        // With seq -1 the balance is accepted without touching the pending requests; with seq 7,
        // say, it is accepted only if request 7 can be taken.
        if (!matchUnlessUnsolicited())
            break;
        // Stored before the signal, so a slot that looks at the stored balance finds the new
        // value.
        accountBalance_ = read_record<gp::current_account_balance>(in).balance;
        emit currentAccountBalance(accountBalance_);
        break;
    case gp::high_score_list::class_id:
        if (!take_service_request(seq))
            break;
        emit highscoreList(highscore_list_from_protocol(read_record<gp::high_score_list>(in).entries));
        break;
    case gp::current_time::class_id:
        if (!take_service_request(seq))
            break;
        emit timeFromServer(seq, datetime_from_protocol(read_record<gp::current_time>(in).time));
        break;
    case gp::client_config::class_id:
        if (!take_service_request(seq))
            break;
        emit clientConfig(client_config_from_protocol(read_record<gp::client_config>(in)));
        break;
    case gp::web_page::class_id: {
        if (!take_service_request(seq))
            break;
        const auto page = read_record<gp::web_page>(in);
        // The page reported is the one named in the reply. The entry in servicePageRequests_
        // serves refusals only and was removed when the request was taken.
        emit webPage(web_page_request_from_protocol(page.page), fromUtf8(page.url));
        break;
    }
    case gp::allowed_tournaments::class_id:
        // The sequence number is handed on because handle_allowed_tournaments takes the request
        // itself. The record is therefore decoded before the match, unlike in the neighbouring
        // cases.
        handle_allowed_tournaments(seq, read_record<gp::allowed_tournaments>(in));
        break;
    case gp::coming_events::class_id:
        if (!matchUnlessUnsolicited())
            break;
        emit comingEvents(coming_events_from_protocol(read_record<gp::coming_events>(in)));
        break;
    case gp::localized_table_names::class_id: {
        if (!take_service_request(seq))
            break;
        const auto reply = read_record<gp::localized_table_names>(in);
        std::vector<LocalizedTableName> names;
        names.reserve(reply.names.size());
        for (const gp::localized_table_name& name : reply.names)
            names.push_back(LocalizedTableName{name.flag, fromUtf8(name.lobby_path), fromUtf8(name.name)});
        emit localizedTableNames(fromUtf8(reply.locale), names);
        break;
    }
    case gp::lobby_summary::class_id:
        if (!matchUnlessUnsolicited())
            break;
        emit lobbySummary(lobby_summary_from_protocol(read_record<gp::lobby_summary>(in)));
        break;
    default:
        // A reply of an unknown class still takes its request, so that the request does not stay
        // pending and the server counts as having answered. The warning is skipped if there was
        // nothing to take.
        if (!matchUnlessUnsolicited())
            break;
        qWarning().noquote() << QStringLiteral("   Service packet %1 was not handled").arg(in.class_id());
        break;
    }
}

namespace {

// The page a taken request asked for, forgotten with the request whatever the reply.
std::optional<WebPageRequest::enum_t> takePage(std::map<std::int32_t, WebPageRequest::enum_t>& pages,
                                               std::int32_t seq)
{
    // extract looks up and removes the entry in one step. Requests other than web page queries
    // have no entry and give an empty node, hence nullopt.
    const auto node = pages.extract(seq);
    if (node.empty())
        return std::nullopt;
    return node.mapped();
}

} // namespace

std::optional<ConnectionManager::AnsweredRequest> ConnectionManager::take_service_request(std::int32_t seq)
{
    // The class is looked up first: if the number matches no request, neither the page map nor the
    // wait for an answer is touched.
    const std::optional<int> requestClass = takeReply(service_requests(), seq);
    if (!requestClass)
        return std::nullopt;
    // Whatever the reply says (an error among them), the server has answered.
    answerCame(seq);
    return AnsweredRequest{*requestClass, takePage(servicePageRequests_, seq)};
}

// Does not call answerCame as the service version does: the wait started in query_current_time is
// for a service request, which a local reply does not answer.
std::optional<ConnectionManager::AnsweredRequest> ConnectionManager::take_local_service_request(std::int32_t seq)
{
    const std::optional<int> requestClass = takeReply(local_service_requests(), seq);
    if (!requestClass)
        return std::nullopt;
    return AnsweredRequest{*requestClass, takePage(localPageRequests_, seq)};
}

void ConnectionManager::handle_service_ok(int requestClass)
{
    switch (requestClass) {
    case gp::change_password::class_id:
        emit changePasswordOk();
        break;
    case gp::set_screenname::class_id:
        emit setScreennameOk();
        break;
    // Nothing waits for this confirmation; the case exists to keep it out of the warning below.
    case gp::log_client_uuid::class_id:
        break;
    default:
        qWarning().noquote() << QStringLiteral("unhandled ok_response! class: %1").arg(requestClass);
        break;
    }
}

void ConnectionManager::handle_service_error(const AnsweredRequest& request, int textId)
{
    const QString text = localized_text(textId);
    switch (request.requestClass) {
    case gp::set_screenname::class_id:
        // The flag is false only for text id 8, the player who already has a screen name. For id
        // 7, a name already taken, it is true.
        emit setScreennameFailed(text, textId != alreadyChosenScreenNameText);
        break;
    case gp::query_screenname_info::class_id:
        emit queryScreennameFailed(text);
        break;
    case gp::change_password::class_id:
        emit changePasswordFailed(text);
        break;
    case gp::query_localized_table_names::class_id:
        qWarning().noquote() << QStringLiteral("table names refused: %1").arg(text);
        emit localizedTableNamesRefused();
        break;
    case gp::query_web_page::class_id:
        // query_web_page records a page for each request it sends, so the page is normally
        // present. Without one there is nothing to name in webPageRefused, and the refusal falls
        // through to the warning.
        if (request.page) {
            handle_web_page_refused(*request.page, text);
            break;
        }
        [[fallthrough]];
    default:
        qWarning().noquote() << QStringLiteral("unhandled error_response! class: %1").arg(request.requestClass);
        break;
    }
}

// Shared by both dispatchers, so a refused page is reported in the same way whichever route its
// request took.
void ConnectionManager::handle_web_page_refused(WebPageRequest::enum_t page, const QString& reason)
{
    qWarning().noquote() << QStringLiteral("web page %1 refused: %2").arg(int(page)).arg(reason);
    emit webPageRefused(page, reason);
}

void ConnectionManager::dispatch_local_service_message(const platform_protocol::local_service_transport_packet& packet)
{
    styx_istream in = innerMessage(packet.message);
    const std::int32_t seq = packet.seq;

    switch (in.class_id()) {
    // Registration is confirmed by new_player_registered and a page by web_page, so a bare
    // ok_response has no signal to raise and is only logged.
    case gp::ok_response::class_id: {
        const auto request = take_local_service_request(seq);
        if (!request)
            break;
        qWarning().noquote()
            << QStringLiteral("got ok response (seq %1) for unhandled class_id %2").arg(seq).arg(request->requestClass);
        break;
    }
    case gp::error_response::class_id: {
        const auto request = take_local_service_request(seq);
        if (!request)
            break;
        const auto error = read_record<gp::error_response>(in);
        // Registration is recognised by request class, a web page by the page kept with its
        // request; an error for anything else is only logged.
        if (request->requestClass == gp::register_new_player::class_id)
            emit registerUserFailed(localized_text(error.text_id));
        else if (request->page)
            handle_web_page_refused(*request->page, localized_text(error.text_id));
        else
            qWarning().noquote() << QStringLiteral("got error response (seq %1) for unhandled class_id %2")
                                        .arg(seq)
                                        .arg(request->requestClass);
        break;
    }
    case gp::new_player_registered::class_id: {
        const auto request = take_local_service_request(seq);
        if (!request)
            break;
        // A mismatch means the reply belongs to another kind of request, so it is raised as a
        // server error instead of being reported as a successful registration. The request has
        // already been taken at this point.
        if (request->requestClass != gp::register_new_player::class_id)
            throw server_error("server sent new_player_registered for request with class id "
                               + std::to_string(request->requestClass));
        emit registerUserOk(read_record<gp::new_player_registered>(in).active);
        break;
    }
    case gp::web_page::class_id: {
        const auto request = take_local_service_request(seq);
        if (!request)
            break;
        // The same check as for registration: the URL is passed on only if the request with this
        // number really asked for a page.
        if (request->requestClass != gp::query_web_page::class_id)
            throw server_error("server sent web_page for request with class id "
                               + std::to_string(request->requestClass));
        const auto page = read_record<gp::web_page>(in);
        emit webPage(web_page_request_from_protocol(page.page), fromUtf8(page.url));
        break;
    }
    default:
        qWarning().noquote() << QStringLiteral("   Local service packet %1 was not handled").arg(in.class_id());
        break;
    }
}

// Sends one subscription for each path in the reply and emits no signal itself. An empty list
// still uses up the request but subscribes to nothing.
void ConnectionManager::handle_allowed_tournaments(std::int32_t seq, const game_protocol::allowed_tournaments& reply)
{
    if (!take_service_request(seq))
        return;
    // Allowed tournament lobbies are subscribed by their path as it stands, under the tournament game id.
    for (const std::string& path : reply.paths)
        send_message(sink(), platform_protocol::lobby_subscribe_packet{1, 102, path});
}
