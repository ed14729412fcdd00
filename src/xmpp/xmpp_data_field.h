#pragma once

#include "xmpp/xmpp_jid.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

// One field of a data form (XEP-0004), or one of the fixed fields of the older search protocol (XEP-0055).
class XMPPDataField
{
public:
    // The XEP-0004 field types, in this order.
    enum type_t : int {
        BOOLEAN,
        FIXED,
        HIDDEN,
        JID_SINGLE,
        JID_MULTI,
        LIST_SINGLE,
        LIST_MULTI,
        TEXT_SINGLE,
        TEXT_MULTI,
        TEXT_PRIVATE,
    };

    struct Option
    {
        QString label;
        QString value;

        bool operator==(const Option&) const = default;
    };

    // A field's value holds the alternative of its type: bool for boolean; QString for fixed, hidden,
    // list-single, text-single and text-private; QStringList for list-multi and text-multi; XMPPJid for
    // jid-single; QList<XMPPJid> for jid-multi.
    using value_t = std::variant<bool, QString, QStringList, XMPPJid, QList<XMPPJid>>;

    // The value starts as the empty value of the type's alternative.
    XMPPDataField(type_t type, const QString& var, const QString& label, const QList<Option>& options);

    // The XEP-0004 name of the type ("text-single", ...); null for a code outside the enumeration.
    QString typeName() const;
    static QString typeName(type_t type);
    // The names of the ten types, indexed by type_t.
    static const QStringList& fieldTypeNames();

    // Called after every assignment to value. Values are deliberately not checked against the type, the
    // options or the required flag: the service judges what it receives.
    void checkValue() {}

    type_t type;
    QString var;
    QString label;
    QString desc;
    bool required = false;
    value_t value;
    QList<Option> options;
};
