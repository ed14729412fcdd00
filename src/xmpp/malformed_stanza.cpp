#include "xmpp/malformed_stanza.h"

namespace xmpp {

// The three-argument arg() replaces in one pass, so a "%1" inside id or text stays literal.
malformed_stanza::malformed_stanza(stanza_error::stanza_type_t stanzaType, const QString& text, const QString& id)
    : Exception(QStringLiteral("malformed %1, id: %2, what: %3").arg(stanza_error::kindName(stanzaType), id, text))
    , stanzaType(stanzaType)
    , text(text)
    , id(id)
{
}

} // namespace xmpp
