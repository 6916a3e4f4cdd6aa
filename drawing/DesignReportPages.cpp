#include "drawing/DesignReportPages.h"

#include "drawing/ComfortChart.h"
#include "drawing/KeyPlan.h"
#include "drawing/LoadDiagram.h"
#include "report/ResultTexts.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace {

// The report is laid out in units of 1/96 inch, the unit the windows' drawings
// are made in, so that they go onto the page unchanged.
constexpr double Dpi = 96;
constexpr double MmPerInch = 25.4;
constexpr double PageWidth = 210 / MmPerInch * Dpi;  // A4
constexpr double PageHeight = 297 / MmPerInch * Dpi; // A4
constexpr double Margin = 15 / MmPerInch * Dpi;
constexpr std::size_t MinRowsTogether = 5;   // of a table on a page
constexpr std::size_t MaxRowsKeptWhole = 30; // a table of at most this many rows is not split
constexpr double HeaderDepth = 34; // from the top margin to the content: two lines and a rule
constexpr double FooterDepth = 26; // from the content to the bottom margin
constexpr double CellPadding = 4;
constexpr double RowPadding = 2.5;

const QColor Red(192, 0, 0);
const QColor Green(0, 128, 0);
const QColor RuleColour(150, 150, 150);
const QColor HeaderFill(232, 236, 242);
const QColor TotalFill(245, 245, 245);

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QFont ReportFont(double points, bool bold = false, bool italic = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    // No ligatures: the text copied from the PDF or searched in it must be
    // the letters typed ("fi", not one ligature character). Qt shapes
    // without them when the letter spacing is set.
    font.setLetterSpacing(QFont::PercentageSpacing, 100.001);
    return font;
}

struct TFonts {
    QFont Title = ReportFont(17, true);
    QFont Heading = ReportFont(12.5, true);
    QFont Subheading = ReportFont(10, true);
    QFont Body = ReportFont(8.5);
    QFont BodyBold = ReportFont(8.5, true);
    QFont Formula = ReportFont(8.5, false, true);
    QFont Table = ReportFont(7.5);
    QFont TableBold = ReportFont(7.5, true);
    QFont Small = ReportFont(7);
};

using TPaint = std::function<void(QPainter&)>;

// Lays blocks out down the pages, recording how each is painted; the pages
// are painted once their number is known, so that every footer can say
// "Sheet i of n".
class TFlow {
  public:
    explicit TFlow(QPaintDevice* device) : m_device(device) { NewPage(); }

    QRectF Content() const {
        return QRectF(Margin, Margin + HeaderDepth, PageWidth - 2 * Margin,
                      PageHeight - 2 * Margin - HeaderDepth - FooterDepth);
    }
    double Width() const { return Content().width(); }
    double Remaining() const { return Content().bottom() - m_y; }
    bool AtTop() const { return m_y <= Content().top(); }
    bool HalfFree() const { return Remaining() >= Content().height() / 2; }
    QFontMetricsF Metrics(const QFont& font) const { return QFontMetricsF(font, m_device); }

    void NewPage() {
        m_pages.emplace_back();
        m_y = Content().top();
    }
    // A new page unless `height` still fits on this one.
    void Ensure(double height) {
        if (height > Remaining() && !AtTop())
            NewPage();
    }
    void Space(double height) {
        if (!AtTop())
            m_y = std::min(m_y + height, Content().bottom());
    }
    // A block `height` high, painted with the origin at its top left corner.
    void Add(double height, TPaint paint) {
        const QPointF origin(Content().left(), m_y);
        m_pages.back().push_back([origin, paint = std::move(paint)](QPainter& p) {
            p.save();
            p.translate(origin);
            paint(p);
            p.restore();
        });
        m_y += height;
    }

    double TextHeight(const QFont& font, const QString& text, double width) const {
        return Metrics(font)
            .boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::AlignLeft, text)
            .height();
    }
    // A paragraph, wrapped to the content width less `indent`.
    void Text(const QString& text, const QFont& font, QColor colour = Qt::black,
              double indent = 0) {
        const double width = Width() - indent;
        const double height = TextHeight(font, text, width) + 2;
        Ensure(height);
        Add(height, [=](QPainter& p) {
            p.setFont(font);
            p.setPen(colour);
            p.drawText(QRectF(indent, 0, width, height), Qt::TextWordWrap | Qt::AlignLeft, text);
        });
    }

    std::size_t PageCount() const { return m_pages.size(); }
    const std::vector<TPaint>& Page(std::size_t i) const { return m_pages[i]; }

  private:
    QPaintDevice* m_device;
    std::vector<std::vector<TPaint>> m_pages;
    double m_y = 0;
};

// ---- Tables ----

struct TTableRow {
    std::vector<QString> Cells;
    bool Bold = false;
    QColor Colour = Qt::black;
    QColor Fill = Qt::transparent;
};

struct TTable {
    QString Caption; // repeated, with "(continued)", on every page the table spans
    std::vector<QString> Header;
    std::vector<Qt::Alignment> Align; // per column; right-aligned numbers by default
    std::vector<TTableRow> Rows;
    bool Stretch = true;             // share the spare width among the columns
    std::vector<double> FixedShares; // optional: fractions of the width per column
};

class TTableLayout {
  public:
    TTableLayout(const TFlow& flow, const TTable& table, const TFonts& fonts)
        : m_table(table), m_fonts(fonts) {
        const std::size_t columns = table.Header.size();
        const QFontMetricsF plain = flow.Metrics(fonts.Table);
        const QFontMetricsF bold = flow.Metrics(fonts.TableBold);
        m_rowHeight = bold.height() + 2 * RowPadding;
        m_widths.assign(columns, 0);
        for (std::size_t c = 0; c < columns; ++c)
            m_widths[c] = bold.horizontalAdvance(table.Header[c]) + 2 * CellPadding;
        for (const TTableRow& row : table.Rows)
            for (std::size_t c = 0; c < columns && c < row.Cells.size(); ++c)
                m_widths[c] = std::max(m_widths[c],
                                       (row.Bold ? bold : plain).horizontalAdvance(row.Cells[c]) +
                                           2 * CellPadding);
        if (!table.FixedShares.empty()) {
            for (std::size_t c = 0; c < columns; ++c)
                m_widths[c] = std::max(m_widths[c], table.FixedShares[c] * flow.Width());
        }
        double total = 0;
        for (double w : m_widths)
            total += w;
        if (total > flow.Width() || (table.Stretch && total > 0)) {
            const double scale = flow.Width() / total;
            for (double& w : m_widths)
                w *= scale;
        }
    }

    double RowHeight() const { return m_rowHeight; }

    void PaintRow(QPainter& p, const std::vector<QString>& cells, bool bold, QColor colour,
                  QColor fill, bool header) const {
        double x = 0;
        const double width = TotalWidth();
        if (fill.alpha() > 0)
            p.fillRect(QRectF(0, 0, width, m_rowHeight), fill);
        p.setFont(bold || header ? m_fonts.TableBold : m_fonts.Table);
        p.setPen(colour);
        for (std::size_t c = 0; c < m_widths.size(); ++c) {
            // Headers stand over their column's values.
            const Qt::Alignment align =
                c < m_table.Align.size() ? m_table.Align[c] : Qt::AlignRight;
            // A text too long for its cell ends in an ellipsis, never just cut.
            const double room = m_widths[c] - 2 * CellPadding;
            if (c < cells.size())
                p.drawText(
                    QRectF(x + CellPadding, 0, room, m_rowHeight), align | Qt::AlignVCenter,
                    QFontMetricsF(p.font(), p.device()).elidedText(cells[c], Qt::ElideRight, room));
            x += m_widths[c];
        }
        p.setPen(QPen(RuleColour, header ? 0.8 : 0.3));
        p.drawLine(QPointF(0, m_rowHeight), QPointF(width, m_rowHeight));
        if (header)
            p.drawLine(QPointF(0, 0), QPointF(width, 0));
    }

    double TotalWidth() const {
        double total = 0;
        for (double w : m_widths)
            total += w;
        return total;
    }

  private:
    const TTable& m_table;
    const TFonts& m_fonts;
    std::vector<double> m_widths;
    double m_rowHeight = 0;
};

// Adds a table, its caption and header rows repeated on every page it spans.
void AddTable(TFlow& flow, const TFonts& fonts, TTable table) {
    auto shared = std::make_shared<TTable>(std::move(table));
    auto layout = std::make_shared<TTableLayout>(flow, *shared, fonts);
    const double captionHeight = flow.Metrics(fonts.BodyBold).height() + 4;
    const double row = layout->RowHeight();

    // A table starts, and goes on, with at least this many rows on a page, so
    // that neither its caption nor its last rows stand alone.
    const std::size_t rows = shared->Rows.size();
    // A short table that would break over a page but fits on one goes whole
    // onto the next: a list of a few dozen rows is read at one glance.
    const double whole = captionHeight + row * static_cast<double>(1 + rows);
    const bool keepWhole = rows <= MaxRowsKeptWhole && whole <= flow.Content().height();
    const std::size_t fewest = keepWhole ? rows : std::min<std::size_t>(MinRowsTogether, rows);
    auto start = [&](bool continued) {
        flow.Ensure(captionHeight + row * static_cast<double>(1 + fewest));
        if (!shared->Caption.isEmpty()) {
            const QString caption =
                continued ? shared->Caption + QStringLiteral(" (continued)") : shared->Caption;
            flow.Add(captionHeight, [caption, &fonts](QPainter& p) {
                p.setFont(fonts.BodyBold);
                p.setPen(Qt::black);
                p.drawText(QPointF(0, QFontMetricsF(fonts.BodyBold).ascent()), caption);
            });
        }
        flow.Add(row, [shared, layout](QPainter& p) {
            layout->PaintRow(p, shared->Header, true, Qt::black, HeaderFill, true);
        });
    };
    start(false);
    std::size_t breakAt = rows; // a page break planned before this row
    for (std::size_t i = 0; i < rows; ++i) {
        // Where the rows left would break over the page leaving fewer than
        // MinRowsTogether on the next, break earlier.
        const auto fitting = static_cast<std::size_t>(std::max(0.0, flow.Remaining() / row));
        const std::size_t left = rows - i;
        if (breakAt == rows && left > fitting && left - fitting < MinRowsTogether &&
            rows > MinRowsTogether + i)
            breakAt = rows - MinRowsTogether;
        if (row > flow.Remaining() || i == breakAt) {
            flow.NewPage();
            start(true);
            breakAt = rows;
        }
        flow.Add(row, [shared, layout, i](QPainter& p) {
            const TTableRow& r = shared->Rows[i];
            layout->PaintRow(p, r.Cells, r.Bold, r.Colour, r.Fill, false);
        });
    }
    flow.Space(10);
}

// ---- The content on the pages ----

QColor ColourOf(TLogColour colour) {
    switch (colour) {
    case TLogColour::Red:
        return Red;
    case TLogColour::Green:
        return Green;
    case TLogColour::Default:
        break;
    }
    return Qt::black;
}

Qt::Alignment AlignmentOf(TReportAlign align) {
    switch (align) {
    case TReportAlign::Left:
        return Qt::AlignLeft;
    case TReportAlign::Centre:
        return Qt::AlignHCenter;
    case TReportAlign::Right:
        break;
    }
    return Qt::AlignRight;
}

TTable TableOf(const TReportTable& table) {
    TTable t;
    t.Caption = Q(table.Caption);
    for (const std::string& cell : table.Header)
        t.Header.push_back(Q(cell));
    for (TReportAlign align : table.Align)
        t.Align.push_back(AlignmentOf(align));
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        TTableRow row;
        for (const std::string& cell : table.Rows[i])
            row.Cells.push_back(Q(cell));
        if (table.LastRowIsTotal && i + 1 == table.Rows.size()) {
            row.Bold = true;
            row.Fill = TotalFill;
        }
        t.Rows.push_back(std::move(row));
    }
    t.Stretch = table.FullWidth;
    t.FixedShares = table.ColumnShares;
    return t;
}

// Lays the content's blocks down the pages. It holds what the recorded
// blocks paint from: it lives until the pages are painted.
class TPagesBuilder {
  public:
    TPagesBuilder(TFlow& flow, const TDesignReportContent& content, const TCalculation& calculation)
        : m_flow(flow), m_content(content), m_r(calculation.Results),
          m_sep(calculation.DecimalSeparator) {}

    void Build() {
        for (const TReportBlock& block : m_content.TitlePage)
            Lay(block);
        for (const TReportSection& section : m_content.Sections) {
            using enum TReportSection::TStart;
            if (section.Start == NewPage ||
                (section.Start == NewPageUnlessHalfFree && !m_flow.HalfFree()))
                m_flow.NewPage();
            Heading(Q(section.Heading));
            for (const TReportBlock& block : section.Blocks)
                Lay(block);
        }
    }

  private:
    void Lay(const TReportBlock& block) {
        std::visit([this](const auto& b) { LayBlock(b); }, block);
    }

    void LayBlock(const TReportTitle& title) {
        const QString text = Q(title.Text);
        m_flow.Add(40, [text, this](QPainter& p) {
            p.setFont(m_fonts.Title);
            p.setPen(Qt::black);
            p.drawText(QPointF(0, QFontMetricsF(m_fonts.Title).ascent()), text);
        });
        m_flow.Text(Q(title.Lead), m_fonts.Body);
        m_flow.Space(10);
    }
    void LayBlock(const TReportSubheading& subheading) { Subheading(Q(subheading.Text)); }
    void LayBlock(const TReportText& text) {
        switch (text.Style) {
        case TReportTextStyle::Body:
            m_flow.Text(Q(text.Text), m_fonts.Body, ColourOf(text.Colour));
            break;
        case TReportTextStyle::Emphasis:
            m_flow.Text(Q(text.Text), m_fonts.BodyBold, ColourOf(text.Colour));
            break;
        case TReportTextStyle::Formula:
            m_flow.Text(Q(text.Text), m_fonts.Formula, ColourOf(text.Colour), 18);
            break;
        }
    }
    void LayBlock(const TReportTable& table) { AddTable(m_flow, m_fonts, TableOf(table)); }
    void LayBlock(const TReportCheckLog& log) {
        m_flow.Space(4);
        for (const TCheckLogLine& line : log.Lines) {
            if (line.Text.empty()) {
                m_flow.Space(5);
                continue;
            }
            m_flow.Text(Q(line.Text), line.Bold ? m_fonts.BodyBold : m_fonts.Body,
                        ColourOf(line.Colour));
        }
    }
    // The sections and their first pages, known only once the whole report
    // is laid out: painted from the list the headings fill.
    void LayBlock(const TReportContents&) {
        const double line = m_flow.Metrics(m_fonts.Body).height() + 3;
        const double lines = static_cast<double>(m_content.Sections.size());
        m_flow.Ensure(m_flow.Metrics(m_fonts.Subheading).height() + 10 + lines * line + 8);
        Subheading(QStringLiteral("Contents"));
        m_flow.Add(lines * line + 8, [this, line, contents = m_contents](QPainter& p) {
            p.setFont(m_fonts.Body);
            p.setPen(Qt::black);
            const double width = m_flow.Width() * 0.6;
            double y = 0;
            for (const auto& [title, page] : *contents) {
                const QRectF row(0, y, width, line);
                p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, title);
                p.drawText(row, Qt::AlignRight | Qt::AlignVCenter, QString::number(page));
                y += line;
            }
        });
        m_flow.Space(6);
    }
    // The chart of the peak's point; the verdicts of every case come before it
    // (the comfort table and its sentences).
    void LayBlock(const TReportComfort&) {
        const std::optional<TComfortPoint> point = ComfortPointOf(m_r);
        const QSize chart(561, 465);
        const double scale = std::min(1.0, m_flow.Width() / chart.width());
        m_flow.Ensure(chart.height() * scale + 8);
        m_flow.Space(6);
        const char sep = m_sep;
        m_flow.Add(chart.height() * scale, [chart, scale, point, sep](QPainter& p) {
            p.scale(scale, scale);
            PaintComfortChart(p, chart, point, TComfortNumbers(sep, true));
        });
    }
    // The figure with its caption below it, kept on one page.
    void LayBlock(const TReportKeyPlan& plan) {
        const double height = KeyPlanHeight(m_flow.Width());
        const QString caption = Q(plan.Caption);
        const double captionHeight =
            m_flow.TextHeight(m_fonts.Formula, caption, m_flow.Width()) + 2;
        m_flow.Ensure(height + captionHeight + 8);
        m_flow.Space(4);
        const double width = m_flow.Width();
        m_flow.Add(height, [plan, width, height, this](QPainter& p) {
            PaintKeyPlan(p, QSizeF(width, height), plan, m_fonts.Table);
        });
        m_flow.Text(caption, m_fonts.Formula);
        m_flow.Space(4);
    }
    // The rows share what is left of the page, the columns its width.
    void LayBlock(const TReportLoadDiagrams& diagrams) {
        m_flow.Space(6);
        const double gap = 10;
        std::size_t columns = 1;
        for (const auto& row : diagrams.Rows)
            columns = std::max(columns, row.size());
        const double rows = static_cast<double>(std::max<std::size_t>(diagrams.Rows.size(), 1));
        const double width = (m_flow.Width() - gap * static_cast<double>(columns - 1)) /
                             static_cast<double>(columns);
        const double height = (m_flow.Remaining() - gap * (rows - 1)) / rows;
        for (const auto& row : diagrams.Rows) {
            m_flow.Add(height + gap, [=, this](QPainter& p) {
                for (std::size_t column = 0; column < row.size(); ++column) {
                    p.save();
                    p.translate(static_cast<double>(column) * (width + gap), 0);
                    Diagram(p, row[column], QSizeF(width, height));
                    p.restore();
                }
            });
        }
    }

    void Heading(const QString& text) {
        const double height = m_flow.Metrics(m_fonts.Heading).height() + 10;
        m_flow.Ensure(height + 120);
        m_flow.Space(8);
        m_contents->push_back({text, static_cast<int>(m_flow.PageCount())});
        m_flow.Add(height, [text, this](QPainter& p) {
            p.setFont(m_fonts.Heading);
            p.setPen(Qt::black);
            p.drawText(QPointF(0, QFontMetricsF(m_fonts.Heading).ascent()), text);
            p.setPen(QPen(RuleColour, 0.8));
            p.drawLine(QPointF(0, QFontMetricsF(m_fonts.Heading).height() + 3),
                       QPointF(m_flow.Width(), QFontMetricsF(m_fonts.Heading).height() + 3));
        });
    }
    void Subheading(const QString& text) {
        const double height = m_flow.Metrics(m_fonts.Subheading).height() + 4;
        m_flow.Ensure(height + 80);
        m_flow.Space(6);
        m_flow.Add(height, [text, this](QPainter& p) {
            p.setFont(m_fonts.Subheading);
            p.setPen(Qt::black);
            p.drawText(QPointF(0, QFontMetricsF(m_fonts.Subheading).ascent()), text);
        });
    }

    void Diagram(QPainter& p, const TReportLoadDiagram& diagram, QSizeF size) const {
        TLoadDiagramData data;
        data.StoreyCount = m_r.Input.StoreyCount;
        data.Height = m_r.Input.H;
        data.Levels = m_r.Profile.Z;
        data.Values = SheetDiagramValues(m_r, diagram.Sheet);
        data.Quantity = Q(diagram.Quantity);
        data.Unit = Q(diagram.Unit);
        data.Separator = m_sep;
        p.save();
        p.setFont(m_fonts.Table);
        const TLoadDiagramOutcome outcome = PaintLoadDiagram(p, size, data);
        if (outcome != TLoadDiagramOutcome::Drawn) {
            p.setPen(Qt::black);
            p.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter | Qt::TextWordWrap,
                       LoadDiagramFailureText(outcome));
        }
        p.restore();
    }

    TFlow& m_flow;
    const TDesignReportContent& m_content;
    const TDesignResults& m_r;
    const char m_sep;
    std::shared_ptr<std::vector<std::pair<QString, int>>> m_contents =
        std::make_shared<std::vector<std::pair<QString, int>>>();
    TFonts m_fonts;
};

void PaintHeaderAndFooter(QPainter& p, const TDesignReportContent& content, int page, int pages,
                          const TFonts& fonts) {
    const QFontMetricsF metrics(fonts.Small, p.device());
    const double left = Margin, right = PageWidth - Margin;
    const double width = right - left;
    p.setFont(fonts.Small);
    p.setPen(QColor(60, 60, 60));

    const double top = Margin;
    const QString date = Q(content.HeaderDate);
    const double dateWidth = metrics.horizontalAdvance(date) + 12;
    const QString title =
        metrics.elidedText(Q(content.HeaderTitle), Qt::ElideRight, width - dateWidth);
    p.drawText(QPointF(left, top + metrics.ascent()), title);
    p.drawText(QRectF(left, top, width, metrics.height()), Qt::AlignRight | Qt::AlignTop, date);
    double ruleY = top + metrics.height() + 4;
    if (!content.Warning.empty()) {
        // A second line, in red, on every page of a report unfit for design.
        const QFont bold = ReportFont(7, true);
        p.setFont(bold);
        p.setPen(Red);
        p.drawText(
            QRectF(left, top + metrics.height() + 1, width, metrics.height()),
            Qt::AlignLeft | Qt::AlignTop,
            QFontMetricsF(bold, p.device()).elidedText(Q(content.Warning), Qt::ElideRight, width));
        p.setFont(fonts.Small);
        ruleY += metrics.height() + 1;
    }
    p.setPen(QPen(RuleColour, 0.6));
    p.drawLine(QPointF(left, ruleY), QPointF(right, ruleY));

    const double bottom = PageHeight - Margin;
    p.drawLine(QPointF(left, bottom - metrics.height() - 4),
               QPointF(right, bottom - metrics.height() - 4));
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRectF(left, bottom - metrics.height(), width, metrics.height()),
               Qt::AlignLeft | Qt::AlignBottom, Q(content.Footer));
    p.drawText(QRectF(left, bottom - metrics.height(), width, metrics.height()),
               Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("Sheet %1 of %2").arg(page).arg(pages));
}

} // namespace

int PaintDesignReportPages(QPdfWriter& writer, const TDesignReportContent& content,
                           const TCalculation& calculation) {
    writer.setResolution(static_cast<int>(Dpi));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer.setTitle(Q(content.Title));
    writer.setCreator(Q(content.Creator));

    TFlow flow(&writer);
    TPagesBuilder builder(flow, content, calculation);
    builder.Build();
    const int pages = static_cast<int>(flow.PageCount());

    QPainter painter;
    if (!painter.begin(&writer))
        return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    const TFonts fonts;
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        PaintHeaderAndFooter(painter, content, i + 1, pages, fonts);
        for (const TPaint& paint : flow.Page(static_cast<std::size_t>(i)))
            paint(painter);
    }
    painter.end();
    return pages;
}
