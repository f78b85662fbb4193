/*
 * Pins down how the list of ports is put together from the reported ports and a string of extra
 * paths, how a checked port stays in view after it has gone, and how a position is fitted to the
 * length of the list. The functions under test get their input as arguments, so no real port is
 * needed.
 */
#include "link/PortList.h"

#include <gtest/gtest.h>

using namespace qk7;

namespace {

using Ports = std::vector<std::string>;

std::vector<PortInfo> Infos(const Ports& names) {
    std::vector<PortInfo> ports;
    for (const std::string& name : names)
        ports.push_back({name, {}});
    return ports;
}

Ports Names(const std::vector<PortInfo>& ports) {
    Ports names;
    for (const PortInfo& port : ports)
        names.push_back(port.name);
    return names;
}

#ifdef _WIN32
// The separator is ';' here and ':' elsewhere, since a Windows path has a colon of its own. The
// doubled and the trailing separator make the empty entries to be skipped. Both paths sort before
// COM1, as ':' (0x3A) is below 'O'.
constexpr const char* TwoExtraPorts = "C:\\sim\\a;;C:\\sim\\b;";
const Ports TwoExtraPortsShown = {"C:\\sim\\a", "C:\\sim\\b", "COM1"};
#else
// Named in reverse order, so that the sorting shows; '/' (0x2F) is below 'C'.
constexpr const char* TwoExtraPorts = "/tmp/sim-b::/tmp/sim-a:";
const Ports TwoExtraPortsShown = {"/tmp/sim-a", "/tmp/sim-b", "COM1"};
#endif

// There is no numeric order: COM10 comes before COM2, because '1' is below '2' in the fourth
// place.
TEST(BuildPortList, SortsByteForByte) {
    EXPECT_EQ(Names(BuildPortList(Infos({"COM2", "COM10", "COM1"}), nullptr)),
              (Ports{"COM1", "COM10", "COM2"}));
    EXPECT_EQ(Names(BuildPortList(Infos({"/dev/ttyUSB1", "/dev/ttyS0", "/dev/ttyACM0"}), "")),
              (Ports{"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyUSB1"}));
}

TEST(BuildPortList, AddsExtraPathsInFullAndSkipsEmptyEntries) {
    EXPECT_EQ(Names(BuildPortList(Infos({"COM1"}), TwoExtraPorts)), TwoExtraPortsShown);
}

TEST(BuildPortList, ShowsAPortNamedTwiceOnceWithTheSystemsDetails) {
    EXPECT_EQ(BuildPortList({{"/dev/ttyS0", "16550A"}}, "/dev/ttyS0"),
              (std::vector<PortInfo>{{"/dev/ttyS0", "16550A"}}));
}

TEST(BuildPortList, EmptyWithoutAnyPort) {
    EXPECT_TRUE(BuildPortList({}, nullptr).empty());
    EXPECT_TRUE(BuildPortList({}, "").empty());
}

TEST(PortsToShow, KeepsTheCheckedPortByNameWhenItGoesAway) {
    const std::vector<PortInfo> now = {{"/dev/ttyACM0", "Arduino"}, {"/dev/ttyUSB1", "FT232R"}};
    struct Case {
        const char* name;
        std::optional<std::string> checked;
        std::vector<PortEntry> shown;
    };
    const Case cases[] = {
        {"nothing checked", std::nullopt, {{now[0], true}, {now[1], true}}},
        {"checked one still there", "/dev/ttyUSB1", {{now[0], true}, {now[1], true}}},
        {"checked one gone, sorts between",
         "/dev/ttyS0",
         {{now[0], true}, {{"/dev/ttyS0", ""}, false}, {now[1], true}}},
        {"checked one gone, sorts last",
         "/dev/ttyUSB9",
         {{now[0], true}, {now[1], true}, {{"/dev/ttyUSB9", ""}, false}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PortsToShow(now, c.checked), c.shown) << c.name;
    EXPECT_EQ(PortsToShow({}, "/dev/ttyUSB0"),
              (std::vector<PortEntry>{{{"/dev/ttyUSB0", ""}, false}}));
}

TEST(PortsToShow, ShowsAListedPathThatLeadsNowhereAsAbsent) {
    // The false says that the path leads nowhere. Checked or not, the port is shown once and as
    // absent.
    const PortInfo missing{"/tmp/qk7-unit", "", false};
    EXPECT_EQ(PortsToShow({missing}, std::nullopt), (std::vector<PortEntry>{{missing, false}}));
    EXPECT_EQ(PortsToShow({missing}, "/tmp/qk7-unit"), (std::vector<PortEntry>{{missing, false}}));
}

TEST(ClampComNr, LimitsToTheEntriesPresent) {
    struct Case {
        int comNr, count, expected;
    };
    // Positions count from 0, and -1 stands for no port: 3 with three ports becomes 2, and an
    // empty list turns even 0 into -1.
    for (const Case c :
         {Case{2, 3, 2}, Case{0, 3, 0}, Case{3, 3, 2}, Case{99, 3, 2}, Case{-1, 3, -1},
          Case{-7, 3, -1}, Case{0, 0, -1}, Case{5, 0, -1}, Case{-5, 0, -1}})
        EXPECT_EQ(ClampComNr(c.comNr, c.count), c.expected)
            << "ComNr " << c.comNr << " with " << c.count << " ports";
}

} // namespace
