#include "MainWindowFixture.h"

#include <filesystem>
#include <fstream>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOption>

#include "i18n/ApplyTexts.h"
#include "i18n/ColumnTexts.h"
#include "platform/QtText.h"
#include "support/NotOnWindows.h"

using namespace qk7;

namespace {

enum class Window { Main, DisplayTexts, Info };

// Where each text of the table shows; nullptr: the window's own title.
struct Place {
    TextSlot slot;
    Window window;
    const char* name;
};

const Place Places[] = {
    {TextMainTitle, Window::Main, nullptr},
    {TextExitCommand, Window::Main, "exitCommand"},
    {TextLanguageMenu, Window::Main, "languageMenu"},
    {TextReadCommand, Window::Main, "readCommand"},
    {TextSendCommand, Window::Main, "sendCommand"},
    {TextCloneCommand, Window::Main, "cloneCommand"},
    {TextDisplayTextsCommand, Window::Main, "displayTextsCommand"},
    {TextStandardValuesCommand, Window::Main, "standardValuesCommand"},
    {TextInfoCommand, Window::Main, "infoCommand"},
    {TextIntroduction, Window::Main, "introduction"},
    {TextPortChoiceTitle, Window::Main, "portChoice"},
    {TextLampTitle, Window::Main, "lampBox"},
    {TextReadyStateNote, Window::Main, "readyStateNote"},
    {TextLegendTitle, Window::Main, "legend"},
    {TextLegendName, Window::Main, "legendName"},
    {TextLegendSwitchA, Window::Main, "legendSwitchA"},
    {TextLegendSwitchB, Window::Main, "legendSwitchB"},
    {TextLegendUnnamed, Window::Main, "legendUnnamed"},
    {TextFileMenu, Window::Main, "fileMenu"},
    {TextOpenCommand, Window::Main, "openCommand"},
    {TextSaveCommand, Window::Main, "saveCommand"},
    {TextSaveAsCommand, Window::Main, "saveAsCommand"},
    {TextRecentFilesMenu, Window::Main, "recentFilesMenu"},
    {TextUndoCommand, Window::Main, "undoCommand"},
    {TextRedoCommand, Window::Main, "redoCommand"},
    {TextCompareCommand, Window::Main, "compareCommand"},
    {TextVerifyCommand, Window::Main, "verifyCommand"},
    {TextBackupCommand, Window::Main, "backupCommand"},
    {TextHistoryCommand, Window::Main, "historyCommand"},
    {TextPrintCommand, Window::Main, "printCommand"},
    {TextPdfCommand, Window::Main, "pdfCommand"},
    {TextExportCommand, Window::Main, "exportCommand"},
    {TextImportCommand, Window::Main, "importCommand"},
    {TextCopyRowsCommand, Window::Main, "copyRowsCommand"},
    {TextPasteCommand, Window::Main, "pasteCommand"},
    {TextDisplayTextsCommand, Window::DisplayTexts, nullptr},
    {TextLineOneGroup, Window::DisplayTexts, "lineOneGroup"},
    {TextLineOneReady, Window::DisplayTexts, "lineOneReadyLabel"},
    {TextLineOneFirstStart, Window::DisplayTexts, "lineOneFirstStartLabel"},
    {TextLineOneSecondStart, Window::DisplayTexts, "lineOneSecondStartLabel"},
    {TextLabelsGroup, Window::DisplayTexts, "labelsGroup"},
    {TextCycleCounterLabel, Window::DisplayTexts, "cycleCounterLabel"},
    {TextLeadTimeLabel, Window::DisplayTexts, "leadTimeLabel"},
    {TextShotTimeLabel, Window::DisplayTexts, "shotTimeLabel"},
    {TextRunOnTimeLabel, Window::DisplayTexts, "runOnTimeLabel"},
    {TextRepetitionsLabel, Window::DisplayTexts, "repetitionsLabel"},
    {TextCancel, Window::DisplayTexts, "cancelButton"},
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

    const auto shown = [&](const Place& place) {
        QWidget& window = WindowOf(place.window);
        return place.name ? ShownText(window.findChild<QObject*>(place.name)) : ShownTitle(window);
    };
    const auto text = [&](TextSlot slot) { return ToQString(data.texts[slot]); };
    for (const Place& place : Places)
        EXPECT_EQ(shown(place), text(place.slot)) << (place.name ? place.name : "title");
    // Every legend line, those of the values with their labels and the unit's ranges.
    for (const ModeColumn& column : ModeColumns)
        EXPECT_EQ(ShownText(windows->main.findChild<QObject*>(
                      QString::fromStdString(LegendName(column)))),
                  ToQString(LegendLine(data.texts, column, data.unit.displayTexts,
                                       Ranges(BlockGeneration()))))
            << LegendName(column);
    const std::string program =
        QFileInfo(QApplication::applicationFilePath()).fileName().toStdString();
    EXPECT_EQ(ShownTitle(windows->Info()), ToQString(data.texts[TextInfoCommand] + " " + program));
    EXPECT_EQ(Cell(0, 0), text(TextNumberHeader));
    EXPECT_EQ(Cell(1, 0), text(TextNameHeader));
    for (int n = 0; n < SwitchCount; ++n)
        EXPECT_EQ(Find<QCheckBox>(QStringLiteral("switchBox%1").arg(n).toLatin1())->toolTip(),
                  text(n < 16 ? TextHintSwitchA : TextHintSwitchB));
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

// Qt's own texts as a dialog of the window shows them.
struct QtOwnTexts {
    QString cancel;   // a standard button
    QString fileName; // the file dialog's label of the name field
};

QtOwnTexts ShownQtTexts() {
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    return {buttons.button(QDialogButtonBox::Cancel)->text(),
            files.findChild<QLabel*>("fileNameLabel")->text()};
}

// Qt's translation beside the program, as the Windows build ships it, or in Qt's own
// folder, where Debian keeps it.
class QtTextsInTheWindowsLanguage : public MainWindowTest,
                                    public ::testing::WithParamInterface<bool> {};

TEST_P(QtTextsInTheWindowsLanguage, AsItStartsAndAsItChanges) {
    const bool besideTheProgram = GetParam();
    if (besideTheProgram) {
        std::filesystem::copy_file(QK7_QT_TRANSLATIONS "/qtbase_de.qm",
                                   programDir.Path() / "qtbase_de.qm");
    } else {
        QK7_NOT_ON_WINDOWS("Qt's own folder is Debian's");
    }
    std::filesystem::copy_file(QK7_LANGUAGES_DIR "/langu.en", programDir.Path() / "langu.en");
    Start(); // the built-in German texts
    const QtOwnTexts german = ShownQtTexts();
    EXPECT_EQ(german.cancel.toStdString(), "Abbrechen");
    EXPECT_EQ(german.fileName.toStdString(), "Datei&name:");

    Find<QMenu>("languageMenu")->actions().at(0)->trigger();
    ASSERT_EQ(data.texts[TextLanguageName], "English");
    const QtOwnTexts english = ShownQtTexts();
    EXPECT_EQ(english.cancel.toStdString(), "Cancel");
    EXPECT_EQ(english.fileName.toStdString(), "File &name:");
}

INSTANTIATE_TEST_SUITE_P(, QtTextsInTheWindowsLanguage, ::testing::Values(true, false),
                         [](const auto& info) {
                             return info.param ? "BesideTheProgram" : "InQtsFolder";
                         });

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
