#include "support/KeepingUnit.h"

#include "link/Protocol.h"

namespace qk7 {

void KeepingUnit::Attach(FakeDevice& device) {
    device.onWrite = [this, &device](std::uint8_t byte) { Receive(device, byte); };
}

void KeepingUnit::Receive(FakeDevice& device, std::uint8_t byte) {
    if (!sending_) {
        if (byte == IdentifyRequest) {
            const std::string_view id = generation_.identification;
            device.Deliver({id.begin(), id.end()}, 5);
        } else if (byte == DumpRequest) {
            device.Deliver(generation_.dumpOfImage(image), 20);
        } else if (byte == SendingStart) {
            sending_ = true;
            piece_ = 0;
            bytesInPiece_ = 0;
            // The start is a piece of its own where the first piece has no bytes.
            if (generation_.piecesOf(image).front().size == 0) {
                device.Deliver({AckByte}, 1);
                ++piece_;
            }
        }
        return;
    }
    // The pieces as far as what came so far tells them.
    const SendingPiece piece = generation_.piecesOf(image)[piece_];
    image[piece.offset + bytesInPiece_] = byte;
    if (++bytesInPiece_ < piece.size) return;
    device.Deliver({AckByte}, 1);
    bytesInPiece_ = 0;
    if (++piece_ == generation_.piecesOf(image).size()) {
        sending_ = false;
        ++sendings;
    }
}

} // namespace qk7
