#pragma once

#include <string>

#include "platform/QtComPort.h"

// The serial port, noting why it could not be opened: the transfers' message says only
// that it could not.
class ConsolePort : public QtComPort {
public:
    void SetConnected(bool connected) override;

    std::string openFailure;
};
