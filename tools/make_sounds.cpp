// Generates the client's fourteen sounds as 16-bit mono PCM WAV files into a directory:
//   make_sounds <directory>
// Every sound is synthesised here from sine partials, envelopes and seeded noise, so the output is
// the same on every build. The build runs it; the files are not kept in the repository.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int rate = 44100;
constexpr double tau = 2 * std::numbers::pi;

using Samples = std::vector<double>;

Samples silence(double seconds)
{
    return Samples(static_cast<std::size_t>(seconds * rate), 0.0);
}

// Adds a struck tone at `start`: partials (frequency ratio, level) under a fast attack and an
// exponential decay of time constant `decay` seconds.
void strike(Samples& out, double start, double frequency, double level, double decay,
            const std::vector<std::pair<double, double>>& partials = {{1.0, 1.0}})
{
    const auto first = static_cast<std::size_t>(start * rate);
    const double attack = 0.004;
    for (std::size_t i = first; i < out.size(); ++i) {
        const double t = static_cast<double>(i - first) / rate;
        const double envelope = std::min(1.0, t / attack) * std::exp(-t / decay);
        if (envelope < 1e-4 && t > attack)
            break;
        double value = 0;
        for (const auto& [ratio, partialLevel] : partials)
            value += partialLevel * std::sin(tau * frequency * ratio * t);
        out[i] += level * envelope * value;
    }
}

// A small linear congruential generator: noise that is the same on every run.
class Noise
{
public:
    double next()
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
    }

private:
    std::uint64_t state_ = 0x6a6164657769636bull;
};

// Noise through a one-pole low-pass whose cutoff follows `cutoff(t)`, under `envelope(t)`.
void noise(Samples& out, double start, double seconds, const std::function<double(double)>& cutoff,
           const std::function<double(double)>& envelope)
{
    Noise source;
    double filtered = 0;
    const auto first = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>(seconds * rate);
    for (std::size_t n = 0; n < count && first + n < out.size(); ++n) {
        const double t = static_cast<double>(n) / rate;
        const double alpha = 1.0 - std::exp(-tau * cutoff(t) / rate);
        filtered += alpha * (source.next() - filtered);
        out[first + n] += envelope(t) * filtered;
    }
}

// A tone whose frequency glides from `from` to `to`.
void glide(Samples& out, double start, double seconds, double from, double to, double level)
{
    const auto first = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>(seconds * rate);
    double phase = 0;
    for (std::size_t n = 0; n < count && first + n < out.size(); ++n) {
        const double t = static_cast<double>(n) / rate;
        const double frequency = from * std::pow(to / from, t / seconds);
        phase += tau * frequency / rate;
        const double envelope = std::min(1.0, t / 0.02) * (1.0 - t / seconds);
        out[first + n] += level * envelope * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    }
}

const std::vector<std::pair<double, double>> bell{{1.0, 1.0}, {2.76, 0.35}, {5.4, 0.12}};
const std::vector<std::pair<double, double>> pluck{{1.0, 1.0}, {2.0, 0.45}, {3.0, 0.2}, {4.0, 0.08}};
const std::vector<std::pair<double, double>> gong{{1.0, 1.0}, {1.48, 0.6}, {2.12, 0.45}, {2.74, 0.3}, {3.9, 0.15}};

// A tile set down on the table: a short knock of filtered noise and a low body.
void knock(Samples& out, double start, double level)
{
    noise(out, start, 0.08, [](double) { return 2500.0; },
          [level](double t) { return 1.6 * level * std::min(1.0, t / 0.001) * std::exp(-t / 0.012); });
    strike(out, start, 190, 0.6 * level, 0.03);
}

Samples hover()
{
    Samples s = silence(0.06);
    strike(s, 0, 2400, 0.25, 0.012);
    return s;
}

Samples tileDiscarded()
{
    Samples s = silence(0.15);
    knock(s, 0, 0.8);
    return s;
}

Samples joined()
{
    Samples s = silence(0.6);
    strike(s, 0, 660, 0.5, 0.15, bell);
    strike(s, 0.12, 880, 0.5, 0.2, bell);
    return s;
}

Samples left()
{
    Samples s = silence(0.6);
    strike(s, 0, 880, 0.5, 0.15, bell);
    strike(s, 0.12, 587, 0.5, 0.2, bell);
    return s;
}

Samples chow()
{
    Samples s = silence(0.5);
    const double notes[] = {523.25, 659.25, 783.99};
    for (int i = 0; i < 3; ++i)
        strike(s, 0.08 * i, notes[i], 0.45, 0.09, pluck);
    return s;
}

Samples pong()
{
    Samples s = silence(0.45);
    for (int i = 0; i < 3; ++i)
        knock(s, 0.07 * i, 0.6);
    strike(s, 0.14, 659.25, 0.35, 0.12, pluck);
    return s;
}

Samples kong()
{
    Samples s = silence(0.7);
    for (int i = 0; i < 4; ++i)
        knock(s, 0.07 * i, 0.6);
    strike(s, 0.21, 329.63, 0.4, 0.2, bell);
    strike(s, 0.21, 493.88, 0.3, 0.2, bell);
    return s;
}

Samples mahjong()
{
    Samples s = silence(1.4);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i)
        strike(s, 0.09 * i, notes[i], 0.35, 0.18, bell);
    for (double note : notes)
        strike(s, 0.4, note, 0.22, 0.45, bell);
    return s;
}

Samples washout()
{
    Samples s = silence(0.7);
    glide(s, 0, 0.65, 520, 180, 0.35);
    return s;
}

Samples start()
{
    Samples s = silence(2.2);
    strike(s, 0, 110, 0.55, 0.6, gong);
    return s;
}

Samples meldSuggestion()
{
    Samples s = silence(0.35);
    strike(s, 0, 1318.5, 0.35, 0.06, bell);
    strike(s, 0.09, 1318.5, 0.35, 0.08, bell);
    return s;
}

Samples meldPassOnly()
{
    Samples s = silence(0.3);
    strike(s, 0, 659.25, 0.3, 0.07, bell);
    return s;
}

Samples windAssignment()
{
    Samples s = silence(0.8);
    noise(s, 0, 0.8, [](double t) { return 300.0 + 3000.0 * std::sin(std::numbers::pi * t / 0.8); },
          [](double t) { return 0.9 * std::sin(std::numbers::pi * t / 0.8); });
    return s;
}

// Lobby music that loops without a seam: every note has died away before the loop's end, and the
// drone completes a whole number of periods.
Samples lobbyMusic()
{
    constexpr double beat = 0.5;
    constexpr int beats = 24;
    Samples s = silence(beat * beats);
    const double scale[] = {293.66, 329.63, 392.0, 440.0, 493.88, 587.33};
    const int melody[beats] = {0, 2, 3, 5, 4, 3, 2, -1, 1, 3, 4, 2, 3, 1, 0, -1,
                               2, 3, 5, 4, 1, -1, -1, -1};
    for (int i = 0; i < beats; ++i)
        if (melody[i] >= 0)
            strike(s, beat * i, scale[melody[i]], 0.3, 0.35, pluck);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        s[i] += 0.05 * std::sin(tau * 73.5 * t) + 0.03 * std::sin(tau * 110.0 * t);
    }
    return s;
}

// Keeps the peak below full scale, and lets a one-shot sound end in silence so that it does not
// click when it stops; the looping music ends where it begins instead.
void finish(Samples& samples, bool oneShot)
{
    double peak = 0;
    for (double value : samples)
        peak = std::max(peak, std::abs(value));
    const double gain = peak > 0.85 ? 0.85 / peak : 1.0;
    const std::size_t fade = oneShot ? std::min(samples.size(), static_cast<std::size_t>(0.015 * rate)) : 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::size_t remaining = samples.size() - i;
        const double envelope = remaining < fade ? static_cast<double>(remaining) / static_cast<double>(fade) : 1.0;
        samples[i] *= gain * envelope;
    }
}

void put16(std::ofstream& out, std::uint16_t value)
{
    out.put(static_cast<char>(value & 0xff));
    out.put(static_cast<char>(value >> 8));
}

void put32(std::ofstream& out, std::uint32_t value)
{
    put16(out, static_cast<std::uint16_t>(value & 0xffff));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

bool writeWav(const std::filesystem::path& path, const Samples& samples)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);        // size of the format chunk
    put16(out, 1);         // PCM
    put16(out, 1);         // mono
    put32(out, rate);
    put32(out, rate * 2);  // bytes per second
    put16(out, 2);         // bytes per frame
    put16(out, 16);        // bits per sample
    out.write("data", 4);
    put32(out, dataBytes);
    for (double value : samples) {
        const double clipped = std::clamp(value, -1.0, 1.0);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32000))));
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds <directory>\n");
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "make_sounds: cannot create %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    const std::pair<const char*, Samples (*)()> sounds[] = {
        {"hover", hover},
        {"tile_discarded", tileDiscarded},
        {"joined", joined},
        {"left", left},
        {"chow", chow},
        {"pong", pong},
        {"kong", kong},
        {"mahjong", mahjong},
        {"washout", washout},
        {"start", start},
        {"meld_suggestion", meldSuggestion},
        {"meld_pass_only", meldPassOnly},
        {"wind_assignment", windAssignment},
        {"lobby_1min", lobbyMusic},
    };
    for (const auto& [name, make] : sounds) {
        const std::filesystem::path path = dir / (std::string(name) + ".wav");
        Samples samples = make();
        finish(samples, make != lobbyMusic);
        if (!writeWav(path, samples)) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
