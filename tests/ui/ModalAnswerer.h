#pragma once

#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QTimer>

namespace qk7 {

// What a modal window showed while it was open.
struct SeenModal {
    QString className;
    QString title;
    QString text;   // a message box's message
    QString detail; // and what it says below
};

// The answer to the question before unsent edits are thrown away that goes on.
inline void DiscardEdits(QWidget& modal) {
    modal.findChild<QAbstractButton*>(QStringLiteral("discard"))->click();
}

// Answers every modal window that opens while it lives: `answer` acts on it and must
// close it; without one it is closed as with Esc.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(QWidget&)> answer = {}) : answer_(std::move(answer)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(5);
    }
    std::vector<SeenModal> seen;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        seen.push_back({modal->metaObject()->className(), modal->windowTitle(),
                        box ? box->text() : QString(), box ? box->informativeText() : QString()});
        if (answer_)
            answer_(*modal);
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    }

    std::function<void(QWidget&)> answer_;
    QTimer timer_;
};

} // namespace qk7
