#pragma once
// Serves "localwww:" addresses, the client's built-in web pages, from the "localwww" search path:
// the directory of the current language first, then the common one. Relative references inside
// those pages resolve the same way.

#include "main_window/web_origins.h"

#include <QWebEngineUrlSchemeHandler>

class LocalWwwSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    static constexpr const char* schemeName = localWwwScheme;

    // The web engine takes custom schemes only before it starts (before its first profile); a
    // second call changes nothing.
    static void registerScheme();

    explicit LocalWwwSchemeHandler(QObject* parent = nullptr);

    // The file a "localwww:" address names, relative to the search path; empty when the path could
    // leave the built-in tree.
    static QString relativeFilePath(const QUrl& url);

    void requestStarted(QWebEngineUrlRequestJob* job) override;
};
