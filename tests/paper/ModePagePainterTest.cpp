/*
 * Renders a mode page to PDF in German and in English, then reads it back with pdftotext and
 * pdfinfo to check its words and page count. The model strains layout and character conversion
 * with wide names, odd blanks and bytes above 127. Names and display texts must be the same in
 * both languages, while labels, date and decimal mark follow the language table.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include "i18n/LanguageFile.h"
#include "paper/ModePagePainter.h"
#include "support/NotOnWindows.h"
#include "support/TempDir.h"

using namespace qk7;

// The page as a reader of the PDF finds it: pdftotext gives back its words.
namespace {

struct PdfText {
    std::string text;
    std::string pages;
};

// The PDF's text in UTF-8, and its number of pages.
PdfText ReadBack(const QByteArray& pdf) {
    // Has to outlive both processes, which open the file inside it.
    TempDir dir;
    const std::string path = dir.Write("page.pdf", pdf.toStdString());
    QProcess text;
    text.start("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    // False after 30 seconds or if the program does not start; the test is then marked as failed
    // but goes on with whatever output there is.
    EXPECT_TRUE(text.waitForFinished(30000));
    QProcess info;
    info.start("pdfinfo", {QString::fromStdString(path)});
    EXPECT_TRUE(info.waitForFinished(30000));
    // Takes what follows "Pages:" up to the end of that line, without the padding, so "Pages:   1"
    // gives "1".
    const QString pages = QString::fromUtf8(info.readAllStandardOutput())
                              .section(QStringLiteral("Pages:"), 1)
                              .section(QLatin1Char('\n'), 0, 0)
                              .trimmed();
    return {text.readAllStandardOutput().toStdString(), pages.toStdString()};
}

ModeTable TrickyModes() {
    ModeTable modes{};
    // The hex escape ends where the literal does: "\xDC" then "25".
    const char* names[] = {("Pr\xE4zision \xDC"
                            "25"),
                           "WWWWWWWWWWWWWWWW", " Gro\xDF  Kaliber ", "Duell"};
    // Uses the first and the last place and leaves gaps, so unnamed entries stand between named
    // ones.
    const int entries[] = {0, 1, 7, 15};
    // Times are in tenths: the first lead time, 5, prints as 0.5 s and 9999 as 999.9 s.
    for (int at = 0; at < 4; ++at)
        modes[entries[at]] = {.values = {static_cast<std::uint16_t>(10 * at + 5), 9999, 99, 10},
                              .ModeFlags = ModeFlagEndless,
                              .ModeName = names[at]};
    modes[3].LeadTime() = 777; // unnamed: never on the page
    return modes;
}

// Bytes above 127 are Latin-1 here and must come back as UTF-8: 0xC4 as 0xC3 0x84.
const DisplayTexts Texts = {"VZ",
                            "SZ",
                            "NZ",
                            "RP",
                            "ZK",
                            "Bereit",
                            "Achtung !",
                            "\xC4"
                            "rger"};

TEST(ModePagePdf, HoldsEveryNamedModeAndTheDisplayTextsInBothLanguages) {
    QK7_NOT_ON_WINDOWS("the page is read back with poppler's pdftotext, a Linux program");
    TextTable german;
    LoadBuiltInTexts(german);
    TextTable english;
    std::string current;
    LoadLanguageFile(QK7_LANGUAGES_DIR "/langu.en", english, current);
    ASSERT_FALSE(current.empty());
    struct Language {
        const TextTable& texts;
        std::vector<std::string> words; // UTF-8
    };
    const Language languages[] = {
        {german,
         {"Stand 16.12.2026 19:05", "0,5 s", "999,9 s", "9,9 s", "Endlos", "ja", "nein",
          "Zeile 1 bei Bereitschaft", "Zyklusz\xC3\xA4hler"}},
        {english,
         {"as of 2026-12-16 19:05", "0.5 s", "999.9 s", "9.9 s", "Endless", "yes", "no",
          "Line 1 when ready", "Cycle counter"}},
    };
    // A fixed moment, so the date line can be compared as text in each language's format.
    const QDateTime when(QDate(2026, 12, 16), QTime(19, 5));
    for (const Language& language : languages) {
        const ModePage page = MakeModePage("/dev/ttyUSB0", PageDate(when, language.texts),
                                           TrickyModes(), Texts, language.texts);
        const PdfText pdf = ReadBack(ModePagePdf(page));
        EXPECT_EQ(pdf.pages, "1");
        // These words do not depend on the language. The two words of the third name are searched
        // apart, so the check does not rest on how many blanks the page keeps between them.
        std::vector<std::string> words = {"/dev/ttyUSB0",
                                          "Pr\xC3\xA4zision \xC3\x9C"
                                          "25",
                                          "WWWWWWWWWWWWWWWW",
                                          "Gro\xC3\x9F",
                                          "Kaliber",
                                          "Duell",
                                          "Bereit",
                                          "Achtung !",
                                          "\xC3\x84rger",
                                          "VZ",
                                          "SZ",
                                          "NZ",
                                          "RP",
                                          "ZK"};
        words.insert(words.end(), language.words.begin(), language.words.end());
        for (const std::string& word : words)
            EXPECT_NE(pdf.text.find(word), std::string::npos) << word << " in\n" << pdf.text;
        // The unnamed entry's 777 would print as one of these, depending on the decimal mark.
        EXPECT_EQ(pdf.text.find("77,7"), std::string::npos);
        EXPECT_EQ(pdf.text.find("77.7"), std::string::npos);
    }
}

} // namespace
