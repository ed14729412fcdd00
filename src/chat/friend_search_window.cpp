/*
 * Runs a user search over the chat connection as a chain of signal handlers: a ready connection
 * leads to a form request, the form's arrival unlocks the input, and a submitted form comes back
 * as a report that fills the list. The form and the pointer to its search field are the shared
 * state; a search asked for before they exist is remembered in a flag and sent when the form
 * arrives. A disconnect drops the pointer and the flag, so each new connection starts again with a
 * form request. The button, a double click and the context menu share one path that emits the
 * current row's address.
 */
#include "chat/friend_search_window.h"

#include "xmpp_client/xmpp_client.h"

#include <QAction>
#include <QDebug>
#include <QEvent>
#include <QTreeWidgetItem>

#include <stdexcept>

namespace {

// The found user's address, kept beside the name and shown in no column.
constexpr int jidRole = Qt::UserRole;

} // namespace

const QString FriendSearchWindow::requestTag = QStringLiteral("FriendSearchWindow");

FriendSearchWindow::FriendSearchWindow(XMPPClient* client, const XMPPJid& searchService, QWidget* parent)
    : QWidget(parent)
    , xmppClient(client)
    , searchServiceJid(searchService)
{
    // setupUi also connects slots by name, which is how a click on searchButton reaches
    // on_searchButton_clicked; renaming either the slot or the button would silently cut that
    // link.
    ui.setupUi(this);
    ui.resultList->setColumnCount(1);

    connect(client, &XMPPClient::connected, this, &FriendSearchWindow::onConnected);
    connect(client, &XMPPClient::disconnected, this, &FriendSearchWindow::onDisconnected);
    connect(client, &XMPPClient::requestSearchFormResult, this, &FriendSearchWindow::onRequestSearchFormResult);
    connect(client, &XMPPClient::requestSearchFormError, this, &FriendSearchWindow::onRequestSearchFormError);
    connect(client, &XMPPClient::searchReport, this, &FriendSearchWindow::onSearchReport);
    connect(client, &XMPPClient::searchError, this, &FriendSearchWindow::onSearchError);

    connect(ui.searchInput, &QLineEdit::returnPressed, this, &FriendSearchWindow::on_searchButton_clicked);
    connect(ui.searchInput, &QLineEdit::textChanged, this, &FriendSearchWindow::onSearchInputChanged);
    connect(ui.closeButton, &QPushButton::clicked, this, &QWidget::close);

    ui.resultList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui.resultList, &QWidget::customContextMenuRequested, this, &FriendSearchWindow::onResultTableContextMenu);
    connect(ui.resultList, &QTreeWidget::currentItemChanged, this, &FriendSearchWindow::onSelectionChanged);
    connect(ui.resultList, &QTreeWidget::itemDoubleClicked, this, &FriendSearchWindow::onAddAction);

    ui.addToFriendsButton->setEnabled(false);
    connect(ui.addToFriendsButton, &QPushButton::clicked, this, &FriendSearchWindow::onAddAction);

    addAction = new QAction(this);
    connect(addAction, &QAction::triggered, this, &FriendSearchWindow::onAddAction);
    contextMenu.addAction(addAction);

    // Locked until the service's form arrives, since there is no field to write the text into
    // before that.
    ui.searchInput->setEnabled(false);
    ui.searchButton->setEnabled(false);
    // Sets texts on addAction, so it must come after the action is created.
    retranslate();

    // A client that is already ready has emitted its connected signal before this window was
    // listening, so the form is asked for here.
    if (client->state() == XMPPClient::Ready)
        requestForm();
}

void FriendSearchWindow::requestForm()
{
    xmppClient->requestSearchForm(searchServiceJid, requestTag);
}

void FriendSearchWindow::setSearchText(const QString& text)
{
    ui.searchInput->setText(text);
}

QAbstractButton* FriendSearchWindow::closeButton() const
{
    return ui.closeButton;
}

void FriendSearchWindow::startSearch()
{
    if (ui.searchInput->text().isEmpty())
        return;
    // The flag is picked up by onRequestSearchFormResult, which sends whatever text the input
    // holds by then.
    if (!searchField || searchPending)
        searchPending = true;
    else
        on_searchButton_clicked();
}

void FriendSearchWindow::onConnected()
{
    requestForm();
}

void FriendSearchWindow::onDisconnected()
{
    ui.statusLabel->clear();
    ui.searchInput->setEnabled(false);
    ui.searchButton->setEnabled(false);
    // Marks the old form as unusable: a search asked for now waits until the next connection has
    // delivered a new one.
    searchField = nullptr;
    searchPending = false;
}

void FriendSearchWindow::onRequestSearchFormError(const QString& tag)
{
    if (tag != requestTag)
        return;
    ui.searchButton->setEnabled(false);
    ui.statusLabel->setText(tr("Search error"));
}

void FriendSearchWindow::onRequestSearchFormResult(const XMPPDataForm& form, const QString& tag)
{
    if (tag != requestTag)
        return;
    searchForm = form;
    // The old pointer led into the form just replaced, so it is cleared before looking for the new
    // field. If several fields match, the last one wins.
    searchField = nullptr;
    for (const auto& field : searchForm.fields) {
        if (field->type == XMPPDataField::TEXT_SINGLE && field->var == u"search")
            searchField = field.get();
    }
    if (!searchField)
        return;
    ui.searchInput->setEnabled(true);
    ui.searchInput->setFocus(Qt::OtherFocusReason);
    if (searchPending)
        on_searchButton_clicked();
}

void FriendSearchWindow::on_searchButton_clicked()
{
    const QString text = ui.searchInput->text();
    if (text.isEmpty()) {
        searchPending = false;
        return;
    }
    if (!searchField) {
        searchPending = true;
        return;
    }
    // searchField points into searchForm, so writing here fills in the very form submitted below.
    searchField->value = text;
    searchField->checkValue();
    xmppClient->search(searchServiceJid, searchForm, requestTag);
    searchPending = false;
}

void FriendSearchWindow::onSearchInputChanged(const QString& text)
{
    // Governs the button only: "a" leaves it disabled, "an" enables it.
    ui.searchButton->setEnabled(text.size() > 1);
}

void FriendSearchWindow::onSearchReport(const XMPPDataReport& report, const QString& tag)
{
    if (tag != requestTag)
        return;
    ui.resultList->clear();
    // Counts the rows shown, not those received: of three rows, one with a malformed address and
    // one without a name, the status reports 1.
    int listed = 0;
    for (const auto& row : report.items) {
        XMPPJid jid;
        try {
            jid = parseJid(row.value(QStringLiteral("jid")));
        } catch (const std::invalid_argument& error) {
            // An address no XMPP server can have; the other rows are still worth showing.
            qWarning().noquote() << QStringLiteral("skipped a search result: %1").arg(QString::fromUtf8(error.what()));
            continue;
        }
        if (jid.toString().isEmpty())
            continue;
        const QString name = row.value(QStringLiteral("Name"));
        if (name.isEmpty())
            continue;
        auto* item = new QTreeWidgetItem(QStringList{name});
        // onAddAction reads the address back from this role, so the visible name need not be
        // unique.
        item->setData(0, jidRole, QVariant::fromValue(jid));
        ui.resultList->addTopLevelItem(item);
        ++listed;
    }
    ui.resultList->sortItems(0, Qt::AscendingOrder);
    ui.statusLabel->setText(tr("%Ln user(s) found", "", listed));
}

void FriendSearchWindow::onSearchError(const QString& tag)
{
    if (tag != requestTag)
        return;
    ui.searchInput->setEnabled(true);
    ui.searchButton->setEnabled(true);
    ui.statusLabel->setText(tr("Search error"));
}

void FriendSearchWindow::onSelectionChanged(QTreeWidgetItem* current, QTreeWidgetItem*)
{
    ui.addToFriendsButton->setEnabled(current != nullptr);
}

void FriendSearchWindow::onResultTableContextMenu(const QPoint& pos)
{
    QTreeWidgetItem* item = ui.resultList->itemAt(pos);
    if (!item)
        return;
    // onAddAction works on the current item, so the row under the pointer has to become current
    // before the menu opens.
    ui.resultList->setCurrentItem(item);
    addAction->setEnabled(true);
    // The position is relative to the viewport, not to the whole list with its header.
    contextMenu.popup(ui.resultList->viewport()->mapToGlobal(pos));
}

void FriendSearchWindow::onAddAction()
{
    const QTreeWidgetItem* item = ui.resultList->currentItem();
    if (!item)
        return;
    const QVariant jid = item->data(0, jidRole);
    if (jid.canConvert<XMPPJid>())
        emit selectedJid(jid.value<XMPPJid>());
}

void FriendSearchWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui.retranslateUi(this);
        // The count behind the message is not kept, so the text cannot be rebuilt in the new
        // language.
        ui.statusLabel->clear();
        retranslate();
    }
    QWidget::changeEvent(event);
}

void FriendSearchWindow::retranslate()
{
    addAction->setText(tr("Add to friends"));
    addAction->setToolTip(tr("Add item to friends list"));
    ui.resultList->setHeaderLabels({tr("User")});
}

// For "a@b/c@d" the first "@" gives node "a" and leaves "b/c@d"; the slash then gives resource
// "c@d" and domain "b". Cutting the node off first lets a resource contain "@". A plain "b" is all
// domain, with node and resource empty.
XMPPJid parseJid(const QString& text)
{
    QString node;
    QString rest = text;
    if (const qsizetype at = text.indexOf(u'@'); at >= 0) {
        node = text.left(at);
        rest = text.mid(at + 1);
    }
    QString resource;
    if (const qsizetype slash = rest.indexOf(u'/'); slash >= 0) {
        resource = rest.mid(slash + 1);
        rest = rest.left(slash);
    }
    // The constructor takes the domain first, unlike the order in the text.
    return XMPPJid(rest, node, resource);
}
