// Placeholder until the first classes of this library land.
namespace { [[maybe_unused]] constexpr int game_values_placeholder = 0; }
