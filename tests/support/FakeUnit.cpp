#include "support/FakeUnit.h"

#include <algorithm>

namespace {

constexpr std::uint8_t StartOfSending = '>';
constexpr int IdentificationAfterMs = 5;
constexpr int DumpAfterMs = 20;

void Perform(FakeDevice& device, const Answer& answer) {
    for (const Chunk& chunk : answer.chunks)
        device.Deliver(chunk.bytes, chunk.afterMs);
    if (answer.hangUp) device.HangUp();
}

} // namespace

Answer Acknowledge(int afterMs) {
    return {{{afterMs, {0xFE}}}};
}

Answer Say(const std::string& text, int afterMs) {
    return {{{afterMs, std::vector<std::uint8_t>(text.begin(), text.end())}}};
}

std::vector<Chunk> InChunks(const std::vector<std::uint8_t>& bytes, int size, int afterMs,
                            int everyMs) {
    std::vector<Chunk> chunks;
    for (std::size_t first = 0; first < bytes.size(); first += size) {
        const std::size_t end = std::min(bytes.size(), first + size);
        chunks.push_back({afterMs, {bytes.begin() + first, bytes.begin() + end}});
        afterMs += everyMs;
    }
    return chunks;
}

void FakeUnit::Attach(FakeDevice& device) {
    device.onWrite = [this, &device](std::uint8_t byte) { Receive(device, byte); };
}

void FakeUnit::Reset() {
    sending = false;
    piece = 0;
    bytesInPiece = 0;
}

void FakeUnit::Receive(FakeDevice& device, std::uint8_t byte) {
    if (!sending) {
        if (byte == StartOfSending && !pieces.empty()) {
            sending = true;
        } else {
            if (const auto request = requests.find(byte); request != requests.end())
                Perform(device, request->second);
            return;
        }
    }
    ++bytesInPiece;
    const int size = piece < static_cast<int>(pieces.size()) ? pieces[piece] : furtherPieceSize;
    if (bytesInPiece == size) PieceComplete(device);
}

void FakeUnit::PieceComplete(FakeDevice& device) {
    const auto answer = pieceAnswers.find(piece);
    Perform(device, answer != pieceAnswers.end() ? answer->second : Acknowledge());
    ++piece;
    bytesInPiece = 0;
    if (piece >= static_cast<int>(pieces.size()) && furtherPieceSize == 0) Reset();
}

std::vector<int> BlockPieces() {
    std::vector<int> pieces{1 + 64, 48};
    pieces.insert(pieces.end(), 16, 18);
    pieces.push_back(18);
    pieces.insert(pieces.end(), 3, 12);
    return pieces;
}

FakeUnit BlockUnit(const std::vector<std::uint8_t>& dump) {
    FakeUnit unit;
    unit.requests['T'] = Say("Ablauf-Nr.", IdentificationAfterMs);
    unit.requests['u'] = {{{DumpAfterMs, dump}}};
    unit.pieces = BlockPieces();
    return unit;
}

FakeUnit RecordUnit(const std::vector<std::uint8_t>& dump) {
    FakeUnit unit;
    unit.requests['T'] = Say("QK7V0614 b", IdentificationAfterMs);
    unit.requests['u'] = {{{DumpAfterMs, dump}}};
    unit.pieces = {1, 8, 30, 15};
    unit.furtherPieceSize = 32;
    return unit;
}
