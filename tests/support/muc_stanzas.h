#pragma once
// Pieces of multi-user-chat stanzas (XEP-0045) that a test's room sends to the client.

#include <QByteArray>
#include <QByteArrayList>

namespace mahjong::test {

// The muc#user payload of an occupant presence: the item with its children (actor, reason) and the
// status codes.
inline QByteArray mucUserElement(const QByteArrayList& codes, const QByteArray& itemChildren = {})
{
    QByteArray x = "<x xmlns='http://jabber.org/protocol/muc#user'><item affiliation='none' role='none'>" + itemChildren
                   + "</item>";
    for (const QByteArray& code : codes)
        x += "<status code='" + code + "'/>";
    return x + "</x>";
}

} // namespace mahjong::test
