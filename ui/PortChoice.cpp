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

// The entry to select at the start: the stored port by its name where the list has it, as
// an index names another port once the system's ports have changed; else ComNr's entry.
int StoredPortIndex(const std::vector<PortEntry>& ports, const std::string& comName, int comNr) {
    const auto named =
        std::ranges::find(ports, comName, [](const PortEntry& entry) { return entry.port.name; });
    if (!comName.empty() && named != ports.end()) return static_cast<int>(named - ports.begin());
    return ClampComNr(comNr, static_cast<int>(ports.size()));
}

} // namespace

PortChoice::PortChoice(PortSource listPorts, std::int32_t& comNr, std::string& comName,
                       std::function<bool()> busy, QWidget* parent)
    : QGroupBox(parent), listPorts_(std::move(listPorts)), comNr_(comNr), comName_(comName),
      busy_(std::move(busy)) {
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

void PortChoice::chooseStored() {
    listing_.waitForFinished();
    portsListed();
    select(StoredPortIndex(ports_, comName_, comNr_));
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

// One radio button per entry; the checked port stays checked by its name. ComNr and
// ComName stay as the user chose them, whatever the list does.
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
            ->showPort(ShownPath(entry.port.name), ToQString(entry.port.details),
                       entry.present ? std::nullopt : std::optional(absentMark_));
    }
}

std::optional<std::string> PortChoice::checkedPort() const {
    const int index = buttons_->checkedId();
    if (index < 0) return std::nullopt;
    return ports_[index].port.name;
}

// Selecting an entry applies its port exactly as a click does; an unchanged selection
// leaves ComNr and ComName as they are.
void PortChoice::select(int index) {
    if (index == buttons_->checkedId()) return;
    buttons_->button(index)->setChecked(true);
    choose(index);
}

void PortChoice::choose(int index) {
    comNr_ = index;
    comName_ = ports_[index].port.name;
    emit portChosen(comName_);
}

} // namespace qk7
