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

#include "ui/Resources.h"
#include "ui/ZeltoInfo.h"
#include "ui/ZeltoSpaltenBez.h"

namespace {

const DisplayTexts Preset = {"VZ", "SZ", "NZ", "RP", "ZK", "Bereit", "Achtung", "Start"};

// Where each field's text lives in DisplayTexts, and how much can be typed into it.
struct FieldCase {
    const char* edit;
    int index;
    int limit;
};
const FieldCase FieldCases[] = {
    {"Edit5", 5, 9},  {"Edit6", 6, 9},  {"Edit7", 7, 9},  {"EditZk", 4, 2},
    {"EditVz", 0, 2}, {"EditSz", 1, 2}, {"EditNz", 2, 2}, {"EditRp", 3, 2},
};

// Runs the modal dialog; `act` runs while it is open and must close it.
bool RunDialog(TZeltoSpaltenBezDlg& dialog, DisplayTexts& texts,
               const std::function<void(QDialog&)>& act) {
    QTimer::singleShot(0, &dialog, [&] { act(dialog); });
    return dialog.Execute(texts);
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
    TZeltoSpaltenBezDlg dialog;
    DisplayTexts texts = Preset;
    RunDialog(dialog, texts, [](QDialog& d) {
        EXPECT_EQ(d.focusWidget(), Edit(d, "Edit5"));
        for (const FieldCase& field : FieldCases)
            EXPECT_EQ(Edit(d, field.edit)->text(), QString::fromStdString(Preset[field.index]))
                << field.edit;
        Press(d, Qt::Key_Escape);
    });
}

TEST(DisplayTextsDialog, TypingStopsAtTheLimitAndEnterStoresEveryField) {
    TZeltoSpaltenBezDlg dialog;
    DisplayTexts texts = Preset;
    const bool ok = RunDialog(dialog, texts, [](QDialog& d) {
        for (const FieldCase& field : FieldCases)
            Retype(d, field.edit, "ABCDEFGHIJKL");
        Retype(d, "EditRp", " x");                     // blanks are kept
        Retype(d, "EditNz", "");                       // an empty text is allowed
        Retype(d, "Edit7", QString::fromUtf8("Änd ")); // Windows-1252 letters can be typed
        Press(d, Qt::Key_Return);
    });
    EXPECT_TRUE(ok);
    const DisplayTexts expected = {"AB", "AB", "", " x", "AB", "ABCDEFGHI", "ABCDEFGHI", "\xC4nd "};
    EXPECT_EQ(texts, expected);
}

TEST(DisplayTextsDialog, PasteStopsAtTheLimit) {
    TZeltoSpaltenBezDlg dialog;
    DisplayTexts texts = Preset;
    QApplication::clipboard()->setText("Achtung Achtung");
    RunDialog(dialog, texts, [](QDialog& d) {
        QLineEdit* edit = Edit(d, "Edit6");
        edit->selectAll();
        edit->paste();
        Click(d, "OKBtn");
    });
    EXPECT_EQ(texts[6], "Achtung A");
}

// A text longer than can be typed (from the standard-values file or the unit) stays whole
// unless the user shortens it; once shortened it cannot grow again past the limit.
TEST(DisplayTextsDialog, LongerTextIsKeptWholeAndOnlyShrinks) {
    TZeltoSpaltenBezDlg dialog;
    DisplayTexts texts = Preset;
    texts[5] = "Bereitschaft"; // 12
    texts[7] = "Los geht's!";  // 11
    texts[0] = "VZ1";
    const bool ok = RunDialog(dialog, texts, [](QDialog& d) {
        QLineEdit* edit = Edit(d, "Edit5");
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
    TZeltoSpaltenBezDlg dialog;
    DisplayTexts texts = Preset;
    RunDialog(dialog, texts, [](QDialog& d) {
        QLineEdit* edit = Edit(d, "Edit5");
        edit->end(false);
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromUtf8("Ω"),
                            Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromUtf8("€"),
                            Qt::NoModifier);
        edit->insert(QString::fromUtf8("→!"));
        Click(d, "OKBtn");
    });
    EXPECT_EQ(texts[5], "Bereit\x80");
}

// Cancel, Esc and the close box leave the texts alone, and the next showing forgets
// what was typed.
TEST(DisplayTextsDialog, EveryWayButOkChangesNothing) {
    const std::pair<const char*, std::function<void(QDialog&)>> ways[] = {
        {"Cancel", [](QDialog& d) { Click(d, "CancelBtn"); }},
        {"Esc", [](QDialog& d) { Press(d, Qt::Key_Escape); }},
        {"close box", [](QDialog& d) { d.close(); }},
    };
    for (const auto& [way, closeDialog] : ways) {
        SCOPED_TRACE(way);
        const auto& close = closeDialog; // a lambda cannot capture a structured binding
        TZeltoSpaltenBezDlg dialog;
        DisplayTexts texts = Preset;
        const bool ok = RunDialog(dialog, texts, [&](QDialog& d) {
            for (const FieldCase& field : FieldCases)
                Retype(d, field.edit, "Q");
            close(d);
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(texts, Preset);
        RunDialog(dialog, texts, [](QDialog& d) {
            EXPECT_EQ(Edit(d, "EditVz")->text(), "VZ");
            EXPECT_EQ(Edit(d, "Edit5")->text(), "Bereit");
            Press(d, Qt::Key_Escape);
        });
    }
}

TEST(DisplayTextsDialog, TakesItsTextsFromTheTable) {
    TZeltoSpaltenBezDlg dialog;
    const std::pair<TextTarget, const char*> targets[] = {
        {TextTarget::DialogGroupBox2, "GroupBox2"},
        {TextTarget::DialogStaticText1, "StaticText1"},
        {TextTarget::DialogStaticText3, "StaticText3"},
        {TextTarget::DialogStaticText4, "StaticText4"},
        {TextTarget::DialogGroupBox1, "GroupBox1"},
        {TextTarget::DialogStaticText5, "StaticText5"},
        {TextTarget::DialogStaticText2, "StaticText2"},
        {TextTarget::DialogStaticText7, "StaticText7"},
        {TextTarget::DialogStaticText8, "StaticText8"},
        {TextTarget::DialogStaticText9, "StaticText9"},
        {TextTarget::DialogCancelBtn, "CancelBtn"},
    };
    for (const auto& [target, name] : targets)
        dialog.ApplyText(target, name);
    dialog.ApplyText(TextTarget::DialogTitle, "Displaytexte F7");

    EXPECT_EQ(dialog.windowTitle(), "Displaytexte F7");
    for (const auto& [target, name] : targets) {
        const QObject* control = dialog.findChild<QObject*>(name);
        ASSERT_NE(control, nullptr) << name;
        const char* property = qobject_cast<const QGroupBox*>(control) ? "title" : "text";
        EXPECT_EQ(control->property(property).toString(), name);
    }
    EXPECT_EQ(dialog.findChild<QPushButton*>("OKBtn")->text(), "OK");
}

TEST(InfoDialog, ShowsPictureAndTheSameThreeLinesEachTime) {
    TZeltoInfoDlg dialog;
    const auto* label = dialog.findChild<QLabel*>("Label1");
    const auto* image = dialog.findChild<QLabel*>("Image1");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->pixmap().isNull());

    const std::function<void(QDialog&)> closings[] = {
        [](QDialog& d) { Click(d, "Button1"); },
        [](QDialog& d) { Press(d, Qt::Key_Return); },
        [](QDialog& d) { d.close(); },
    };
    for (const auto& close : closings) {
        QTimer::singleShot(0, &dialog, [&] {
            EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QPushButton*>("Button1"));
            EXPECT_EQ(label->text(), "Version: 0614\n2026 Kelmirat\nsupport@kelmirat.example");
            close(dialog);
        });
        dialog.Execute();
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(ProgramIcon, HasTheSizesOfATitleBarAndADesktop) {
    const QIcon icon = ProgramIcon();
    for (const int size : {16, 32, 48, 256})
        EXPECT_EQ(icon.pixmap(size, size).size(), QSize(size, size)) << size;
}

} // namespace
