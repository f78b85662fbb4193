#include "paper/ModePagePainter.h"

#include <algorithm>
#include <vector>

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include "model/ModeColumns.h"
#include "platform/QtText.h"

namespace qk7 {

namespace {

constexpr double MarginMm = 15;
constexpr double TitlePoints = 16;
constexpr double HeaderPoints = 12;
constexpr double BodyPoints = 15;
constexpr double SmallestPoints = 7;
constexpr double CellPaddingMm = 1.5;
constexpr double NumberColumnShare = 0.06;

constexpr double SharesOfTheWidth(ColumnTable columns) {
    double shares = NumberColumnShare;
    for (const ModeColumn& column : columns)
        shares += column.pageShare;
    return shares;
}
static_assert(SharesOfTheWidth(ModeColumns) > 0.999 && SharesOfTheWidth(ModeColumns) < 1.001,
              "the page's columns fill its width");

// The page's table: the mode number, then the page's columns. Where its columns stand, how wide
// each is and how its texts align.
struct PageColumn {
    double left;
    double width;
    int alignment;
    bool bold;
    bool wraps = false; // a long text goes on in lines below, not in a smaller font
};

// The name and the texts left, numbers right, the switches' words centred.
int AlignmentOf(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Name:
        return Qt::AlignLeft;
    case ColumnKind::Time:
    case ColumnKind::Count:
        return Qt::AlignRight;
    case ColumnKind::Switch:
        return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

// A table with a column added still fills the width: its shares are taken in proportion.
std::vector<PageColumn> PageColumns(ColumnTable table, double width) {
    const double unit = width / SharesOfTheWidth(table);
    std::vector<PageColumn> columns{{0, NumberColumnShare * unit, Qt::AlignRight, false}};
    for (const ModeColumn& column : table)
        columns.push_back({columns.back().left + columns.back().width, column.pageShare * unit,
                           AlignmentOf(column.kind), column.kind == ColumnKind::Name});
    return columns;
}

QFont PageFont(double points, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Lays out with the device's own measures, so that the page looks the same on every
// printer and in the PDF.
class PageWriter {
public:
    explicit PageWriter(QPagedPaintDevice& device)
        : painter_(&device), device_(device), dotsPerMm_(device.logicalDpiY() / 25.4),
          width_(device.width()), height_(device.height()) {}

    double Width() const { return width_; }

    double Dots(double millimetres) const { return millimetres * dotsPerMm_; }

    // A text in the font, wrapped at words within width; returns its height.
    double Write(const QString& text, const QFont& font, double left, double width, int flags) {
        painter_.setFont(font);
        QRectF used;
        painter_.drawText(QRectF(left, top_, width, Dots(100)), flags | Qt::TextWordWrap, text,
                          &used);
        return used.height();
    }

    // The font, down to SmallestPoints, in which every word of the text fits the width; a
    // word may break at its soft hyphens.
    QFont FittingFont(const QString& text, double points, bool bold, double width) const {
        QFont font = PageFont(points, bold);
        const QStringList words =
            text.split(QRegularExpression(QStringLiteral("[ \\x{00AD}]")), Qt::SkipEmptyParts);
        auto widest = [&] {
            const QFontMetricsF metrics(font, &device_);
            double most = 0;
            for (const QString& word : words)
                most = std::max(most, metrics.horizontalAdvance(word + QLatin1Char('-')));
            return most;
        };
        while (font.pointSizeF() > SmallestPoints && widest() > width)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        return font;
    }

    void Title(const QString& text) {
        top_ += Write(text, PageFont(TitlePoints, true), 0, width_, Qt::AlignLeft) + Dots(6);
    }

    void Table(const std::vector<PageColumn>& columns, const std::vector<std::string>& header,
               const std::vector<std::vector<std::string>>& rows, double bodyPoints) {
        const double padding = Dots(CellPaddingMm);
        auto cellWidth = [&](std::size_t column) { return columns[column].width - 2 * padding; };

        // The heads stand on the line under them, however many lines each takes.
        std::vector<QFont> headerFonts;
        double headerHeight = 0;
        for (std::size_t column = 0; column < header.size(); ++column) {
            const QString text = ToQString(header[column]);
            headerFonts.push_back(FittingFont(text, HeaderPoints, true, cellWidth(column)));
            painter_.setFont(headerFonts.back());
            headerHeight =
                std::max(headerHeight, painter_
                                           .boundingRect(QRectF(0, 0, cellWidth(column), Dots(100)),
                                                         Qt::TextWordWrap, text)
                                           .height());
        }
        for (std::size_t column = 0; column < header.size(); ++column) {
            painter_.setFont(headerFonts[column]);
            painter_.drawText(
                QRectF(columns[column].left + padding, top_, cellWidth(column), headerHeight),
                columns[column].alignment | Qt::AlignBottom | Qt::TextWordWrap,
                ToQString(header[column]));
        }
        top_ += headerHeight + Dots(1.5);
        painter_.setPen(QPen(Qt::black, Dots(0.4)));
        painter_.drawLine(QPointF(0, top_), QPointF(width_, top_));

        const double lineHeight =
            QFontMetricsF(PageFont(bodyPoints, false), &device_).height() * 1.6;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const auto fontOf = [&](std::size_t column, const QString& text) {
                return columns[column].wraps
                           ? PageFont(bodyPoints, columns[column].bold)
                           : FittingFont(text, bodyPoints, columns[column].bold, cellWidth(column));
            };
            double rowHeight = lineHeight;
            for (std::size_t column = 0; column < rows[row].size(); ++column) {
                if (!columns[column].wraps) continue;
                const QString text = ToQString(rows[row][column]);
                painter_.setFont(fontOf(column, text));
                rowHeight = std::max(rowHeight,
                                     painter_.boundingRect(QRectF(0, 0, cellWidth(column), height_),
                                                           Qt::TextWordWrap, text)
                                             .height() +
                                         lineHeight - painter_.fontMetrics().height());
            }
            if (top_ + rowHeight > height_ && top_ > 0) {
                device_.newPage();
                top_ = 0;
            }
            if (row % 2 == 1)
                painter_.fillRect(QRectF(0, top_, width_, rowHeight), QColor(232, 232, 232));
            for (std::size_t column = 0; column < rows[row].size(); ++column) {
                const QString text = ToQString(rows[row][column]);
                painter_.setFont(fontOf(column, text));
                painter_.drawText(
                    QRectF(columns[column].left + padding, top_, cellWidth(column), rowHeight),
                    columns[column].alignment | Qt::AlignVCenter |
                        (columns[column].wraps ? Qt::TextWordWrap : 0),
                    text);
            }
            top_ += rowHeight;
        }
        painter_.setPen(QPen(Qt::black, Dots(0.2)));
        painter_.drawLine(QPointF(0, top_), QPointF(width_, top_));
        top_ += Dots(10);
    }

    void Lines(const std::string& heading, const std::vector<ModePage::Line>& lines) {
        top_ += Write(ToQString(heading), PageFont(BodyPoints, true), 0, width_, Qt::AlignLeft) +
                Dots(2);
        const double captionWidth = width_ * 0.62;
        // Caption and text in one size, so that they stand on one line.
        for (const auto& [caption, value] : lines) {
            const double height =
                std::max(Write(ToQString(caption), PageFont(BodyPoints, false), Dots(4),
                               captionWidth - Dots(4), Qt::AlignLeft),
                         Write(ToQString(value), PageFont(BodyPoints, true), captionWidth,
                               width_ - captionWidth, Qt::AlignLeft));
            top_ += height + Dots(1);
        }
        top_ += Dots(6);
    }

private:
    QPainter painter_;
    QPagedPaintDevice& device_;
    double dotsPerMm_;
    double width_;
    double height_;
    double top_ = 0;
};

// The series' list: its number, time, port and generation, then the result, which takes
// the rest and as many lines as it needs.
std::vector<PageColumn> SeriesColumns(double width) {
    constexpr double Shares[] = {0.06, 0.11, 0.22, 0.11, 0.50};
    std::vector<PageColumn> columns;
    double left = 0;
    for (const double share : Shares) {
        columns.push_back({left, share * width, Qt::AlignLeft, false, share == Shares[4]});
        left += share * width;
    }
    columns.front().alignment = Qt::AlignRight;
    return columns;
}

constexpr double SeriesPoints = 10;

} // namespace

void SetUpModePage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                                     QPageLayout::Millimeter));
}

void PaintModePage(const ModePage& page, QPagedPaintDevice& device) {
    PageWriter writer(device);
    writer.Title(ToQString(page.title));
    writer.Table(PageColumns(page.columns, writer.Width()), page.header, page.rows, BodyPoints);
    writer.Lines(page.lineOneHeading, page.lineOneTexts);
    writer.Lines(page.labelsHeading, page.labels);
}

void PaintSeriesPage(const std::string& title, const std::vector<std::vector<std::string>>& table,
                     QPagedPaintDevice& device) {
    PageWriter writer(device);
    writer.Title(ToQString(title));
    writer.Table(SeriesColumns(writer.Width()), table.front(), {table.begin() + 1, table.end()},
                 SeriesPoints);
}

QByteArray ModePagePdf(const ModePage& page) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(ToQString(page.title));
        pdf.setCreator(QStringLiteral("qk7"));
        SetUpModePage(pdf);
        PaintModePage(page, pdf);
    }
    return bytes;
}

std::string PageDate(const QDateTime& when, const TextTable& texts) {
    return FromQStringLossy(when.toString(ToQString(texts[TextDateFormat])));
}

std::string TimeOfDay(std::int64_t time) {
    return QDateTime::fromMSecsSinceEpoch(time).toString(QStringLiteral("HH:mm:ss")).toStdString();
}

} // namespace qk7
