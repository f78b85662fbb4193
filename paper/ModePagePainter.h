#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "i18n/TextTable.h"
#include "messages/ModePage.h"

class QPagedPaintDevice;

namespace qk7 {

// The page of the modes on paper, the same for the window's printer and qk7ctl's PDF.

// A4 upright with margins a notice board's pins leave free; set before painting.
void SetUpModePage(QPagedPaintDevice& device);

// Paints the page into the device's printable area, large enough to read from a step
// back.
void PaintModePage(const ModePage& page, QPagedPaintDevice& device);

// The series' list on the same paper: the title, then the table (its first line the
// header), on as many pages as it needs.
void PaintSeriesPage(const std::string& title, const std::vector<std::vector<std::string>>& table,
                     QPagedPaintDevice& device);

// The page as a PDF file.
QByteArray ModePagePdf(const ModePage& page);

// The date and time of the page's title, as the language writes them.
std::string PageDate(const QDateTime& when, const TextTable& texts);
// The local time of day of a time in milliseconds since 1970: "13:05:42".
std::string TimeOfDay(std::int64_t time);

} // namespace qk7
