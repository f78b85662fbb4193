/*
 * Checks how ports are listed, shown and found again, with plain values in and out. The system's
 * ports and a separated string of extra paths become one sorted list. That list and the checked
 * port give the entries to show, and a remembered adapter is looked up among such entries by
 * index. The table tests print the text of a case when it fails.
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
// The doubled separator and the one at the end each leave an empty entry, which must not become a
// port. Windows needs the semicolon because a colon is part of a drive path.
constexpr const char* TwoExtraPorts = "C:\\sim\\a;;C:\\sim\\b;";
// Bytes decide the order: ':' (0x3A) is below 'O' (0x4F), so "C:\sim" comes before "COM1".
const Ports TwoExtraPortsShown = {"C:\\sim\\a", "C:\\sim\\b", "COM1"};
#else
constexpr const char* TwoExtraPorts = "/tmp/sim-b::/tmp/sim-a:";
// The paths were given in reverse, so this order shows that extra paths are sorted in with the
// rest; '/' (0x2F) is below 'C' (0x43).
const Ports TwoExtraPortsShown = {"/tmp/sim-a", "/tmp/sim-b", "COM1"};
#endif

TEST(BuildPortList, SortsByteForByte) {
    // "COM10" precedes "COM2" because '1' is below '2' in the fourth character; the digits are not
    // compared as a number.
    EXPECT_EQ(Names(BuildPortList(Infos({"COM2", "COM10", "COM1"}), nullptr)),
              (Ports{"COM1", "COM10", "COM2"}));
    EXPECT_EQ(Names(BuildPortList(Infos({"/dev/ttyUSB1", "/dev/ttyS0", "/dev/ttyACM0"}), "")),
              (Ports{"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyUSB1"}));
}

TEST(BuildPortList, AddsExtraPathsInFullAndSkipsEmptyEntries) {
    EXPECT_EQ(Names(BuildPortList(Infos({"COM1"}), TwoExtraPorts)), TwoExtraPortsShown);
}

TEST(BuildPortList, ShowsAPortNamedTwiceOnceWithTheSystemsDetails) {
    // The extra path brings no details of its own, so the entry that survives must be the system's
    // one with "16550A".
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
    // A checked port that is gone comes back with an empty description and marked absent, at its
    // sorted place: "/dev/ttyS0" falls between "ttyACM0" and "ttyUSB1", "/dev/ttyUSB9" after both.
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
    // The last value marks the path as leading nowhere. It must reach the shown entry, and
    // checking the same name must not add a second one.
    const PortInfo missing{"/tmp/qk7-unit", "", false};
    EXPECT_EQ(PortsToShow({missing}, std::nullopt), (std::vector<PortEntry>{{missing, false}}));
    EXPECT_EQ(PortsToShow({missing}, "/tmp/qk7-unit"), (std::vector<PortEntry>{{missing, false}}));
}

TEST(ClampComNr, LimitsToTheEntriesPresent) {
    struct Case {
        int comNr, count, expected;
    };
    // An index past the end falls back to the last entry (3 of 3 gives 2), a negative one becomes
    // -1, and an empty list gives -1 even for index 0.
    for (const Case c :
         {Case{2, 3, 2}, Case{0, 3, 0}, Case{3, 3, 2}, Case{99, 3, 2}, Case{-1, 3, -1},
          Case{-7, 3, -1}, Case{0, 0, -1}, Case{5, 0, -1}, Case{-5, 0, -1}})
        EXPECT_EQ(ClampComNr(c.comNr, c.count), c.expected)
            << "ComNr " << c.comNr << " with " << c.count << " ports";
}

} // namespace

namespace {

const UsbIds Ftdi{0x0403, 0x6001};
const UsbIds Ch340{0x1A86, 0x7523};

// Pass no ids for a port that is not a USB adapter. Port fields not named here keep their
// defaults.
PortEntry Adapter(std::string name, std::optional<UsbIds> usb, std::string serial = {},
                  bool present = true) {
    return {{.name = std::move(name), .usb = usb, .serialNumber = std::move(serial)}, present};
}

struct RememberedCase {
    const char* what;
    std::vector<PortEntry> ports;
    RememberedPort remembered;
    std::optional<std::size_t> found;
};

} // namespace

// The adapter is found on another socket, under another name; a port that only sits where
// the remembered one sat, or shares its ids with another, is never taken for it.
TEST(FindRememberedPort, FindsTheAdapterWhereverItIsAndNothingInItsPlace) {
    // The remembered strings are name, serial number and ids. In the first "moved" case the old
    // name now belongs to a Ch340, so the serial "A1" must win and give index 1.
    const RememberedCase cases[] = {
        {"by name", {Adapter("COM3", Ftdi, "A1"), Adapter("COM4", Ch340)}, {"COM4", "", ""}, 1},
        {"moved: new name, same serial",
         {Adapter("/dev/ttyUSB0", Ch340), Adapter("/dev/ttyUSB1", Ftdi, "A1")},
         {"/dev/ttyUSB0", "A1", "0403:6001"},
         1},
        {"moved: without a serial, the one port with its ids",
         {Adapter("COM3", Ftdi, "A1"), Adapter("COM9", Ch340)},
         {"COM5", "", "1a86:7523"},
         1},
        {"moved: two ports with its ids and no serial to tell them apart",
         {Adapter("COM8", Ch340), Adapter("COM9", Ch340)},
         {"COM5", "", "1a86:7523"},
         std::nullopt},
        {"another adapter of the same kind",
         {Adapter("COM3", Ftdi, "B2")},
         {"COM5", "A1", "0403:6001"},
         std::nullopt},
        {"listed by name though absent",
         {Adapter("COM3", Ftdi, "A1"), Adapter("COM7", {}, {}, false)},
         {"COM7", "", ""},
         1},
        {"gone, its adapter absent",
         {Adapter("COM3", Ftdi, "A1", false)},
         {"COM5", "A1", "0403:6001"},
         std::nullopt},
        {"gone, nothing in the list", {}, {"COM7", "A1", "0403:6001"}, std::nullopt},
        {"the name of a pseudo-terminal", {Adapter("/dev/pts/3", {})}, {"/dev/pts/3", "", ""}, 0},
        {"stored ids that are no ids",
         {Adapter("COM9", Ch340)},
         {"COM5", "", "1a86-7523"},
         std::nullopt},
    };
    for (const RememberedCase& c : cases)
        EXPECT_EQ(FindRememberedPort(c.ports, c.remembered), c.found) << c.what;
}

TEST(RememberPort, KeepsTheNameAndTheAdapter) {
    EXPECT_EQ(RememberPort({.name = "COM3", .usb = Ftdi, .serialNumber = "A1"}),
              (RememberedPort{"COM3", "A1", "0403:6001"}));
    EXPECT_EQ(RememberPort({.name = "/dev/pts/3"}), (RememberedPort{"/dev/pts/3", "", ""}));
}

TEST(AdapterText, NamesTheChipOfEachKnownVendor) {
    // Both products of 0x1A86 get the same chip name; an unknown vendor such as 0x2341 gets its
    // ids alone, padded to four digits.
    const std::pair<UsbIds, const char*> cases[] = {
        {{0x0403, 0x6001}, "FTDI (0403:6001)"},
        {{0x067B, 0x2303}, "Prolific PL2303 (067b:2303)"},
        {{0x1A86, 0x7523}, "WCH CH340/CH341 (1a86:7523)"},
        {{0x1A86, 0x5523}, "WCH CH340/CH341 (1a86:5523)"},
        {{0x10C4, 0xEA60}, "Silicon Labs CP210x (10c4:ea60)"},
        {{0x2341, 0x0043}, "2341:0043"},
    };
    for (const auto& [ids, text] : cases)
        EXPECT_EQ(AdapterText({.name = "COM3", .usb = ids}), text);
    EXPECT_EQ(AdapterText({.name = "/dev/pts/3"}), "");
}

TEST(ParseUsbId, ReadsBackWhatIsStored) {
    EXPECT_EQ(ParseUsbId(UsbIdText(Ch340)), Ch340);
    EXPECT_EQ(ParseUsbId("1A86:7523"), Ch340);
    // "-a86:7523" and " a86:7523" have the right length, so each character must be checked as a
    // hex digit; a lenient number parser would accept the sign or the blank.
    for (const char* text :
         {"", "1a86", "1a86:752", "1a86:75230", "1a86-7523", "1a8g:7523", "-a86:7523", " a86:7523"})
        EXPECT_EQ(ParseUsbId(text), std::nullopt) << text;
}
