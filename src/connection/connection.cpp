// Placeholder until the first classes of this library land.
namespace { [[maybe_unused]] constexpr int connection_placeholder = 0; }
