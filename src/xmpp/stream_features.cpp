/*
 * Reports the fixed code by which receivers recognise the feature list.
 */
#include "xmpp/stream_features.h"

namespace xmpp {

int StreamFeatures::type() const
{
    return STREAM_FEATURES;
}

} // namespace xmpp
