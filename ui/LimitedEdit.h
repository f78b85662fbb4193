#pragma once

#include <QLineEdit>

namespace qk7 {

// An edit field in which typing and pasting stop at a number of characters, while a
// longer text loaded from outside is shown and kept whole (it may only shrink).
// Characters Windows-1252 cannot hold are refused.
class LimitedEdit : public QLineEdit {
    Q_OBJECT
public:
    LimitedEdit(int limit, QWidget* parent);

    void load(const QString& text);
    // The characters that typing stops at.
    int limit() const { return limit_; }

private:
    // QLineEdit's own maximum would cut a longer text, so it follows the text down.
    void followLength(const QString& text);

    int limit_;
};

} // namespace qk7
