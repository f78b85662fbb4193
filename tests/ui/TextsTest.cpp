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

#include "i18n/ApplyTexts.h"
#include "platform/QtText.h"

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
    {TextTarget::Ende2, Window::Main, "Ende2"},
    {TextTarget::Sprache1, Window::Main, "Sprache1"},
    {TextTarget::ausBedienteilauslesen1, Window::Main, "ausBedienteilauslesen1"},
    {TextTarget::anBedienteilsenden1, Window::Main, "anBedienteilsenden1"},
    {TextTarget::KlonenF61, Window::Main, "KlonenF61"},
    {TextTarget::Displaytextebearbeiten1, Window::Main, "Displaytextebearbeiten1"},
    {TextTarget::Standardwerteanzeigen1, Window::Main, "Standardwerteanzeigen1"},
    {TextTarget::Info1, Window::Main, "Info1"},
    {TextTarget::Label3, Window::Main, "Label3"},
    {TextTarget::ComRadioGroup1, Window::Main, "ComRadioGroup1"},
    {TextTarget::GroupBox1, Window::Main, "GroupBox1"},
    {TextTarget::Label2, Window::Main, "Label2"},
    {TextTarget::GroupBox2, Window::Main, "GroupBox2"},
    {TextTarget::StaticText2, Window::Main, "StaticText2"},
    {TextTarget::StaticText3, Window::Main, "StaticText3"},
    {TextTarget::StaticText4, Window::Main, "StaticText4"},
    {TextTarget::StaticText5, Window::Main, "StaticText5"},
    {TextTarget::StaticText6, Window::Main, "StaticText6"},
    {TextTarget::StaticText1, Window::Main, "StaticText1"},
    {TextTarget::StaticText11, Window::Main, "StaticText11"},
    {TextTarget::Label1, Window::Main, "Label1"},
    {TextTarget::DialogTitle, Window::DisplayTexts, nullptr},
    {TextTarget::DialogGroupBox2, Window::DisplayTexts, "GroupBox2"},
    {TextTarget::DialogStaticText1, Window::DisplayTexts, "StaticText1"},
    {TextTarget::DialogStaticText3, Window::DisplayTexts, "StaticText3"},
    {TextTarget::DialogStaticText4, Window::DisplayTexts, "StaticText4"},
    {TextTarget::DialogGroupBox1, Window::DisplayTexts, "GroupBox1"},
    {TextTarget::DialogStaticText5, Window::DisplayTexts, "StaticText5"},
    {TextTarget::DialogStaticText2, Window::DisplayTexts, "StaticText2"},
    {TextTarget::DialogStaticText7, Window::DisplayTexts, "StaticText7"},
    {TextTarget::DialogStaticText8, Window::DisplayTexts, "StaticText8"},
    {TextTarget::DialogStaticText9, Window::DisplayTexts, "StaticText9"},
    {TextTarget::DialogCancelBtn, Window::DisplayTexts, "CancelBtn"},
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
        if (window == Window::Main) return windows->form;
        if (window == Window::DisplayTexts) return windows->displayTexts;
        return windows->info;
    }
};

TEST_P(AppliedTexts, EveryControlShowsItsText) {
    const bool fromFile = GetParam();
    if (fromFile) data.CurrentLanguageFile = programDir.Write("langu.tst", LanguageFileBytes());
    Start();
    ASSERT_EQ(data.texts[1], fromFile ? "T1 Z\xE4hler" : "Einstellungen Bedienteil QK7");

    const std::string program =
        QFileInfo(QApplication::applicationFilePath()).fileName().toStdString();
    const auto applied = TextsToApply(data.texts, windows->form.displayTexts, program);
    std::map<TextTarget, QString> expected;
    for (const auto& [target, text] : applied)
        expected[target] = ToQString(text);

    for (const Place& place : Places) {
        QWidget& window = WindowOf(place.window);
        const QString shown =
            place.name ? ShownText(window.findChild<QObject*>(place.name)) : window.windowTitle();
        EXPECT_EQ(shown, expected.at(place.target)) << static_cast<int>(place.target);
    }
    EXPECT_EQ(Cell(0, 0), expected.at(TextTarget::GridHeaderNumber));
    EXPECT_EQ(Cell(1, 0), expected.at(TextTarget::GridHeaderName));
    for (int n = 0; n < SwitchCount; ++n)
        EXPECT_EQ(Find<QCheckBox>(QStringLiteral("CheckBoxFlag%1").arg(n).toLatin1())->toolTip(),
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

TEST_F(MainWindowTest, BuiltInTextsFitTheirControls) {
    Start();
    for (const QWidget* window :
         {static_cast<QWidget*>(&windows->form), static_cast<QWidget*>(&windows->displayTexts)})
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (!label->text().isEmpty()) ExpectTextFits(*label);
    QMenuBar* bar = windows->form.menuBar();
    for (QAction* action : bar->actions())
        if (action->isVisible())
            EXPECT_LE(bar->actionGeometry(action).bottom(), bar->height())
                << action->text().toStdString();
    for (int column = 0; column < GridColumns; ++column)
        EXPECT_LE(Grid().fontMetrics().horizontalAdvance(Cell(column, 0)) + 4,
                  Grid().columnWidth(column));
}

TEST_F(MainWindowTest, LanguageMenuListsTheFilesAndLoadsTheChosenOne) {
    const std::string first = programDir.Write("langu.de", "Deutsch 2\nTitel eins\n");
    const std::string second = programDir.Write("langu.en", "English # comment\nTitle two\n");
    data.CurrentLanguageFile = second;
    Start();
    QMenu* menu = Find<QMenu>("Sprache1");
    EXPECT_TRUE(menu->menuAction()->isEnabled());
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "Deutsch 2");
    EXPECT_EQ(items[1]->text(), "English");
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_EQ(windows->form.windowTitle(), "Title two");

    for (int time = 0; time < 2; ++time) { // choosing the checked item again keeps it so
        items[0]->trigger();
        EXPECT_TRUE(items[0]->isChecked());
        EXPECT_FALSE(items[1]->isChecked());
        EXPECT_EQ(data.CurrentLanguageFile, first);
        EXPECT_EQ(windows->form.windowTitle(), "Titel eins");
    }
}

TEST_F(MainWindowTest, LanguagePathDifferingOnlyInCaseChecksNoItem) {
    // The same file reached through a directory name that differs only in case.
    const std::filesystem::path upper = programDir.Path() / "Prog";
    std::filesystem::create_directory(upper);
    std::ofstream(upper / "langu.en") << "English\nTitle two\n";
    std::filesystem::create_directory_symlink(upper, programDir.Path() / "prog");
    data.CurrentLanguageFile = (programDir.Path() / "prog" / "langu.en").string();
    programPath = upper;
    Start();
    const QList<QAction*> items = Find<QMenu>("Sprache1")->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_EQ(windows->form.windowTitle(), "Title two");
}

TEST_F(MainWindowTest, ALanguageFileGoneBeforeItsClickGivesTheBuiltInTexts) {
    const std::string gone = programDir.Write("langu.en", "English\nTitle two\n");
    data.CurrentLanguageFile = gone;
    Start();
    ASSERT_EQ(windows->form.windowTitle(), "Title two");
    std::filesystem::remove(gone);

    QAction* item = Find<QMenu>("Sprache1")->actions().at(0);
    item->trigger();

    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(data.CurrentLanguageFile, "");
    EXPECT_EQ(windows->form.windowTitle(), "Einstellungen Bedienteil QK7");
}

} // namespace
