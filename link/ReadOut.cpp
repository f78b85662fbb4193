#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "link/LinkSteps.h"
#include "link/Protocol.h"
#include "link/Transfers.h"

namespace {

constexpr int BlockDumpDecodedSize = 1 + BlockImageSize; // SendingStart, then the image
constexpr char BlockTimeoutMessage[] = "Fehler beim Auslesen!";

struct Reception {
    std::array<std::uint8_t, DumpSize> bytes{};
    int received = 0;
    bool timedOut = false;
};

// Collects chunks until the dump is complete or idleLimit polls pass without one.
// A chunk that would run past the dump's end is left unread.
Reception ReceiveDump(TransferContext& c, int idleLimit,
                      const std::function<void(int chunk, int received)>& showProgress) {
    Reception dump;
    int idle = 0;
    while (idle < idleLimit && dump.received < DumpSize) {
        const int waiting = c.port.InputCount();
        if (waiting == 0) {
            c.port.WaitForInput(PollMs);
        } else if (dump.received + waiting > DumpSize) {
            break;
        } else {
            c.port.Read(dump.bytes.data() + dump.received, waiting);
            dump.received += waiting;
            showProgress(waiting, dump.received);
            idle = 0;
        }
        ++idle;
    }
    dump.timedOut = idle >= idleLimit;
    return dump;
}

void ShowModel(TransferContext& c) {
    ShowModeValues(c.modes, c.grid);
    TrimModeNames(c.modes);
    ShowModeNames(c.modes, c.displayTexts, c.grid);
}

Reception ReceiveBlockDump(TransferContext& c) {
    c.bar.SetMaximum(BlockBarMaximum);
    c.pause.Sleep(RequestPauseMs);
    c.port.Write(DumpRequest);
    return ReceiveDump(c, BlockDumpIdlePolls, [&c](int chunk, int) {
        c.bar.SetPosition(c.bar.Position() + chunk * BlockBarMaximum / DumpSize);
    });
}

// A dump cut short (a chunk that ran past its end was left unread) is refused rather
// than decoded with zeros in place of the bytes that never came.
bool DecodeBlockDump(const Reception& dump, TransferContext& c) {
    if (dump.bytes[0] != SendingStart || dump.received < BlockDumpDecodedSize) return false;
    DecodeBlockImage(std::span(dump.bytes).subspan<1, BlockImageSize>(), c.modes, c.displayTexts);
    ShowModel(c);
    return true;
}

Reception ReceiveRecordDump(TransferContext& c) {
    c.bar.SetMaximum(DumpSize);
    c.port.ClearBuffer();
    c.port.Write(DumpRequest);
    c.pause.Sleep(RequestPauseMs);
    return ReceiveDump(c, RecordDumpIdlePolls,
                       [&c](int, int received) { c.bar.SetPosition(received); });
}

// The header and the used bytes of each of the first count records.
int RecordBytesDecoded(int count) {
    return count == 0 ? SettingsHeaderSize : ModeRecordOffset(count - 1) + ModeRecordUsedSize;
}

// A dump that stopped before the bytes to be decoded is refused, so that a broken
// transfer cannot replace the modes with zeros.
bool DecodeRecordDump(const Reception& dump, TransferContext& c) {
    if (dump.bytes[SettingsMarkerOffset] != SettingsMarker) return false;
    const std::uint8_t countByte = dump.bytes[SettingsCountOffset];
    const int count = RecordCount(countByte);
    if (dump.received < RecordBytesDecoded(count)) return false;

    c.image.fill(0);
    // The header bytes before the texts are not taken from the dump.
    std::copy(dump.bytes.begin() + SettingsLineOneOffset, dump.bytes.begin() + SettingsHeaderSize,
              c.image.begin() + SettingsLineOneOffset);
    for (int entry = 0; entry < count; ++entry) {
        const auto record = dump.bytes.begin() + ModeRecordOffset(entry);
        std::copy(record, record + ModeRecordUsedSize, c.image.begin() + ModeRecordOffset(entry));
    }
    DecodeSettingsImage(c.image, countByte, c.modes, c.displayTexts);
    ShowModel(c);
    return true;
}

} // namespace

void ReadFromUnit(TransferContext& c) {
    if (!OpenPort(c.port, c.messages, c.texts)) return;
    const std::string identification = ReadIdentification(c.port, c.pause);
    c.pause.Sleep(RequestPauseMs);
    c.bar.SetPosition(0);

    bool decoded = false;
    if (identification == BlockProtocolId) {
        const Reception dump = ReceiveBlockDump(c);
        if (dump.timedOut) {
            // The port stays open; the next command finds it so.
            c.messages.Show(BlockTimeoutMessage, FixedErrorTitle);
            return;
        }
        decoded = DecodeBlockDump(dump, c);
    } else if (identification == RecordProtocolId) {
        decoded = DecodeRecordDump(ReceiveRecordDump(c), c);
    }

    // Closed before the message, so the lamp is out while it shows.
    c.port.SetConnected(false);
    if (!decoded) c.messages.Show(c.texts[TextReadFailed], c.texts[TextError]);
    c.bar.SetPosition(0);
}
