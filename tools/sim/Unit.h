#pragma once

#include <cstdint>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "Line.h"
#include "Options.h"
#include "StartSettings.h"
#include "link/Protocol.h"
#include "link/UnitGeneration.h"

namespace qk7 {

// A unit that acknowledges the ">" on its own takes this long to get ready for a sending
// first. The tool clears its input just after sending the ">", so an answer quicker than
// that could be cleared away.
inline constexpr int SendingReadyMs = 3;

// A control unit of any generation on the line: answers "T", "u" and ">" and keeps
// what a sending brings, with the faults the options ask for.
class Unit {
public:
    Unit(const SimOptions& options, Line& line);

    // Answers requests until the line is hung up (LineHungUp).
    void Serve();

private:
    void Answer(std::uint8_t request);
    void SendIdentification();
    void SendDump();
    void ReceiveSending();
    bool ReceivePieces(std::vector<std::uint8_t>& image);
    bool ReceiveRecordsUntilPause(std::vector<std::uint8_t>& image);
    int ReceivePiece(std::span<std::uint8_t> image, const SendingPiece& piece);
    bool Acknowledge(int number);
    void SendAnswer(std::vector<std::uint8_t> bytes);
    void Log(const std::string& line) const;

    const SimOptions& options_;
    const UnitGeneration& generation_;
    Line& line_;
    std::vector<std::uint8_t> image_; // what the unit holds, byte for byte as it came
    std::ofstream receivedFile_;
    int bytesReceived_ = 0; // of the sending that is coming in
    int piecesReceived_ = 0;
    std::mt19937 random_; // default seed: a run's garbage is the same every time
};

} // namespace qk7
