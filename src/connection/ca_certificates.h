#pragma once
// The certificate authorities the client trusts: the system's roots and the authorities built
// into the program. The built-in ones are read from fixed paths of the built-in resource trees
// only, never through a search path that a directory on the command line could extend.
//
// Reading the system's roots takes a noticeable time, so it is done once, when the first TLS
// connection or download of the process needs it (ensure_default_ca_certificates, or
// with_ca_certificates for one socket), not on the way to the splash screen.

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

// The system's roots, read once on first use: from the first bundle file of the usual places that
// holds any, else from the single files of the usual directories (never both).
const QList<QSslCertificate>& system_ca_certificates();

// The built-in authorities (load_ca_certificates()), read once in the same way.
const QList<QSslCertificate>& builtin_ca_certificates();

// The configuration trusting the system's roots, the authorities it already trusts and these.
QSslConfiguration with_ca_certificates(QSslConfiguration configuration, const QList<QSslCertificate>& certificates);

// Makes every TLS connection created from now on trust these authorities besides the system's
// roots (sockets copy the default configuration when they are constructed).
void add_default_ca_certificates(const QList<QSslCertificate>& certificates);

// Once per process: add_default_ca_certificates(builtin_ca_certificates()). Later calls return at
// once. Called before the first handshake of every kind of TLS connection; a socket constructed
// before the first call takes the default configuration's authorities through with_ca_certificates.
void ensure_default_ca_certificates();
