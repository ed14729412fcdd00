#pragma once

namespace xmpp {

// Root of every top-level element that crosses the XMPP stream. Receivers dispatch on type(); the codes
// are fixed and shared by the parser, the writer and the client.
class StreamElement
{
public:
    enum type_t : int {
        STREAM_ERROR = 0,
        STREAM_FEATURES = 1,
        TLS_START = 2,
        TLS_PROCEED = 3,
        TLS_FAILURE = 4,
        SASL_AUTH = 5,
        SASL_CHALLENGE = 6,
        SASL_RESPONSE = 7,
        SASL_ABORT = 8,
        SASL_SUCCESS = 9,
        SASL_FAILURE = 10,
        STANZA = 11,
        MESSAGE = 12,
        PRESENCE = 13,
        IQ = 14,
        IQ_BIND = 15,
        IQ_VCARD = 16,
        IQ_SESSION = 17,
        IQ_ROSTER = 18,
        IQ_DISCO_INFO = 19,
        IQ_DISCO_ITEMS = 20,
        IQ_SEARCH = 21,
        MUC_PRESENCE = 22,
        IQ_INSTANT_ROOM = 23,
    };

    virtual ~StreamElement();
    virtual int type() const = 0;

protected:
    StreamElement() = default;
    StreamElement(const StreamElement&) = default;
    StreamElement& operator=(const StreamElement&) = default;
};

} // namespace xmpp
