/*
 * Keeps a column of labels, one per player id, whose names are rich-text links. onPlayers rebuilds
 * the column and fills in the names the directory already knows; onPlayerNameUpdate later writes
 * into the labels still in the map. A click goes the other way: the link is decoded back to the
 * name, which is emitted with the cursor's position.
 */
#include "lobby/player_list.h"

#include "base/utils.h"
#include "player_db/player_db.h"

#include <QCursor>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString userLinkPrefix = QStringLiteral("user://");

} // namespace

PlayerList::PlayerList(QWidget* parent) : QFrame(parent), layout_(new QVBoxLayout(this)), players_(new QVBoxLayout)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PlayerList"));
    layout_->setObjectName(QStringLiteral("layout"));
    layout_->setSpacing(0);
    layout_->setContentsMargins(0, 0, 0, 0);
    players_->setObjectName(QStringLiteral("players"));
    layout_->addLayout(players_);
}

PlayerList::~PlayerList() = default;

void PlayerList::setPlayerDb(PlayerDb* playerDb)
{
    if (playerDb == playerDb_)
        return;
    // Otherwise the former directory would go on renaming labels here.
    if (playerDb_)
        disconnect(playerDb_, nullptr, this, nullptr);
    playerDb_ = playerDb;
    if (playerDb_)
        connect(playerDb_, &PlayerDb::playerNameUpdate, this, &PlayerList::onPlayerNameUpdate);
}

QString PlayerList::linkOf(const QString& name)
{
    return userLinkPrefix + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

QString PlayerList::nameOfLink(const QString& link)
{
    // Read from the raw link: a URL parser would fold the case of a host and refuse most names.
    if (!link.startsWith(userLinkPrefix))
        return QString();
    return QUrl::fromPercentEncoding(link.mid(userLinkPrefix.size()).toLatin1());
}

void PlayerList::showName(QLabel* label, const QString& name) const
{
    // Kept on one line with every space, as typed.
    label->setText(QStringLiteral("<span style=\"white-space: pre\">%1</span>").arg(htmlLink(linkOf(name), name, nickColor_)));
}

void PlayerList::onPlayers(const std::vector<qint32>& pids)
{
    // Deleting a QLabel also takes it out of its parent and its layout, so the column is empty
    // before it is refilled.
    labels_.clear();
    for (qint32 pid : pids) {
        // Labels made are counted, not ids read, so a repeated id takes no place: with a limit of
        // 4, the ids 7, 7, 8, 9, 10 show 7, 8, 9 and 10.
        if (int(labels_.size()) >= maxPlayers_)
            break;
        if (labels_.count(pid))
            continue;
        auto label = std::make_unique<QLabel>(this);
        label->setContextMenuPolicy(Qt::CustomContextMenu);
        label->setObjectName(QStringLiteral("playerLabel%1").arg(pid));
        label->setTextFormat(Qt::RichText);
        connect(label.get(), &QLabel::linkActivated, this, &PlayerList::onLinkActivated);
        const QString name = playerDb_ ? playerDb_->screenname(pid) : QString();
        // A placeholder stays off the screen until the name arrives.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("player-")))
            showName(label.get(), name);
        players_->addWidget(label.get());
        labels_.emplace(pid, std::move(label));
    }
}

void PlayerList::onPlayerNameUpdate(qint32 pid, const QString& playerName)
{
    // The directory reports players outside this list too; those have no label and are passed
    // over.
    if (const auto label = labels_.find(pid); label != labels_.end())
        showName(label->second.get(), playerName);
}

void PlayerList::onLinkActivated(const QString& link)
{
    const QString name = nameOfLink(link);
    if (!name.isNull())
        emit userMenuRequested(name, QCursor::pos());
}
