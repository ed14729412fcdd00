#pragma once
// PlayerList: a column of player names, each a "user://" link that asks for the player's menu.
// Names come from the player directory and are filled in when they become known.

#include <QColor>
#include <QFrame>
#include <QPoint>
#include <QPointer>

#include <map>
#include <memory>
#include <vector>

class PlayerDb;
class QLabel;
class QVBoxLayout;

class PlayerList : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QColor nickColor READ nickColor WRITE setNickColor)

public:
    explicit PlayerList(QWidget* parent = nullptr);
    ~PlayerList() override;

    // Not owned.
    void setPlayerDb(PlayerDb* playerDb);
    QColor nickColor() const { return nickColor_; }
    // For links made from now on.
    void setNickColor(const QColor& color) { nickColor_ = color; }

    // The link of a name: the name percent-encoded, so that any name travels whole.
    static QString linkOf(const QString& name);
    // The name a link carries; null for a link of any other kind.
    static QString nameOfLink(const QString& link);

Q_SIGNALS:
    void userMenuRequested(const QString& nick, const QPoint& pos);

public Q_SLOTS:
    void onPlayers(const std::vector<qint32>& pids);
    void onLinkActivated(const QString& link);
    void onPlayerNameUpdate(qint32 pid, const QString& playerName);

private:
    void showName(QLabel* label, const QString& name) const;

    QVBoxLayout* layout_;
    QVBoxLayout* players_;
    std::map<qint32, std::unique_ptr<QLabel>> labels_;
    QPointer<PlayerDb> playerDb_;
    QColor nickColor_;
    int maxPlayers_ = 4;
};
