/*
 * Creates form fields whose value starts in the variant alternative that fits their type, and
 * translates type codes to names through one shared list.
 */
#include "xmpp/xmpp_data_field.h"

XMPPDataField::XMPPDataField(type_t type, const QString& var, const QString& label, const QList<Option>& options)
    : type(type)
    , var(var)
    , label(label)
    , options(options)
{
    // A default-constructed value_t holds a bool, its first alternative, so the other types need
    // an explicit assignment here.
    switch (type) {
    case BOOLEAN:
        value = false;
        break;
    case FIXED:
    case HIDDEN:
    case LIST_SINGLE:
    case TEXT_SINGLE:
    case TEXT_PRIVATE:
        value = QString();
        break;
    case LIST_MULTI:
    case TEXT_MULTI:
        value = QStringList();
        break;
    case JID_SINGLE:
        value = XMPPJid();
        break;
    case JID_MULTI:
        value = QList<XMPPJid>();
        break;
    }
}

QString XMPPDataField::typeName() const
{
    return typeName(type);
}

QString XMPPDataField::typeName(type_t type)
{
    // value() gives a null string for an index out of range, where at() would assert.
    return fieldTypeNames().value(type);
}

const QStringList& XMPPDataField::fieldTypeNames()
{
    // The order must follow type_t, as the code is the index: TEXT_SINGLE is 7, and so is
    // "text-single".
    static const QStringList names{
        QStringLiteral("boolean"),     QStringLiteral("fixed"),       QStringLiteral("hidden"),
        QStringLiteral("jid-single"),  QStringLiteral("jid-multi"),   QStringLiteral("list-single"),
        QStringLiteral("list-multi"),  QStringLiteral("text-single"), QStringLiteral("text-multi"),
        QStringLiteral("text-private"),
    };
    return names;
}
