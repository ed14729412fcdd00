/*
 * Defines the root class's virtual destructor once, outside the header.
 */
#include "xmpp/stream_element.h"

namespace xmpp {

StreamElement::~StreamElement() = default;

} // namespace xmpp
