#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace {

TEST(CommandLine, PortIsAnIndexIntoTheListOrANameOrPath) {
    const std::vector<std::string> ports = {"/dev/ttyS0", "/tmp/unit"};
    EXPECT_EQ(ChoosePort("0", ports), "/dev/ttyS0");
    EXPECT_EQ(ChoosePort("1", ports), "/tmp/unit");
    EXPECT_EQ(ChoosePort("/tmp/unit", ports), "/tmp/unit");
    EXPECT_EQ(ChoosePort("/dev/ttyUSB7", ports), "/dev/ttyUSB7");
    EXPECT_EQ(ChoosePort("COM3", ports), "COM3");
    for (const std::string index : {"2", "18446744073709551617"})
        EXPECT_THROW(ChoosePort(index, ports), UsageError) << index;
    EXPECT_THROW(ChoosePort("0", {}), UsageError);
}

TEST(CommandLine, OptionsAndWords) {
    const CommandLine read = ParseCommandLine({"/dev/ttyS0", "-o", "a.txt"}, true);
    EXPECT_EQ(read.words, std::vector<std::string>{"/dev/ttyS0"});
    EXPECT_EQ(read.output, "a.txt");
    EXPECT_FALSE(read.help);

    const CommandLine dash = ParseCommandLine({"--output", "-", "-"}, true);
    EXPECT_EQ(dash.words, std::vector<std::string>{"-"});
    EXPECT_EQ(dash.output, "-");
    EXPECT_TRUE(ParseCommandLine({"x", "--help"}, false).help);

    const std::vector<std::vector<std::string>> wrong = {{"-o"}, {"--verbose"}, {"x", "-O", "y"}};
    for (const std::vector<std::string>& arguments : wrong)
        EXPECT_THROW(ParseCommandLine(arguments, true), UsageError) << arguments.back();
    EXPECT_THROW(ParseCommandLine({"-o", "a.txt"}, false), UsageError);
}

} // namespace
