#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace xmpp {

// Base of every failure of the XMPP layer. The message is converted to the local 8-bit encoding once.
class Exception : public std::exception
{
public:
    explicit Exception(const QString& text);

    const char* what() const noexcept override;

    QByteArray whatText;
};

} // namespace xmpp
