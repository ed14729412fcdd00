#pragma once

#include "xmpp_client/client_extension.h"
#include "xmpp/xmpp_data_form.h"
#include "xmpp/xmpp_data_report.h"
#include "xmpp/xmpp_jid.h"

#include <QObject>
#include <QString>

namespace xmpp {

class Iq;

// User search (jabber:iq:search with data forms): the service's form and the answer to a filled one. Each
// request carries a tag of the caller's that comes back with its answer and never goes on the wire.
class ClientSearch : public QObject, public ClientExtension
{
    Q_OBJECT

public:
    explicit ClientSearch(XMPPClient* client);

    void requestSearchForm(const XMPPJid& service, const QString& requestTag);
    void search(const XMPPJid& service, const XMPPDataForm& form, const QString& requestTag);

signals:
    void requestSearchFormResult(const XMPPDataForm& searchFields, const QString& requestTag);
    void requestSearchFormError(const QString& requestTag);
    // An answer without a report comes as an empty report.
    void searchReport(const XMPPDataReport& searchReport, const QString& requestTag);
    void searchError(const QString& requestTag);

private:
    void searchFormResult(const xmpp::Iq* iq, const QString& requestTag);
    void searchResult(const xmpp::Iq* iq, const QString& requestTag);
};

} // namespace xmpp
