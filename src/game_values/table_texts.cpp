#include "game_values/table_texts.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

QString undefinedName()
{
    return QCoreApplication::translate("TableInfo", "<undefined>");
}

// Japanese names a full game by its length; "Full game" alone is the word for a game whose rounds
// are not known.
QString fullGameName(int windRounds)
{
    switch (windRounds) {
    case 2: return QCoreApplication::translate("TableInfo", "Full game", "two wind rounds");
    case 4: return QCoreApplication::translate("TableInfo", "Full game", "four wind rounds");
    default: return QCoreApplication::translate("TableInfo", "Full game");
    }
}

QString typeName(int type, int windRounds)
{
    switch (type) {
    case 0: return QCoreApplication::translate("TableInfo", "Single hand");
    case 1: return QCoreApplication::translate("TableInfo", "Tournament");
    case 2: return fullGameName(windRounds);
    case 3: return QCoreApplication::translate("TableInfo", "East only");
    default: return undefinedName();
    }
}

} // namespace

QString rulesetName(Ruleset::enum_t ruleset)
{
    switch (ruleset) {
    case Ruleset::Classic: return QCoreApplication::translate("TableInfo", "Classic");
    case Ruleset::International: return QCoreApplication::translate("TableInfo", "MCR");
    case Ruleset::Riichi: return QCoreApplication::translate("TableInfo", "EMA Riichi");
    }
    return undefinedName();
}

QString gameTypeName(GameType::enum_t type)
{
    return typeName(type, -1);
}

QString lobbyGameTypeName(LobbyGameType::enum_t type)
{
    return typeName(type, -1);
}

QString lobbyGameTypeName(LobbyGameType::enum_t type, int windRounds)
{
    return typeName(type, windRounds);
}

QString speedText(int milliseconds)
{
    const int seconds = milliseconds / 1000;
    QString text = QCoreApplication::translate("TableInfo", "%Ln second(s)", "", seconds);
    // The translator fills in only counts of zero or more.
    if (seconds < 0)
        text.replace(QLatin1String("%Ln"), QLocale().toString(seconds));
    return text;
}
