#pragma once
// What the seed writers share: a seed as the frames it holds, written to a file of its folder. A
// writer derives its own seed from SeedFile<itself> and adds what its target's frames need.

#include "protocol/senders.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace fuzz {

template<class Seed>
class SeedFile
{
public:
    template<styx_message P>
    Seed& packet(const P& p)
    {
        return append(finished_frame(p));
    }

    Seed& append(const std::vector<unsigned char>& bytes)
    {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return static_cast<Seed&>(*this);
    }

    void write(const std::string& folder, const std::string& name) const
    {
        const std::string path = folder + "/" + name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
        if (!out)
            std::fprintf(stderr, "could not write %s\n", path.c_str());
    }

private:
    std::vector<unsigned char> bytes_;
};

} // namespace fuzz
