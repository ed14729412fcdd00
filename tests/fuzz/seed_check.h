#pragma once
// How a harness says that it refused part of its input: a frame that a protocol error ended, an
// event the model would not take, a file its reader refused. While fuzzing, a refusal is one more
// path. When CTest plays the seeds one by one, the environment variable MAHJONG_FUZZ_SEED tells what
// each seed must do, and a seed that does otherwise aborts with the reason:
//   plays    every part is taken, to the end of the input;
//   refused  the input is refused, and at its last part (nothing after the refusal goes unplayed).
// A harness keeps one Refusals for each input and reports every refusal to it.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fuzz {

class Refusals
{
public:
    enum class Expect { Anything, Plays, Refused };

    Refusals() = default;
    Refusals(const Refusals&) = delete;
    Refusals& operator=(const Refusals&) = delete;

    ~Refusals()
    {
        if (expected() == Expect::Refused && count_ == 0)
            fail("the seed played to its end, but it is one that must be refused");
    }

    // A part of the input was refused for that reason; partsLeft tells whether parts after it, which
    // the input holds, will not be played.
    void refuse(const std::string& reason, bool partsLeft = false)
    {
        ++count_;
        if (expected() == Expect::Plays)
            fail("refused: " + reason);
        if (expected() == Expect::Refused && partsLeft)
            fail("refused before its end, so the rest never played: " + reason);
    }

    static Expect expected()
    {
        static const Expect expect = [] {
            const char* value = std::getenv("MAHJONG_FUZZ_SEED");
            if (value && std::strcmp(value, "plays") == 0)
                return Expect::Plays;
            if (value && std::strcmp(value, "refused") == 0)
                return Expect::Refused;
            return Expect::Anything;
        }();
        return expect;
    }

private:
    [[noreturn]] static void fail(const std::string& what)
    {
        std::fprintf(stderr, "seed check: %s\n", what.c_str());
        std::abort();
    }

    int count_ = 0;
};

} // namespace fuzz
