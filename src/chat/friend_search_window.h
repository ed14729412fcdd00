#pragma once
// Looks for other players through the chat server's user search service: asks for the service's form,
// fills its "search" text field, submits it and lists the users found by name. Picking one emits its
// address; adding the friend is the owner's business.

#include "ui_friend_search_view.h"
#include "xmpp/xmpp_data_form.h"
#include "xmpp/xmpp_data_report.h"
#include "xmpp/xmpp_jid.h"

#include <QMenu>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QAction;
class QTreeWidgetItem;
class XMPPClient;

class FriendSearchWindow : public QWidget
{
    Q_OBJECT

public:
    // Every request carries this tag; answers with another tag belong to someone else.
    static const QString requestTag;

    FriendSearchWindow(XMPPClient* client, const XMPPJid& searchService, QWidget* parent = nullptr);

    void setSearchText(const QString& text);
    // Sends the search now, or once the service's form has arrived.
    void startSearch();
    // Closes the window; the cancel answer of a dialog that holds it.
    QAbstractButton* closeButton() const;

signals:
    void selectedJid(const XMPPJid& jid);

public slots:
    void onConnected();
    void onDisconnected();
    void onRequestSearchFormError(const QString& tag);
    void onRequestSearchFormResult(const XMPPDataForm& form, const QString& tag);
    void onSearchReport(const XMPPDataReport& report, const QString& tag);
    void onSearchError(const QString& tag);
    void on_searchButton_clicked();
    void onSearchInputChanged(const QString& text);
    void onAddAction();
    void onResultTableContextMenu(const QPoint& pos);
    void onSelectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void requestForm();

    XMPPClient* xmppClient;
    XMPPJid searchServiceJid;
    XMPPDataForm searchForm{XMPPDataForm::DATA_FORM};
    // A field of searchForm; null until a form with a "search" text field has arrived, and after a disconnect.
    XMPPDataField* searchField = nullptr;
    bool searchPending = false;
    QAction* addAction = nullptr;
    QMenu contextMenu;
    Ui_FriendSearchView ui;
};

// Splits "node@domain/resource" at the first "@" and then at the first "/" after it. Throws
// std::invalid_argument for a part longer than XMPPJid allows.
XMPPJid parseJid(const QString& text);
