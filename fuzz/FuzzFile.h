#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include <unistd.h>

// The loaders read files by path: each input goes through one scratch file in memory.
inline const std::string& WriteFuzzFile(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/dev/shm/qk7-fuzz-" + std::to_string(getpid());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}
