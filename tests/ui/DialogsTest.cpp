#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ui/DisplayTextsDialog.h"
#include "ui/InfoDialog.h"
#include "ui/Resources.h"

using namespace qk7;

namespace {

const DisplayTexts Preset = {"VZ", "SZ", "NZ", "RP", "ZK", "Bereit", "Achtung", "Start"};

// Where each field's text lives in DisplayTexts, and how much can be typed into it.
struct FieldCase {
    const char* edit;
    int index;
    int limit;
};
const FieldCase FieldCases[] = {
    {"lineOneReady", 5, 9}, {"lineOneFirstStart", 6, 9}, {"lineOneSecondStart", 7, 9},
    {"cycleCounter", 4, 2}, {"leadTime", 0, 2},          {"shotTime", 1, 2},
    {"runOnTime", 2, 2},    {"repetitions", 3, 2},
};

// Runs the modal dialog; `act` runs while it is open and must close it.
bool RunDialog(DisplayTextsDialog& dialog, DisplayTexts& texts,
               const std::function<void(QDialog&)>& act) {
    QTimer::singleShot(0, &dialog, [&] { act(dialog); });
    return dialog.execute(texts);
}

QLineEdit* Edit(QDialog& dialog, const char* name) {
    auto* edit = dialog.findChild<QLineEdit*>(name);
    EXPECT_NE(edit, nullptr) << name;
    return edit;
}

void Retype(QDialog& dialog, const char* name, const QString& text) {
    QLineEdit* edit = Edit(dialog, name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void Press(QDialog& dialog, Qt::Key key) {
    QTest::keyClick(dialog.focusWidget(), key);
}

void Click(QDialog& dialog, const char* button) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
}

TEST(DisplayTextsDialog, ShowsEachTextInItsFieldWithTheFirstFocused) {
    DisplayTextsDialog dialog;
    DisplayTexts texts = Preset;
    RunDialog(dialog, texts, [](QDialog& d) {
        EXPECT_EQ(d.focusWidget(), Edit(d, "lineOneReady"));
        for (const FieldCase& field : FieldCases)
            EXPECT_EQ(Edit(d, field.edit)->text(), QString::fromStdString(Preset[field.index]))
                << field.edit;
        Press(d, Qt::Key_Escape);
    });
}

TEST(DisplayTextsDialog, TypingStopsAtTheLimitAndEnterStoresEveryField) {
    DisplayTextsDialog dialog;
    DisplayTexts texts = Preset;
    const bool ok = RunDialog(dialog, texts, [](QDialog& d) {
        for (const FieldCase& field : FieldCases)
            Retype(d, field.edit, "ABCDEFGHIJKL");
        Retype(d, "repetitions", " x"); // blanks are kept
        Retype(d, "runOnTime", "");     // an empty text is allowed
        Retype(d, "lineOneSecondStart",
               QString::fromUtf8("Änd ")); // Windows-1252 letters can be typed
        Press(d, Qt::Key_Return);
    });
    EXPECT_TRUE(ok);
    const DisplayTexts expected = {"AB", "AB", "", " x", "AB", "ABCDEFGHI", "ABCDEFGHI", "\xC4nd "};
    EXPECT_EQ(texts, expected);
}

TEST(DisplayTextsDialog, PasteStopsAtTheLimit) {
    DisplayTextsDialog dialog;
    DisplayTexts texts = Preset;
    QApplication::clipboard()->setText("Achtung Achtung");
    RunDialog(dialog, texts, [](QDialog& d) {
        QLineEdit* edit = Edit(d, "lineOneFirstStart");
        edit->selectAll();
        edit->paste();
        Click(d, "okButton");
    });
    EXPECT_EQ(texts[6], "Achtung A");
}

// A text longer than can be typed (from the standard-values file or the unit) stays whole
// unless the user shortens it; once shortened it cannot grow again past the limit.
TEST(DisplayTextsDialog, LongerTextIsKeptWholeAndOnlyShrinks) {
    DisplayTextsDialog dialog;
    DisplayTexts texts = Preset;
    texts[5] = "Bereitschaft"; // 12
    texts[7] = "Los geht's!";  // 11
    texts[0] = "VZ1";
    const bool ok = RunDialog(dialog, texts, [](QDialog& d) {
        QLineEdit* edit = Edit(d, "lineOneReady");
        EXPECT_EQ(edit->text(), "Bereitschaft");
        edit->end(false);
        QTest::keyClicks(edit, "X");
        EXPECT_EQ(edit->text(), "Bereitschaft");
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, "X");
        EXPECT_EQ(edit->text(), "Bereitschaf");
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(texts[5], "Bereitschaf");
    EXPECT_EQ(texts[7], "Los geht's!");
    EXPECT_EQ(texts[0], "VZ1");
}

TEST(DisplayTextsDialog, RefusesCharactersWindows1252CannotHold) {
    DisplayTextsDialog dialog;
    DisplayTexts texts = Preset;
    RunDialog(dialog, texts, [](QDialog& d) {
        QLineEdit* edit = Edit(d, "lineOneReady");
        edit->end(false);
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromUtf8("Ω"),
                            Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromUtf8("€"),
                            Qt::NoModifier);
        edit->insert(QString::fromUtf8("→!"));
        Click(d, "okButton");
    });
    EXPECT_EQ(texts[5], "Bereit\x80");
}

// Cancel, Esc and the close box leave the texts alone, and the next showing forgets
// what was typed.
TEST(DisplayTextsDialog, EveryWayButOkChangesNothing) {
    const std::pair<const char*, std::function<void(QDialog&)>> ways[] = {
        {"Cancel", [](QDialog& d) { Click(d, "cancelButton"); }},
        {"Esc", [](QDialog& d) { Press(d, Qt::Key_Escape); }},
        {"close box", [](QDialog& d) { d.close(); }},
    };
    for (const auto& [way, closeDialog] : ways) {
        SCOPED_TRACE(way);
        const auto& close = closeDialog; // a lambda cannot capture a structured binding
        DisplayTextsDialog dialog;
        DisplayTexts texts = Preset;
        const bool ok = RunDialog(dialog, texts, [&](QDialog& d) {
            for (const FieldCase& field : FieldCases)
                Retype(d, field.edit, "Q");
            close(d);
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(texts, Preset);
        RunDialog(dialog, texts, [](QDialog& d) {
            EXPECT_EQ(Edit(d, "leadTime")->text(), "VZ");
            EXPECT_EQ(Edit(d, "lineOneReady")->text(), "Bereit");
            Press(d, Qt::Key_Escape);
        });
    }
}

TEST(DisplayTextsDialog, TakesItsTextsFromTheTable) {
    DisplayTextsDialog dialog;
    TextTable texts;
    for (int slot = 0; slot < TextCount; ++slot)
        texts[slot] = "<" + std::to_string(slot) + ">";
    dialog.applyTexts(texts);

    const std::pair<const char*, int> captions[] = {
        {"lineOneGroup", 25},
        {"lineOneReadyLabel", 26},
        {"lineOneFirstStartLabel", 27},
        {"lineOneSecondStartLabel", 28},
        {"labelsGroup", 29},
        {"cycleCounterLabel", 30},
        {"leadTimeLabel", 31},
        {"shotTimeLabel", 32},
        {"runOnTimeLabel", 33},
        {"repetitionsLabel", 34},
        {"cancelButton", 35},
    };
    EXPECT_EQ(dialog.windowTitle(), "<7>");
    for (const auto& [name, slot] : captions) {
        const QObject* control = dialog.findChild<QObject*>(name);
        ASSERT_NE(control, nullptr) << name;
        const char* property = qobject_cast<const QGroupBox*>(control) ? "title" : "text";
        EXPECT_EQ(control->property(property).toString(), QStringLiteral("<%1>").arg(slot)) << name;
    }
    EXPECT_EQ(dialog.findChild<QPushButton*>("okButton")->text(), "OK");
}

TEST(InfoDialog, ShowsPictureAndTheSameThreeLinesEachTime) {
    InfoDialog dialog;
    const auto* label = dialog.findChild<QLabel*>("version");
    const auto* image = dialog.findChild<QLabel*>("picture");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(image, nullptr);

    const std::function<void(QDialog&)> closings[] = {
        [](QDialog& d) { Click(d, "okButton"); },
        [](QDialog& d) { Press(d, Qt::Key_Return); },
        [](QDialog& d) { d.close(); },
    };
    for (const auto& close : closings) {
        QTimer::singleShot(0, &dialog, [&] {
            EXPECT_FALSE(image->pixmap().isNull());
            EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QPushButton*>("okButton"));
            EXPECT_EQ(label->text(), "Version: 0614\n2026 Kelmirat\nsupport@kelmirat.example");
            close(dialog);
        });
        dialog.execute();
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(ProgramIcon, HasTheSizesWindowManagersDraw) {
    const QIcon icon = ProgramIcon();
    for (const int size : {16, 32, 48, 64, 128})
        EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size)) << size;
}

} // namespace
