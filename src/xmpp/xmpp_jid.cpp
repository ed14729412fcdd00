#include "xmpp/xmpp_jid.h"

#include <stdexcept>

namespace {

// Queued signals and QVariant values look the type up by these names.
[[maybe_unused]] const int metaTypesRegistered = [] {
    qRegisterMetaType<XMPPJid>("XMPPJid");
    qRegisterMetaType<QList<XMPPJid>>("QList<XMPPJid>");
    return 0;
}();

} // namespace

XMPPJid::XMPPJid(const QString& domain, const QString& node, const QString& resource)
{
    if (domain.size() > maxPartLength)
        throw std::invalid_argument("domainId too long");
    if (node.size() > maxPartLength)
        throw std::invalid_argument("nodeId too long");
    if (resource.size() > maxPartLength)
        throw std::invalid_argument("resourceId too long");
    text = node.isEmpty() ? domain : QStringLiteral("%1@%2").arg(node, domain);
    if (!resource.isEmpty())
        text += u'/' + resource;
}

XMPPJid XMPPJid::bare() const
{
    // Built from the text directly: the bare part of a valid address may be longer than one part's limit.
    XMPPJid result;
    const qsizetype slash = text.indexOf(u'/');
    result.text = slash < 0 ? text : text.left(slash);
    return result;
}

QString XMPPJid::node() const
{
    const qsizetype at = text.indexOf(u'@');
    return at < 0 ? text : text.left(at);
}

QString XMPPJid::resource() const
{
    const qsizetype slash = text.indexOf(u'/');
    return slash < 0 ? QString() : text.mid(slash + 1);
}
