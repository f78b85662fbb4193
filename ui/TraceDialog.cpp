/*
 * Shows the trace file of one history entry, read once while the window is built, with its path
 * above the text. Without a trace the window holds just a notice and the close button.
 */
#include "ui/TraceDialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/QtText.h"
#include "platform/TraceFiles.h"
#include "ui/UiSeams.h"

namespace qk7 {

TraceDialog::TraceDialog(const HistoryEntry& entry, const TextTable& texts, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(ToQString(texts[TextTraceTitle]));
    auto* layout = new QVBoxLayout(this);
    // Empty both when the entry names no trace and when ReadTraceFile() gives none; the two cases
    // show the same notice.
    const std::optional<std::string> trace =
        entry.trace.empty() ? std::nullopt : ReadTraceFile(entry.trace);
    auto* where = new QLabel(this);
    where->setObjectName(QStringLiteral("where"));
    where->setTextFormat(Qt::PlainText);
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    where->setText(trace ? ToQString(texts[TextTraceLies]).arg(ShownPath(entry.trace))
                         : ToQString(texts[TextNoTrace]));
    layout->addWidget(where);
    if (trace) {
        auto* text = new QPlainTextEdit(this);
        text->setObjectName(QStringLiteral("trace"));
        text->setReadOnly(true);
        // Unwrapped and, below, in a fixed-width font, so that each line stays whole and its
        // characters line up with the next.
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // The trace shows what the viewer cannot show as dots; its own text is ASCII.
        text->setPlainText(QString::fromLatin1(*trace));
        layout->addWidget(text);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close =
        buttons->addButton(ToQString(texts[TextHistoryClose]), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);
    // The reject role makes the button emit rejected(), which closes the window.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, 480);
}

} // namespace qk7
