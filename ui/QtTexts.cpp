/*
 * Replaces the installed Qt translation with that of a language, looking beside the program first.
 */
#include "ui/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace qk7 {

void QtTexts::showIn(const std::string& languageCode, const QString& programDir) {
    // Taken out first, so that an empty code or a missing file leaves Qt's English.
    QCoreApplication::removeTranslator(&translator_);
    if (languageCode.empty()) return;
    const QString name = QStringLiteral("qtbase_") + QString::fromStdString(languageCode);
    for (const QString& dir : {programDir, QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (translator_.load(name, dir)) {
            QCoreApplication::installTranslator(&translator_);
            return;
        }
    }
}

} // namespace qk7
