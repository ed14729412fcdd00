/*
 * Fills a template's placeholders by successive text replacements, then parses the result.
 */
#include "app/expand_url_template.h"

#include "app/edition.h"

QUrl expandUrlTemplate(const QString& urlTemplate, const QString& webHost)
{
    QString text = urlTemplate;
    // Inserted text is searched by the later replacements too: a host containing "{sku}" gets the
    // edition word there.
    text.replace(QStringLiteral("{host}"), webHost);
    text.replace(QStringLiteral("{sku}"), QLatin1String(editionWord));
    return QUrl(text);
}

QUrl expandUrlTemplate(const QString& urlTemplate, const QString& webHost, const QString& locale, int partnerId)
{
    QString text = urlTemplate;
    text.replace(QStringLiteral("{host}"), webHost);
    text.replace(QStringLiteral("{locale}"), locale);
    text.replace(QStringLiteral("{sku}"), QLatin1String(editionWord));
    text.replace(QStringLiteral("{partnerId}"), QStringLiteral("%1").arg(partnerId, 0, 10));
    // Tolerant mode is also the default, so both overloads parse alike.
    return QUrl(text, QUrl::TolerantMode);
}
