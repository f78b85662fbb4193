/*
 * Plays the control unit behind a FakeDevice. Attach hooks Receive to each written byte, which is
 * looked up as a request or, during a sending, counted towards the current piece. A full piece is
 * answered and the next begins; after the last one Reset returns to waiting for requests. Perform
 * puts the answers on the line.
 */
#include "support/FakeUnit.h"

#include <algorithm>

#include "link/Protocol.h"

namespace qk7 {

namespace {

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
    // The size must be above zero or the loop never ends. Five bytes with size 2, afterMs 10 and
    // everyMs 3 give 2 bytes at 10, 2 at 13 and 1 at 16.
    for (std::size_t first = 0; first < bytes.size(); first += size) {
        const std::size_t end = std::min(bytes.size(), first + size);
        chunks.push_back({afterMs, {bytes.begin() + first, bytes.begin() + end}});
        afterMs += everyMs;
    }
    return chunks;
}

void FakeUnit::Attach(FakeDevice& device) {
    // The callback keeps the addresses of unit and device, so the unit must neither move nor end
    // while the device can still be written to.
    device.onWrite = [this, &device](std::uint8_t byte) { Receive(device, byte); };
}

void FakeUnit::Reset() {
    sending = false;
    piece = 0;
    bytesInPiece = 0;
}

void FakeUnit::Receive(FakeDevice& device, std::uint8_t byte) {
    if (!sending) {
        // The start byte goes on to the counting below and belongs to the first piece.
        if (byte == SendingStart && !pieces.empty()) {
            sending = true;
        } else {
            if (const auto request = requests.find(byte); request != requests.end())
                Perform(device, request->second);
            return;
        }
    }
    ++bytesInPiece;
    if (bytesInPiece == pieces[piece]) PieceComplete(device);
}

void FakeUnit::PieceComplete(FakeDevice& device) {
    const auto answer = pieceAnswers.find(piece);
    // Pieces are numbered from 0; one without an answer of its own is acknowledged.
    Perform(device, answer != pieceAnswers.end() ? answer->second : Acknowledge());
    ++piece;
    bytesInPiece = 0;
    if (piece == static_cast<int>(pieces.size())) Reset();
}

FakeUnit FakeUnitOf(const UnitGeneration& generation, const std::vector<std::uint8_t>& dump) {
    FakeUnit unit;
    unit.requests[IdentifyRequest] =
        Say(std::string(generation.identification), IdentificationAfterMs);
    unit.requests[DumpRequest] = {{{DumpAfterMs, dump}}};
    UnitSettings allNamed;
    for (int entry = 0; entry < ModeCount; ++entry)
        allNamed.modes[entry].ModeName = "Mode " + std::to_string(entry + 1);
    // Only the sizes are kept, so the content sent is not checked.
    for (const SendingPiece& piece : generation.piecesOf(generation.encodeImage(allNamed)))
        unit.pieces.push_back(piece.size);
    ++unit.pieces.front(); // the start of the sending comes with it
    return unit;
}

FakeUnit BlockUnit(const std::vector<std::uint8_t>& dump) {
    return FakeUnitOf(BlockGeneration(), dump);
}

FakeUnit RecordUnit(const std::vector<std::uint8_t>& dump) {
    return FakeUnitOf(RecordGeneration(), dump);
}

} // namespace qk7
