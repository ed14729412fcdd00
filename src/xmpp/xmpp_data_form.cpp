/*
 * Keeps a form's field list, var order and var-to-position map in step: addField extends them
 * together, and assignment copies them together.
 */
#include "xmpp/xmpp_data_form.h"

XMPPDataForm::XMPPDataForm(kind_t kind)
    : kind(kind)
{
}

// Delegating first completes the object with a valid kind; the assignment then does the deep copy.
XMPPDataForm::XMPPDataForm(const XMPPDataForm& other)
    : XMPPDataForm(other.kind)
{
    *this = other;
}

XMPPDataForm& XMPPDataForm::operator=(const XMPPDataForm& other)
{
    // The copies are made before the own fields go, so assigning a form to itself keeps them.
    std::vector<std::unique_ptr<XMPPDataField>> copies;
    copies.reserve(other.fields.size());
    for (const auto& field : other.fields)
        copies.push_back(std::make_unique<XMPPDataField>(*field));
    kind = other.kind;
    title = other.title;
    instructions = other.instructions;
    varOrder = other.varOrder;
    fields = std::move(copies);
    // The positions stay right because the copies keep the order of the fields.
    fieldIndex = other.fieldIndex;
    return *this;
}

XMPPDataForm::~XMPPDataForm() = default;

void XMPPDataForm::addField(std::unique_ptr<XMPPDataField> field)
{
    varOrder.append(field->var);
    // Must run before the move, which leaves `field` null; the size before the append is the new
    // position, 0 for the first field.
    fieldIndex.insert(field->var, static_cast<int>(fields.size()));
    fields.push_back(std::move(field));
}
