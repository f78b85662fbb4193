/*
 * Carries out requests to connect or rename as device opens and closes, giving the notice only
 * after the device call has returned.
 */
#include "platform/NamedPort.h"

namespace qk7 {

void NamedPort::SetConnected(bool connected) {
    if (connected == Connected()) return;
    if (connected)
        Open();
    else
        Close();
}

std::string NamedPort::PortName() const {
    return portName_;
}

void NamedPort::SetPortName(const std::string& name) {
    if (name == portName_) return;
    const bool reopen = Connected();
    // Closed before the rename, so CloseDevice still sees the old name; if reopening throws, the
    // new name stays.
    if (reopen) Close();
    portName_ = name;
    if (reopen) Open();
}

void NamedPort::Open() {
    OpenDevice();
    if (onConnectedChanged) onConnectedChanged(true);
}

void NamedPort::Close() {
    CloseDevice();
    if (onConnectedChanged) onConnectedChanged(false);
}

} // namespace qk7
