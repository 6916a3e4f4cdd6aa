/*
 * Breaks a report text into lines that fit the page width of a paged device, assigns each line to
 * a page, and then paints the pages with a header and a footer. The whole layout is done before
 * anything is painted, because each footer states the total number of pages. Exporting to PDF sets
 * up an A4 writer, runs the same painting on it, and turns a result of zero pages into an error
 * message.
 */
#include "gui/ReportPrinting.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr double PageMarginMm = 15;

// Says where one laid-out line goes: the index of its paragraph's layout, its number within that
// layout, and its page, all counted from zero.
struct TPlacedLine {
    int Layout = 0;
    int Line = 0;
    int Page = 0;
    double Top = 0; // within the body area
};

void PaintHeaderAndFooter(QPainter& p, const QRectF& page, const QFont& font,
                          const TReportPageHeader& header, int pageNumber, int pageCount,
                          double bandHeight) {
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetricsF metrics(font, p.device());
    const QRectF top(page.left(), page.top(), page.width(), metrics.height());
    const QString date = header.Date.toString(Qt::ISODate);
    const QString left = QStringLiteral("Tavorel: Calculation Information");
    p.drawText(top, Qt::AlignLeft | Qt::AlignVCenter, left);
    p.drawText(top, Qt::AlignRight | Qt::AlignVCenter, date);
    // The building's name in the middle, shortened when it would run into the sides.
    const double room =
        page.width() -
        2 * std::max(metrics.horizontalAdvance(left), metrics.horizontalAdvance(date)) -
        4 * metrics.averageCharWidth();
    // The name is centred, so the wider side text is reserved on both sides. With a width of 500,
    // side texts of 150 and 60 and an average character of 5, the room is 500 - 300 - 20 = 180. A
    // negative room is raised to zero.
    const QString building = metrics.elidedText(ReportHeaderBuildingText(header.BuildingFileName),
                                                Qt::ElideMiddle, std::max(room, 0.0));
    p.drawText(top, Qt::AlignHCenter | Qt::AlignVCenter, building);
    // The rule lies half a text height above the lower edge of the band. With a text height of 10
    // and a band of 25, the text ends at 10, the rule is at 20 and the body starts at 25.
    const double ruleY = page.top() + bandHeight - metrics.height() / 2;
    p.drawLine(QPointF(page.left(), ruleY), QPointF(page.right(), ruleY));

    const QRectF foot(page.left(), page.bottom() - metrics.height(), page.width(),
                      metrics.height());
    p.drawText(foot, Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Page %1 of %2").arg(pageNumber).arg(pageCount));
}

} // namespace

QString ReportHeaderBuildingText(const QString& buildingFileName) {
    if (buildingFileName.isEmpty())
        return QStringLiteral("unsaved building");
    return QFileInfo(buildingFileName).fileName();
}

// Returns the number of pages painted, or 0 when painting cannot begin on the device. The page
// size and margins must be set on the device before the call, because its width and height are
// read here.
int PaintReportPages(QPagedPaintDevice& device, const QString& text,
                     const TReportPageHeader& header) {
    QPainter p;
    if (!p.begin(&device))
        return 0;

    QFont body(QStringLiteral("Sans Serif"));
    body.setPointSizeF(9.5);
    QFont small = body;
    small.setPointSizeF(8);

    // Page area in device pixels (the margins are the device's own).
    const QRectF page(0, 0, device.width(), device.height());
    const QFontMetricsF smallMetrics(small, &device);
    const double band = smallMetrics.height() * 2.5;
    const QRectF bodyArea(page.left(), page.top() + band, page.width(), page.height() - 2 * band);

    // Lay out every paragraph at the page's width, then cut the lines into pages.
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    std::vector<TPlacedLine> placed;
    QTextOption option;
    // A word longer than the line is broken inside rather than running off the page.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int pageIndex = 0;
    double y = 0;
    for (const QString& paragraph : paragraphs) {
        // Giving the device makes the font measure in its resolution, the same units as the page
        // area.
        auto layout = std::make_unique<QTextLayout>(paragraph, body, &device);
        layout->setTextOption(option);
        layout->beginLayout();
        // An empty paragraph still yields one line, so blank lines of the text keep their height.
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(bodyArea.width());
            // In a body 100 high, lines of 30 start at 0, 30 and 60; a fourth would end at 120 and
            // so opens the next page at 0. The test for y > 0 lets a line taller than the body
            // stay at the top of a page instead of leaving an empty page before it.
            if (y > 0 && y + line.height() > bodyArea.height()) {
                ++pageIndex;
                y = 0;
            }
            line.setPosition(QPointF(0, 0));
            // The layout is added to the vector only after its lines are placed, so the present
            // size is the index it will get.
            placed.push_back({static_cast<int>(layouts.size()), line.lineNumber(), pageIndex, y});
            y += line.height();
        }
        layout->endLayout();
        layouts.push_back(std::move(layout));
    }
    const int pageCount = pageIndex + 1;

    int current = 0;
    PaintHeaderAndFooter(p, page, small, header, 1, pageCount, band);
    for (const TPlacedLine& at : placed) {
        // Lines are in page order and a page is opened only for a line placed on it, so the number
        // rises by at most one and a single newPage is enough. The first page exists once painting
        // has begun.
        if (at.Page != current) {
            device.newPage();
            current = at.Page;
            PaintHeaderAndFooter(p, page, small, header, current + 1, pageCount, band);
        }
        const QTextLine line = layouts[at.Layout]->lineAt(at.Line);
        p.setPen(Qt::black);
        line.draw(&p, QPointF(bodyArea.left(), bodyArea.top() + at.Top));
    }
    p.end();
    return pageCount;
}

bool ExportReportPdf(const QString& path, const QString& text, const TReportPageHeader& header,
                     QString* error) {
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Tavorel"));
    writer.setTitle(QStringLiteral("Calculation Information"));
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(PageMarginMm, PageMarginMm, PageMarginMm, PageMarginMm),
                    QPageLayout::Millimeter));
    if (PaintReportPages(writer, text, header) > 0)
        return true;
    // The caller may pass null when it does not want the message.
    if (error)
        *error = QStringLiteral(
                     "The PDF file \"%1\" could not be written. Check that its folder exists and "
                     "that you may write there.")
                     .arg(path);
    return false;
}
