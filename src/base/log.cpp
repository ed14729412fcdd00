// Placeholder until the first classes of this library land.
namespace { [[maybe_unused]] constexpr int log_placeholder = 0; }
