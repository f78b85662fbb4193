/*
 * Puts the identification question to a scripted FakeUnit on a TransferRig and checks both the
 * returned UnitAnswer and what happened on the port. The table of cases covers two generations
 * that are recognised, silence, a late reply and foreign text, and they share one test body. A
 * port that refuses to open and a line lost after the request are tested apart, since there the
 * failure kind matters too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/Protocol.h"
#include "link/UnitSearch.h"
#include "support/TransferRig.h"

using namespace qk7;

namespace {

struct SearchCase {
    const char* name;
    std::map<std::uint8_t, Answer> requests;
    UnitAnswer::Kind kind;
    // Compared by address, so a case has to name the object that UnitGenerations() leads to, not
    // an equal copy. Null where no generation claims the answer.
    const UnitGeneration* generation;
    std::string answer;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SearchCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << c.name;
}

class AskWhoIsOnTest : public testing::TestWithParam<SearchCase> {};

// Whatever is on the line hears one "T" and nothing more, and the port is closed after.
TEST_P(AskWhoIsOnTest, SendsOnlyTheIdentificationRequest) {
    const SearchCase& c = GetParam();
    TransferRig rig;
    FakeUnit device;
    device.requests = c.requests;
    rig.Use(device);
    const UnitAnswer answer = AskWhoIsOn(rig.device, rig.clock, UnitGenerations());
    EXPECT_EQ(answer.kind, c.kind);
    EXPECT_EQ(answer.generation, c.generation);
    EXPECT_EQ(answer.answer, c.answer);
    EXPECT_EQ(rig.device.WrittenBytes(), std::vector<std::uint8_t>{IdentifyRequest});
    EXPECT_FALSE(rig.device.Connected());
}

// A recognised answer may be shorter than the reply: "QK7V0614 b, more" is expected as "QK7V0614
// b". Foreign text stays whole, line end included. TooLate sends the same words as BlockUnit, but
// with 150 given to Say it has to count as silence with an empty answer. The case names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Devices, AskWhoIsOnTest,
    testing::Values(
        SearchCase{"BlockUnit",
                   {{'T', Say("Ablauf-Nr.")}},
                   UnitAnswer::Kind::Unit,
                   &BlockGeneration(),
                   "Ablauf-Nr."},
        SearchCase{"RecordUnit",
                   {{'T', Say("QK7V0614 b, more")}},
                   UnitAnswer::Kind::Unit,
                   &RecordGeneration(),
                   "QK7V0614 b"},
        SearchCase{"Silent", {}, UnitAnswer::Kind::NoAnswer, nullptr, ""},
        SearchCase{
            "TooLate", {{'T', Say("Ablauf-Nr.", 150)}}, UnitAnswer::Kind::NoAnswer, nullptr, ""},
        SearchCase{"AModem",
                   {{'T', Say("ERROR\r\n")}},
                   UnitAnswer::Kind::OtherAnswer,
                   nullptr,
                   "ERROR\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AskWhoIsOn, TellsAPortThatFails) {
    TransferRig rig;
    rig.device.refuseOpen = true;
    UnitAnswer answer = AskWhoIsOn(rig.device, rig.clock, UnitGenerations());
    EXPECT_EQ(answer.kind, UnitAnswer::Kind::PortFailed);
    EXPECT_EQ(answer.failure.kind, PortFailureKind::Busy);
    EXPECT_TRUE(rig.device.written.empty());

    // A rig of its own, because the first one still refuses to open.
    TransferRig lost;
    FakeUnit device;
    // The hang-up is the reply to "T", so here the port did open and has to be closed again. The
    // kind is LineLost, where the refused port gave Busy.
    device.requests = {{'T', Answer{.hangUp = true}}};
    lost.Use(device);
    answer = AskWhoIsOn(lost.device, lost.clock, UnitGenerations());
    EXPECT_EQ(answer.kind, UnitAnswer::Kind::PortFailed);
    EXPECT_EQ(answer.failure.kind, PortFailureKind::LineLost);
    EXPECT_FALSE(lost.device.Connected());
}

} // namespace
