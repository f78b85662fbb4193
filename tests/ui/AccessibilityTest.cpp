#include "MainWindowFixture.h"

#include <filesystem>
#include <functional>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

#include "i18n/LanguageFile.h"
#include "i18n/TextTable.h"
#include "ui/GridWidget.h"
#include "ui/PortButton.h"

using namespace qk7;

// What a screen reader learns of the windows through Qt's accessibility interface, and how
// the keyboard reaches every control.
namespace {

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString Name(QAccessibleInterface* iface) {
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The widgets that Tab can reach in the window.
QList<QWidget*> Focusable(QWidget& window) {
    QList<QWidget*> found;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->window() == &window &&
            widget->isVisibleTo(&window))
            found.append(widget);
    return found;
}

class Accessibility : public MainWindowTest {
protected:
    void StartInEnglish() {
        std::filesystem::copy_file(QK7_LANGUAGES_DIR "/langu.en", programDir.Path() / "langu.en");
        Start();
        Find<QMenu>("languageMenu")->actions().at(0)->trigger();
    }
    QAccessibleTableInterface& Table() const {
        QAccessibleInterface* grid = Accessible(&Grid());
        EXPECT_EQ(grid->role(), QAccessible::Table);
        return *grid->tableInterface();
    }
    QList<PortButton*> Ports() const {
        return Find<QWidget>("portChoice")->findChildren<PortButton*>();
    }
    QWidget* Box(int n) const {
        return Find<QWidget>(QStringLiteral("switchBox%1").arg(n).toLatin1());
    }
};

TEST_F(Accessibility, EveryFocusableControlHasARoleAndAName) {
    Start();
    for (QWidget* window :
         {static_cast<QWidget*>(&windows->main), static_cast<QWidget*>(&windows->DisplayTexts()),
          static_cast<QWidget*>(&windows->Info())}) {
        const QList<QWidget*> controls = Focusable(*window);
        EXPECT_FALSE(controls.isEmpty());
        for (QWidget* control : controls) {
            SCOPED_TRACE(control->metaObject()->className() +
                         (" " + control->objectName()).toStdString());
            QAccessibleInterface* iface = Accessible(control);
            ASSERT_NE(iface, nullptr);
            EXPECT_NE(iface->role(), QAccessible::NoRole);
            EXPECT_NE(iface->role(), QAccessible::Client); // a mere panel
            EXPECT_FALSE(Name(iface).trimmed().isEmpty());
            EXPECT_NE(iface->text(QAccessible::Description), Name(iface));
        }
    }
}

// Named for what they are, in the language in force, where no text of their own says it.
TEST_F(Accessibility, ControlsWithoutTextOfTheirOwnAreNamedInTheLanguageInForce) {
    StartInEnglish();
    TextTable english{};
    std::string current;
    LoadLanguageFile(QK7_LANGUAGES_DIR "/langu.en", english, current);
    const auto text = [&](int slot) { return QString::fromLatin1(english[slot]); };
    EXPECT_EQ(Name(Accessible(&Grid())), text(TextGridName));
    EXPECT_EQ(Name(Accessible(Box(2))), "3: " + text(TextHintSwitchA));
    EXPECT_EQ(Name(Accessible(Box(16 + 15))), "16: " + text(TextHintSwitchB));
    EXPECT_EQ(Name(Accessible(Find<QWidget>("progress"))), text(TextProgressName));
    EXPECT_EQ(Name(Accessible(windows->Info().findChild<QLabel*>("picture"))),
              text(TextInfoPicture));
    QAccessibleInterface* lamp = Accessible(Find<QWidget>("lamp"));
    EXPECT_EQ(lamp->role(), QAccessible::StaticText);
    EXPECT_EQ(Name(lamp), text(TextLampNotConnected));
    EXPECT_EQ(Find<QWidget>("lamp")->toolTip(), text(TextLampNotConnected));
}

// Each field of the display-texts dialog by its caption, not its group, and with what it
// takes, which its caption may tell otherwise.
TEST_F(Accessibility, DisplayTextFieldsAreNamedByTheirCaptionsWithTheirLimits) {
    Start();
    const struct {
        const char* field;
        const char* label;
        const char* limit;
    } fields[] = {
        {"lineOneReady", "lineOneReadyLabel", "9"},
        {"lineOneSecondStart", "lineOneSecondStartLabel", "9"},
        {"cycleCounter", "cycleCounterLabel", "2"},
        {"repetitions", "repetitionsLabel", "2"},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field);
        QAccessibleInterface* field =
            Accessible(windows->DisplayTexts().findChild<QWidget*>(f.field));
        EXPECT_EQ(Name(field), windows->DisplayTexts().findChild<QLabel*>(f.label)->text());
        EXPECT_EQ(field->text(QAccessible::Description),
                  QStringLiteral("h\u00f6chstens %1 Zeichen").arg(f.limit));
    }
}

// Rows and columns count the modes and their values; the title row and the number column
// head them, in the texts the grid shows.
TEST_F(Accessibility, TheGridIsATableHeadedByItsTitleRowAndNumberColumn) {
    Start();
    Find<QAction>("standardValuesCommand")->trigger();
    QAccessibleTableInterface& table = Table();
    ASSERT_EQ(table.rowCount(), GridRows - 1);
    ASSERT_EQ(table.columnCount(), GridColumns - 1);
    QAccessibleInterface* grid = Accessible(&Grid());
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
            QAccessibleInterface* cell = table.cellAt(row, column);
            ASSERT_NE(cell, nullptr);
            QAccessibleTableCellInterface* place = cell->tableCellInterface();
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(Name(cell), Cell(column + 1, row + 1));
            EXPECT_TRUE(cell->state().editable);
            EXPECT_EQ(place->rowIndex(), row);
            EXPECT_EQ(place->columnIndex(), column);
            EXPECT_EQ(grid->child(grid->indexOfChild(cell)), cell);
            ASSERT_EQ(place->columnHeaderCells().size(), 1);
            ASSERT_EQ(place->rowHeaderCells().size(), 1);
            QAccessibleInterface* columnHeader = place->columnHeaderCells().first();
            QAccessibleInterface* rowHeader = place->rowHeaderCells().first();
            EXPECT_EQ(columnHeader->role(), QAccessible::ColumnHeader);
            EXPECT_EQ(Name(columnHeader), Cell(column + 1, 0));
            EXPECT_EQ(rowHeader->role(), QAccessible::RowHeader);
            EXPECT_EQ(Name(rowHeader), QString::number(row + 1));
            EXPECT_FALSE(columnHeader->state().editable);
            EXPECT_EQ(columnHeader->parent(), grid);
        }
    }
    const QStringList titles = {"Bezeichnung", "VZ", "SZ", "NZ", "RP"};
    for (int column = 0; column < table.columnCount(); ++column)
        EXPECT_EQ(table.columnDescription(column), titles[column]);
    EXPECT_EQ(table.rowDescription(0), "1");
    EXPECT_EQ(table.rowDescription(15), "16");
    EXPECT_EQ(Name(table.cellAt(0, 0)), "Standard A"); // what F8 loads without a file
}

TEST_F(Accessibility, TheCellEditorIsNamedAfterItsColumn) {
    Start();
    for (const auto& [column, title] :
         {std::pair{ColumnName, "Bezeichnung"}, {ColumnLead, "VZ"}, {ColumnRepetitions, "RP"}}) {
        QWidget* editor = EditCell(column, 3);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(Name(Accessible(editor)), title);
        QTest::keyClick(editor, Qt::Key_Escape);
    }
}

// Tab and Shift+Tab stay in the grid; Ctrl+Tab and Ctrl+Shift+Tab leave it for the switches
// and the port list, whose Tab order leads back to the grid.
struct LeaveCase {
    const char* name;
    const char* from; // "grid", "editor" (of row 2's lead time), a box or "port"
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* to; // as from, "port" is the checked one, "lastPort" the last in the list
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyboardReach : public Accessibility, public testing::WithParamInterface<LeaveCase> {
protected:
    QWidget* Widget(const std::string& name) const {
        if (name == "grid") return &Grid();
        if (name == "port") return Ports().at(0);
        if (name == "lastPort") return Ports().last();
        return Find<QWidget>(name.c_str());
    }
};

TEST_P(KeyboardReach, CtrlTabLeavesTheGridAndTabComesBack) {
    const LeaveCase& c = GetParam();
    data.ComNr = 0;
    // More than the list shows at once.
    Start({"/nonexistent/qk7-a", "/nonexistent/qk7-b", "/nonexistent/qk7-c", "/nonexistent/qk7-d",
           "/nonexistent/qk7-e"});
    QWidget* from = nullptr;
    if (std::string(c.from) == "editor") {
        from = EditCell(ColumnLead, 2);
        QTest::keyClicks(from, "4,5");
    } else {
        from = Widget(c.from);
        from->setFocus(Qt::OtherFocusReason);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == from; }));
    QTest::keyClick(from, c.key, c.modifiers);
    QWidget* to = Widget(c.to);
    EXPECT_EQ(QApplication::focusWidget(), to)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "nothing");
    if (auto* port = qobject_cast<PortButton*>(to)) {
        const QWidget* list = windows->main.findChild<QScrollArea*>()->viewport();
        const QRect inList(port->mapTo(list, QPoint(0, 0)), port->size());
        EXPECT_TRUE(list->rect().contains(inList)) << "the port is in sight";
    }
    if (std::string(c.from) == "editor") {
        EXPECT_FALSE(Grid().isEditing());
        EXPECT_EQ(Cell(ColumnLead, 2), "4.5");
    }
}

constexpr Qt::KeyboardModifiers Plain = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

INSTANTIATE_TEST_SUITE_P(
    , KeyboardReach,
    testing::Values(
        LeaveCase{"CtrlTabGoesToTheFirstSwitch", "grid", Qt::Key_Tab, Ctrl, "switchBox0"},
        LeaveCase{"CtrlShiftTabGoesToTheLastPort", "grid", Qt::Key_Backtab, CtrlShift, "lastPort"},
        LeaveCase{"CtrlShiftTabAsTabWithShift", "grid", Qt::Key_Tab, CtrlShift, "lastPort"},
        LeaveCase{"CtrlTabFromTheEditorCommitsAndLeaves", "editor", Qt::Key_Tab, Ctrl,
                  "switchBox0"},
        LeaveCase{"TabGoesFromSwitchAToSwitchB", "switchBox0", Qt::Key_Tab, Plain, "switchBox16"},
        LeaveCase{"TabGoesFromSwitchBToTheNextMode", "switchBox16", Qt::Key_Tab, Plain,
                  "switchBox1"},
        LeaveCase{"TabGoesFromTheLastSwitchToThePorts", "switchBox31", Qt::Key_Tab, Plain, "port"},
        LeaveCase{"TabGoesFromThePortsBackToTheGrid", "port", Qt::Key_Tab, Plain, "grid"},
        LeaveCase{"BacktabGoesFromTheFirstSwitchToTheGrid", "switchBox0", Qt::Key_Backtab,
                  Qt::ShiftModifier, "grid"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The focus shows where the keyboard has put it: each control looks other than it does
// once the focus has moved on.
TEST_F(Accessibility, TheFocusIsVisibleOnEveryKindOfControl) {
    data.ComNr = 0;
    Start({"/nonexistent/qk7-a", "/nonexistent/qk7-b"});
    const auto picture = [](QWidget* widget) { return widget->grab().toImage(); };
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    const QImage gridFocused = picture(&Grid());
    press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), Box(0));
    EXPECT_NE(picture(&Grid()), gridFocused) << "the current cell";
    const QImage boxFocused = picture(Box(0));
    press(Qt::Key_Tab);
    EXPECT_NE(picture(Box(0)), boxFocused) << "a switch box";
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), Ports().last());
    const QImage portFocused = picture(Ports().last());
    press(Qt::Key_Tab);
    EXPECT_NE(picture(Ports().last()), portFocused) << "a port";

    ModalAnswerer answerer([&](QWidget& dialog) {
        auto* field = dialog.findChild<QWidget*>("lineOneReady");
        auto* ok = dialog.findChild<QWidget*>("okButton");
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }));
        const QImage fieldFocused = picture(field);
        const QImage okUnfocused = picture(ok);
        QTest::keyClick(field, Qt::Key_Backtab, Qt::ShiftModifier); // Cancel, then OK
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), ok);
        EXPECT_NE(picture(field), fieldFocused) << "a field";
        EXPECT_NE(picture(ok), okUnfocused) << "a button";
        static_cast<QDialog&>(dialog).reject();
    });
    Find<QAction>("displayTextsCommand")->trigger();
    EXPECT_EQ(answerer.seen.size(), 1u);
}

} // namespace
