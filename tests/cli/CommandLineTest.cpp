/*
 * Feeds literal argument lists to the command-line functions and checks what comes back or that
 * UsageError is thrown. The checks follow the order in which a line is taken apart:
 * ParseProgramLine splits off the program's own options, ParseCommandLine sorts the rest into
 * words and options by a CommandSyntax, and ChoosePort and ModeNumbers interpret single values.
 * The functions are called directly, so no unit or port is needed. The syntaxes are constants made
 * here, cut down to the fields a test needs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

using namespace qk7;

namespace {

TEST(CommandLine, PortIsAnIndexIntoTheListOrANameOrPath) {
    const std::vector<std::string> ports = {"/dev/ttyS0", "/tmp/unit"};
    EXPECT_EQ(ChoosePort("0", ports), "/dev/ttyS0");
    EXPECT_EQ(ChoosePort("1", ports), "/tmp/unit");
    EXPECT_EQ(ChoosePort("/tmp/unit", ports), "/tmp/unit");
    EXPECT_EQ(ChoosePort("/dev/ttyUSB7", ports), "/dev/ttyUSB7");
    EXPECT_EQ(ChoosePort("COM3", ports), "COM3");
    // With two ports, 2 is one past the last index. 18446744073709551617 is 2^64 + 1: a conversion
    // wrapping at 64 bits would make it 1 and quietly pick /tmp/unit.
    for (const std::string index : {"2", "18446744073709551617"})
        EXPECT_THROW(ChoosePort(index, ports), UsageError) << index;
    EXPECT_THROW(ChoosePort("0", {}), UsageError);
    // Qt would look for a relative name under /dev.
    EXPECT_EQ(ChoosePort(".", ports), std::filesystem::absolute(".").string());
}

// The last text describes the output option, and its presence is what lets a command take -o.
// Check leaves it out, so the same option is refused there.
const CommandSyntax Read = {"read", "", "", {{"PORT", ""}}, "write to FILE"};
const CommandSyntax Check = {"check", "", "", {{"FILE", ""}}};

TEST(CommandLine, OptionsAndWords) {
    const CommandLine read = ParseCommandLine(Read, {"read", "/dev/ttyS0", "-o", "a.txt"});
    EXPECT_EQ(read.words, std::vector<std::string>{"/dev/ttyS0"});
    EXPECT_EQ(read.output, "a.txt");
    EXPECT_EQ(ParseCommandLine(Read, {"read", "/dev/ttyS0"}).output, std::nullopt);

    // "-" alone is a word: standard output or input.
    const CommandLine dash = ParseCommandLine(Read, {"read", "--output", "-", "-"});
    EXPECT_EQ(dash.words, std::vector<std::string>{"-"});
    EXPECT_EQ(dash.output, "-");
    // After "--" every argument is a word.
    const CommandLine ended = ParseCommandLine(Read, {"read", "--", "-o", "-x"});
    EXPECT_EQ(ended.words, (std::vector<std::string>{"-o", "-x"}));
    EXPECT_EQ(ended.output, std::nullopt);
    // Words keep the bytes a path has on this system: UTF-8, or Windows' ANSI code page
    // (1252 where the tests run).
#ifdef _WIN32
    const std::string path = "Gr\xFC\xDF"
                             "e.txt";
#else
    // The literal is split because a hex escape takes in all hex digits that follow, and the e
    // after \x9F is one.
    const std::string path = "Gr\xC3\xBC\xC3\x9F"
                             "e.txt";
#endif
    EXPECT_EQ(ParseCommandLine(Check, {"check", "Gr\u00FC\u00DFe.txt"}).words,
              std::vector<std::string>{path});

    // An option without its value, an unknown option, and -O, which is not -o because case counts.
    const std::vector<QStringList> wrong = {
        {"read", "-o"}, {"read", "--verbose"}, {"read", "x", "-O", "y"}};
    for (const QStringList& arguments : wrong)
        EXPECT_THROW(ParseCommandLine(Read, arguments), UsageError)
            << arguments.join(' ').toStdString();
    EXPECT_THROW(ParseCommandLine(Check, {"check", "-o", "a.txt"}), UsageError);
    // Qt's stand-in for bytes that are no UTF-8: the name could be another file's.
    EXPECT_THROW(ParseCommandLine(Check, {"check", "a\uFFFD.txt"}), UsageError);
    EXPECT_THROW(ParseCommandLine(Read, {"read", "x", "-o", "a\uFFFD.txt"}), UsageError);
}

// The program's own options come before the command; what follows it is the command's.
TEST(CommandLine, TheCommandTakesWhatFollowsIt) {
    EXPECT_EQ(ParseProgramLine({"qk7ctl", "read", "--bogus", "-o", "x"}, "").command,
              (QStringList{"read", "--bogus", "-o", "x"}));
    const ProgramLine traced = ParseProgramLine({"qk7ctl", "--trace", "t.txt", "read", "x"}, "");
    EXPECT_EQ(traced.command, (QStringList{"read", "x"}));
    EXPECT_EQ(traced.trace, "t.txt");
    EXPECT_THROW(ParseProgramLine({"qk7ctl", "--trace"}, ""), UsageError);
    EXPECT_THROW(ParseProgramLine({"qk7ctl", "--bogus", "read"}, ""), UsageError);
    // Although -o is known to commands, it is refused ahead of one.
    EXPECT_THROW(ParseProgramLine({"qk7ctl", "-o", "x", "read"}, ""), UsageError);
    EXPECT_THROW(ParseProgramLine({"qk7ctl"}, ""), UsageError);
}

TEST(CommandLine, ModeListsAreReadStrictly) {
    // Numbers run from 1 to 16 and come back ascending, so 16,1 gives 1, 16. A number may occur
    // once, counting those inside ranges: 2-4,4 names 4 twice and is refused. Signs, spaces,
    // leading zeros and falling ranges are refused as well.
    const struct {
        const char* list;
        std::vector<int> modes; // empty: refused
    } cases[] = {
        {"3", {3}},        {"3,5-7", {3, 5, 6, 7}},
        {"16,1", {1, 16}}, {"1-16", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"5-5", {5}},      {"", {}},
        {"0", {}},         {"17", {}},
        {"03", {}},        {"3,", {}},
        {",3", {}},        {"3,,5", {}},
        {"3, 5", {}},      {"7-5", {}},
        {"3-", {}},        {"-3", {}},
        {"1-2-3", {}},     {"3,3", {}},
        {"2-4,4", {}},     {"+3", {}},
        {"x", {}},         {"3;5", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        if (c.modes.empty())
            EXPECT_THROW(ModeNumbers(c.list), UsageError);
        else
            EXPECT_EQ(ModeNumbers(c.list), c.modes);
    }
}

const CommandSyntax Sending = {
    "send", "", "", {{"PORT", ""}}, nullptr, {}, {{"modes", "LIST", ""}}};

TEST(CommandLine, AnOptionTakesItsValue) {
    EXPECT_EQ(ParseCommandLine(Sending, {"send", "COM3", "--modes", "3,5-7"}).Value("modes"),
              "3,5-7");
    EXPECT_EQ(ParseCommandLine(Sending, {"send", "COM3", "--modes=2"}).Value("modes"), "2");
    // A missing option gives nullopt, while one named without its value is an error.
    EXPECT_EQ(ParseCommandLine(Sending, {"send", "COM3"}).Value("modes"), std::nullopt);
    EXPECT_THROW(ParseCommandLine(Sending, {"send", "COM3", "--modes"}), UsageError);
}

} // namespace
