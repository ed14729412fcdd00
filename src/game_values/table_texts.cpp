#include "game_values/table_texts.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

QString undefinedName()
{
    return QCoreApplication::translate("TableInfo", "<undefined>");
}

QString typeName(int type)
{
    switch (type) {
    case 0: return QCoreApplication::translate("TableInfo", "Single hand");
    case 1: return QCoreApplication::translate("TableInfo", "Tournament");
    case 2: return QCoreApplication::translate("TableInfo", "Full game");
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
    return typeName(type);
}

QString lobbyGameTypeName(LobbyGameType::enum_t type)
{
    return typeName(type);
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
