#pragma once

#include "xmpp/xmpp_data_field.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// A search form: a data form (XEP-0004) or the fixed fields of the older search protocol. The form owns its
// fields; copies are deep.
class XMPPDataForm
{
public:
    enum kind_t : int {
        // The fields "first", "last", "nick" and "email" of jabber:iq:search, as plain child elements.
        LEGACY_SEARCH,
        // A jabber:x:data form, submitted as an x element of type "submit".
        DATA_FORM,
    };

    explicit XMPPDataForm(kind_t kind);
    XMPPDataForm(const XMPPDataForm& other);
    XMPPDataForm& operator=(const XMPPDataForm& other);
    XMPPDataForm(XMPPDataForm&&) noexcept = default;
    XMPPDataForm& operator=(XMPPDataForm&&) noexcept = default;
    ~XMPPDataForm();

    // Appends the field; fieldIndex then names its position, also over an earlier field of the same var.
    void addField(std::unique_ptr<XMPPDataField> field);

    kind_t kind;
    QString title;
    QString instructions;
    // The var of each field, in the order the fields were added.
    QStringList varOrder;
    std::vector<std::unique_ptr<XMPPDataField>> fields;
    QMap<QString, int> fieldIndex;
};
