#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

// A folder of the fuzzer's own in memory, removed when the fuzzer ends.
inline const std::filesystem::path& FuzzFolder() {
    struct ScratchFolder {
        ~ScratchFolder() { std::filesystem::remove_all(path); }
        std::filesystem::path path = "/dev/shm/qk7-fuzz-" + std::to_string(getpid());
    };
    static const ScratchFolder scratch;
    std::filesystem::create_directories(scratch.path);
    return scratch.path;
}

// The loaders read files by path: each input goes through a scratch file of the given name
// in FuzzFolder().
inline std::string WriteFuzzFile(const std::uint8_t* data, std::size_t size,
                                 const std::string& name = "input") {
    const std::string path = (FuzzFolder() / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}
