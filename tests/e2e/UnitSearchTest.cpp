#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "e2e/SimProcess.h"
#include "i18n/LanguageFile.h"
#include "ui/UnitSearchDialog.h"

using namespace qk7;

// "Bedienteil suchen" over three pseudo-terminals: a simulated unit and two devices that
// only record what reaches them.
namespace {

// A device on a pseudo-terminal that answers nothing and keeps every byte it gets.
class RecordingDevice {
public:
    RecordingDevice() {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty");
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        path_ = name;
    }
    ~RecordingDevice() {
        close(slave_);
        close(master_);
    }
    const std::string& Path() const { return path_; }
    std::string Received() {
        char buffer[256];
        for (ssize_t got; (got = read(master_, buffer, sizeof buffer)) > 0;)
            received_.append(buffer, static_cast<std::size_t>(got));
        return received_;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::string received_;
};

class UnitSearch : public testing::TestWithParam<const char*> {
protected:
    UnitSearch() {
        LoadBuiltInTexts(texts);
        sim = std::make_unique<SimProcess>(QStringList{"--protocol", GetParam()});
        dialog = std::make_unique<UnitSearchDialog>(std::vector<PortInfo>{{.name = first.Path()},
                                                                          {.name = sim->LinePath()},
                                                                          {.name = second.Path()}},
                                                    AskSystemPort, texts, nullptr);
    }

    QTableWidget& Table() const { return *dialog->findChild<QTableWidget*>("ports"); }
    void Tick(int row) { Table().item(row, 0)->setCheckState(Qt::Checked); }
    void Search() { dialog->findChild<QPushButton*>("search")->click(); }
    QString Answer(int row) const { return Table().item(row, 2)->text(); }

    TextTable texts;
    RecordingDevice first;
    RecordingDevice second;
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<UnitSearchDialog> dialog;
};

TEST_P(UnitSearch, AsksOnlyTheTickedPortsWithOneByteAndFindsTheUnit) {
    Tick(1);
    Search();
    EXPECT_EQ(Answer(1), QStringLiteral("Bedienteil, Protokoll ") + GetParam());
    EXPECT_EQ(Answer(0), "");
    EXPECT_EQ(Answer(2), "");
    EXPECT_EQ(first.Received(), "");
    EXPECT_EQ(second.Received(), "");

    Tick(0);
    Search();
    EXPECT_EQ(Answer(0), "keine Antwort");
    EXPECT_EQ(Answer(1), QStringLiteral("Bedienteil, Protokoll ") + GetParam());
    EXPECT_EQ(first.Received(), "T") << "a device that is no unit hears one byte";
    EXPECT_EQ(second.Received(), "") << "an unticked port hears nothing";

    // The unit found is selected: Return chooses it.
    QTimer::singleShot(0, dialog.get(), [this] {
        EXPECT_TRUE(dialog->findChild<QPushButton*>("choose")->isDefault());
        dialog->findChild<QPushButton*>("choose")->click();
    });
    EXPECT_EQ(dialog->choose(), sim->LinePath());
}

INSTANTIATE_TEST_SUITE_P(, UnitSearch, testing::Values("block", "record"));

} // namespace
