/*
 * Checks IsPortDevice against a table of words, each paired with the answer expected. On Windows
 * the form of the name decides, elsewhere what the path leads to, so a real file, folder, FIFO and
 * link are made first in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "platform/SystemPorts.h"
#include "support/TempDir.h"

using namespace qk7;

namespace {

struct Word {
    std::string word;
    bool port;
};

// What a command that takes a file or a port takes for a port; a file is never opened as
// one.
TEST(PortDevice, IsAPortDeviceOnlyWhereTheSystemSaysSo) {
    TempDir dir;
    const std::string file = dir.Write("K7Std.txt", "Bereit\n");
    std::filesystem::create_directory(dir.Path() / "folder");
#ifdef _WIN32
    const std::vector<Word> words = {
        {"COM1", true},
        {"com3", true},
        {"COM12", true},
        {"\\\\.\\COM10", true},
        {"COM0", false},
        {"COM", false},
        {"COM3.txt", false},
        {"COMX", false},
        {"\\\\.\\", false},
        {file, false},
        {(dir.Path() / "folder").string(), false},
    };
#else
    // A FIFO is neither a regular file nor a folder, so ruling out those two would not be enough.
    const std::string fifo = (dir.Path() / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The link counts as a port because its target is a character device: links have to be
    // followed.
    std::filesystem::create_symlink("/dev/null", dir.Path() / "link");
    const std::vector<Word> words = {
        {"/dev/null", true},
        {(dir.Path() / "link").string(), true},
        {"/dev/ptmx", true},
        {file, false},
        {(dir.Path() / "folder").string(), false},
        {fifo, false},
        {(dir.Path() / "missing").string(), false},
        {"COM3", false},
        {"", false},
    };
#endif
    for (const Word& word : words)
        EXPECT_EQ(IsPortDevice(word.word), word.port) << word.word;
}

} // namespace
