// Placeholder until the first classes of this library land.
namespace { [[maybe_unused]] constexpr int xmpp_placeholder = 0; }
