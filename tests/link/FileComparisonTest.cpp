/*
 * Compares what two sides would send, one protocol at a time. A side is a bare grid, tied to no
 * protocol, or also carries an image made for one. GenerationsToCompare picks the protocols worth
 * comparing for a pair, and CompareSendings then gives each side's own result and the differences
 * under one of them.
 */
#include <gtest/gtest.h>

#include "link/FileComparison.h"
#include "support/GridRows.h"

using namespace qk7;

// Two sides compared with no unit: for which protocols, and what a side that a protocol
// does not take comes to.
namespace {

using enum TransferResult;

SendingSide Typed(const PlainGrid& grid) {
    return {grid, {}};
}

SendingSide EntryOf(const UnitGeneration& generation, const PlainGrid& grid) {
    SendingSide side = Typed(grid);
    // The image is built by the same generation it is labelled with, so under that protocol it
    // compares equal to the bare grid it came from.
    side.image = ImageToRestore{&generation, ImageAfterSending(generation, {}, grid)};
    return side;
}

TEST(FileComparison, AnEntryNamesItsProtocolAndIsSentToNoOther) {
    const PlainGrid grid = RowWith(ColumnLead, "7.0");
    const SendingSide file = Typed(grid);
    const SendingSide block = EntryOf(BlockGeneration(), grid);
    const SendingSide record = EntryOf(RecordGeneration(), grid);

    EXPECT_EQ(GenerationsToCompare(file, file).size(), UnitGenerations().size());
    EXPECT_EQ(GenerationsToCompare(file, record),
              std::vector<const UnitGeneration*>{&RecordGeneration()});
    EXPECT_TRUE(CompareSendings(RecordGeneration(), file, record).Same());
    EXPECT_TRUE(CompareSendings(BlockGeneration(), block, file).Same());

    // No protocol fits both entries, so both are offered; under the block protocol the record
    // entry is then refused while the block entry still comes out as Done.
    const std::vector<const UnitGeneration*> both = GenerationsToCompare(block, record);
    ASSERT_EQ(both, (std::vector<const UnitGeneration*>{&BlockGeneration(), &RecordGeneration()}));
    const SidesComparison toBlock = CompareSendings(BlockGeneration(), block, record);
    // An empty list of differences is not enough for Same(): a refused side makes it false.
    EXPECT_FALSE(toBlock.Same());
    EXPECT_EQ(toBlock.first.result, Done);
    EXPECT_EQ(toBlock.second.result, OtherGeneration);
    EXPECT_TRUE(toBlock.differences.empty()) << "nothing to compare with";
}

// A name after an unnamed mode: the record protocol takes no such file, the block
// protocol compares it.
TEST(FileComparison, AFileAProtocolRefusesIsSaidSo) {
    PlainGrid gap = RowWith(ColumnLead, "7.0");
    gap.SetCell(ColumnName, 3, "Drei");
    const SendingSide plain = Typed(RowWith(ColumnLead, "7.0"));

    const SidesComparison record = CompareSendings(RecordGeneration(), plain, Typed(gap));
    EXPECT_EQ(record.second.result, GapInNames);
    // The gap counts rows from 1: row 2 is unnamed and row 3 is the name after it. The value field
    // further down counts modes from 0, so the same row 3 has index 2 there.
    EXPECT_EQ(record.second.gap, (NameGap{2, 3}));
    EXPECT_FALSE(record.Same());

    const SidesComparison block = CompareSendings(BlockGeneration(), plain, Typed(gap));
    EXPECT_EQ(block.second.result, Done);
    ASSERT_FALSE(block.differences.empty());
    EXPECT_EQ(block.differences[0].field, (StandardValueField{StandardValue::ModeName, 2}));
    EXPECT_EQ(block.differences[0].second, (SideValue{"Drei", "Drei"}));
}

} // namespace
