#pragma once

#include <string>

#include <QString>
#include <QTranslator>

namespace qk7 {

// Qt's own texts (the standard buttons, the file, print and print-preview dialogs) in the
// language the window shows, from Qt's translation qtbase_<code>.qm: beside the program
// (as the Windows build ships it), else in Qt's own folder (Debian's). Without one, they
// stay Qt's English.
class QtTexts {
public:
    void showIn(const std::string& languageCode, const QString& programDir);

private:
    QTranslator translator_; // installed while it holds a translation
};

} // namespace qk7
