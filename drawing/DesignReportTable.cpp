#include "drawing/DesignReportTable.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

namespace {

constexpr std::size_t MinRowsTogether = 5;   // of a table on a page
constexpr std::size_t MaxRowsKeptWhole = 30; // a table of at most this many rows is not split
constexpr double CellPadding = 4;
constexpr double RowPadding = 2.5;

const QColor HeaderFill(232, 236, 242);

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

} // namespace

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
