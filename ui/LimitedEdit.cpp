/*
 * Keeps the field's maximum length at the limit or the text's length, whichever is larger.
 */
#include "ui/LimitedEdit.h"

#include <algorithm>

#include "ui/Cp1252Validator.h"

namespace qk7 {

LimitedEdit::LimitedEdit(int limit, QWidget* parent) : QLineEdit(parent), limit_(limit) {
    setMaxLength(limit);
    setValidator(new Cp1252Validator(this));
    connect(this, &QLineEdit::textChanged, this, &LimitedEdit::followLength);
}

void LimitedEdit::load(const QString& text) {
    followLength(text);
    setText(text);
}

// With a limit of 8, loading 12 characters makes the maximum 12; deleting down to 10 lowers it to
// 10, and below 8 it stays 8.
void LimitedEdit::followLength(const QString& text) {
    setMaxLength(std::max(limit_, static_cast<int>(text.size())));
}

} // namespace qk7
