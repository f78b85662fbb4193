#include "ui/PortChoice.h"

#include <algorithm>

#include <QButtonGroup>
#include <QEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "platform/QtText.h"
#include "ui/PortButton.h"
#include "ui/UiSeams.h"

namespace qk7 {

namespace {

// How often the port list follows the system while the window is open.
constexpr int RefreshMs = 2000;

} // namespace

PortChoice::PortChoice(PortSource listPorts, StoredPort stored, std::function<bool()> busy,
                       QWidget* parent)
    : QGroupBox(parent), listPorts_(std::move(listPorts)), stored_(stored), busy_(std::move(busy)) {
    // The system takes tens of milliseconds to list its ports: the first listing runs on
    // another core while the window is built, and is shown with it.
    connect(&listing_, &QFutureWatcherBase::finished, this, &PortChoice::portsListed);
    refresh();
    // More ports than the box holds scroll.
    auto* list = new QWidget;
    buttonColumn_ = new QVBoxLayout(list);
    buttonColumn_->setContentsMargins(4, 0, 4, 0);
    buttonColumn_->setSpacing(0);
    buttonColumn_->addStretch();
    buttons_ = new QButtonGroup(this);
    auto* scroll = new QScrollArea;
    scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the ports themselves
    scroll->setFrameShape(QFrame::NoFrame);
    // Long names are elided to the box's width.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(2, 0, 2, 2);
    frame->addWidget(scroll);
    connect(buttons_, &QButtonGroup::idClicked, this, &PortChoice::choose);

    // Later the list follows the system.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &PortChoice::refresh);
    timer->start(RefreshMs);
}

PortChoice::~PortChoice() {
    listing_.waitForFinished();
}

// Only settings that name no port at all (the first start, or those of the tool's first
// versions) choose by ComNr: an index names another port once adapters move.
bool PortChoice::chooseStored() {
    listing_.waitForFinished();
    portsListed();
    const RememberedPort remembered{stored_.name, stored_.serialNumber, stored_.usbId};
    if (remembered == RememberedPort{}) {
        select(ClampComNr(stored_.comNr, static_cast<int>(ports_.size())));
        return true;
    }
    if (const std::optional<std::size_t> found = FindRememberedPort(ports_, remembered)) {
        select(static_cast<int>(*found));
        return ports_[*found].present;
    }
    showPorts(PortsToShow(listing_.result(), stored_.name));
    const auto missing = std::ranges::find(ports_, stored_.name,
                                           [](const PortEntry& entry) { return entry.port.name; });
    buttons_->button(static_cast<int>(missing - ports_.begin()))->setChecked(true);
    emit portChosen(stored_.name);
    return false;
}

std::vector<PortInfo> PortChoice::listed() const {
    std::vector<PortInfo> ports;
    for (const PortEntry& entry : ports_)
        if (entry.present) ports.push_back(entry.port);
    return ports;
}

void PortChoice::choosePort(const std::string& name) {
    const auto found =
        std::ranges::find(ports_, name, [](const PortEntry& entry) { return entry.port.name; });
    if (found != ports_.end()) select(static_cast<int>(found - ports_.begin()));
}

// Lists the ports on a worker thread: the system's enumeration takes tens of
// milliseconds, which the window must not wait for.
void PortChoice::refresh() {
    if (busy_() || listing_.isRunning()) return;
    listing_.setFuture(QtConcurrent::run(listPorts_));
}

void PortChoice::setAbsentMark(const QString& mark) {
    absentMark_ = mark;
    labelPorts();
}

bool PortChoice::shows(const std::string& name) const {
    return std::ranges::any_of(ports_,
                               [&](const PortEntry& shown) { return shown.port.name == name; });
}

void PortChoice::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    // An absent port's grey is made from the list's colours, which change after the box's.
    if (event->type() == QEvent::PaletteChange)
        QTimer::singleShot(0, this, &PortChoice::labelPorts);
}

void PortChoice::portsListed() {
    if (busy_()) return;
    const std::vector<PortEntry> entries = PortsToShow(listing_.result(), checkedPort());
    if (entries != ports_) showPorts(entries);
}

// One radio button per entry; the checked port stays checked by its name. The stored
// choice stays as the user made it, whatever the list does.
void PortChoice::showPorts(const std::vector<PortEntry>& entries) {
    const std::optional<std::string> checked = checkedPort();
    for (QAbstractButton* button : buttons_->buttons()) {
        buttons_->removeButton(button);
        delete button;
    }
    ports_ = entries;
    for (int index = 0; index < static_cast<int>(ports_.size()); ++index) {
        auto* button = new PortButton(buttonColumn_->parentWidget());
        buttons_->addButton(button, index);
        buttonColumn_->insertWidget(index, button);
        button->show();
        if (checked == ports_[index].port.name) button->setChecked(true);
    }
    labelPorts();
}

void PortChoice::labelPorts() {
    for (int index = 0; index < static_cast<int>(ports_.size()); ++index) {
        const PortEntry& entry = ports_[index];
        static_cast<PortButton*>(buttons_->button(index))
            ->showPort(ShownPath(entry.port.name), QString::fromStdString(AdapterText(entry.port)),
                       ToQString(entry.port.details),
                       entry.present ? std::nullopt : std::optional(absentMark_));
    }
}

std::optional<std::string> PortChoice::checkedPort() const {
    const int index = buttons_->checkedId();
    if (index < 0) return std::nullopt;
    return ports_[index].port.name;
}

// Selecting an entry applies its port exactly as a click does; an unchanged selection
// leaves the stored choice as it is.
void PortChoice::select(int index) {
    if (index == buttons_->checkedId()) return;
    buttons_->button(index)->setChecked(true);
    choose(index);
}

// An absent port keeps the adapter it was stored with.
void PortChoice::choose(int index) {
    const PortEntry& entry = ports_[index];
    stored_.comNr = index;
    stored_.name = entry.port.name;
    if (entry.present) {
        const RememberedPort remembered = RememberPort(entry.port);
        stored_.serialNumber = remembered.serialNumber;
        stored_.usbId = remembered.usbId;
    }
    emit portChosen(stored_.name);
}

} // namespace qk7
