/*
 * Turns a user search query from XML into a form and a result table, and writes a filled form
 * back. A received query takes one of two paths: the fixed legacy fields when it has no data form
 * child, otherwise the data form, whose type decides whether a result table is read as well. Both
 * paths fill the same form and report members, and form->kind records the path so that writeQuery
 * answers in the same style. Input that cannot be accepted leaves through refuse(), which throws
 * out of the constructor.
 */
#include "xmpp/iq_search.h"

#include "xmpp/element_attributes.h"
#include "xmpp/namespaces.h"
#include "xmpp/stanza_error.h"

#include <QDomElement>
#include <QSet>

#include <array>
#include <stdexcept>

namespace xmpp {

namespace {

// One fixed search field: var is both the XML element name and the key in form and report, label
// is the text for the user.
struct LegacyField
{
    const char* var;
    const char* label;
};

// Reading the legacy form, reading legacy results and writing the legacy answer all walk this
// table, so its order sets the order of form fields and of the elements sent. An element that is
// not listed here is ignored on reading and never written by the legacy path.
constexpr std::array<LegacyField, 4> legacySearchFields{{
    {"first", "Given name"},
    {"last", "Family name"},
    {"nick", "Nickname"},
    {"email", "Email address"},
}};

// Collects the text of the direct children with this name, in document order. An empty child adds
// an empty string, so an empty list means that there was no such child at all.
QStringList childTexts(const QDomElement& parent, const QString& name)
{
    QStringList texts;
    for (QDomElement child = parent.firstChildElement(name); !child.isNull(); child = child.nextSiblingElement(name))
        texts.append(child.text());
    return texts;
}

bool parseBoolean(const QString& text)
{
    // XEP-0004 allows "true" and "false" beside the numbers.
    if (text == u"true")
        return true;
    // Any non-zero number counts as true, so "1" and "2" give true, while "0" and text that is not
    // a number give false.
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    return ok && number != 0;
}

} // namespace

IqSearch::IqSearch(const QString& id, const XMPPJid& to)
    : Iq(id, to, QStringLiteral("get"))
{
}

IqSearch::IqSearch(const QString& id, const XMPPJid& to, std::unique_ptr<XMPPDataForm> form)
    : Iq(id, to, QStringLiteral("set"))
    , form(std::move(form))
{
}

IqSearch::IqSearch(const QDomElement& query)
{
    // The namespace is part of the match: an x element from another namespace does not count as a
    // data form and leaves the query on the legacy path.
    const QDomElement x = query.firstChildElement(QStringLiteral("x"), ns::dataForms);
    if (x.isNull()) {
        form = std::make_unique<XMPPDataForm>(XMPPDataForm::LEGACY_SEARCH);
        // Legacy forms and legacy results share the same query element, and only an item child
        // tells them apart. For a result the form stays without parsed fields and the data goes
        // into report.
        if (query.firstChildElement(QStringLiteral("item"), ns::search).isNull())
            parseLegacyFields(query);
        else
            parseLegacyItems(query);
        return;
    }
    form = std::make_unique<XMPPDataForm>(XMPPDataForm::DATA_FORM);
    const QString type = qdom_helper::ElementAttributes(x).value(QStringLiteral("type"));
    if (type == u"form") {
        // A form still to be filled in brings no rows, so report stays null; a null report
        // therefore tells a form from a result.
        parseForm(x);
    } else if (type == u"result") {
        // A result can carry a title, instructions and fields of its own beside the table, so it
        // is read as a form first and then as a report.
        parseForm(x);
        parseReport(x);
    } else {
        // Other types, such as "submit" or "cancel", are not something a service sends to a
        // searching client.
        refuse();
    }
}

int IqSearch::type() const
{
    return IQ_SEARCH;
}

// Thrown during construction, the exception destroys the members built so far, form and report
// included. It does not return, so callers need no return or else after it.
void IqSearch::refuse() const
{
    throw stanza_error(stanza_error::IQ, Stanza::CANCEL, Stanza::UNEXPECTED_REQUEST, id);
}

// Only the presence of a known element matters here; a text inside it is not taken over as a
// value. Fields are added in table order, so a query that lists nick before first still gives
// first, then nick.
void IqSearch::parseLegacyFields(const QDomElement& query)
{
    const QDomElement instructions = query.firstChildElement(QStringLiteral("instructions"));
    if (!instructions.isNull())
        form->instructions = instructions.text();
    for (const LegacyField& legacy : legacySearchFields) {
        const QString var = QString::fromLatin1(legacy.var);
        if (!query.firstChildElement(var).isNull()) {
            form->addField(std::make_unique<XMPPDataField>(XMPPDataField::TEXT_SINGLE, var,
                                                           QString::fromLatin1(legacy.label),
                                                           QList<XMPPDataField::Option>()));
        }
    }
}

// Builds one row per item, keyed by field name. The jid column comes first and always exists;
// another column is added when the first non-empty text for it turns up. If the first item has
// only a nick and the second has a nick and a first name, the columns are jid, nick, first.
void IqSearch::parseLegacyItems(const QDomElement& query)
{
    report = std::make_unique<XMPPDataReport>();
    const QString jidName = QStringLiteral("jid");
    report->addColumn(jidName, QString());
    // Names already added as columns, so that each legacy field gets at most one column however
    // many items fill it.
    QSet<QString> columns;
    const QString itemName = QStringLiteral("item");
    for (QDomElement item = query.firstChildElement(itemName); !item.isNull();
         item = item.nextSiblingElement(itemName)) {
        // The address is an attribute of the item, unlike the other fields, which are child
        // elements. One item without it refuses the whole query, not just that row.
        const qdom_helper::ElementAttributes attributes(item);
        if (!attributes.contains(jidName))
            refuse();
        QMap<QString, QString> row{{jidName, attributes.value(jidName)}};
        for (const LegacyField& legacy : legacySearchFields) {
            const QString var = QString::fromLatin1(legacy.var);
            const QDomElement child = item.firstChildElement(var);
            if (child.isNull())
                continue;
            const QString text = child.text();
            // An empty text is kept in the row but does not open a column, so a field that is
            // empty in every item stays out of the table.
            row.insert(var, text);
            if (!text.isEmpty() && !columns.contains(var)) {
                report->addColumn(var, QString::fromLatin1(legacy.label));
                columns.insert(var);
            }
        }
        report->items.append(row);
    }
}

// Fills title, instructions and fields of the form the constructor has just made, so form must not
// be null. Fields keep their document order.
void IqSearch::parseForm(const QDomElement& x)
{
    const QDomElement title = x.firstChildElement(QStringLiteral("title"));
    if (!title.isNull())
        form->title = title.text();
    const QDomElement instructions = x.firstChildElement(QStringLiteral("instructions"));
    if (!instructions.isNull())
        form->instructions = instructions.text();
    const QString fieldName = QStringLiteral("field");
    for (QDomElement field = x.firstChildElement(fieldName, ns::dataForms); !field.isNull();
         field = field.nextSiblingElement(fieldName, ns::dataForms)) {
        form->addField(parseField(field));
    }
}

// Builds a field in steps: type, options, value, then the flags and description. The type comes
// first because it decides whether options are read and which alternative of value is set;
// writeForm later expects that same alternative.
std::unique_ptr<XMPPDataField> IqSearch::parseField(const QDomElement& element) const
{
    const qdom_helper::ElementAttributes attributes(element);
    // The position in fieldTypeNames() is cast straight to type_t, so that list and the
    // enumeration must keep the same order. An unknown name gives -1 and falls back to TEXT_MULTI,
    // which keeps all the values instead of just the first.
    const qsizetype typeIndex = XMPPDataField::fieldTypeNames().indexOf(attributes.value(QStringLiteral("type")));
    const auto type = typeIndex < 0 ? XMPPDataField::TEXT_MULTI : static_cast<XMPPDataField::type_t>(typeIndex);

    const QString valueName = QStringLiteral("value");
    QList<XMPPDataField::Option> options;
    if (type == XMPPDataField::LIST_SINGLE || type == XMPPDataField::LIST_MULTI) {
        const QString optionName = QStringLiteral("option");
        const QString labelName = QStringLiteral("label");
        for (QDomElement option = element.firstChildElement(optionName); !option.isNull();
             option = option.nextSiblingElement(optionName)) {
            const QDomElement value = option.firstChildElement(valueName);
            const qdom_helper::ElementAttributes optionAttributes(option);
            // An option needs both a label attribute and a value element; an empty value element
            // is enough.
            if (!optionAttributes.contains(labelName) || value.isNull())
                refuse();
            options.append({optionAttributes.value(labelName), value.text()});
        }
    }

    auto field = std::make_unique<XMPPDataField>(type, attributes.value(QStringLiteral("var")),
                                                 attributes.value(QStringLiteral("label")), options);
    const QStringList values = childTexts(element, valueName);
    // Without a value element the field keeps its initial value and checkValue() is not called.
    if (!values.isEmpty()) {
        // Covers the XMPPJid constructions below, whose std::invalid_argument must not leave this
        // method as it is: callers are promised a stanza_error.
        try {
            switch (type) {
            case XMPPDataField::BOOLEAN:
                // The types that hold a single value take the first value element and ignore
                // further ones.
                field->value = parseBoolean(values.first());
                break;
            case XMPPDataField::FIXED:
            case XMPPDataField::HIDDEN:
            case XMPPDataField::LIST_SINGLE:
            case XMPPDataField::TEXT_SINGLE:
            case XMPPDataField::TEXT_PRIVATE:
                field->value = values.first();
                break;
            case XMPPDataField::JID_SINGLE:
                field->value = XMPPJid(values.first(), QString(), QString());
                break;
            case XMPPDataField::JID_MULTI: {
                QList<XMPPJid> jids;
                jids.reserve(values.size());
                for (const QString& text : values)
                    jids.append(XMPPJid(text, QString(), QString()));
                field->value = jids;
                break;
            }
            case XMPPDataField::LIST_MULTI:
            case XMPPDataField::TEXT_MULTI:
                field->value = values;
                break;
            }
        } catch (const std::invalid_argument&) {
            // An address too long to hold: refused like any other search data this client cannot take.
            refuse();
        }
        field->checkValue();
    }
    field->required = !element.firstChildElement(QStringLiteral("required")).isNull();
    const QDomElement desc = element.firstChildElement(QStringLiteral("desc"));
    if (!desc.isNull())
        field->desc = desc.text();
    return field;
}

// Takes the columns from the reported element first, then one row per item. A missing reported
// element is no error: the null element has no children, so the first loop does nothing and the
// columns come from the rows.
void IqSearch::parseReport(const QDomElement& x)
{
    report = std::make_unique<XMPPDataReport>();
    QSet<QString> columns;
    const QString fieldName = QStringLiteral("field");
    const QString varName = QStringLiteral("var");
    const QDomElement reported = x.firstChildElement(QStringLiteral("reported"));
    for (QDomElement field = reported.firstChildElement(fieldName); !field.isNull();
         field = field.nextSiblingElement(fieldName)) {
        const qdom_helper::ElementAttributes attributes(field);
        if (!attributes.contains(varName))
            refuse();
        const QString var = attributes.value(varName);
        report->addColumn(var, attributes.value(QStringLiteral("label")));
        columns.insert(var);
    }
    const QString itemName = QStringLiteral("item");
    for (QDomElement item = x.firstChildElement(itemName); !item.isNull(); item = item.nextSiblingElement(itemName)) {
        QMap<QString, QString> row;
        for (QDomElement field = item.firstChildElement(fieldName); !field.isNull();
             field = field.nextSiblingElement(fieldName)) {
            const qdom_helper::ElementAttributes attributes(field);
            if (!attributes.contains(varName))
                refuse();
            // A field without a value element leaves its key out of the row, while an empty value
            // element stores an empty text under it.
            const QDomElement value = field.firstChildElement(QStringLiteral("value"));
            if (value.isNull())
                continue;
            const QString var = attributes.value(varName);
            const QString text = value.text();
            row.insert(var, text);
            // A field that was not announced still gets a column once it has some text, with no
            // label as none is known. With "jid" reported and "nick" found only in an item, the
            // columns are jid, nick.
            if (!text.isEmpty() && !columns.contains(var)) {
                report->addColumn(var, QString());
                columns.insert(var);
            }
        }
        report->items.append(row);
    }
}

// A "set" whose form is null writes nothing, not even the query element.
void IqSearch::writeQuery(XmlWriter& writer) const
{
    if (stanzaType == u"get") {
        writer.writeStartElement(QStringLiteral("query"));
        writer.writeDefaultNamespace(ns::search);
        writer.writeEndElement();
    } else if (stanzaType == u"set" && form) {
        if (form->kind == XMPPDataForm::LEGACY_SEARCH)
            writeLegacyFields(writer);
        else if (form->kind == XMPPDataForm::DATA_FORM)
            writeForm(writer);
    }
}

// Writes the filled fields as plain child elements. Fields that are not in the form, hold
// something other than text or are empty are skipped, so an untouched form gives an empty query
// element.
void IqSearch::writeLegacyFields(XmlWriter& writer) const
{
    writer.writeStartElement(QStringLiteral("query"));
    writer.writeDefaultNamespace(ns::search);
    for (const LegacyField& legacy : legacySearchFields) {
        const QString var = QString::fromLatin1(legacy.var);
        const auto position = form->fieldIndex.constFind(var);
        if (position == form->fieldIndex.cend())
            continue;
        // fieldIndex gives the position in form->fields, so the two must be kept in step.
        const auto* text = std::get_if<QString>(&form->fields[static_cast<std::size_t>(*position)]->value);
        if (text && !text->isEmpty())
            writer.writeTextElement(var, *text);
    }
    writer.writeEndElement();
}

// Sends the form as a "submit" data form inside the query. Each field first gathers its value
// texts, and its element is opened only when there is something to send, so that no field goes out
// without a value.
void IqSearch::writeForm(XmlWriter& writer) const
{
    writer.writeStartElement(QStringLiteral("query"));
    writer.writeDefaultNamespace(ns::search);
    writer.writeStartElement(QStringLiteral("x"));
    writer.writeDefaultNamespace(ns::dataForms);
    writer.writeAttribute(QStringLiteral("type"), QStringLiteral("submit"));
    for (const auto& field : form->fields) {
        // A value of another alternative than its type's is left out rather than half-written.
        QStringList values;
        bool written = false;
        switch (field->type) {
        case XMPPDataField::BOOLEAN:
            if (const auto* flag = std::get_if<bool>(&field->value)) {
                // A false flag is an answer too and is sent as "0", not left out like an empty
                // text.
                values.append(QString::fromLatin1(*flag ? "1" : "0"));
                written = true;
            }
            break;
        // Fixed text is only for display and is not sent back.
        case XMPPDataField::FIXED:
            break;
        case XMPPDataField::HIDDEN:
            if (const auto* text = std::get_if<QString>(&field->value)) {
                // Unlike the visible text types, a hidden field is returned even when its text is
                // empty, since the user cannot see or fill it.
                values.append(*text);
                written = true;
            }
            break;
        case XMPPDataField::JID_SINGLE:
            if (const auto* jid = std::get_if<XMPPJid>(&field->value); jid && !jid->isNull()) {
                values.append(jid->toString());
                written = true;
            }
            break;
        case XMPPDataField::JID_MULTI:
            if (const auto* jids = std::get_if<QList<XMPPJid>>(&field->value); jids && !jids->isEmpty()) {
                for (const XMPPJid& jid : *jids)
                    values.append(jid.toString());
                written = true;
            }
            break;
        case XMPPDataField::LIST_SINGLE:
        case XMPPDataField::TEXT_SINGLE:
        case XMPPDataField::TEXT_PRIVATE:
            if (const auto* text = std::get_if<QString>(&field->value); text && !text->isEmpty()) {
                values.append(*text);
                written = true;
            }
            break;
        case XMPPDataField::LIST_MULTI:
        case XMPPDataField::TEXT_MULTI:
            if (const auto* texts = std::get_if<QStringList>(&field->value); texts && !texts->isEmpty()) {
                values = *texts;
                written = true;
            }
            break;
        }
        if (!written)
            continue;
        writer.writeStartElement(QStringLiteral("field"));
        writer.writeAttribute(QStringLiteral("var"), field->var);
        writer.writeAttribute(QStringLiteral("type"), field->typeName());
        for (const QString& value : values)
            writer.writeTextElement(QStringLiteral("value"), value);
        writer.writeEndElement();
    }
    // Closes x, then query.
    writer.writeEndElement();
    writer.writeEndElement();
}

} // namespace xmpp
