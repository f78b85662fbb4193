#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "i18n/TextTable.h"
#include "messages/ChangeRows.h"

namespace qk7 {

// The wording of one look: its title, the line above the list, the heads of the list's
// last two columns, and the button that goes on; a look with no such button only tells.
struct ChangesLook {
    TextSlot title;
    TextSlot intro;
    TextSlot typedHeader;
    TextSlot resultHeader;
    std::optional<TextSlot> goOn{};
    const char* goOnName = nullptr; // the button's object name
};
// Before a sending to the unit, and before saving to a file.
inline constexpr ChangesLook SendingLook{TextChangesTitle, TextChangesIntro, TextChangesTyped,
                                         TextChangesSent,  TextSendAnyway,   "sendAnyway"};
inline constexpr ChangesLook SavingLook{TextSavingTitle,  TextSavingIntro, TextChangesTyped,
                                        TextSavingStored, TextSaveAnyway,  "saveAnyway"};
// What the unit holds otherwise than the grid would give it, and after a sending that
// was read back.
inline constexpr ChangesLook ComparingLook{TextCompareTitle, TextCompareIntro, TextCompareTable,
                                           TextCompareUnit};
inline constexpr ChangesLook VerifyingLook{TextCompareTitle, TextVerifyIntro, TextCompareTable,
                                           TextCompareUnit};
// Before a sending of the selected modes: what the unit holds, and what it holds after.
inline constexpr ChangesLook ChosenLook{TextSendChosenCommand, TextChosenIntro, TextCompareUnit,
                                        TextChosenAfter,       TextChosenSend,  "sendChosen"};
// What a sending of the grid and one of a file would give the unit otherwise.
inline constexpr ChangesLook FileComparingLook{TextCompareFileTitle, TextCompareFileIntro,
                                               TextCompareTable, TextCompareFileColumn};

// The look before a command that would give the unit or a file other values than the grid
// shows. The button that goes on is the default; Escape cancels. A look that only tells
// closes with Return or Escape.
class ChangesDialog : public QDialog {
    Q_OBJECT
public:
    ChangesDialog(const ChangesLook& look, const std::vector<ChangeRow>& rows,
                  const TextTable& texts, QWidget* parent);

    // Shows the dialog modally; true when the user goes on.
    bool goOn();
};

} // namespace qk7
