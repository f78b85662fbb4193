#include "MainWindowFixture.h"

#include <filesystem>
#include <fstream>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOption>

#include "i18n/ApplyTexts.h"
#include "platform/QtText.h"
#include "support/NotOnWindows.h"

using namespace qk7;

namespace {

enum class Window { Main, DisplayTexts, Info };

// Where each text of the table shows; nullptr: the window's own title.
struct Place {
    TextTarget target;
    Window window;
    const char* name;
};

const Place Places[] = {
    {TextTarget::MainTitle, Window::Main, nullptr},
    {TextTarget::ExitCommand, Window::Main, "exitCommand"},
    {TextTarget::LanguageMenu, Window::Main, "languageMenu"},
    {TextTarget::ReadCommand, Window::Main, "readCommand"},
    {TextTarget::SendCommand, Window::Main, "sendCommand"},
    {TextTarget::CloneCommand, Window::Main, "cloneCommand"},
    {TextTarget::DisplayTextsCommand, Window::Main, "displayTextsCommand"},
    {TextTarget::StandardValuesCommand, Window::Main, "standardValuesCommand"},
    {TextTarget::InfoCommand, Window::Main, "infoCommand"},
    {TextTarget::Introduction, Window::Main, "introduction"},
    {TextTarget::PortChoiceTitle, Window::Main, "portChoice"},
    {TextTarget::LampTitle, Window::Main, "lampBox"},
    {TextTarget::ReadyStateNote, Window::Main, "readyStateNote"},
    {TextTarget::LegendTitle, Window::Main, "legend"},
    {TextTarget::LegendName, Window::Main, "legendName"},
    {TextTarget::LegendLeadTime, Window::Main, "legendLeadTime"},
    {TextTarget::LegendShotTime, Window::Main, "legendShotTime"},
    {TextTarget::LegendRunOnTime, Window::Main, "legendRunOnTime"},
    {TextTarget::LegendRepetitions, Window::Main, "legendRepetitions"},
    {TextTarget::LegendSwitchA, Window::Main, "legendSwitchA"},
    {TextTarget::LegendSwitchB, Window::Main, "legendSwitchB"},
    {TextTarget::LegendUnnamed, Window::Main, "legendUnnamed"},
    {TextTarget::DisplayTextsTitle, Window::DisplayTexts, nullptr},
    {TextTarget::LineOneGroup, Window::DisplayTexts, "lineOneGroup"},
    {TextTarget::LineOneReady, Window::DisplayTexts, "lineOneReadyLabel"},
    {TextTarget::LineOneFirstStart, Window::DisplayTexts, "lineOneFirstStartLabel"},
    {TextTarget::LineOneSecondStart, Window::DisplayTexts, "lineOneSecondStartLabel"},
    {TextTarget::LabelsGroup, Window::DisplayTexts, "labelsGroup"},
    {TextTarget::CycleCounterLabel, Window::DisplayTexts, "cycleCounterLabel"},
    {TextTarget::LeadTimeLabel, Window::DisplayTexts, "leadTimeLabel"},
    {TextTarget::ShotTimeLabel, Window::DisplayTexts, "shotTimeLabel"},
    {TextTarget::RunOnTimeLabel, Window::DisplayTexts, "runOnTimeLabel"},
    {TextTarget::RepetitionsLabel, Window::DisplayTexts, "repetitionsLabel"},
    {TextTarget::CancelButton, Window::DisplayTexts, "cancelButton"},
    {TextTarget::InfoTitle, Window::Info, nullptr},
};

QString ShownText(const QObject* control) {
    if (const auto* action = qobject_cast<const QAction*>(control)) return action->text();
    if (const auto* menu = qobject_cast<const QMenu*>(control)) return menu->title();
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    return "<no text>";
}

// A language file whose every line differs from the built-in texts.
std::string LanguageFileBytes() {
    std::string bytes = "Testsprache\n";
    for (int slot = 1; slot < 45; ++slot)
        bytes += "T" + std::to_string(slot) + " Z\xE4hler\n";
    return bytes;
}

class AppliedTexts : public MainWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    QWidget& WindowOf(Window window) {
        if (window == Window::Main) return windows->main;
        if (window == Window::DisplayTexts) return windows->DisplayTexts();
        return windows->Info();
    }
};

TEST_P(AppliedTexts, EveryControlShowsItsText) {
    const bool fromFile = GetParam();
    if (fromFile) data.CurrentLanguageFile = programDir.Write("langu.tst", LanguageFileBytes());
    Start();
    ASSERT_EQ(data.texts[1], fromFile ? "T1 Z\xE4hler" : "Einstellungen Bedienteil QK7");

    const std::string program =
        QFileInfo(QApplication::applicationFilePath()).fileName().toStdString();
    std::map<TextTarget, QString> expected;
    for (const auto& applied :
         {MainWindowTexts(data.texts, data.unit.displayTexts, Ranges(BlockGeneration())),
          DisplayTextsDialogTexts(data.texts), InfoDialogTexts(data.texts, program)})
        for (const auto& [target, text] : applied)
            expected[target] = ToQString(text);

    for (const Place& place : Places) {
        QWidget& window = WindowOf(place.window);
        const QString shown =
            place.name ? ShownText(window.findChild<QObject*>(place.name)) : ShownTitle(window);
        EXPECT_EQ(shown, expected.at(place.target)) << static_cast<int>(place.target);
    }
    EXPECT_EQ(Cell(0, 0), expected.at(TextTarget::GridHeaderNumber));
    EXPECT_EQ(Cell(1, 0), expected.at(TextTarget::GridHeaderName));
    for (int n = 0; n < SwitchCount; ++n)
        EXPECT_EQ(Find<QCheckBox>(QStringLiteral("switchBox%1").arg(n).toLatin1())->toolTip(),
                  expected.at(n < 16 ? TextTarget::HintSwitchA : TextTarget::HintSwitchB));
}

INSTANTIATE_TEST_SUITE_P(, AppliedTexts, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FromFile" : "BuiltIn"; });

// What a label shows must fit it; one-line texts must also stay inside their box.
void ExpectTextFits(const QLabel& label) {
    const QRect room = label.contentsRect();
    if (label.wordWrap()) {
        EXPECT_LE(label.heightForWidth(room.width()), room.height())
            << label.objectName().toStdString();
    } else {
        EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), room.width())
            << label.objectName().toStdString();
        const QWidget* parent = label.parentWidget();
        EXPECT_LE(label.geometry().right(), parent->contentsRect().right())
            << label.objectName().toStdString();
    }
}

void ExpectTitleFits(const QGroupBox& box) {
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    const QRect title =
        box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    EXPECT_TRUE(box.rect().contains(title)) << box.objectName().toStdString();
}

void ExpectTextFits(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect room =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    EXPECT_LE(button.fontMetrics().horizontalAdvance(button.text()), room.width())
        << button.objectName().toStdString();
}

// The built-in texts, and the shipped languages other than German, which holds the
// built-in texts.
class TextsFit : public MainWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TextsFit, TheirControls) {
    QK7_NOT_ON_WINDOWS("the widths are those of the fonts installed; Wine's stand-ins for "
                       "Windows' fonts are not Windows' own");
    const std::string language =
        GetParam() ? std::string(QK7_LANGUAGES_DIR "/") + GetParam() : std::string();
    data.CurrentLanguageFile = language;
    Start();
    ASSERT_EQ(data.CurrentLanguageFile, language); // the file was there to be loaded
    for (const QWidget* window :
         {static_cast<QWidget*>(&windows->main), static_cast<QWidget*>(&windows->DisplayTexts()),
          static_cast<QWidget*>(&windows->Info())}) {
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (!label->text().isEmpty()) ExpectTextFits(*label);
        for (const QGroupBox* box : window->findChildren<QGroupBox*>())
            ExpectTitleFits(*box);
        for (const QPushButton* button : window->findChildren<QPushButton*>())
            ExpectTextFits(*button);
    }
    // A command that does not fit the bar would hide behind its extension button.
    QMenuBar* bar = windows->main.menuBar();
    for (QAction* action : bar->actions()) {
        if (action->isVisible())
            EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(action)))
                << action->text().toStdString();
    }
    for (int column = 0; column < GridColumns; ++column)
        EXPECT_LE(Grid().fontMetrics().horizontalAdvance(Cell(column, 0)) + 4,
                  Grid().columnWidth(column));
}

INSTANTIATE_TEST_SUITE_P(, TextsFit, ::testing::Values(nullptr, "langu.en"), [](const auto& info) {
    return info.param ? std::string("Shipped_") + (info.param + 6) : std::string("BuiltIn");
});

TEST_F(MainWindowTest, LanguageMenuListsTheFilesAndLoadsTheChosenOne) {
    const std::string first = programDir.Write("langu.de", "Deutsch 2\nTitel eins\n");
    const std::string second = programDir.Write("langu.en", "English # comment\nTitle two\n");
    data.CurrentLanguageFile = second;
    Start();
    QMenu* menu = Find<QMenu>("languageMenu");
    EXPECT_TRUE(menu->menuAction()->isEnabled());
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "Deutsch 2");
    EXPECT_EQ(items[1]->text(), "English");
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_EQ(ShownTitle(windows->main), "Title two");

    for (int time = 0; time < 2; ++time) { // choosing the checked item again keeps it so
        items[0]->trigger();
        EXPECT_TRUE(items[0]->isChecked());
        EXPECT_FALSE(items[1]->isChecked());
        EXPECT_EQ(data.CurrentLanguageFile, first);
        EXPECT_EQ(ShownTitle(windows->main), "Titel eins");
    }
}

TEST_F(MainWindowTest, LanguagePathDifferingOnlyInCaseChecksNoItem) {
    QK7_NOT_ON_WINDOWS("Windows' file names ignore case, and a link to a folder needs rights");
    // The same file reached through a directory name that differs only in case.
    const std::filesystem::path upper = programDir.Path() / "Prog";
    std::filesystem::create_directory(upper);
    std::ofstream(upper / "langu.en") << "English\nTitle two\n";
    std::filesystem::create_directory_symlink(upper, programDir.Path() / "prog");
    data.CurrentLanguageFile = (programDir.Path() / "prog" / "langu.en").string();
    programPath = upper;
    Start();
    const QList<QAction*> items = Find<QMenu>("languageMenu")->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_EQ(ShownTitle(windows->main), "Title two");
}

TEST_F(MainWindowTest, ALanguageFileGoneBeforeItsClickGivesTheBuiltInTexts) {
    const std::string gone = programDir.Write("langu.en", "English\nTitle two\n");
    data.CurrentLanguageFile = gone;
    Start();
    ASSERT_EQ(ShownTitle(windows->main), "Title two");
    std::filesystem::remove(gone);

    QAction* item = Find<QMenu>("languageMenu")->actions().at(0);
    item->trigger();

    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(data.CurrentLanguageFile, "");
    EXPECT_EQ(ShownTitle(windows->main), "Einstellungen Bedienteil QK7");
}

} // namespace
