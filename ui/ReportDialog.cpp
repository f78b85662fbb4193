/*
 * Shows which files a report would hold and lets the user go on or cancel. The constructor copies
 * names and sizes into a list, adds a note where paths were replaced, and puts the two buttons
 * below; goOn() then runs the finished dialog. Nothing is written here.
 */
#include "ui/ReportDialog.h"

#include <algorithm>

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/QtText.h"
#include "ui/UiSeams.h"

namespace qk7 {

namespace {

QTreeWidget* FileList(const std::vector<ReportFile>& files, const TextTable& texts,
                      QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QStringLiteral("reportFiles"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(
        {ToQString(texts[TextReportFileHeader]), ToQString(texts[TextReportSizeHeader])});
    for (const ReportFile& file : files) {
        // The second column is the plain byte count. A file "log.txt" with replaced paths reads
        // "log.txt *".
        auto* item =
            new QTreeWidgetItem(list, {QString::fromUtf8(file.name) +
                                           (file.pathsReplaced ? QStringLiteral(" *") : QString()),
                                       QString::number(file.bytes.size())});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Turned off, or the size column would take the spare width that the name column is meant to
    // fill.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    return list;
}

} // namespace

ReportDialog::ReportDialog(const std::vector<ReportFile>& files, const TextTable& texts,
                           QWidget* parent)
    : QDialog(parent) {
    // The command's text doubles as the title, less its dots: "Report ..." gives "Report".
    setWindowTitle(ToQString(texts[TextReportCommand]).remove(QStringLiteral(" ...")));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(ToQString(texts[TextReportContents]), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addWidget(FileList(files, texts, this));
    // One marked file is enough, so the note stands whenever an asterisk does.
    if (std::ranges::any_of(files, &ReportFile::pathsReplaced)) {
        auto* note = new QLabel(ToQString(texts[TextReportPathsReplaced]), this);
        note->setObjectName(QStringLiteral("pathsReplaced"));
        note->setTextFormat(Qt::PlainText);
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    AddGoOnButtons(*this, *layout, ToQString(texts[TextReportSave]), "save",
                   ToQString(texts[TextCancel]));
    resize(520, 420);
}

bool ReportDialog::goOn() {
    return WentOn(*this);
}

} // namespace qk7
