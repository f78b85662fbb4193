#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "platform/SerialPort.h"
#include "platform/SystemPorts.h"
#include "support/TempDir.h"
#include "ui/MainWindow.h"
#include "ui/ModalAnswerer.h"
#include "ui/PortButton.h"

using namespace qk7;

// The port list follows the system while no transfer runs. The "system" here is a
// directory of links to pseudo-terminals that the test plugs in and pulls out.
namespace {

namespace fs = std::filesystem;

constexpr int RefreshWaitMs = 5000; // the list refreshes every 2 s

class Adapter {
public:
    explicit Adapter(const fs::path& link) : link_(link) {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty");
        fs::create_symlink(name, link_);
    }
    ~Adapter() {
        Pull();
        close(slave_);
        close(master_);
    }
    void Pull() { fs::remove(link_); }
    int Master() const { return master_; }

private:
    fs::path link_;
    int master_ = -1;
    int slave_ = -1;
};

class PortList : public testing::Test {
protected:
    PortList() : previousDir_(QDir::currentPath()) {
        QApplication::setQuitOnLastWindowClosed(false);
        QDir::setCurrent(QString::fromStdString(workDir.Path().string()));
    }
    ~PortList() override {
        window.reset();
        adapters.clear();
        QDir::setCurrent(previousDir_);
    }

    std::string PathOf(const std::string& name) const { return (ports.Path() / name).string(); }
    void PlugIn(const std::string& name) {
        adapters[name] = std::make_unique<Adapter>(ports.Path() / name);
    }
    // A link the system lists that leads to no device.
    void LinkToNothing(const std::string& name) {
        fs::create_symlink("/nonexistent/qk7-gone", ports.Path() / name);
    }

    void Start() {
        // Lists the directory, as the system lists its devices, and looks whether each
        // leads to one, as the program does; runs on a worker thread.
        const fs::path dir = ports.Path();
        auto listPorts = [dir] {
            std::vector<PortInfo> found;
            for (const auto& entry : fs::directory_iterator(dir))
                found.push_back({entry.path().string(),
                                 "Adapter " + entry.path().filename().string(),
                                 PortIsThere(entry.path().string())});
            std::sort(found.begin(), found.end(),
                      [](const PortInfo& a, const PortInfo& b) { return a.name < b.name; });
            return found;
        };
        window = std::make_unique<MainWindow>(data, port, listPorts,
                                              QString::fromStdString(programDir.Path().string()));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QList<PortButton*> Buttons() const {
        QList<PortButton*> buttons = window->findChildren<PortButton*>();
        // In the order of the list, which is sorted by name.
        std::sort(buttons.begin(), buttons.end(),
                  [](PortButton* a, PortButton* b) { return a->portName() < b->portName(); });
        return buttons;
    }
    QStringList Shown() const {
        QStringList names;
        for (PortButton* button : Buttons())
            names << button->portName() + (button->isChecked() ? "*" : "");
        return names;
    }
    bool ShowsSoon(const QStringList& expected) {
        return QTest::qWaitFor([&] { return Shown() == expected; }, RefreshWaitMs);
    }
    QString Q(const std::string& name) const { return QString::fromStdString(PathOf(name)); }

    TempDir workDir;
    TempDir programDir; // where the language files lie
    TempDir ports;
    std::map<std::string, std::unique_ptr<Adapter>> adapters;
    AppData data;
    SerialPort port;
    std::unique_ptr<MainWindow> window;

private:
    QString previousDir_;
};

TEST_F(PortList, FollowsTheSystemAndKeepsTheCheckedPortByName) {
    PlugIn("b");
    data.ComNr = 0;
    Start();
    ASSERT_EQ(Shown(), QStringList{Q("b") + "*"});
    EXPECT_EQ(Buttons()[0]->tip(), Q("b") + "\nAdapter b");

    PlugIn("c");
    PlugIn("a");
    ASSERT_TRUE(ShowsSoon({Q("a"), Q("b") + "*", Q("c")})) << Shown().join(' ').toStdString();
    EXPECT_EQ(data.ComNr, 0) << "the place where the port was chosen";
    EXPECT_EQ(data.ComName, PathOf("b"));
    EXPECT_EQ(port.PortName(), PathOf("b"));

    // Pulled while checked: it stays listed and checked, marked absent; the next command
    // tries that port, never another one.
    adapters["b"]->Pull();
    adapters["c"]->Pull();
    ASSERT_TRUE(ShowsSoon({Q("a"), Q("b") + "*"})) << Shown().join(' ').toStdString();
    EXPECT_TRUE(Buttons()[1]->tip().contains("nicht vorhanden"));
    EXPECT_TRUE(Buttons()[1]->text().contains("(nicht vorhanden)"))
        << Buttons()[1]->text().toStdString();
    EXPECT_EQ(data.ComNr, 0);
    EXPECT_EQ(data.ComName, PathOf("b"));
    EXPECT_EQ(port.PortName(), PathOf("b"));

    // Once the user picks another port, the absent one goes.
    QTest::mouseClick(Buttons()[0], Qt::LeftButton);
    ASSERT_TRUE(ShowsSoon({Q("a") + "*"})) << Shown().join(' ').toStdString();
    EXPECT_EQ(data.ComNr, 0);
    EXPECT_EQ(data.ComName, PathOf("a"));
    EXPECT_EQ(port.PortName(), PathOf("a"));
}

// What is stored is the user's choice: a refresh never moves it onto another port, and
// the next start finds the port by its name although its place in the list has changed.
TEST_F(PortList, TheChosenPortIsStoredAndChosenAgainAtTheNextStart) {
    for (const char* name : {"a", "b", "c", "d", "e"})
        PlugIn(name);
    Start();
    QTest::mouseClick(Buttons()[3], Qt::LeftButton);
    ASSERT_EQ(port.PortName(), PathOf("d"));

    adapters["d"]->Pull();
    adapters["a"]->Pull();
    ASSERT_TRUE(ShowsSoon({Q("b"), Q("c"), Q("d") + "*", Q("e")}))
        << Shown().join(' ').toStdString();
    EXPECT_EQ(data.ComNr, 3);
    EXPECT_EQ(data.ComName, PathOf("d"));

    // The adapter is back, the other one is not; the program starts again over what it
    // stored, where index 3 now names another port.
    window.reset();
    adapters.erase("d");
    PlugIn("d");
    Start();
    EXPECT_EQ(Shown(), (QStringList{Q("b"), Q("c"), Q("d") + "*", Q("e")}))
        << Shown().join(' ').toStdString();
    EXPECT_EQ(data.ComNr, 2);
    EXPECT_EQ(data.ComName, PathOf("d"));
}

// Whether the button's lines fit beside its indicator, and the button lies in sight in
// the list.
::testing::AssertionResult FitsInSight(const PortButton& button, const QScrollArea& list) {
    const QStyle& style = *button.style();
    const int room = button.width() - style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) -
                     style.pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    for (const QString& line : button.text().split('\n'))
        if (button.fontMetrics().horizontalAdvance(line) > room)
            return ::testing::AssertionFailure() << line.toStdString() << " is wider than " << room;
    const QRect shown(button.mapTo(list.viewport(), QPoint(0, 0)), button.size());
    if (!list.viewport()->rect().contains(shown))
        return ::testing::AssertionFailure() << button.text().toStdString() << " out of sight";
    return ::testing::AssertionSuccess();
}

// Names as long as those under /dev/serial/by-id show where they differ, at the end; the
// tooltip holds them whole. Three ports fit the box without a scroll bar, one of them
// absent too.
TEST_F(PortList, LongNamesKeepTheirEndsInSightAndThreeFitTheBox) {
    const std::string adapter = "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port";
    const struct {
        const char* name;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {"three there", {adapter + "0", adapter + "1", "qk7-sim-12345"}, {}},
        {"one absent", {adapter + "0", adapter + "1"}, {"qk7-sim-12345"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : c.present)
            PlugIn(name);
        for (const std::string& name : c.absent)
            LinkToNothing(name);
        Start();
        const QList<PortButton*> buttons = Buttons();
        ASSERT_EQ(buttons.size(), 3);
        auto* list = window->findChild<QScrollArea*>();
        for (const PortButton* button : buttons) {
            const QString name = button->portName();
            const QString firstLine = button->text().section('\n', 0, 0);
            EXPECT_TRUE(firstLine.startsWith(name.left(4))) << firstLine.toStdString();
            EXPECT_TRUE(firstLine.contains(QChar(0x2026))) << firstLine.toStdString();
            EXPECT_TRUE(firstLine.endsWith(name.right(5))) << firstLine.toStdString();
            EXPECT_TRUE(button->tip().startsWith(name + '\n')) << button->tip().toStdString();
            EXPECT_TRUE(FitsInSight(*button, *list));
        }
        EXPECT_FALSE(list->verticalScrollBar()->isVisible());
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        window.reset();
        adapters.clear();
        fs::remove_all(ports.Path());
        fs::create_directory(ports.Path());
    }
}

// A listed path that leads to no device is marked in the list itself, in the language in
// force, until a device is there.
TEST_F(PortList, APortThatIsNotThereIsMarkedInTheLanguageInForce) {
    fs::copy_file(QK7_LANGUAGES_DIR "/langu.en", programDir.Path() / "langu.en");
    LinkToNothing("a");
    PlugIn("b");
    Start();
    ASSERT_EQ(Shown(), (QStringList{Q("a") + "*", Q("b")}));
    PortButton& absent = *Buttons()[0];
    const PortButton& present = *Buttons()[1];
    EXPECT_TRUE(absent.text().endsWith("\n(nicht vorhanden)")) << absent.text().toStdString();
    EXPECT_TRUE(absent.font().italic());
    EXPECT_NE(absent.palette().color(QPalette::WindowText),
              present.palette().color(QPalette::WindowText));
    EXPECT_FALSE(present.text().contains("vorhanden")) << present.text().toStdString();
    EXPECT_FALSE(present.font().italic());

    window->findChild<QMenu*>("languageMenu")->actions().at(0)->trigger();
    EXPECT_TRUE(absent.text().endsWith("\n(not present)")) << absent.text().toStdString();
    EXPECT_TRUE(absent.tip().endsWith("\n(not present)")) << absent.tip().toStdString();

    // The list is built anew: the buttons above are gone.
    fs::remove(ports.Path() / "a");
    PlugIn("a");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Buttons()[0]->isMarkedAbsent(); }, RefreshWaitMs));
    EXPECT_FALSE(Buttons()[0]->text().contains("present")) << Buttons()[0]->text().toStdString();
    EXPECT_FALSE(Buttons()[0]->font().italic());
    EXPECT_EQ(Buttons()[0]->palette().color(QPalette::WindowText),
              Buttons()[1]->palette().color(QPalette::WindowText));
}

TEST_F(PortList, StaysAsItIsWhileATransferRuns) {
    PlugIn("a");
    Start();
    QTest::mouseClick(Buttons()[0], Qt::LeftButton);
    // The unit answers the identification, then never sends its dump: the read-out waits
    // for it for more than the refresh's period.
    QSocketNotifier unit(adapters["a"]->Master(), QSocketNotifier::Read);
    QObject::connect(&unit, &QSocketNotifier::activated, [&] {
        char request = 0;
        if (read(adapters["a"]->Master(), &request, 1) == 1 && request == 'T')
            write(adapters["a"]->Master(), "Ablauf-Nr.", 10);
    });
    QTimer::singleShot(300, [&] { PlugIn("b"); });

    QStringList shownAtTheEnd;
    {
        ModalAnswerer answerer([&](QWidget& box) {
            QTest::qWait(2500); // one more refresh period, still inside the command
            shownAtTheEnd = Shown();
            static_cast<QDialog&>(box).accept();
        });
        QTest::keyClick(window.get(), Qt::Key_F4);
        ASSERT_EQ(answerer.seen.size(), 1u);
        EXPECT_EQ(answerer.seen[0].text, "Fehler beim Auslesen!");
    }
    EXPECT_EQ(shownAtTheEnd, QStringList{Q("a") + "*"});
    EXPECT_TRUE(ShowsSoon({Q("a") + "*", Q("b")})) << "and follows the system afterwards";
}

} // namespace
