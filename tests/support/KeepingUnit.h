#pragma once

#include <cstdint>
#include <vector>

#include "link/UnitGeneration.h"
#include "support/FakeDevice.h"

namespace qk7 {

// A unit of the generation that keeps what a sending brings, byte for byte as it came,
// and gives it back to the next read-out, as qk7-sim does, in virtual time.
class KeepingUnit {
public:
    KeepingUnit(const UnitGeneration& generation, std::vector<std::uint8_t> image)
        : image(std::move(image)), generation_(generation) {}

    // Lets the unit answer what is written to the device.
    void Attach(FakeDevice& device);

    std::vector<std::uint8_t> image; // what the unit holds
    int sendings = 0;                // sendings taken whole

private:
    void Receive(FakeDevice& device, std::uint8_t byte);

    const UnitGeneration& generation_;
    bool sending_ = false;
    std::size_t piece_ = 0;
    int bytesInPiece_ = 0;
};

} // namespace qk7
