/*
 * Reads and writes roster queries. The constructors make a get, a set carrying items, or an object
 * filled from a received query element, and writeQuery uses the stanza type to decide what goes
 * out. Reading goes through readItem one item at a time, so a bad item costs only itself.
 */
#include "xmpp/iq_roster.h"

#include "xmpp/element_attributes.h"
#include "xmpp/namespaces.h"

#include <QDomElement>
#include <QtDebug>

#include <stdexcept>

namespace xmpp {

namespace {

IqRoster::Item readItem(const QDomElement& element)
{
    IqRoster::Item item;
    const qdom_helper::ElementAttributes attributes(element);
    const QString subscription = attributes.value(QStringLiteral("subscription"));
    // Removal is kept as a flag of its own, since parseSubscription turns "remove" into
    // SUBSCRIPTION_NONE like any word it does not know.
    item.remove = subscription == u"remove";
    item.jid = XMPPJid(attributes.value(QStringLiteral("jid")), QString(), QString());
    item.subscription = IqRoster::parseSubscription(subscription);
    // A pending request is added to the subscription rather than replacing it, so "from" with
    // ask="subscribe" keeps both facts.
    if (attributes.value(QStringLiteral("ask")) == u"subscribe")
        item.subscription |= IqRoster::SUBSCRIPTION_PENDING;
    // Standard servers carry the name as an attribute; the child element is this service's older form.
    item.name = attributes.value(QStringLiteral("name"));
    if (item.name.isEmpty())
        item.name = element.firstChildElement(QStringLiteral("name"), ns::roster).text();
    // Only the first group is kept; an item without one gets an empty group.
    item.group = element.firstChildElement(QStringLiteral("group"), ns::roster).text();
    return item;
}

} // namespace

IqRoster::IqRoster(const QString& id)
    : Iq(id, XMPPJid(), QStringLiteral("get"))
{
}

IqRoster::IqRoster(const QList<Item>& items, const QString& id)
    : Iq(id, XMPPJid(), QStringLiteral("set"))
    , items(items)
{
}

// Fills only the items; id, addresses and stanza type are left as the default Iq constructor sets
// them.
IqRoster::IqRoster(const QDomElement& query)
{
    const QString itemName = QStringLiteral("item");
    for (QDomElement element = query.firstChildElement(itemName, ns::roster); !element.isNull();
         element = element.nextSiblingElement(itemName, ns::roster)) {
        // The try stands inside the loop so that an invalid_argument from one item leaves the rest
        // of the roster readable.
        try {
            items.append(readItem(element));
        } catch (const std::invalid_argument& e) {
            qWarning("roster item dropped: %s", e.what());
        }
    }
}

int IqRoster::type() const
{
    return IQ_ROSTER;
}

void IqRoster::writeQuery(XmlWriter& writer) const
{
    const bool isSet = stanzaType == u"set";
    // A get writes an empty query and a set writes its items; other stanza types write nothing at
    // all.
    if (!isSet && stanzaType != u"get")
        return;
    writer.writeStartElement(QStringLiteral("query"));
    writer.writeDefaultNamespace(ns::roster);
    if (isSet) {
        for (const Item& item : items) {
            writer.writeStartElement(QStringLiteral("item"));
            writer.writeAttribute(QStringLiteral("jid"), item.jid.toString());
            if (!item.name.isEmpty())
                writer.writeAttribute(QStringLiteral("name"), item.name);
            if (item.remove)
                writer.writeAttribute(QStringLiteral("subscription"), QStringLiteral("remove"));
            // Written even when empty, unlike the attribute above; this is the child form that
            // readItem falls back to.
            writer.writeTextElement(QStringLiteral("name"), item.name);
            // Servers refuse a roster set with an empty group (RFC 6121).
            if (!item.group.isEmpty())
                writer.writeTextElement(QStringLiteral("group"), item.group);
            writer.writeEndElement();
        }
    }
    writer.writeEndElement();
}

int IqRoster::parseSubscription(const QString& text)
{
    if (text == u"to")
        return SUBSCRIPTION_TO;
    if (text == u"from")
        return SUBSCRIPTION_FROM;
    if (text == u"both")
        return SUBSCRIPTION_BOTH;
    return SUBSCRIPTION_NONE;
}

} // namespace xmpp
