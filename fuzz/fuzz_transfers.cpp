#include <cstdint>
#include <cstring>

#include "link/Transfers.h"
#include "messages/TransferMessages.h"
#include "support/FakeDevice.h"
#include "support/Recorders.h"
#include "support/VirtualClock.h"

using namespace qk7;

namespace {

// Answers every byte the tool writes with the next piece of the fuzzer's input:
// a control byte: 0xFF pulls the adapter; otherwise its low six bits give how many bytes
// follow (63: up to 600, enough for a whole dump), sent after (control >> 6) x 40 ms.
class FuzzedUnit {
public:
    FuzzedUnit(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    void Answer(FakeDevice& device) {
        if (at_ >= size_) return;
        const std::uint8_t control = data_[at_++];
        if (control == 0xFF) {
            device.HangUp();
            return;
        }
        const std::size_t wanted = (control & 0x3F) == 0x3F ? 600 : control & 0x3F;
        const std::size_t count = std::min(wanted, size_ - at_);
        device.Deliver({data_ + at_, data_ + at_ + count}, (control >> 6) * 40);
        at_ += count;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void FillGrid(PlainGrid& grid) {
    const char* cells[][5] = {{"Standard A", "7.0", "8.0", "2.0", "1"},
                              {"Duell \xE4\xDF", "12,5", "0.5", "15", "150"},
                              {"", "", "", "", ""},
                              {"Late", "1e3", "-5", ".", "x"}};
    for (int row = 0; row < 4; ++row)
        for (int column = 1; column < GridColumns; ++column)
            grid.SetCell(column, row + 1, cells[row][column - 1]);
    grid.SetSwitch(0, true);
    grid.SetSwitch(17, true);
}

void CheckModes(const ModeTable& modes) {
    for (int i = 0; i < ModeCount; ++i)
        if (modes[i].ModeName.size() > 18 || modes[i].RunOnTime() > 255 ||
            modes[i].Repetitions() > 255)
            __builtin_trap();
}

} // namespace

// A read-out and then a sending against a unit whose every answer comes from the input.
// Whatever it answers, the commands end (in virtual time), say what happened in words and
// never read or write out of bounds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    VirtualClock clock;
    FakeDevice device(clock);
    FuzzedUnit unit(data, size);
    device.onWrite = [&](std::uint8_t) { unit.Answer(device); };
    ProgressRecorder bar;
    TextTable texts;
    LoadBuiltInTexts(texts);
    PlainGrid grid;
    FillGrid(grid);
    UnitSettings settings;
    settings.displayTexts = {"VZ", "SZ", "NZ", "RP", "ZK", "Bereit", "Achtung", "Start"};
    TransferContext context{
        .port = device, .pause = clock, .bar = bar, .grid = grid, .settings = settings};

    for (const Transfer transfer : {Transfer::ReadOut, Transfer::Sending}) {
        const TransferOutcome outcome =
            transfer == Transfer::ReadOut ? ReadFromUnit(context) : SendToUnit(context);
        if (outcome.read) AdoptReadOut(*outcome.read, settings, grid);
        const std::optional<TransferMessage> message = MessageFor(transfer, outcome, texts);
        if (message && message->text.empty()) __builtin_trap();
        CheckModes(settings.modes);
        device.SetConnected(false);
    }
    return 0;
}
