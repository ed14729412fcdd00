/*
 * Joins the fixed display name and the dotted version number.
 */
#include "app/application_title.h"

#include "app/client_version.h"

QString applicationTitle()
{
    return QStringLiteral("Saffrell - ") + clientVersionString();
}
