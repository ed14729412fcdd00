#pragma once
// Which pages may talk to the client, and how a page address is made safe to load.
//
// The client's own pages ("localwww:") and the service's web host are trusted; the web host only
// over https, unless it is on loopback (the local run and the tests), where plain http is trusted
// as well. Every other page is shown but gets nothing from the client object.

#include <QString>
#include <QUrl>

// The scheme of the client's built-in pages.
inline constexpr char localWwwScheme[] = "localwww";

// The web host of the service as given on the command line: a host name, optionally with ":port".
void setTrustedWebHost(const QString& hostAndPort);
QString trustedWebHost();

bool isLoopbackHost(const QString& host);
bool isTrustedPageOrigin(const QUrl& url);

// Pages travel over https only: an http address of a host other than loopback becomes https.
// Every other address comes back unchanged.
QUrl secureWebUrl(const QUrl& url);

// Whether a page may be shown at all: https, http on loopback, the built-in pages and the empty
// page. Scripts ("javascript:"), local files, inline documents and every other scheme are refused.
bool isLoadablePageUrl(const QUrl& url);

// What a log line says of a refused address: its scheme and host, never its path or query, which
// may hold a script or a session.
QString pageUrlForLog(const QUrl& url);

// The log line of an address that no page may have, refused.
void logRefusedPageAddress(const QUrl& url);
