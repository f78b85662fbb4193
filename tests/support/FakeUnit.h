#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "link/UnitGeneration.h"
#include "support/FakeDevice.h"

namespace qk7 {

// Bytes the unit sends a given time after what it answers.
struct Chunk {
    int afterMs;
    std::vector<std::uint8_t> bytes;
};

// What the unit does in answer: send chunks, and perhaps drop off the line (the port's
// next operation then fails).
struct Answer {
    std::vector<Chunk> chunks;
    bool hangUp = false;
};

// The acknowledgement byte 0xFE, afterMs after the piece; the default answer to a piece.
// It comes a little later than the piece so that a ClearBuffer right after it keeps it.
Answer Acknowledge(int afterMs = 1);
// An answer that sends text at once.
Answer Say(const std::string& text, int afterMs = 0);
// The bytes cut into chunks of `size`, the first afterMs after the request, then one
// every everyMs.
std::vector<Chunk> InChunks(const std::vector<std::uint8_t>& bytes, int size, int afterMs,
                            int everyMs);

// A control unit as the tool sees it over a FakeDevice. While idle it answers request
// bytes from `requests` (for instance 'T' and 'u') and ignores others. A ">" starts a
// sending: the unit counts the bytes off into pieces (the ">" belongs to the first) and
// answers each piece from `pieceAnswers`, by index from 0, or else with Acknowledge().
class FakeUnit {
public:
    std::map<std::uint8_t, Answer> requests;
    std::vector<int> pieces; // sizes of the pieces of a sending
    std::map<int, Answer> pieceAnswers;

    // Lets the unit answer what is written to the device.
    void Attach(FakeDevice& device);
    // Back to idle, as after a power cycle.
    void Reset();

private:
    void Receive(FakeDevice& device, std::uint8_t byte);
    void PieceComplete(FakeDevice& device);

    bool sending = false;
    int piece = 0;
    int bytesInPiece = 0;
};

// A unit of the generation: it answers "T" with the generation's identification, "u"
// with the dump in one chunk, and takes the pieces of a sending of all 16 modes.
FakeUnit FakeUnitOf(const UnitGeneration& generation, const std::vector<std::uint8_t>& dump);
FakeUnit BlockUnit(const std::vector<std::uint8_t>& dump);
FakeUnit RecordUnit(const std::vector<std::uint8_t>& dump);

} // namespace qk7
