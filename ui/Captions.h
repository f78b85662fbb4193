#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QString>

#include "i18n/TextTable.h"

class QObject;

namespace qk7 {

// The controls of a window whose text comes from the text table, each bound once where it
// is built; apply puts every text in place again, as the language changes.
class Captions {
public:
    // A text made of the table's texts and what else the control shows with them.
    using Compose = std::function<std::string(const TextTable&)>;
    using Show = std::function<void(const QString&)>;

    // An action's or a button's text, a label's, or a menu's or a group box's title.
    void bind(QObject* control, TextSlot slot);
    void bind(QObject* control, Compose compose);
    // Where a text goes that is no control's own caption.
    void bind(TextSlot slot, Show show);

    void apply(const TextTable& texts) const;

private:
    struct Binding {
        Compose compose;
        Show show;
    };
    std::vector<Binding> bindings_;
};

} // namespace qk7
