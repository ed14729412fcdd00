/*
 * Runs directory searches in two steps: fetch the service's form, then send it filled in and
 * receive a report. The caller's request tag travels inside the reply handler and comes back with
 * the signal, so that answers can be matched to requests. No search state is kept here, and
 * several requests may be pending at once.
 */
#include "xmpp_client/client_search.h"

#include "xmpp/iq_search.h"
#include "xmpp/stream_error.h"
#include "xmpp_client/xmpp_client.h"

#include <QDebug>

#include <memory>

namespace xmpp {

namespace {

// Raises a stream error for a result of another kind; the caller then emits neither its result nor
// its error signal.
const IqSearch& searchAnswer(const Iq& iq)
{
    if (iq.type() != StreamElement::IQ_SEARCH)
        throw stream_error(StreamError::UNDEFINED_CONDITION, QStringLiteral("Expected search query"));
    return static_cast<const IqSearch&>(iq);
}

} // namespace

ClientSearch::ClientSearch(XMPPClient* client)
    : ClientExtension(client)
{
}

void ClientSearch::requestSearchForm(const XMPPJid& service, const QString& requestTag)
{
    const IqSearch request(client->nextId(), service);
    client->send(request);
    client->registerIqHandler(request.id, [this, requestTag](const Iq* iq) { searchFormResult(iq, requestTag); });
}

void ClientSearch::search(const XMPPJid& service, const XMPPDataForm& form, const QString& requestTag)
{
    // The request owns its form, so it gets a copy and the caller's stays untouched.
    const IqSearch request(client->nextId(), service, std::make_unique<XMPPDataForm>(form));
    client->send(request);
    client->registerIqHandler(request.id, [this, requestTag](const Iq* iq) { searchResult(iq, requestTag); });
}

void ClientSearch::searchFormResult(const Iq* iq, const QString& requestTag)
{
    if (iq && iq->stanzaType == u"result") {
        const IqSearch& answer = searchAnswer(*iq);
        if (answer.form) {
            emit requestSearchFormResult(*answer.form, requestTag);
            qDebug().noquote() << QStringLiteral("Search form query ok");
            return;
        }
    }
    // Reached with no reply, with a refusal, and with a result that holds no form.
    emit requestSearchFormError(requestTag);
    qWarning().noquote() << QStringLiteral("Search form query error");
}

void ClientSearch::searchResult(const Iq* iq, const QString& requestTag)
{
    if (!iq || iq->stanzaType != u"result") {
        emit searchError(requestTag);
        qWarning().noquote() << QStringLiteral("Search query error");
        return;
    }
    const IqSearch& answer = searchAnswer(*iq);
    if (answer.report) {
        emit searchReport(*answer.report, requestTag);
        qDebug().noquote() << QStringLiteral("Search query ok");
        return;
    }
    // A result without a report still answers the search: listeners get an empty report, not
    // searchError().
    emit searchReport(XMPPDataReport(), requestTag);
    qWarning().noquote() << QStringLiteral("Search query error");
}

} // namespace xmpp
