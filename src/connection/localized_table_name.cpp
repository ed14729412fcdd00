/*
 * Writes an entry's path and name as one line of text; queryAgain is left out.
 */
#include "connection/localized_table_name.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, const LocalizedTableName& name)
{
    return out << "LocalizedTableName { lobbyPath:" << name.lobbyPath.toStdString() << " localizedName:\""
               << name.localizedName.toStdString() << "\" }";
}
