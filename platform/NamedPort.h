#pragma once

#include <functional>
#include <string>

#include "link/ComPort.h"

namespace qk7 {

// What the system's serial ports share: the name of the device they open, and a notice
// whenever they really open or close.
class NamedPort : public ComPort {
public:
    void SetConnected(bool connected) final; // same state: nothing
    std::string PortName() const;
    // On an open port: closes it and opens the new one.
    void SetPortName(const std::string& name);

    // Called whenever the port really opens (true) or closes (false).
    std::function<void(bool)> onConnectedChanged;

protected:
    // Opens the device portName_ names, or throws EComPort; closes it.
    virtual void OpenDevice() = 0;
    virtual void CloseDevice() = 0;
    void Close(); // the device, with the notice

    std::string portName_ = "COM1";

private:
    void Open();
};

} // namespace qk7
