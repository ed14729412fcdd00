/*
 * Hashes the hardware addresses of all network interfaces into one text. A changed address or a
 * different order gives another identifier.
 */
#include "connection/system_uuid.h"

#include <QCryptographicHash>
#include <QNetworkInterface>

SystemUuid::SystemUuid()
{
    QStringList addresses;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& networkInterface : interfaces)
        addresses << networkInterface.hardwareAddress();
    uuid_ = fromHardwareAddresses(addresses);
}

std::string SystemUuid::fromHardwareAddresses(const QStringList& addresses)
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    // No separator goes in between; an empty address adds nothing.
    for (const QString& address : addresses)
        digest.addData(address.toLatin1());
    return digest.result().toBase64().toStdString();
}
