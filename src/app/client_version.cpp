/*
 * Formats the three version numbers with dots, as in 1.9.3.
 */
#include "app/client_version.h"

QString clientVersionString()
{
    return QStringLiteral("%1.%2.%3").arg(clientVersion.major).arg(clientVersion.minor).arg(clientVersion.patch);
}
