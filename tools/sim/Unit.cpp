#include "Unit.h"

#include <algorithm>
#include <iostream>
#include <thread>

#include "StartSettings.h"
#include "link/Images.h"

namespace {

// A sending has ended when the tool has been silent this long in the middle of it.
constexpr int SendingSilenceMs = 500;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

} // namespace

Unit::Unit(const SimOptions& options, Line& line)
    : options(options), line(line),
      settings(StartSettings(options.protocol, options.settingsFile)) {}

void Unit::Serve() {
    for (;;)
        if (const auto request = line.Receive(-1)) Answer(*request);
}

void Unit::Answer(std::uint8_t request) {
    if (options.silent) {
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
    std::vector<std::uint8_t> id =
        Bytes(options.protocol == Protocol::Block ? BlockProtocolId : RecordProtocolId);
    if (options.idBytes >= 0) id.resize(std::min<std::size_t>(id.size(), options.idBytes));
    line.Pause(std::chrono::milliseconds(options.idDelayMs));
    Log("T: identification, " + std::to_string(id.size()) + " bytes");
    SendAnswer(std::move(id));
}

void Unit::SendDump() {
    std::vector<std::uint8_t> dump;
    if (options.protocol == Protocol::Block) {
        const BlockImage image = EncodeBlockImage(settings.modes, settings.displayTexts);
        dump.push_back(SendingStart);
        dump.insert(dump.end(), image.begin(), image.end());
        dump.resize(DumpSize, 0);
    } else {
        const SettingsImage image = EncodeSettingsImage(settings.modes, settings.displayTexts);
        dump.assign(image.begin(), image.end());
    }
    if (options.dumpBytes >= 0) dump.resize(std::min<std::size_t>(dump.size(), options.dumpBytes));
    line.CountTransfer(options.hangUpAfter);
    Log("u: dump, " + std::to_string(dump.size()) + " bytes");
    SendAnswer(std::move(dump));
    line.StopCounting();
}

void Unit::ReceiveSending() {
    line.CountTransfer(options.hangUpAfter);
    if (!options.dumpReceivedFile.empty())
        receivedFile.open(options.dumpReceivedFile, std::ios::binary | std::ios::trunc);
    const int number =
        options.protocol == Protocol::Block ? ReceiveBlockSending() : ReceiveRecordSending();
    Log(">: sending ended at piece " + std::to_string(number));
    receivedFile.close();
    line.StopCounting();
}

// What comes replaces its bytes in the image of what the unit holds, as far as it came.
int Unit::ReceiveBlockSending() {
    BlockImage image = EncodeBlockImage(settings.modes, settings.displayTexts);
    std::vector<ImagePiece> pieces;
    for (const BlockPiece& piece : BlockSendingPieces())
        pieces.push_back(piece.bytes);
    int number = 0;
    ReceivePieces(image, pieces, number);
    DecodeBlockImage(image, settings.modes, settings.displayTexts);
    return number;
}

int Unit::ReceiveRecordSending() {
    SettingsImage image = EncodeSettingsImage(settings.modes, settings.displayTexts);
    int number = 0;
    line.Pause(std::chrono::milliseconds(RecordStartReadyMs));
    if (Acknowledge(++number) && ReceivePieces(image, RecordHeaderPieces, number)) {
        // The unit cannot know how many records follow but from the count in the header:
        // it stores them one after the other.
        std::vector<ImagePiece> records;
        for (int entry = 0; entry < RecordCount(image[SettingsCountOffset]); ++entry)
            records.push_back(ModeRecordPiece(entry));
        ReceivePieces(image, records, number);
    }
    DecodeSettingsImage(image, image[SettingsCountOffset], settings.modes, settings.displayTexts);
    return number;
}

bool Unit::ReceivePieces(std::span<std::uint8_t> image, std::span<const ImagePiece> pieces,
                         int& number) {
    for (const ImagePiece& piece : pieces)
        if (!ReceivePiece(image, piece) || !Acknowledge(++number)) return false;
    return true;
}

bool Unit::ReceivePiece(std::span<std::uint8_t> image, const ImagePiece& piece) {
    for (int i = 0; i < piece.size; ++i) {
        const auto byte = line.Receive(SendingSilenceMs);
        if (!byte) {
            Log(">: the tool fell silent in the piece at offset " + std::to_string(piece.offset));
            return false;
        }
        image[piece.offset + i] = *byte;
        receivedFile.put(static_cast<char>(*byte));
    }
    receivedFile.flush();
    return true;
}

bool Unit::Acknowledge(int number) {
    if (number == options.withheldAck) {
        Log(">: no acknowledgement for piece " + std::to_string(number));
        return false;
    }
    SendAnswer({AckByte});
    return true;
}

void Unit::SendAnswer(std::vector<std::uint8_t> bytes) {
    const auto randomByte = [this] { return static_cast<std::uint8_t>(random()); };
    if (options.garbage) std::generate(bytes.begin(), bytes.end(), randomByte);
    std::generate_n(std::back_inserter(bytes), options.extraBytes, randomByte);
    line.Send(bytes);
}

void Unit::Log(const std::string& text) const {
    if (options.verbose) std::cerr << "qk7-sim: " << text << '\n';
}
