/*
 * Serves the built-in pages: registerScheme() declares the scheme to the engine, and
 * requestStarted() then turns each address into a relative path, looks it up in the search path
 * and replies with the whole file or fails the job.
 */
#include "main_window/local_www_scheme_handler.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

QString LocalWwwSchemeHandler::relativeFilePath(const QUrl& url)
{
    // Decoding first lets an encoded ".." be seen as one; "/a/../b.html" comes out as "b.html".
    const QString path = QDir::cleanPath(url.path(QUrl::FullyDecoded));
    QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty() || path.contains(QLatin1Char('\\')) || path.contains(QChar(0)))
        return {};
    // A ".." that cleaning could not resolve would climb above the root.
    for (const QString& segment : segments)
        if (segment == QLatin1String(".."))
            return {};
    return segments.join(QLatin1Char('/'));
}

void LocalWwwSchemeHandler::registerScheme()
{
    if (!QWebEngineUrlScheme::schemeByName(schemeName).name().isEmpty())
        return;
    QWebEngineUrlScheme scheme(schemeName);
    // "localwww:/welcome.html": a path without host, so relative references resolve within the tree.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

LocalWwwSchemeHandler::LocalWwwSchemeHandler(QObject* parent) : QWebEngineUrlSchemeHandler(parent) {}

void LocalWwwSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    if (job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString relative = relativeFilePath(job->requestUrl());
    // Qt resolves the prefix before the colon through the QDir search paths.
    const QString fileName = QLatin1String(schemeName) + QLatin1Char(':') + relative;
    QFile file(fileName);
    // An empty path marks a refused address, and isFile() keeps directories out.
    if (relative.isEmpty() || !QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) {
        qDebug("built-in page not found: %s", qUtf8Printable(job->requestUrl().toString()));
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The engine reads the buffer after this method returns, so the job owns it.
    auto* body = new QBuffer(job);
    body->setData(file.readAll());
    const QMimeType type = QMimeDatabase().mimeTypeForFile(relative, QMimeDatabase::MatchExtension);
    job->reply(type.name().toUtf8(), body);
}
