#pragma once

#include <QString>
#include <QUrl>

// The URL of one of the web host's files: every "{host}" (case-sensitive) replaced by the web
// host, then every "{sku}" by the edition word, and the result parsed as a URL. A template
// without placeholders (a local file, say) is used unchanged.
QUrl expandUrlTemplate(const QString& urlTemplate, const QString& webHost);

// The same for the addresses the game server names, which may also carry the interface language
// ("{locale}") and the partner number ("{partnerId}"): replaced in the order host, locale, sku,
// partner number, each case-sensitive. An empty template gives an empty URL.
QUrl expandUrlTemplate(const QString& urlTemplate, const QString& webHost, const QString& locale, int partnerId);
