/*
 * Renders the tool's windows under several palettes and judges legibility from the pixels of the
 * grabbed pictures. The fixture installs the case's palette before a window is started. The test
 * then collects rectangles in window coordinates, from the widget tree and from the grid and menu
 * bar, and has each one measured in a single picture of its window. The lowest ratio is carried
 * across the windows of a case and printed at its end. A separate test changes the palette under
 * an open window and waits for the window's own colours to follow.
 */
#include "MainWindowFixture.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>

#include "support/NotOnWindows.h"
#include "ui/GridWidget.h"
#include "ui/PortButton.h"

using namespace qk7;

// Every text the windows show keeps a contrast of at least 4.5:1 to its background, in a
// dark palette and in a light one of high contrast as a desktop may give them, measured on
// pictures of the windows: the ink is the colour of the text's area that stands out most
// from the colour that covers most of it. QK7_PICTURES_DIR, if set, gets the pictures.
namespace {

QPalette Colours(const std::map<QPalette::ColorRole, QColor>& roles, const QColor& disabled) {
    QPalette palette;
    for (const auto& [role, colour] : roles)
        palette.setColor(role, colour);
    // setColor without a group sets every group, so the disabled colour has to come after the loop
    // above, which would otherwise overwrite it.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}

// Near the dark theme of GNOME.
QPalette Dark() {
    using enum QPalette::ColorRole;
    // Within this body Dark is the palette role: the using enum declaration hides the function of
    // the same name.
    return Colours({{Window, "#353535"},
                    {WindowText, "#eeeeec"},
                    {Base, "#2d2d2d"},
                    {AlternateBase, "#323232"},
                    {Text, "#eeeeec"},
                    {Button, "#3a3a3a"},
                    {ButtonText, "#eeeeec"},
                    {BrightText, "#ff7b63"},
                    {Light, "#5c5c5c"},
                    {Midlight, "#4a4a4a"},
                    {Mid, "#282828"},
                    {Dark, "#1e1e1e"},
                    {Shadow, "#0a0a0a"},
                    {Highlight, "#15539e"},
                    {HighlightedText, "#ffffff"},
                    {ToolTipBase, "#3d3d2a"},
                    {ToolTipText, "#f5f5d5"},
                    {PlaceholderText, "#a0a0a0"},
                    {Link, "#8cb4ff"}},
                   "#8b8e8f");
}

QPalette HighContrastLight() {
    using enum QPalette::ColorRole;
    return Colours({{Window, "#ffffff"},
                    {WindowText, "#000000"},
                    {Base, "#ffffff"},
                    {AlternateBase, "#f0f0f0"},
                    {Text, "#000000"},
                    {Button, "#ffffff"},
                    {ButtonText, "#000000"},
                    {BrightText, "#c00000"},
                    {Light, "#ffffff"},
                    {Midlight, "#e0e0e0"},
                    {Mid, "#808080"},
                    {Dark, "#404040"},
                    {Shadow, "#000000"},
                    {Highlight, "#37006e"},
                    {HighlightedText, "#ffffff"},
                    {ToolTipBase, "#ffffe1"},
                    {ToolTipText, "#000000"},
                    {PlaceholderText, "#505050"},
                    {Link, "#00009f"}},
                   "#600000");
}

// Weighs the linearised channels by how bright the eye sees them. The weights add up to 1, so
// black gives 0 and white 1; alpha plays no part.
double Luminance(QRgb colour) {
    const auto channel = [](int value) {
        const double share = value / 255.0;
        // Very dark values take the straight line: 10 / 255 is 0.0392 and still falls under the
        // limit, 11 / 255 is 0.0431 and takes the power curve.
        return share <= 0.03928 ? share / 12.92 : std::pow((share + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

// The order of the colours does not matter. Equal colours give 1, black and white 1.05 / 0.05 =
// 21; the added 0.05 also keeps the divisor above zero for black.
double Contrast(QRgb a, QRgb b) {
    const double first = Luminance(a);
    const double second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

struct Measured {
    double ratio;
    QRgb ink;
    QRgb background;
};

// None where nothing stands out: no text is drawn there.
std::optional<Measured> Measure(const QImage& picture, const QRect& area) {
    std::map<QRgb, int> counts;
    // Clipping keeps pixel() within the picture. An area wholly outside leaves an empty rectangle,
    // so the loops do not run and the result is none.
    const QRect inside = area & picture.rect();
    // Alpha is forced to opaque so that one colour with different alpha values is counted once.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000];
    if (counts.empty()) return std::nullopt;
    // With 80 white, 19 black and 1 grey pixel the background is white and the ink black, at 21:1.
    // On a tie the lowest colour value wins, since the map is sorted.
    const QRgb background =
        std::ranges::max_element(counts, {}, [](const auto& count) { return count.second; })->first;
    std::optional<Measured> best;
    for (const auto& [colour, count] : counts) {
        if (count < 2 || colour == background) continue; // a lone pixel of a smoothed edge
        const double ratio = Contrast(colour, background);
        if (!best || ratio > best->ratio) best = Measured{ratio, colour, background};
    }
    return best;
}

// A text's place in a window's picture.
struct TextPlace {
    std::string name;
    // In the window's coordinates, which are used directly as pixel positions in its picture; this
    // holds at a device pixel ratio of 1.
    QRect area;
};

// A widget at (10, 20) in its window with an area starting at (3, 3) gives one starting at (13,
// 23); the size stays.
QRect InWindow(const QWidget& widget, const QRect& area) {
    return {widget.mapTo(widget.window(), area.topLeft()), area.size()};
}

// Only the style knows where it draws the title, so it is asked with an option filled by hand.
// Text and alignment must be set because the label's rectangle depends on them; the option
// describes a box without a check box.
QRect GroupTitle(const QGroupBox& box) {
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    return box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                       &box);
}

// The texts of labels, group titles, fields, buttons and port buttons in the window.
std::vector<TextPlace> ControlTexts(QWidget& window) {
    std::vector<TextPlace> places;
    // Leaves out widgets that are hidden themselves or through a parent: they are not in the
    // picture and would fail as places with nothing drawn.
    const auto add = [&](const QWidget& widget, const QRect& area) {
        if (widget.isVisibleTo(&window))
            places.push_back(
                {widget.metaObject()->className() + (" " + widget.objectName()).toStdString(),
                 InWindow(widget, area)});
    };
    for (QLabel* label : window.findChildren<QLabel*>())
        if (!label->text().isEmpty()) add(*label, label->contentsRect());
    for (QGroupBox* box : window.findChildren<QGroupBox*>())
        if (!box->title().isEmpty()) add(*box, GroupTitle(*box));
    // The margin cuts off the field's frame, whose colour could otherwise be taken for the ink: a
    // field of 100 x 24 is measured over 94 x 18.
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        if (!field->text().isEmpty()) add(*field, field->rect().adjusted(3, 3, -3, -3));
    // Unlike the others, push buttons are not checked for an empty text, so each visible one must
    // draw something inside its margin.
    for (QPushButton* button : window.findChildren<QPushButton*>())
        add(*button, button->rect().adjusted(4, 4, -4, -4));
    // The contents rectangle excludes the round indicator, which could stand out more than the
    // text and hide a weak contrast.
    for (PortButton* button : window.findChildren<PortButton*>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        add(*button,
            button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button));
    }
    return places;
}

struct PaletteCase {
    const char* name;
    // A function, not a palette, so that the colours are made only when the fixture is constructed
    // for the case.
    QPalette (*palette)();
};

void PrintTo(const PaletteCase& c, std::ostream* out) {
    *out << c.name;
}

class PaletteContrast : public MainWindowTest, public testing::WithParamInterface<PaletteCase> {
protected:
    // The old palette is saved in the initialiser, before the body replaces it.
    PaletteContrast() : previous_(QApplication::palette()) {
        QApplication::setPalette(GetParam().palette());
    }
    // The windows go first, so that none of them is still open when the palette changes back.
    ~PaletteContrast() override {
        windows.reset();
        QApplication::setPalette(previous_);
    }

    // Measures every place; each must hold a text of enough contrast.
    void ExpectReadable(const QImage& picture, const std::vector<TextPlace>& places,
                        const char* window) {
        // Without this a window in which no text was found would pass. A failed ASSERT leaves only
        // this method; the calling test goes on.
        ASSERT_FALSE(places.empty());
        for (const TextPlace& place : places) {
            const std::optional<Measured> measured = Measure(picture, place.area);
            ASSERT_TRUE(measured) << window << ": nothing drawn at " << place.name;
            // Too low a contrast is recorded and the measuring continues, so one run names every
            // weak text, up to a place where nothing is drawn.
            EXPECT_GE(measured->ratio, 4.5) << window << ": " << place.name << ", ink " << std::hex
                                            << measured->ink << " on " << measured->background;
            if (!lowest_ || measured->ratio < lowest_->first)
                lowest_ = {measured->ratio, std::string(window) + ": " + place.name};
        }
    }
    // The window "info" in the case Dark becomes Dark-info.png. Callers keep the picture before
    // they measure it, so a failing run has it too.
    void Keep(const QImage& picture, const char* window) const {
        const QString dir = qEnvironmentVariable("QK7_PICTURES_DIR");
        if (!dir.isEmpty())
            picture.save(QStringLiteral("%1/%2-%3.png").arg(dir, GetParam().name, window));
    }
    void Report() const {
        if (lowest_)
            std::cout << GetParam().name << ": lowest contrast " << lowest_->first << ":1 ("
                      << lowest_->second << ")" << std::endl;
    }

private:
    QPalette previous_;
    // Empty until the first place is measured, then the smallest ratio so far and where it was
    // found.
    std::optional<std::pair<double, std::string>> lowest_;
};

TEST_P(PaletteContrast, EveryTextOfTheWindowsStaysReadable) {
    QK7_NOT_ON_WINDOWS("the ink measured is that of the fonts installed; Wine's stand-ins for "
                       "Windows' fonts draw no text offscreen");
    Start({"/nonexistent/qk7-a", "/nonexistent/qk7-b"});
    // As the list shows a port that is not there: greyed.
    windows->main.findChildren<PortButton*>().last()->showPort("/nonexistent/qk7-b", {}, {},
                                                               QStringLiteral("(nicht vorhanden)"));
    // This has to precede the edit below: on a grid with unsent edits the command first asks in a
    // modal window, and nothing here would answer it.
    Find<QAction>("standardValuesCommand")->trigger();
    GridWidget& grid = Grid();
    grid.item(3, ColumnLead)->setText("150.0"); // beyond the unit's range: marked
    grid.setCurrentCell(2, ColumnShot);         // selected
    grid.setFocus();
    // Lets pending updates from the changes above take effect before the picture is taken.
    QApplication::processEvents();

    const QImage main = windows->main.grab().toImage();
    Keep(main, "main");
    // Cells and menu titles are no widgets of their own, so their rectangles are added by hand.
    // Item rectangles are relative to the viewport, not to the grid. Mind the order: Cell takes
    // the column first, item the row.
    std::vector<TextPlace> places = ControlTexts(windows->main);
    for (int row = 0; row < GridRows; ++row)
        for (int column = 0; column < GridColumns; ++column)
            if (!Cell(column, row).isEmpty())
                places.push_back(
                    {"cell " + std::to_string(column) + "," + std::to_string(row),
                     // clear of the grid lines and of a mark's frame and corner
                     InWindow(*grid.viewport(),
                              grid.visualItemRect(grid.item(row, column)).adjusted(2, 2, -9, -3))});
    // Disabled menus are left out, such as the language menu when there are no language files.
    QMenuBar* bar = windows->main.menuBar();
    for (QAction* item : bar->actions())
        if (item->isVisible() && item->isEnabled())
            places.push_back({"menu " + item->text().toStdString(),
                              InWindow(*bar, bar->actionGeometry(item).adjusted(2, 2, -2, -2))});
    ExpectReadable(main, places, "main");

    // What is no text stands out at least 3:1: a mark and the lamp.
    const QRect marked = grid.visualItemRect(grid.item(3, ColumnLead));
    // bottomLeft lies on the cell's last row of pixels, so this reads the mark's lower edge, three
    // pixels in from the left.
    const QRgb mark = main.pixel(InWindow(*grid.viewport(), marked).bottomLeft() + QPoint(3, 0));
    EXPECT_GE(Contrast(mark, grid.palette().color(QPalette::Base).rgb()), 3.0);
    const QWidget* lamp = Find<QWidget>("lamp");
    // It does not matter whether the lamp or its surroundings cover more of the area, as the
    // contrast is the same both ways.
    EXPECT_GE(Measure(main, InWindow(*lamp, lamp->rect()))->ratio, 3.0);

    for (const char* name : {"displayTexts", "info"}) {
        // The trigger below returns only when the dialog has closed, so the measuring is done from
        // the answerer's timer while it is open.
        ModalAnswerer answerer([&](QWidget& dialog) {
            const QImage picture = dialog.grab().toImage();
            Keep(picture, name);
            // A failed ASSERT in there returns to this lambda, so the dialog is still rejected and
            // the test cannot hang on it.
            ExpectReadable(picture, ControlTexts(dialog), name);
            static_cast<QDialog&>(dialog).reject();
        });
        Find<QAction>(std::string(name) == "info" ? "infoCommand" : "displayTextsCommand")
            ->trigger();
        ASSERT_EQ(answerer.seen.size(), 1u) << name;
        windows->main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&windows->main));
    }
    Report();
}

// The member's type picks the overload of QApplication::palette without arguments; that case runs
// with the palette already in force.
INSTANTIATE_TEST_SUITE_P(, PaletteContrast,
                         testing::Values(PaletteCase{"Dark", &Dark},
                                         PaletteCase{"HighContrastLight", &HighContrastLight},
                                         PaletteCase{"Standard", &QApplication::palette}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The desktop may change its palette while the tool runs: what the window draws itself
// follows, the grey of a port that is not there too.
TEST_F(MainWindowTest, AChangeOfPaletteIsFollowed) {
    const QPalette previous = QApplication::palette();
    MainWindow window(
        data, port,
        [] {
            // The false marks the second port as not there, which the check of its button below
            // relies on.
            return std::vector<PortInfo>{{"/nonexistent/qk7-a", {}},
                                         {"/nonexistent/qk7-b", {}, false}};
        },
        QString::fromStdString(programPath.string()));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    PortButton* absent = window.findChildren<PortButton*>().last();
    ASSERT_TRUE(absent->isMarkedAbsent());
    QApplication::setPalette(Dark());
    // A third of the way from the new text colour to the new background.
    const QColor text = Dark().color(QPalette::WindowText);
    const QColor background = Dark().color(QPalette::Window);
    // Red goes from 238 towards 53: -185 / 3 is cut to -61, giving 177. The whole colour is
    // #b1b1af, and it is compared exactly, so the rounding counts.
    const QColor grey(text.red() + (background.red() - text.red()) / 3,
                      text.green() + (background.green() - text.green()) / 3,
                      text.blue() + (background.blue() - text.blue()) / 3);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return absent->palette().color(QPalette::WindowText) == grey; }, 1000))
        << absent->palette().color(QPalette::WindowText).name().toStdString();
    auto* grid = window.findChild<GridWidget*>("grid");
    const QImage picture = window.grab().toImage();
    const QRect fixedCell = grid->visualItemRect(grid->item(0, ColumnLead));
    // The header cell's ground is compared exactly, so the point is moved 8 pixels from the centre
    // to miss the text.
    EXPECT_EQ(picture.pixelColor(InWindow(*grid->viewport(), fixedCell).center() + QPoint(8, 0)),
              Dark().color(QPalette::Button));
    // Since the palette was changed only EXPECT is used, so this line is reached even after a
    // failed check and later tests get the old palette.
    QApplication::setPalette(previous);
}

} // namespace
