#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include "platform/QtComPort.h"
#include "support/TempDir.h"
#include "ui/MainWindow.h"
#include "ui/ModalAnswerer.h"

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

    void Start() {
        // Lists the directory, as the system lists its devices; runs on a worker thread.
        const fs::path dir = ports.Path();
        auto listPorts = [dir] {
            std::vector<PortInfo> found;
            for (const auto& entry : fs::directory_iterator(dir))
                found.push_back(
                    {entry.path().string(), "Adapter " + entry.path().filename().string()});
            std::sort(found.begin(), found.end(),
                      [](const PortInfo& a, const PortInfo& b) { return a.name < b.name; });
            return found;
        };
        window = std::make_unique<MainWindow>(data, port, listPorts, QString());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QList<QRadioButton*> Buttons() const {
        QList<QRadioButton*> buttons = window->findChildren<QRadioButton*>();
        // In the order of the list, which is sorted by name.
        std::sort(buttons.begin(), buttons.end(),
                  [](QRadioButton* a, QRadioButton* b) { return a->text() < b->text(); });
        return buttons;
    }
    QStringList Shown() const {
        QStringList names;
        for (QRadioButton* button : Buttons())
            names << button->text() + (button->isChecked() ? "*" : "");
        return names;
    }
    bool ShowsSoon(const QStringList& expected) {
        return QTest::qWaitFor([&] { return Shown() == expected; }, RefreshWaitMs);
    }
    QString Q(const std::string& name) const { return QString::fromStdString(PathOf(name)); }

    TempDir workDir;
    TempDir ports;
    std::map<std::string, std::unique_ptr<Adapter>> adapters;
    AppData data;
    QtComPort port;
    std::unique_ptr<MainWindow> window;

private:
    QString previousDir_;
};

TEST_F(PortList, FollowsTheSystemAndKeepsTheCheckedPortByName) {
    PlugIn("b");
    data.ComNr = 0;
    Start();
    ASSERT_EQ(Shown(), QStringList{Q("b") + "*"});
    EXPECT_EQ(Buttons()[0]->toolTip(), Q("b") + "\nAdapter b");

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
    EXPECT_TRUE(Buttons()[1]->toolTip().contains("nicht vorhanden"));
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
