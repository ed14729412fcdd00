#pragma once
// An identifier of this machine, reported to the server after every login: the Base64 text of the
// SHA-1 digest of the network interfaces' hardware addresses. Computed once per process.

#include "base/singleton.h"

#include <QStringList>

#include <string>

class SystemUuid : public Singleton<SystemUuid>
{
    friend class Singleton<SystemUuid>;

public:
    std::string uuid() const { return uuid_; }

    // The identifier of these hardware address texts, in this order: 28 characters, the last '='.
    static std::string fromHardwareAddresses(const QStringList& addresses);

private:
    SystemUuid();

    std::string uuid_;
};
