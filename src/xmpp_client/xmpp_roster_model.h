#pragma once

#include "xmpp_client/xmpp_roster_item.h"

#include <QAbstractItemModel>
#include <QHash>

#include <vector>

class XMPPClient;

// The user's roster as a flat, one-column item model: one row per contact in arrival order (the full roster in
// the server's order, later contacts appended), each showing the contact's bare address. It asks for the roster
// whenever the client becomes ready, applies the pushes, records the contacts' presences and answers
// subscription requests.
class XMPPRosterModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    XMPPRosterModel(XMPPClient* client, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The lookups take a full or bare address text and compare its bare part. Pointers stay valid until the
    // model next handles a signal of the client.
    const XMPPRosterItem* itemAt(const QModelIndex& index) const;
    QModelIndex indexOf(const QString& jid) const;
    const XMPPRosterItem* findItem(const QString& jid) const;

public slots:
    void onConnected();
    void onDisconnected();
    void onRosterReset();
    void onRosterUpdate(const XMPPJid& jid, int subscribeFlags, bool remove, const QString& name, const QString& group);
    void onPresence(const XMPPPresence& presence);
    // Grants the request of a player of the own chat server; anyone else is refused.
    void onAuthorizationRequestReceived(const XMPPJid& from);
    // Between these, new contacts are kept back and shown at the end as one insertion.
    void onRosterBatchBegin();
    void onRosterBatchEnd();

private:
    // The row of the item with this bare part, shown or kept back; -1 for none.
    int storedRow(const QString& jid) const;
    // The same, for shown rows only.
    int rowOf(const QString& jid) const;
    void showKeptRows();

    XMPPClient* client;
    // The rows, then the contacts of a batch not shown yet.
    std::vector<XMPPRosterItem> items;
    int shownRows = 0;
    bool batching = false;
    // Bare address text to row: every presence looks its contact up, so the lookup does not walk the roster.
    QHash<QString, int> rowByJid;
};
