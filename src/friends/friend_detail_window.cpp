#include "friends/friend_detail_window.h"

#include "base/utils.h"
#include "chat/friends_roster_model.h"
#include "lobby/table_model.h"
#include "player_db/player_db.h"
#include "xmpp_client/xmpp_roster_item.h"

#include <QDebug>
#include <QEvent>

#include <algorithm>
#include <stdexcept>

FriendDetailWindow::FriendDetailWindow(QWidget* parent)
    : QWidget(parent)
{
    // The style sheet paints this pane's background.
    setAttribute(Qt::WA_StyledBackground);
    ui.setupUi(this);
    ui.presenceIconLabel->hide();
    lobbyModel.setFilter(nullptr);
    connect(ui.tableListView, &CompactTableView::selectionChanged, this, &FriendDetailWindow::enableTableButtons);
    ui.tableListView->setModel(&lobbyModel);
    enableTableButtons(ui.tableListView->selectedTableId());
    clear();
    connect(ui.tableListView, &CompactTableView::tableDoubleClicked, this, &FriendDetailWindow::onTableDoubleClicked);
    connect(ui.removeButton, &QPushButton::clicked, this, &FriendDetailWindow::removeClicked);
}

void FriendDetailWindow::setPlayerDb(PlayerDb* db)
{
    if (db == playerDb)
        return;
    if (playerDb)
        disconnect(playerDb, &PlayerDb::playerPictureUpdate, this, &FriendDetailWindow::onPlayerPictureUpdate);
    playerDb = db;
    if (playerDb)
        connect(playerDb, &PlayerDb::playerPictureUpdate, this, &FriendDetailWindow::onPlayerPictureUpdate);
}

void FriendDetailWindow::setLocalizationDb(LocalizationDb* localizationDb)
{
    ui.tableListView->setLocalizationDb(localizationDb);
}

void FriendDetailWindow::setTableModel(QAbstractItemModel* tableModel)
{
    lobbyModel.setSourceModel(tableModel);
}

void FriendDetailWindow::setRosterItem(const XMPPRosterItem& item)
{
    if (!playerDb)
        throw std::runtime_error("no player db set when setting roster item");
    pid = PlayerDb::pidFromJid(item.jid);
    ui.avatarLabel->setPixmap(playerDb->picture(pid, true));
    setPresenceIcon(presenceIcon(item));
    const QString name = cutText(playerDb->screennameForJid(item.jid), maxShownNameLength);
    ui.nameLabel->setText(name);
    setWindowTitle(tr("Friend details for %1").arg(name));
    ui.presenceAndStatusLabel->setText(presenceLine(item));

    const XMPPPresence* presence = item.mostAvailablePresence();
    showTables(presence ? presence->tables() : QSet<QString>());
    ui.removeButton->setEnabled(true);
}

void FriendDetailWindow::showTables(const QSet<QString>& tablePaths)
{
    // Sorted, so that the same set keeps the same tables when it has more than the cap.
    QStringList texts = tablePaths.values();
    std::sort(texts.begin(), texts.end());
    QStringList paths;
    QSet<int> tableIds;
    int refused = 0;
    for (const QString& text : std::as_const(texts)) {
        const qsizetype slash = text.lastIndexOf(u'/');
        bool ok = false;
        const int tableId = QStringView(text).mid(slash + 1).toInt(&ok);
        if (!ok)
            continue;
        const QString lobbyPath = slash < 0 ? text : text.left(slash);
        // Another player wrote these: a path the lobby cannot subscribe must not reach it.
        if (!TableModel::isLobbyPath(lobbyPath)) {
            ++refused;
            continue;
        }
        if (paths.size() == maxTables) {
            qWarning().noquote() << QStringLiteral("Player %1 lists %2 tables; only the first %3 are shown")
                                        .arg(pid)
                                        .arg(texts.size())
                                        .arg(maxTables);
            break;
        }
        tableIds.insert(tableId);
        paths.append(lobbyPath);
    }
    if (refused > 0)
        qWarning().noquote() << QStringLiteral("Ignored %1 table paths of player %2 that name no lobby").arg(refused).arg(pid);

    const bool shown = lobbyModel.filter() == &filter;
    if (shown == !tableIds.isEmpty() && paths == filter.paths() && tableIds == filter.tableIds())
        return;
    filter.paths() = paths;
    filter.tableIds() = tableIds;
    if (tableIds.isEmpty())
        lobbyModel.setFilter(nullptr);
    else if (shown)
        // A friend moving between tables of one lobby, or a new friend at the same lobbies, costs no request.
        lobbyModel.filterChanged();
    else
        lobbyModel.setFilter(&filter);
}

void FriendDetailWindow::clear()
{
    pid = -1;
    lobbyModel.setFilter(nullptr);
    ui.avatarLabel->clear();
    ui.presenceIconLabel->clear();
    ui.nameLabel->clear();
    ui.presenceAndStatusLabel->clear();
    ui.removeButton->setEnabled(false);
}

void FriendDetailWindow::setPresenceIcon(const QIcon& icon)
{
    ui.presenceIconLabel->setPixmap(icon.pixmap(64, 64));
}

QString FriendDetailWindow::presenceLine(const XMPPRosterItem& item)
{
    if (!FriendsFilter::isFriend(item.subscribeFlags))
        return QString();
    const XMPPPresence* presence = item.mostAvailablePresence();
    if (!presence)
        return availabilityText(XMPPPresence::UNAVAILABLE, false);
    const QString status = cutText(presence->status(), maxShownStatusLength);
    if (status.isEmpty())
        return availabilityText(presence->state(), false);
    //: %1 is availability type, %2 is user status message
    return tr("%1 with status \"%2\"").arg(availabilityText(presence->state(), true), status);
}

void FriendDetailWindow::displayStatusIcon(bool display)
{
    ui.presenceIconLabel->setVisible(display);
}

void FriendDetailWindow::onPlayerPictureUpdate(qint32 playerId)
{
    if (playerDb && playerId == pid)
        ui.avatarLabel->setPixmap(playerDb->picture(pid, true));
}

void FriendDetailWindow::on_joinButton_clicked()
{
    if (const qint32 id = ui.tableListView->selectedTableId(); id != -1)
        emit joinTable(id);
}

void FriendDetailWindow::on_watchButton_clicked()
{
    if (const qint32 id = ui.tableListView->selectedTableId(); id != -1)
        emit watchTable(id);
}

void FriendDetailWindow::enableTableButtons(qint32 selectedTableId)
{
    ui.joinButton->setEnabled(selectedTableId != -1);
    ui.watchButton->setEnabled(selectedTableId != -1);
}

void FriendDetailWindow::onTableDoubleClicked(qint32 tableId)
{
    if (tableId != -1)
        emit joinTable(tableId);
}

void FriendDetailWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui.retranslateUi(this);
    QWidget::changeEvent(event);
}
