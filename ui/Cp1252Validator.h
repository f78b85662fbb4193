#pragma once

#include <QValidator>

namespace qk7 {

// Refuses an edit that brings in a character Windows-1252 cannot hold, whether typed or
// pasted, so the core never sees a text it cannot store.
class Cp1252Validator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

} // namespace qk7
