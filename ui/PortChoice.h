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

// The port list: a radio button for each serial port to choose from, listed while the
// window is built and then again as the system's ports change. The choice is kept by its
// place in the list and by its name, as the settings store them.
class PortChoice : public QGroupBox {
    Q_OBJECT
public:
    // Lists the serial ports; called on a worker thread, so it must be thread-safe.
    using PortSource = std::function<std::vector<PortInfo>()>;

    // comNr, comName: the stored choice, kept as the user chooses; busy: true while the
    // ports must not be listed (a transfer runs).
    PortChoice(PortSource listPorts, std::int32_t& comNr, std::string& comName,
               std::function<bool()> busy, QWidget* parent);
    ~PortChoice() override;

    // Shows the first listing and chooses the stored port in it.
    void chooseStored();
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
    std::int32_t& comNr_;
    std::string& comName_;
    const std::function<bool()> busy_;
    std::vector<PortEntry> ports_; // as shown, one radio button each
    QFutureWatcher<std::vector<PortInfo>> listing_;
    QButtonGroup* buttons_ = nullptr;
    QVBoxLayout* buttonColumn_ = nullptr;
    QString absentMark_;
};

} // namespace qk7
