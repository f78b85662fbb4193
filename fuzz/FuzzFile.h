#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

// The loaders read files by path: each input goes through one scratch file in memory,
// removed when the fuzzer ends.
inline const std::string& WriteFuzzFile(const std::uint8_t* data, std::size_t size) {
    struct ScratchFile {
        ~ScratchFile() { std::remove(path.c_str()); }
        std::string path = "/dev/shm/qk7-fuzz-" + std::to_string(getpid());
    };
    static const ScratchFile scratch;
    std::ofstream(scratch.path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return scratch.path;
}
