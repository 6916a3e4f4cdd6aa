#include "drawing/DesignReportTable.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>

namespace {

constexpr std::size_t MinRowsTogether = 5;   // of a table on a page
constexpr std::size_t MaxRowsKeptWhole = 30; // a table of at most this many rows is not split
constexpr double CellPadding = 4;
constexpr double RowPadding = 2.5;
// The sizes of type a table is set in, largest first. A number or a level
// name is never cut: a table too wide for the page at one size takes the
// next. Each is a whole number of the report's units (10, 9 and 8 px at
// 96 dpi), since Qt sets type at whole pixels; 6 pt is the least that still
// reads easily on a printed sheet.
constexpr std::array<double, 3> TablePoints{7.5, 6.75, 6};

const QColor HeaderFill(232, 236, 242);

// The widths a table's texts need at one size of type, padding included.
struct TColumnNeeds {
    std::vector<double> Cells; // the widest cell of each column, its header aside
    // Each row's texts, by column, without padding: where the painter sets
    // them, without measuring them again.
    std::vector<std::vector<double>> TextWidths;
    std::vector<double> Header;     // its header on one line
    std::vector<double> HeaderWord; // its header's longest word

    // What the column cannot do with less.
    double Least(std::size_t c, bool wrapHeader) const {
        return std::max(Cells[c], wrapHeader ? HeaderWord[c] : Header[c]);
    }
};

// Widths of texts in one font. A number is most of a table's cells, and its
// characters are set side by side without kerning or ligatures between them
// (checked pair by pair, once for each font): its width is the sum of its
// characters' advances, found without shaping the text again. Any other
// text is measured as it will be drawn.
class TTextMeasure {
  public:
    TTextMeasure(const QFont& font, const QFontMetricsF& metrics)
        : m_metrics(metrics), m_advance(NumberAdvances(font, metrics)) {}

    double Width(const QString& text) const {
        double width = 0;
        for (const QChar c : text) {
            const double advance = m_advance[Slot(c)];
            if (advance < 0)
                return m_metrics.horizontalAdvance(text);
            width += advance;
        }
        return width;
    }

  private:
    using TAdvances = std::array<double, 130>; // by Slot; -1: not measured so
    static constexpr char16_t Minus = u'\u2212';
    static constexpr char16_t NumberChars[] = {u'0', u'1',  u'2', u'3', u'4', u'5',
                                               u'6', u'7',  u'8', u'9', u'.', u',',
                                               u'-', Minus, u'+', u'%', u' '};
    // ASCII by its code, the minus sign after it, anything else the last.
    static std::size_t Slot(QChar c) {
        return c.unicode() < 128 ? c.unicode() : c.unicode() == Minus ? 128 : 129;
    }
    // The advances of a number's characters in `font`; all -1 when two of
    // them are set other than side by side.
    static const TAdvances& NumberAdvances(const QFont& font, const QFontMetricsF& metrics) {
        static std::map<QString, TAdvances> known;
        const QString key = font.key() + u'|' + QString::number(metrics.height(), 'g', 17);
        if (const auto found = known.find(key); found != known.end())
            return found->second;
        TAdvances advance;
        advance.fill(-1);
        for (const QChar a : NumberChars)
            advance[Slot(a)] = metrics.horizontalAdvance(QString(a));
        for (const QChar a : NumberChars)
            for (const QChar b : NumberChars)
                if (metrics.horizontalAdvance(QString(a) + b) !=
                    advance[Slot(a)] + advance[Slot(b)]) {
                    advance.fill(-1);
                    return known.emplace(key, advance).first->second;
                }
        return known.emplace(key, advance).first->second;
    }

    const QFontMetricsF& m_metrics;
    const TAdvances& m_advance;
};

TColumnNeeds MeasureColumns(const TFlow& flow, const QFont& plainFont, const QFont& boldFont,
                            const TTable& table) {
    const QFontMetricsF plain = flow.Metrics(plainFont), bold = flow.Metrics(boldFont);
    const TTextMeasure plainText(plainFont, plain), boldText(boldFont, bold);
    const std::size_t columns = table.Header.size();
    TColumnNeeds needs;
    needs.Cells.assign(columns, 2 * CellPadding);
    needs.Header.assign(columns, 2 * CellPadding);
    needs.HeaderWord.assign(columns, 2 * CellPadding);
    for (std::size_t c = 0; c < columns; ++c) {
        needs.Header[c] += bold.horizontalAdvance(table.Header[c]);
        for (const QString& word : table.Header[c].split(u' ', Qt::SkipEmptyParts))
            needs.HeaderWord[c] =
                std::max(needs.HeaderWord[c], bold.horizontalAdvance(word) + 2 * CellPadding);
    }
    needs.TextWidths.reserve(table.Rows.size());
    for (const TTableRow& row : table.Rows) {
        std::vector<double>& widths = needs.TextWidths.emplace_back();
        for (std::size_t c = 0; c < columns && c < row.Cells.size(); ++c) {
            widths.push_back((row.Bold ? boldText : plainText).Width(row.Cells[c]));
            needs.Cells[c] = std::max(needs.Cells[c], widths.back() + 2 * CellPadding);
        }
    }
    return needs;
}

// What the texts of `needs` would need in type `factor` times as large.
TColumnNeeds Scaled(const TColumnNeeds& needs, double factor) {
    TColumnNeeds scaled;
    scaled.Cells = needs.Cells;
    scaled.Header = needs.Header;
    scaled.HeaderWord = needs.HeaderWord;
    for (std::vector<double>* widths : {&scaled.Cells, &scaled.Header, &scaled.HeaderWord})
        for (double& w : *widths)
            w = (w - 2 * CellPadding) * factor + 2 * CellPadding;
    return scaled;
}

// `text` in lines no wider than `width`, broken only at spaces, so that a
// case name such as "-X1" or a unit stays in one piece.
QStringList WrapAtSpaces(const QString& text, const QFontMetricsF& metrics, double width) {
    QStringList lines;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() &&
            metrics.horizontalAdvance(lines.back() + u' ' + word) <= width + 0.01)
            lines.back() += u' ' + word;
        else
            lines.push_back(word);
    }
    if (lines.isEmpty())
        lines.push_back(QString());
    return lines;
}

double Sum(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

// The columns set side by side on one page. A table too wide for the page
// is set in parts, on facing pages, each beginning with the first column
// (the level) so that a row can be read across them.
struct TTablePart {
    std::vector<std::size_t> Columns;
    std::vector<double> Widths;           // of Columns
    std::vector<QStringList> HeaderLines; // of Columns
    // Of Columns: every cell's text was measured within its width, so it is
    // drawn as it is, without measuring it again to find an ellipsis.
    std::vector<bool> CellsFit;
};

// How a table is set: its type, its parts and the height of its rows.
struct TTableSetting {
    QFont Plain, Bold;
    std::vector<TTablePart> Parts;
    std::vector<std::vector<double>> TextWidths; // of each row's cells, in Plain or Bold
    double RowHeight = 0;
    double HeaderHeight = 0;
};

// The widths of `columns` in `room`: each at least what its texts need; the
// spare width first to headers that would otherwise wrap, then, for a
// table across the page, to all the columns in proportion, or by the
// table's shares of the width.
std::vector<double> ColumnWidths(const TTable& table, const TColumnNeeds& needs, bool wrapHeader,
                                 const std::vector<std::size_t>& columns, double room) {
    std::vector<double> widths;
    for (std::size_t c : columns)
        widths.push_back(needs.Least(c, wrapHeader));
    const std::vector<double> least = widths;

    if (!table.FixedShares.empty()) {
        std::vector<double> shares;
        for (std::size_t c : columns)
            shares.push_back(c < table.FixedShares.size() ? table.FixedShares[c] : 0);
        for (std::size_t i = 0; i < widths.size(); ++i)
            widths[i] = std::max(least[i], shares[i] * room);
        if (Sum(widths) > room) {
            // Columns whose texts need more than their share keep what they
            // need; the others share what is left.
            std::vector<bool> own(widths.size(), false);
            for (bool changed = true; changed;) {
                changed = false;
                double left = room, shareLeft = 0;
                for (std::size_t i = 0; i < widths.size(); ++i)
                    own[i] ? left -= least[i] : shareLeft += shares[i];
                for (std::size_t i = 0; i < widths.size(); ++i) {
                    if (own[i])
                        continue;
                    widths[i] = shareLeft > 0 ? left * shares[i] / shareLeft : least[i];
                    if (widths[i] < least[i]) {
                        own[i] = true;
                        widths[i] = least[i];
                        changed = true;
                    }
                }
            }
            return widths;
        }
    }

    // The headers closest to fitting on one line first, so that as few as
    // can be wrap; what is left shortens the others' lines.
    double spare = room - Sum(widths);
    if (wrapHeader && spare > 0) {
        std::vector<std::size_t> order(widths.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        auto shortOf = [&](std::size_t i) {
            return std::max(0.0, needs.Header[columns[i]] - widths[i]);
        };
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return shortOf(a) < shortOf(b); });
        std::size_t k = 0;
        for (; k < order.size() && shortOf(order[k]) <= spare; ++k) {
            spare -= shortOf(order[k]);
            widths[order[k]] += shortOf(order[k]);
        }
        double shortfall = 0;
        for (std::size_t j = k; j < order.size(); ++j)
            shortfall += shortOf(order[j]);
        if (shortfall > 0) {
            const double part = std::min(1.0, spare / shortfall);
            for (std::size_t j = k; j < order.size(); ++j)
                widths[order[j]] += shortOf(order[j]) * part;
            spare -= shortfall * part;
        }
    }
    const double total = Sum(widths);
    if (total > 0 && (total > room || (table.Stretch && spare > 0)))
        for (double& w : widths)
            w *= room / total;
    return widths;
}

// The columns in parts, each beginning with the first column: as few parts
// as fit in `room`, of widths as even as can be.
std::vector<std::vector<std::size_t>> SplitColumns(const TColumnNeeds& needs, std::size_t columns,
                                                   double room) {
    auto split = [&](double limit) {
        std::vector<std::vector<std::size_t>> parts{{0}};
        double width = needs.Least(0, true);
        for (std::size_t c = 1; c < columns; ++c) {
            const double need = needs.Least(c, true);
            if (parts.back().size() > 1 && width + need > limit) {
                parts.push_back({0});
                width = needs.Least(0, true);
            }
            parts.back().push_back(c);
            width += need;
        }
        return parts;
    };
    const std::size_t fewest = split(room).size();
    double others = 0;
    for (std::size_t c = 1; c < columns; ++c)
        others += needs.Least(c, true);
    // The narrowest limit that still gives no more parts.
    for (double limit = needs.Least(0, true) + others / static_cast<double>(fewest); limit < room;
         limit += 1)
        if (split(limit).size() <= fewest)
            return split(limit);
    return split(room);
}

// Sizes a table's columns from their contents. When it is too wide for the
// page: first a smaller type, then headers over several lines, then the
// table in parts side by side.
TTableSetting SetTable(const TFlow& flow, const TTable& table) {
    const double room = flow.Width();
    const std::size_t columns = table.Header.size();
    std::vector<std::size_t> all(columns);
    std::iota(all.begin(), all.end(), std::size_t{0});

    TTableSetting s;
    TColumnNeeds needs;
    double measuredPoints = 0;
    auto measureAt = [&](double points) {
        if (points == measuredPoints)
            return;
        s.Plain = ReportFont(points);
        s.Bold = ReportFont(points, true);
        needs = MeasureColumns(flow, s.Plain, s.Bold, table);
        measuredPoints = points;
    };
    auto widthOf = [&](const TColumnNeeds& n, bool wrap) {
        double width = 0;
        for (std::size_t c = 0; c < columns; ++c)
            width += n.Least(c, wrap);
        return width;
    };
    // Measuring every cell again at each size costs more than the rest of
    // the table: a size at which the texts, scaled from the largest size,
    // are plainly too wide is passed over unmeasured.
    std::optional<TColumnNeeds> largest;
    std::vector<std::vector<std::size_t>> parts;
    bool wrapHeader = false;
    for (bool wrap : {false, true}) {
        for (double points : TablePoints) {
            if (wrap && points != TablePoints.back())
                continue;
            if (largest && points != measuredPoints &&
                widthOf(Scaled(*largest, points / TablePoints.front()), wrap) > room * 1.03)
                continue;
            measureAt(points);
            if (!largest)
                largest = needs;
            wrapHeader = wrap;
            if (widthOf(needs, wrap) <= room) {
                parts = {all};
                break;
            }
        }
        if (!parts.empty())
            break;
    }
    if (parts.empty() && columns > 0) {
        measureAt(TablePoints.back());
        wrapHeader = true;
        parts = SplitColumns(needs, columns, room);
    }

    const QFontMetricsF bold = flow.Metrics(s.Bold);
    std::size_t headerLines = 1;
    for (const std::vector<std::size_t>& columnsOfPart : parts) {
        TTablePart part;
        part.Columns = columnsOfPart;
        part.Widths = ColumnWidths(table, needs, wrapHeader, columnsOfPart, room);
        for (std::size_t i = 0; i < columnsOfPart.size(); ++i) {
            part.CellsFit.push_back(part.Widths[i] >= needs.Cells[columnsOfPart[i]]);
            const QString& header = table.Header[columnsOfPart[i]];
            part.HeaderLines.push_back(
                wrapHeader ? WrapAtSpaces(header, bold, part.Widths[i] - 2 * CellPadding)
                           : QStringList{header});
            headerLines =
                std::max(headerLines, static_cast<std::size_t>(part.HeaderLines.back().size()));
        }
        s.Parts.push_back(std::move(part));
    }
    s.TextWidths = std::move(needs.TextWidths);
    s.RowHeight = bold.height() + 2 * RowPadding;
    s.HeaderHeight = bold.height() * static_cast<double>(headerLines) + 2 * RowPadding;
    return s;
}

double PartWidth(const TTablePart& part) {
    return Sum(part.Widths);
}

Qt::Alignment AlignOf(const TTable& table, std::size_t column) {
    return column < table.Align.size() ? table.Align[column] : Qt::AlignRight;
}

// The header, its lines at the foot of the row so that they stand over
// their column's values.
void PaintHeader(QPainter& p, const TTable& table, const TTableSetting& s, const TTablePart& part) {
    const double width = PartWidth(part);
    p.fillRect(QRectF(0, 0, width, s.HeaderHeight), HeaderFill);
    p.setFont(s.Bold);
    p.setPen(Qt::black);
    const double line = QFontMetricsF(s.Bold, p.device()).height();
    double x = 0;
    for (std::size_t i = 0; i < part.Columns.size(); ++i) {
        const QStringList& lines = part.HeaderLines[i];
        double y = s.HeaderHeight - RowPadding - line * static_cast<double>(lines.size());
        for (const QString& text : lines) {
            p.drawText(QRectF(x + CellPadding, y, part.Widths[i] - 2 * CellPadding, line),
                       AlignOf(table, part.Columns[i]) | Qt::AlignVCenter, text);
            y += line;
        }
        x += part.Widths[i];
    }
    p.setPen(QPen(RuleColour, 0.8));
    p.drawLine(QPointF(0, 0), QPointF(width, 0));
    p.drawLine(QPointF(0, s.HeaderHeight), QPointF(width, s.HeaderHeight));
}

void PaintRow(QPainter& p, const TTable& table, const TTableSetting& s, const TTablePart& part,
              std::size_t r) {
    const TTableRow& row = table.Rows[r];
    const double width = PartWidth(part);
    if (row.Fill.alpha() > 0)
        p.fillRect(QRectF(0, 0, width, s.RowHeight), row.Fill);
    p.setFont(row.Bold ? s.Bold : s.Plain);
    p.setPen(row.Colour);
    const QFontMetricsF metrics(p.font(), p.device());
    // A line of text centred in the row, as the painter centres it in a
    // rectangle: its leading above it.
    const double baseline =
        (s.RowHeight - metrics.leading() - metrics.ascent() - metrics.descent()) / 2 +
        metrics.leading() + metrics.ascent();
    double x = 0;
    for (std::size_t i = 0; i < part.Columns.size(); ++i) {
        const std::size_t c = part.Columns[i];
        const double room = part.Widths[i] - 2 * CellPadding;
        if (c < row.Cells.size()) {
            // A text measured as fitting its column is set where its
            // measured width puts it. Only a text wider than the page,
            // which the content wraps beforehand, could end in an
            // ellipsis, never just cut.
            if (part.CellsFit[i]) {
                const double spare = room - s.TextWidths[r][c];
                const Qt::Alignment align = AlignOf(table, c);
                const double offset = align & Qt::AlignRight     ? spare
                                      : align & Qt::AlignHCenter ? spare / 2
                                                                 : 0;
                p.drawText(QPointF(x + CellPadding + offset, baseline), row.Cells[c]);
            } else {
                p.drawText(QRectF(x + CellPadding, 0, room, s.RowHeight),
                           AlignOf(table, c) | Qt::AlignVCenter,
                           metrics.elidedText(row.Cells[c], Qt::ElideRight, room + 0.5));
            }
        }
        x += part.Widths[i];
    }
    p.setPen(QPen(RuleColour, 0.3));
    p.drawLine(QPointF(0, s.RowHeight), QPointF(width, s.RowHeight));
}

} // namespace

void AddTable(TFlow& flow, const TFonts& fonts, TTable table) {
    auto shared = std::make_shared<const TTable>(std::move(table));
    auto setting = std::make_shared<const TTableSetting>(SetTable(flow, *shared));
    const double row = setting->RowHeight;
    const double header = setting->HeaderHeight;
    const QString first = shared->Caption;
    const QString continued = shared->Caption + QStringLiteral(" (continued)");
    // A caption wraps to the page's width; the two are measured once.
    auto measure = [&](const QString& caption) {
        return shared->Caption.isEmpty()
                   ? 0.0
                   : flow.TextHeight(fonts.BodyBold, caption, flow.Width()) + 4;
    };
    const double firstHeight = measure(first);
    const double continuedHeight = measure(continued);
    auto addCaption = [&](bool isFirst) {
        if (shared->Caption.isEmpty())
            return;
        const QString caption = isFirst ? first : continued;
        const double height = isFirst ? firstHeight : continuedHeight;
        const double width = flow.Width();
        flow.Add(height, [caption, height, width, &fonts](QPainter& p) {
            p.setFont(fonts.BodyBold);
            p.setPen(Qt::black);
            p.drawText(QRectF(0, 0, width, height), Qt::TextWordWrap | Qt::AlignLeft, caption);
        });
    };
    auto addHeader = [&](std::size_t part) {
        flow.Add(header, [shared, setting, part](QPainter& p) {
            PaintHeader(p, *shared, *setting, setting->Parts[part]);
        });
    };

    // A table starts, and goes on, with at least this many rows on a page, so
    // that neither its caption nor its last rows stand alone.
    const std::size_t rows = shared->Rows.size();
    // A short table that would break over a page but fits on one goes whole
    // onto the next: a list of a few dozen rows is read at one glance.
    const double whole = firstHeight + header + row * static_cast<double>(rows);
    const bool keepWhole = rows <= MaxRowsKeptWhole && whole <= flow.Content().height();
    const std::size_t fewest = keepWhole ? rows : std::min<std::size_t>(MinRowsTogether, rows);
    // The rows of each page go on the next pages in the table's further
    // parts, under a caption that may take a line more.
    const std::size_t parts = setting->Parts.size();
    std::size_t i = 0;
    for (bool more = true; more;) {
        const double captionHeight = i == 0 ? firstHeight : continuedHeight;
        flow.Ensure(captionHeight + header + row * static_cast<double>(fewest));
        addCaption(i == 0);
        addHeader(0);
        const double later = parts > 1 ? std::max(0.0, continuedHeight - captionHeight) : 0.0;
        const std::size_t fitting = std::max<std::size_t>(
            1, static_cast<std::size_t>(std::max(0.0, (flow.Remaining() - later) / row)));
        // Where the rows left would break over the page leaving fewer than
        // MinRowsTogether on the next, break earlier.
        const std::size_t left = rows - i;
        std::size_t count = std::min(left, fitting);
        if (left > fitting && left - fitting < MinRowsTogether && left > MinRowsTogether)
            count = left - MinRowsTogether;
        for (std::size_t part = 0; part < parts; ++part) {
            if (part > 0) {
                flow.NewPage();
                addCaption(false);
                addHeader(part);
            }
            for (std::size_t r = i; r < i + count; ++r)
                flow.Add(row, [shared, setting, part, r](QPainter& p) {
                    PaintRow(p, *shared, *setting, setting->Parts[part], r);
                });
        }
        i += count;
        more = i < rows;
        if (more)
            flow.NewPage();
    }
    flow.Space(10);
}
