#include <gtest/gtest.h>

#include "e2e/CtlFixture.h"
#include "e2e/SimProcess.h"
#include "link/ChosenModes.h"
#include "platform/History.h"

using namespace qk7;

// send --modes against qk7-sim of either protocol, at the wire's pace: the unit's other
// modes come back byte for byte as they were.
namespace {

class CtlChosenModes : public Ctl, public testing::WithParamInterface<const char*> {};

// Mode 1's name ends in a byte that the grid drops; a sending of the whole file would
// change it.
const char UnitValues[] = "Bereit\nAchtung\nStart\nVZ\nSZ\nNZ\nRP\nZK\n"
                          "Caf\xE9\n70\n80\n20\n1\n0\n0\n"
                          "Zwei\n70\n60\n20\n1\n0\n0\n"
                          "Drei\n70\n40\n20\n1\n1\n0\n"
                          "Vier\n70\n30\n20\n5\n0\n0\n";
const char FileValues[] = "R\nG\nS\nAA\nBB\nCC\nDD\nEE\n"
                          "Eins\n10\n10\n0\n1\n0\n0\n"
                          "Neu zwei\n55\n66\n11\n3\n1\n1\n"
                          "Drei\n10\n10\n0\n1\n0\n0\n"
                          "Neu vier\n44\n33\n22\n2\n0\n1\n";

TEST_P(CtlChosenModes, TheOtherModesComeBackByteForByte) {
    const std::string start = dir.Write("unit.txt", UnitValues);
    SimProcess sim({"--protocol", GetParam(), "--settings", QString::fromStdString(start)});
    const Outcome send =
        Run({"send", QString::fromStdString(sim.LinePath()),
             QString::fromStdString(dir.Write("file.txt", FileValues)), "--modes", "2,4"});
    EXPECT_EQ(send.exitCode, 0) << send.err;
    EXPECT_EQ(send.out, "");

    // Newest first: the read-back, the sending, the read-out before it.
    const std::vector<HistoryEntry> entries =
        HistoryEntries((data.Path() / "qk7" / "history").string());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].kind, EntryKind::ReadBack);
    EXPECT_EQ(entries[2].kind, EntryKind::Backup);
    const UnitGeneration& generation = *GenerationNamed(entries[0].generation);
    const std::vector<std::uint8_t>& before = entries[2].image;
    const std::vector<std::uint8_t>& after = entries[0].image;
    ASSERT_EQ(before.size(), after.size());
    for (int offset = 0; offset < generation.imageSize; ++offset) {
        const std::optional<int> mode = ModeOfField(generation.fieldAt(offset));
        if (mode == 1 || mode == 3) continue;
        EXPECT_EQ(after[offset], before[offset]) << generation.fieldAt(offset).name;
    }
    EXPECT_EQ(entries[0].settings.modes[0].ModeName, "Caf\xE9");
    EXPECT_EQ(entries[0].settings.modes[1].ModeName, "Neu zwei");
    EXPECT_EQ(entries[0].settings.modes[3].LeadTime(), 44);
    EXPECT_EQ(entries[0].settings.displayTexts[5], "Bereit");
}

INSTANTIATE_TEST_SUITE_P(Ctl, CtlChosenModes, testing::Values("block", "record"));

} // namespace
