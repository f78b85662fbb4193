#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QFutureWatcher>
#include <QGroupBox>

#include "link/PortList.h"

class QButtonGroup;
class QVBoxLayout;

namespace qk7 {

// The stored choice of the port, kept as the user chooses: its place in the list, its
// name, and its adapter's serial number and USB ids where the system gave them.
struct StoredPort {
    std::int32_t& comNr;
    std::string& name;
    std::string& serialNumber;
    std::string& usbId;
};

// The port list: a radio button for each serial port to choose from, listed while the
// window is built and then again as the system's ports change. The choice is kept by its
// place in the list, its name and its adapter, as the settings store them.
class PortChoice : public QGroupBox {
    Q_OBJECT
public:
    // Lists the serial ports; called on a worker thread, so it must be thread-safe.
    using PortSource = std::function<std::vector<PortInfo>()>;

    // busy: true while the ports must not be listed (a transfer runs).
    PortChoice(PortSource listPorts, StoredPort stored, std::function<bool()> busy,
               QWidget* parent);
    ~PortChoice() override;

    // Shows the first listing and chooses the stored port in it, found by its adapter or
    // its name. One that is not there is listed as absent and stays chosen, so that no
    // other port is ever asked in its place: then false.
    bool chooseStored();
    // The ports as listed, each with what the system knows of it.
    std::vector<PortInfo> listed() const;
    // Chooses the listed port of this name, as a click does.
    void choosePort(const std::string& name);
    // Lists the ports again, unless a listing runs already or a transfer does.
    void refresh();
    // What a port that is not there is marked with, in the language in force.
    void setAbsentMark(const QString& mark);
    // Whether the list shows the port.
    bool shows(const std::string& name) const;

signals:
    // The user chose the port, or the stored one was chosen at the start.
    void portChosen(const std::string& name);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showPorts(const std::vector<PortEntry>& entries);
    void labelPorts();
    std::optional<std::string> checkedPort() const;
    void portsListed();
    void select(int index);
    void choose(int index);

    const PortSource listPorts_;
    StoredPort stored_;
    const std::function<bool()> busy_;
    std::vector<PortEntry> ports_; // as shown, one radio button each
    QFutureWatcher<std::vector<PortInfo>> listing_;
    QButtonGroup* buttons_ = nullptr;
    QVBoxLayout* buttonColumn_ = nullptr;
    QString absentMark_;
};

} // namespace qk7
