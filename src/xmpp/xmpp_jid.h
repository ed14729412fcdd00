#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// An XMPP address (node@domain/resource) held as one text. The parts are length-checked when the address is
// built and otherwise left as given: no stringprep, no case folding.
class XMPPJid
{
public:
    // Longest node, domain or resource accepted, in UTF-16 code units.
    static constexpr qsizetype maxPartLength = 1023;

    XMPPJid() = default;
    // Throws std::invalid_argument ("domainId too long", "nodeId too long", "resourceId too long") when a part
    // is longer than maxPartLength; the parts are tested in that order. A whole address text passed as the
    // domain with empty node and resource is kept unchanged.
    XMPPJid(const QString& domain, const QString& node, const QString& resource);

    const QString& toString() const { return text; }
    bool isNull() const { return text.isNull(); }

    // The cuts below split at the first '/' or '@'; they never throw.
    XMPPJid bare() const;
    QString node() const;
    QString resource() const;

    bool operator==(const XMPPJid&) const = default;

private:
    QString text;
};

Q_DECLARE_METATYPE(XMPPJid)
