/*
 * Builds one web profile on the first request, hands the same pointer to each later caller, and
 * derives its Accept-Language header from the default QLocale, at creation and again whenever
 * updateEmbeddedWebLanguage() is called.
 */
#include "main_window/embedded_web_profile.h"

#include "main_window/local_www_scheme_handler.h"

#include <QCoreApplication>
#include <QLocale>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

// "ja-JP,ja" for Japanese in Japan: the region's tag, then the language's.
QString acceptLanguage()
{
    const QLocale locale;
    // The C locale's name is no language tag, so English stands in for it.
    if (locale.language() == QLocale::C)
        return QStringLiteral("en");
    const QString tag = locale.name().replace(QLatin1Char('_'), QLatin1Char('-'));
    const QString language = QLocale::languageToCode(locale.language());
    // "de_DE" gives "de-DE,de"; a tag that equals the bare language code is sent once.
    return tag == language ? tag : tag + QLatin1Char(',') + language;
}

} // namespace

QWebEngineProfile* embeddedWebProfile()
{
    // The initializer runs on the first call only; the application object must exist by then, as
    // it becomes the parent.
    static QWebEngineProfile* profile = [] {
        // A profile without a storage name is off the record.
        auto* created = new QWebEngineProfile(QCoreApplication::instance());
        created->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        created->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        QWebEngineSettings* settings = created->settings();
        settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        created->installUrlSchemeHandler(LocalWwwSchemeHandler::schemeName, new LocalWwwSchemeHandler(created));
        created->setHttpAcceptLanguage(acceptLanguage());
        return created;
    }();
    return profile;
}

void updateEmbeddedWebLanguage()
{
    // Creates the profile if there is none yet.
    embeddedWebProfile()->setHttpAcceptLanguage(acceptLanguage());
}
