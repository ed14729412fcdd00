#pragma once
// Every setting the client stores, each with its key and default written once: the readers, the
// preferences page and the lobby filters all go through this table. The keys and defaults are those that
// users' stored settings already carry; changing one loses what they stored.

#include <QSettings>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <span>

namespace setting {

// One stored setting, whatever its type.
class Entry
{
public:
    constexpr explicit Entry(const char* key)
        : key_(key)
    {
    }
    virtual ~Entry() = default;
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    QString key() const { return QLatin1String(key_); }
    virtual QVariant defaultVariant() const = 0;
    // The stored value as the typed reader gives it: the default when the key is unset.
    virtual QVariant storedVariant() const = 0;

private:
    const char* key_;
};

template<class T>
class Setting final : public Entry
{
public:
    constexpr Setting(const char* key, T defaultValue)
        : Entry(key)
        , defaultValue(std::move(defaultValue))
    {
    }

    T value() const { return value(QSettings()); }
    T value(const QSettings& store) const
    {
        return qvariant_cast<T>(store.value(key(), QVariant::fromValue(defaultValue)));
    }
    void setValue(const T& value) const
    {
        QSettings store;
        setValue(store, value);
    }
    void setValue(QSettings& store, const T& value) const { store.setValue(key(), QVariant::fromValue(value)); }
    void remove() const { QSettings().remove(key()); }

    QVariant defaultVariant() const override { return QVariant::fromValue(defaultValue); }
    QVariant storedVariant() const override { return QVariant::fromValue(value()); }

    const T defaultValue;
};

// The preferences page.
extern const Setting<bool> autoPass;
extern const Setting<bool> autoPopdownScoreDialog;
extern const Setting<bool> sound;
extern const Setting<bool> animations;
extern const Setting<bool> compactView;
extern const Setting<bool> showTableInvites;
extern const Setting<int> tileFace;
extern const Setting<int> tileBlank;
// The language code chosen; empty for none.
extern const Setting<QString> language;

// The main window and the login.
extern const Setting<QSize> windowSize;
extern const Setting<bool> windowFullscreen;
extern const Setting<int> lobbyTab;
extern const Setting<QString> userName;

// The seats the player gave up and quit on before their games ended, each "<player id>:<table id>": left at
// their game's end after his next login, without a question.
extern const Setting<QStringList> seatsGivenUp;
// The tables whose seat the player asked for (his Join, Yes or Play) and has not left, each "<player id>:<table
// id>": a seat there that the service gives him unasked after a restart is kept.
extern const Setting<QStringList> seatsWanted;

// How long the game server may stall, in milliseconds, before the connection counts as lost.
extern const Setting<int> stallTimeoutMs;

// The lobby's table filters.
extern const Setting<bool> lobbyClassic;
extern const Setting<bool> lobbyInternational;
extern const Setting<bool> lobbyRiichi;
extern const Setting<bool> lobbySingleHand;
extern const Setting<bool> lobbyFullGame;
extern const Setting<bool> lobbyEastOnly;
extern const Setting<bool> lobbyLevel1BuyIn;
extern const Setting<bool> lobbyLevel2BuyIn;
extern const Setting<bool> lobbyLevel3BuyIn;
extern const Setting<bool> lobbyPlayForFree;
extern const Setting<bool> lobbyViewAllAvailableTables;

// The tournament lobby's filters.
extern const Setting<bool> tournamentsClassic;
extern const Setting<bool> tournamentsInternational;
extern const Setting<bool> tournamentsRiichi;
extern const Setting<bool> tournamentsLevel1BuyIn;
extern const Setting<bool> tournamentsLevel2BuyIn;
extern const Setting<bool> tournamentsLevel3BuyIn;
extern const Setting<bool> tournamentsNoBuyIn;
extern const Setting<bool> tournamentsViewAllAvailable;

// Every setting above, once.
std::span<const Entry* const> all();
// The setting stored under this key; null for none.
const Entry* find(const QString& key);

} // namespace setting
