#pragma once

#include <QString>
#include <QUrl>

// The URL of one of the web host's files: every "{host}" (case-sensitive) replaced by the web
// host, then every "{sku}" by the edition word, and the result parsed as a URL. A template
// without placeholders (a local file, say) is used unchanged.
QUrl expandUrlTemplate(const QString& urlTemplate, const QString& webHost);
