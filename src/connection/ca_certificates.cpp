#include "connection/ca_certificates.h"

#include <QDebug>
#include <QFileInfo>
#include <QSet>

namespace {

const char* const builtinNames[] = {"ca-certs/ca-networksolutions.crt", "ca-certs/ca-addtrust.crt"};

// The built-in resource trees in order of precedence, as the "resources" search path orders them.
const char* const builtinTrees[] = {":/saffrell/", ":/default/"};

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

QSslConfiguration with_ca_certificates(QSslConfiguration configuration, const QList<QSslCertificate>& certificates)
{
    // Setting the list switches off the on-demand loading of the system's roots, so they are
    // put in explicitly.
    QList<QSslCertificate> trusted;
    QSet<QSslCertificate> seen;
    appendMissing(trusted, seen, configuration.caCertificates());
    appendMissing(trusted, seen, QSslConfiguration::systemCaCertificates());
    appendMissing(trusted, seen, certificates);
    configuration.setCaCertificates(trusted);
    return configuration;
}

void add_default_ca_certificates(const QList<QSslCertificate>& certificates)
{
    QSslConfiguration::setDefaultConfiguration(
        with_ca_certificates(QSslConfiguration::defaultConfiguration(), certificates));
}
