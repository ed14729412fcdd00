#pragma once
// The certificate authorities built into the program, which the client trusts besides the
// system's roots. They are read from fixed paths of the built-in resource trees only, never
// through a search path that a directory on the command line could extend.

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStringList>

// The two built-in authority files, in order, each from the partner tree when it holds one,
// else from the default tree.
QStringList builtin_ca_certificate_paths();

// Every PEM certificate found at the built-in paths, in order. Logs the warning
// "no ca certs found in" with the paths when there is none.
QList<QSslCertificate> load_ca_certificates();

// The same for given paths, each taken literally (not as a pattern).
QList<QSslCertificate> load_ca_certificates(const QStringList& paths);

// The configuration trusting the system's roots, the authorities it already trusts and these.
QSslConfiguration with_ca_certificates(QSslConfiguration configuration, const QList<QSslCertificate>& certificates);

// Makes every TLS connection created from now on trust these authorities besides the system's
// roots (sockets copy the default configuration when they are constructed).
void add_default_ca_certificates(const QList<QSslCertificate>& certificates);
