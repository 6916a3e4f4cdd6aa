#include "drawing/DesignReportPages.h"

#include "drawing/ComfortChart.h"
#include "drawing/DesignReportFlow.h"
#include "drawing/DesignReportTable.h"
#include "drawing/KeyPlan.h"
#include "drawing/LoadDiagram.h"
#include "drawing/ShearPlot.h"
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

const QColor Red(192, 0, 0);
const QColor Green(0, 128, 0);
const QColor TotalFill(245, 245, 245);

QString Q(const std::string& s) {
    return QString::fromStdString(s);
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
    // The plot with its caption below it, kept on one page.
    void LayBlock(const TReportShearPlot& plot) {
        const double height = std::min(360.0, m_flow.Width() * 0.62);
        const QString caption = Q(plot.Caption);
        const double captionHeight =
            m_flow.TextHeight(m_fonts.Formula, caption, m_flow.Width()) + 2;
        m_flow.Ensure(height + captionHeight + 12);
        m_flow.Space(6);
        const double width = m_flow.Width();
        const char sep = m_sep;
        m_flow.Add(height, [plot, width, height, sep, this](QPainter& p) {
            PaintShearPlot(p, QSizeF(width, height), plot, m_fonts.Table, sep);
        });
        m_flow.Space(2);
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
