#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "link/Transfers.h"
#include "support/FakeDevice.h"
#include "support/FakeUnit.h"
#include "support/Recorders.h"
#include "support/VirtualClock.h"

namespace qk7 {

using ModeFields = std::tuple<int, int, int, int, std::array<std::uint8_t, 8>, int, std::string>;

// The fields of every entry, comparable and printable.
inline std::vector<ModeFields> FieldsOf(const ModeTable& modes) {
    std::vector<ModeFields> fields;
    for (const ModeEntry& e : modes)
        fields.emplace_back(e.LeadTime(), e.ShotTime(), e.RunOnTime(), e.Repetitions(), e.FlagBits,
                            e.ModeFlags, e.ModeName);
    return fields;
}

// Everything a transfer command works on but the port and the pause; the window's
// parts are plain recorders.
struct Workbench {
    Workbench() = default;
    Workbench(const Workbench&) = delete; // the references below point into it

    TransferContext ContextWith(ComPort& port, Pause& pause) {
        return {.port = port,
                .pause = pause,
                .bar = bar,
                .grid = grid,
                .settings = settings,
                .generations = generations};
    }
    // Takes over what a read-out read, as the window does.
    void Adopt(const TransferOutcome& outcome) {
        if (outcome.read) AdoptReadOut(*outcome.read, settings, grid);
    }

    // What a transfer may change, to compare before and after.
    struct Snapshot {
        std::vector<ModeFields> modes;
        DisplayTexts displayTexts;
        PlainGrid grid;
        SettingsImage image;
    };
    Snapshot Take() const { return {FieldsOf(modes), displayTexts, grid, image}; }
    void ExpectUnchangedSince(const Snapshot& before) const {
        EXPECT_EQ(FieldsOf(modes), before.modes);
        EXPECT_EQ(displayTexts, before.displayTexts);
        EXPECT_EQ(grid.cells, before.grid.cells);
        EXPECT_EQ(grid.switches, before.grid.switches);
        EXPECT_EQ(image, before.image);
    }

    ProgressRecorder bar;
    PlainGrid grid;
    UnitSettings settings;
    ModeTable& modes = settings.modes;
    DisplayTexts& displayTexts = settings.displayTexts;
    SettingsImage& image = settings.image;
    std::span<const UnitGeneration> generations = UnitGenerations();
};

// A workbench with a fake unit on the line, in virtual time.
struct TransferRig : Workbench {

    // Puts this unit on the line.
    void Use(FakeUnit newUnit) {
        unit = std::move(newUnit);
        unit.Attach(device);
    }
    TransferContext Context() { return ContextWith(device, clock); }

    VirtualClock clock;
    FakeDevice device{clock};
    FakeUnit unit;
};

} // namespace qk7
