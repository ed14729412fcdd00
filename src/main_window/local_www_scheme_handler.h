#pragma once
// Serves "localwww:" addresses, the client's built-in web pages, from the "localwww" search path:
// the directory of the current language first, then the common one. Relative references inside
// those pages resolve the same way.

#include <QWebEngineUrlSchemeHandler>

class LocalWwwSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT

public:
    static constexpr char schemeName[] = "localwww";

    // The web engine takes custom schemes only before the application object exists.
    static void registerScheme();

    explicit LocalWwwSchemeHandler(QObject* parent = nullptr);

    void requestStarted(QWebEngineUrlRequestJob* job) override;
};
