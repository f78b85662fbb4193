#include "link/PortList.h"

#include <gtest/gtest.h>

namespace {

using Ports = std::vector<std::string>;

#ifdef _WIN32
constexpr const char* TwoExtraPorts = "C:\\sim\\a;;C:\\sim\\b;";
const Ports TwoExtraPortsShown = {"C:\\sim\\a", "C:\\sim\\b", "COM1"};
#else
constexpr const char* TwoExtraPorts = "/tmp/sim-b::/tmp/sim-a:";
const Ports TwoExtraPortsShown = {"/tmp/sim-a", "/tmp/sim-b", "COM1"};
#endif

TEST(BuildPortList, SortsByteForByte) {
    EXPECT_EQ(BuildPortList({"COM2", "COM10", "COM1"}, nullptr), (Ports{"COM1", "COM10", "COM2"}));
    EXPECT_EQ(BuildPortList({"/dev/ttyUSB1", "/dev/ttyS0", "/dev/ttyACM0"}, ""),
              (Ports{"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyUSB1"}));
}

TEST(BuildPortList, AddsExtraPathsInFullAndSkipsEmptyEntries) {
    EXPECT_EQ(BuildPortList({"COM1"}, TwoExtraPorts), TwoExtraPortsShown);
}

TEST(BuildPortList, ShowsAPortNamedTwiceOnce) {
    EXPECT_EQ(BuildPortList({"/dev/ttyS0"}, "/dev/ttyS0"), (Ports{"/dev/ttyS0"}));
}

TEST(BuildPortList, EmptyWithoutAnyPort) {
    EXPECT_TRUE(BuildPortList({}, nullptr).empty());
    EXPECT_TRUE(BuildPortList({}, "").empty());
}

TEST(ClampComNr, LimitsToTheEntriesPresent) {
    struct Case {
        int comNr, count, expected;
    };
    for (const Case c :
         {Case{2, 3, 2}, Case{0, 3, 0}, Case{3, 3, 2}, Case{99, 3, 2}, Case{-1, 3, -1},
          Case{-7, 3, -1}, Case{0, 0, -1}, Case{5, 0, -1}, Case{-5, 0, -1}})
        EXPECT_EQ(ClampComNr(c.comNr, c.count), c.expected)
            << "ComNr " << c.comNr << " with " << c.count << " ports";
}

} // namespace
