#pragma once

#include "xmpp/exception.h"
#include "xmpp/stanza.h"

#include <QString>

namespace xmpp {

// A stanza of an unexpected kind or type: answered with an error stanza; the stream stays up.
class stanza_error : public Exception
{
public:
    enum stanza_type_t : int {
        MESSAGE,
        IQ,
        PRESENCE,
    };

    stanza_error(stanza_type_t stanzaType, Stanza::error_type_t errorType, Stanza::error_t errorCondition,
                 const QString& id);

    // "message", "iq" or "presence"; null for a code outside the enumeration.
    static QString kindName(stanza_type_t stanzaType);

    stanza_type_t stanzaType;
    Stanza::error_type_t errorType;
    Stanza::error_t errorCondition;
    QString id;
};

} // namespace xmpp
