#include "ui/UiSeams.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include "paper/ModePagePainter.h"
#include "platform/QtText.h"
#include "ui/Application.h"

namespace qk7 {

QString ShownPath(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

std::string PathOf(const QString& shown) {
    return QFile::encodeName(shown).toStdString();
}

std::string FileNameOf(const std::string& path) {
    return FromQStringLossy(QFileInfo(ShownPath(path)).fileName());
}

QString ReadFailure(const std::string& path) {
    QFile file(ShownPath(path));
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    return QStringLiteral("not a regular file");
}

KeyboardBackAfterModal::KeyboardBackAfterModal() : window_(QApplication::activeWindow()) {}

KeyboardBackAfterModal::~KeyboardBackAfterModal() {
    if (window_) window_->activateWindow();
}

QPushButton* AddGoOnButtons(QDialog& dialog, QVBoxLayout& layout, const QString& goOn,
                            const char* name, const QString& cancel) {
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* button = nullptr;
    if (goOn.isEmpty()) {
        button = buttons->addButton(QDialogButtonBox::Ok);
        button->setObjectName(QStringLiteral("ok"));
    } else {
        button = buttons->addButton(goOn, QDialogButtonBox::AcceptRole);
        button->setObjectName(QLatin1String(name));
        buttons->addButton(cancel, QDialogButtonBox::RejectRole)
            ->setObjectName(QStringLiteral("cancel"));
    }
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout.addWidget(buttons);
    button->setDefault(true);
    button->setFocus();
    return button;
}

bool WentOn(QDialog& dialog) {
    KeyboardBackAfterModal keyboard;
    return dialog.exec() == QDialog::Accepted;
}

void PreviewPage(QWidget& parent, const QString& title,
                 const std::function<void(QPrinter&)>& paint) {
    QPrinter printer(QPrinter::HighResolution);
    SetUpModePage(printer);
    printer.setDocName(title);
    QPrintPreviewDialog preview(&printer, &parent);
    preview.setObjectName(QStringLiteral("printPreview"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &parent,
                     [&](QPrinter* target) { paint(*target); });
    KeyboardBackAfterModal keyboard;
    preview.exec();
}

void RealPause::Sleep(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// QProgressBar resets itself when its range shrinks below its value and ignores a value
// outside its range; a transfer's bar should stop at the end instead.
void ProgressBarWidget::SetMaximum(int maximum) {
    const int position = bar_.value();
    bar_.setMaximum(maximum);
    SetPosition(position);
}

void ProgressBarWidget::SetPosition(int position) {
    bar_.setValue(std::clamp(position, bar_.minimum(), bar_.maximum()));
}

void ShowMessage(const TransferMessage& message, QWidget* parent) {
    if (message.errorReport) {
        ShowErrorReport(ToQString(message.text), ToQString(message.detail));
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, ToQString(message.title), ToQString(message.text),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(ToQString(message.detail));
    KeyboardBackAfterModal keyboard;
    box.exec();
}

} // namespace qk7
