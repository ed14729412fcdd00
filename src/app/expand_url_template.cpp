#include "app/expand_url_template.h"

#include "app/edition.h"

QUrl expandUrlTemplate(const QString& urlTemplate, const QString& webHost)
{
    QString text = urlTemplate;
    text.replace(QStringLiteral("{host}"), webHost);
    text.replace(QStringLiteral("{sku}"), QLatin1String(editionWord));
    return QUrl(text);
}
