#include "connection/ca_certificates.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <mutex>

namespace {

const char* const builtinNames[] = {"ca-certs/ca-networksolutions.crt", "ca-certs/ca-addtrust.crt"};

// The built-in resource trees in order of precedence, as the "resources" search path orders them.
const char* const builtinTrees[] = {":/saffrell/", ":/default/"};

// Where the systems this client runs on keep their roots: one bundle file, or a directory of single
// files (which on most systems holds the very certificates of the bundle again).
const char* const systemBundles[] = {"/etc/ssl/certs/ca-certificates.crt", "/etc/pki/tls/certs/ca-bundle.crt",
                                     "/etc/ssl/ca-bundle.pem", "/etc/pki/tls/cacert.pem", "/etc/ssl/cert.pem",
                                     "/usr/local/share/certs/ca-root-nss.crt"};
const char* const systemDirectories[] = {"/etc/ssl/certs", "/usr/lib/ssl/certs", "/etc/pki/tls/certs"};

QList<QSslCertificate> readSystemRoots()
{
    for (const char* bundle : systemBundles) {
        const QList<QSslCertificate> roots = QSslCertificate::fromPath(
            QString::fromLatin1(bundle), QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
        if (!roots.isEmpty())
            return roots;
    }
    QList<QSslCertificate> roots;
    QSet<QSslCertificate> seen;
    for (const char* directory : systemDirectories) {
        const QDir dir(QString::fromLatin1(directory));
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Readable))
            for (const QSslCertificate& root : QSslCertificate::fromPath(
                     file.filePath(), QSsl::Pem, QSslCertificate::PatternSyntax::FixedString))
                if (!seen.contains(root)) {
                    seen.insert(root);
                    roots.append(root);
                }
        if (!roots.isEmpty())
            break;
    }
    return roots;
}

struct Authorities
{
    QList<QSslCertificate> system;
    QList<QSslCertificate> builtin;
};

// The one reading of the process, made when a TLS connection first needs it.
const Authorities& authorities()
{
    static const Authorities read{readSystemRoots(), load_ca_certificates()};
    return read;
}

void appendMissing(QList<QSslCertificate>& list, QSet<QSslCertificate>& seen, const QList<QSslCertificate>& more)
{
    for (const QSslCertificate& certificate : more)
        if (!seen.contains(certificate)) {
            seen.insert(certificate);
            list.append(certificate);
        }
}

} // namespace

QStringList builtin_ca_certificate_paths()
{
    QStringList paths;
    for (const char* name : builtinNames) {
        QString found;
        for (const char* tree : builtinTrees) {
            const QString path = QLatin1String(tree) + QLatin1String(name);
            if (QFileInfo(path).isFile()) {
                found = path;
                break;
            }
        }
        // A missing file still names its default place, so that the warning says where it was expected.
        paths << (found.isEmpty() ? QLatin1String(builtinTrees[1]) + QLatin1String(name) : found);
    }
    return paths;
}

QList<QSslCertificate> load_ca_certificates()
{
    return load_ca_certificates(builtin_ca_certificate_paths());
}

QList<QSslCertificate> load_ca_certificates(const QStringList& paths)
{
    QList<QSslCertificate> certificates;
    for (const QString& path : paths)
        certificates += QSslCertificate::fromPath(path, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    if (certificates.isEmpty())
        qWarning().noquote() << QStringLiteral("no ca certs found in") << paths.join(QStringLiteral(", "));
    return certificates;
}

const QList<QSslCertificate>& system_ca_certificates()
{
    return authorities().system;
}

const QList<QSslCertificate>& builtin_ca_certificates()
{
    return authorities().builtin;
}

QSslConfiguration with_ca_certificates(QSslConfiguration configuration, const QList<QSslCertificate>& certificates)
{
    // Setting the list switches off the on-demand loading of the system's roots, so they are
    // put in explicitly.
    QList<QSslCertificate> trusted;
    QSet<QSslCertificate> seen;
    appendMissing(trusted, seen, configuration.caCertificates());
    appendMissing(trusted, seen, system_ca_certificates());
    appendMissing(trusted, seen, certificates);
    configuration.setCaCertificates(trusted);
    return configuration;
}

void add_default_ca_certificates(const QList<QSslCertificate>& certificates)
{
    QSslConfiguration::setDefaultConfiguration(
        with_ca_certificates(QSslConfiguration::defaultConfiguration(), certificates));
}

void ensure_default_ca_certificates()
{
    static std::once_flag once;
    std::call_once(once, [] { add_default_ca_certificates(builtin_ca_certificates()); });
}
