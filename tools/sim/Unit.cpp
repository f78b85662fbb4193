#include "Unit.h"

#include <algorithm>
#include <iostream>
#include <thread>

#include "StartSettings.h"

namespace qk7 {

namespace {

// A sending has ended when the tool has been silent this long in the middle of it; a unit
// that ends a sending by a pause waits as long after a record.
constexpr int SendingSilenceMs = 500;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

} // namespace

Unit::Unit(const SimOptions& options, Line& line)
    : options_(options), generation_(*options.generation), line_(line),
      image_(generation_.encodeImage(StartSettings(generation_, options.settingsFile))) {}

void Unit::Serve() {
    for (;;)
        if (const auto request = line_.Receive(-1)) Answer(*request);
}

void Unit::Answer(std::uint8_t request) {
    if (options_.silent) {
        Log("request " + std::to_string(request) + " left unanswered");
        return;
    }
    switch (request) {
    case IdentifyRequest:
        SendIdentification();
        break;
    case DumpRequest:
        SendDump();
        break;
    case SendingStart:
        ReceiveSending();
        break;
    default:
        Log("byte " + std::to_string(request) + " ignored");
    }
}

void Unit::SendIdentification() {
    std::vector<std::uint8_t> id = Bytes(generation_.identification);
    if (options_.idBytes >= 0) id.resize(std::min<std::size_t>(id.size(), options_.idBytes));
    line_.Pause(std::chrono::milliseconds(options_.idDelayMs));
    Log("T: identification, " + std::to_string(id.size()) + " bytes");
    SendAnswer(std::move(id));
}

void Unit::SendDump() {
    std::vector<std::uint8_t> dump = generation_.dumpOfImage(image_);
    if (options_.dumpBytes >= 0)
        dump.resize(std::min<std::size_t>(dump.size(), options_.dumpBytes));
    line_.CountTransfer(options_.hangUpAfter);
    Log("u: dump, " + std::to_string(dump.size()) + " bytes");
    SendAnswer(std::move(dump));
    line_.StopCounting();
}

void Unit::ReceiveSending() {
    line_.CountTransfer(options_.hangUpAfter);
    if (!options_.dumpReceivedFile.empty())
        receivedFile_.open(options_.dumpReceivedFile, std::ios::binary | std::ios::trunc);
    // What comes replaces its bytes in the image of what the unit holds, as far as it came.
    std::vector<std::uint8_t> image = image_;
    const bool keep = ReceivePieces(image);
    if (options_.dropWrites)
        Log(">: sending dropped");
    else if (!keep)
        Log(">: sending thrown away");
    else
        image_ = image;
    Log(">: sending ended at piece " + std::to_string(piecesReceived_));
    receivedFile_.close();
    line_.StopCounting();
}

// The pieces, each acknowledged. The image tells how many pieces follow as it comes,
// unless a pause ends the records. False when what came is to be thrown away.
bool Unit::ReceivePieces(std::vector<std::uint8_t>& image) {
    bytesReceived_ = 0;
    piecesReceived_ = 0;
    for (std::size_t k = 0; k < generation_.piecesOf(image).size(); ++k) {
        const SendingPiece piece = generation_.piecesOf(image)[k];
        if (options_.pauseEndsSending && piece.offset >= SettingsHeaderSize)
            return ReceiveRecordsUntilPause(image);
        if (piece.size == 0) line_.Pause(std::chrono::milliseconds(SendingReadyMs));
        if (ReceivePiece(image, piece) != piece.size || !Acknowledge(++piecesReceived_)) break;
    }
    return true;
}

// Records as long as they come: a byte within the pause after one starts the next.
bool Unit::ReceiveRecordsUntilPause(std::vector<std::uint8_t>& image) {
    for (int entry = 0; entry < ModeCount; ++entry) {
        const SendingPiece record{.offset = ModeRecordPiece(entry).offset,
                                  .size = ModeRecordPiece(entry).size};
        const int received = ReceivePiece(image, record);
        if (received == 0) return true;
        if (received < record.size) return false;
        if (!Acknowledge(++piecesReceived_)) return true;
    }
    return true;
}

// The bytes of the piece as they come; how many came before the tool fell silent.
int Unit::ReceivePiece(std::span<std::uint8_t> image, const SendingPiece& piece) {
    for (int i = 0; i < piece.size; ++i) {
        const auto byte = line_.Receive(SendingSilenceMs);
        if (!byte) {
            Log(">: the tool fell silent after " + std::to_string(i) +
                " bytes of the piece at offset " + std::to_string(piece.offset));
            return i;
        }
        image[piece.offset + i] = *byte;
        if (++bytesReceived_ == options_.corruptWrite) {
            ++image[piece.offset + i];
            Log(">: byte " + std::to_string(bytesReceived_) + " kept wrong");
        }
        receivedFile_.put(static_cast<char>(*byte));
    }
    receivedFile_.flush();
    return piece.size;
}

bool Unit::Acknowledge(int number) {
    if (number == options_.withheldAck) {
        Log(">: no acknowledgement for piece " + std::to_string(number));
        return false;
    }
    SendAnswer({AckByte});
    return true;
}

void Unit::SendAnswer(std::vector<std::uint8_t> bytes) {
    const auto randomByte = [this] { return static_cast<std::uint8_t>(random_()); };
    if (options_.garbage) std::generate(bytes.begin(), bytes.end(), randomByte);
    std::generate_n(std::back_inserter(bytes), options_.extraBytes, randomByte);
    line_.Pause(std::chrono::milliseconds(options_.latencyMs));
    line_.Send(bytes, std::chrono::milliseconds(options_.trickleMs));
}

void Unit::Log(const std::string& text) const {
    if (options_.verbose) std::cerr << "qk7-sim: " << text << '\n';
}

} // namespace qk7
