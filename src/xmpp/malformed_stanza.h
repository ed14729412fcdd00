#pragma once

#include "xmpp/exception.h"
#include "xmpp/stanza_error.h"

#include <QString>

namespace xmpp {

// A stanza whose content another user controls carried a value this client cannot represent: a bad show,
// priority, affiliation, role or status code, an over-long address. The stream itself is sound, so this is
// neither a stream_error (which would end the stream) nor a stanza_error (which would answer the sender):
// the receiver drops the stanza, logs why, and reads on. Only an iq request (get or set) still needs an
// answer; the receiver may send it a "modify"/"bad-request" error with the id.
class malformed_stanza : public Exception
{
public:
    malformed_stanza(stanza_error::stanza_type_t stanzaType, const QString& text, const QString& id = QString());

    stanza_error::stanza_type_t stanzaType;
    QString text;
    // The stanza's id attribute, when the thrower knew it.
    QString id;
    // For a stanza dropped unread for breaking a bound of the reader: its from and type attributes as written
    // (null where it had none or they could not be read).
    bool unread = false;
    QString from;
    QString type;
};

} // namespace xmpp
