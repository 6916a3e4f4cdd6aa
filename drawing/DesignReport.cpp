#include "drawing/DesignReport.h"

#include "drawing/ComfortChart.h"
#include "drawing/LoadDiagram.h"
#include "engine/CheckAndCalculate.h"
#include "engine/NumberText.h"
#include "engine/StoreyRows.h"
#include "engine/UserError.h"
#include "report/CaseNames.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

namespace {

// The report is laid out in units of 1/96 inch, the unit the windows' drawings
// are made in, so that they go onto the page unchanged.
constexpr double Dpi = 96;
constexpr double MmPerInch = 25.4;
constexpr double PageWidth = 210 / MmPerInch * Dpi;  // A4
constexpr double PageHeight = 297 / MmPerInch * Dpi; // A4
constexpr double Margin = 15 / MmPerInch * Dpi;
constexpr double HeaderDepth = 30; // from the top margin to the content
constexpr double FooterDepth = 26; // from the content to the bottom margin
constexpr double CellPadding = 4;
constexpr double RowPadding = 2.5;

const QColor Red(192, 0, 0);
const QColor Green(0, 128, 0);
const QColor RuleColour(150, 150, 150);
const QColor HeaderFill(232, 236, 242);
const QColor TotalFill(245, 245, 245);

constexpr const char* CodeEdition = "Code of Practice on Wind Effects in Hong Kong 2019";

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
// "Page i of n".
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
            if (c < cells.size())
                p.drawText(QRectF(x + CellPadding, 0, m_widths[c] - 2 * CellPadding, m_rowHeight),
                           align | Qt::AlignVCenter, cells[c]);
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

    auto start = [&](bool continued) {
        flow.Ensure(captionHeight + row * 3);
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
    for (std::size_t i = 0; i < shared->Rows.size(); ++i) {
        if (row > flow.Remaining()) {
            flow.NewPage();
            start(true);
        }
        flow.Add(row, [shared, layout, i](QPainter& p) {
            const TTableRow& r = shared->Rows[i];
            layout->PaintRow(p, r.Cells, r.Bold, r.Colour, r.Fill, false);
        });
    }
    flow.Space(10);
}

// ---- The report's parts ----

class TReportBuilder {
  public:
    TReportBuilder(TFlow& flow, const TDesignReportSource& source)
        : m_flow(flow), m_source(source), m_r(*source.Results), m_sep(source.DecimalSeparator) {}

    void Build() {
        TitlePage();
        Inputs();
        Method();
        Checks();
        Results();
        Drawings();
    }

  private:
    QString F(double value, int decimals) const { return Q(FormatFixed(value, decimals, m_sep)); }
    QString Shortest(double value) const { return Q(FormatShortest(value, m_sep)); }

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
    void Para(const QString& text) { m_flow.Text(text, m_fonts.Body); }
    void Formula(const QString& text) { m_flow.Text(text, m_fonts.Formula, Qt::black, 18); }

    // A small table of values: one row per quantity, one column per axis or case.
    void ValueTable(const QString& caption, const std::vector<QString>& header,
                    std::vector<std::vector<QString>> rows) {
        TTable t;
        t.Caption = caption;
        t.Header = header;
        t.Align.assign(header.size(), Qt::AlignRight);
        t.Align[0] = Qt::AlignLeft;
        t.Stretch = false;
        for (auto& cells : rows)
            t.Rows.push_back({std::move(cells)});
        AddTable(m_flow, m_fonts, std::move(t));
    }

    std::vector<QString> CaseHeader(const QString& first) const {
        std::vector<QString> h{first};
        for (TWindCaseId c : AllWindCases)
            h.push_back(QStringLiteral("Wind ") + CaseName(c));
        h.push_back(QStringLiteral("Unit"));
        return h;
    }
    template <class F>
    std::vector<QString> CaseRow(const QString& name, F value, const QString& unit) const {
        std::vector<QString> row{name};
        for (TWindCaseId c : AllWindCases)
            row.push_back(value(c));
        row.push_back(unit);
        return row;
    }
    template <class F>
    std::vector<QString> AxisRow(const QString& name, F value, const QString& unit) const {
        return {name, value(TAxisId::X1), value(TAxisId::X2), unit};
    }
    std::vector<QString> AxisHeader(const QString& first) const {
        return {first, QStringLiteral("Axis X1"), QStringLiteral("Axis X2"),
                QStringLiteral("Unit")};
    }

    int LastRow() const { return m_r.Input.StoreyCount + 2; }

    // ---- Title page ----
    void TitlePage() {
        m_flow.Add(40, [this](QPainter& p) {
            p.setFont(m_fonts.Title);
            p.setPen(Qt::black);
            p.drawText(QPointF(0, QFontMetricsF(m_fonts.Title).ascent()),
                       QStringLiteral("Wind loads: design report"));
        });
        Para(QStringLiteral("Along-wind, across-wind and torsional wind loads and the peak "
                            "acceleration of a tall building by the ") +
             CodeEdition + QStringLiteral("."));
        m_flow.Space(10);

        TTable block;
        block.Header = {QStringLiteral("Title block"), QString()};
        block.Align = {Qt::AlignLeft, Qt::AlignLeft};
        block.FixedShares = {0.25, 0.75};
        const TProjectInfo project = m_source.Project.value_or(TProjectInfo{});
        for (const TProjectField& field : ProjectFields)
            block.Rows.push_back({{Q(field.Label), Q(project.*field.Member)}});
        block.Rows.push_back({{QStringLiteral("Building file"),
                               m_source.BuildingFileName.empty() ? QStringLiteral("(not saved)")
                                                                 : Q(m_source.BuildingFileName)}});
        block.Rows.push_back({{QStringLiteral("Report made"), Q(m_source.Date)}});
        block.Rows.push_back(
            {{QStringLiteral("Program"), QStringLiteral("Tavorel ") + Q(m_source.ProgramVersion)}});
        AddTable(m_flow, m_fonts, std::move(block));

        Subheading(QStringLiteral("Summary"));
        const auto peak = PeakCase(m_r);
        std::vector<std::vector<QString>> rows;
        rows.push_back({QStringLiteral("Storeys N"), F(m_r.Input.StoreyCount, 0), QString()});
        rows.push_back({QStringLiteral("Roof level H"), F(m_r.Input.H, 3), QStringLiteral("m")});
        for (TWindCaseId c : AllWindCases)
            rows.push_back({QStringLiteral("Base shear, wind ") + CaseName(c),
                            F(m_r.Case(c).FzTotal, 3), QStringLiteral("kN")});
        rows.push_back({QStringLiteral("Storey torques, total"), F(m_r.Torsion.TTotal, 3),
                        QStringLiteral("kN·m")});
        rows.push_back(
            {QStringLiteral("Peak acceleration") +
                 (peak ? QStringLiteral(" (") + PeakDirectionName(*peak) + ")" : QString()),
             F(m_r.PeakAz, 3), QStringLiteral("m/s²")});
        ValueTable(QString(),
                   {QStringLiteral("Quantity"), QStringLiteral("Value"), QStringLiteral("Unit")},
                   std::move(rows));

        int red = 0;
        for (const TCheckLogLine& line : m_source.CheckLog)
            red += line.Colour == TLogColour::Red;
        Contents();
        m_flow.Text(red == 0 ? QStringLiteral("Applicability: every limit of the method checked is "
                                              "satisfied (section 3).")
                             : QStringLiteral("Applicability: %1 line(s) of the checks are in red: "
                                              "the limits they name are exceeded (section 3).")
                                   .arg(red),
                    m_fonts.BodyBold, red == 0 ? Green : Red);
    }

    // The sections and their first pages, known only once the whole report
    // is laid out: painted from the list the headings fill.
    void Contents() {
        Subheading(QStringLiteral("Contents"));
        constexpr int Sections = 5;
        const double line = m_flow.Metrics(m_fonts.Body).height() + 3;
        m_flow.Add(Sections * line + 8, [this, line, contents = m_contents](QPainter& p) {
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

    // ---- Inputs ----
    void Inputs() {
        m_flow.NewPage();
        Heading(QStringLiteral("1. Inputs"));
        const TDesignInput& in = m_r.Input;
        std::vector<std::vector<QString>> rows = {
            {QStringLiteral("Storeys between Ground and Roof"), QStringLiteral("N"),
             F(in.StoreyCount, 0), QString()},
            {QStringLiteral("Breadth"), QStringLiteral("B"), Shortest(in.B), QStringLiteral("m")},
            {QStringLiteral("Depth"), QStringLiteral("D"), Shortest(in.D), QStringLiteral("m")},
            {QStringLiteral("Height (the roof level of the storey table)"), QStringLiteral("H"),
             F(in.H, 3), QStringLiteral("m")},
            {QStringLiteral("Height of reduction (sheltering, Appendix A2)"), QStringLiteral("Hr"),
             Shortest(in.HeightOfReduction), QStringLiteral("m")},
            {QStringLiteral("Height of the building structure"), QStringLiteral("Hb"),
             Shortest(in.Hb), QStringLiteral("m")},
            {QStringLiteral("Structure type"), QString(), Q(m_source.Lists.StructureType),
             QString()},
            {QStringLiteral("Building shape"), QString(), Q(m_source.Lists.BuildingShape),
             QString()},
            {QStringLiteral("Zone type"), QString(), Q(m_source.Lists.ZoneType), QString()},
            {QStringLiteral("Topographic multiplier (Appendix A3)"), QStringLiteral("St"),
             Shortest(in.St), QString()},
            {QStringLiteral("Mass of the building above 2Hb/3"), QStringLiteral("Mh"),
             Shortest(in.Mh), QStringLiteral("ton")},
            {QStringLiteral("Wind direction of case +X1 from the normal to the face"),
             QStringLiteral("θ"), Shortest(in.Theta), QStringLiteral("degrees")},
            {QStringLiteral("Return period"), QStringLiteral("R"), Q(m_source.Lists.ReturnPeriod),
             QStringLiteral("years")},
            {QStringLiteral("Fundamental frequency, mode along X1"), QStringLiteral("Nx"),
             Shortest(in.Nx), QStringLiteral("Hz")},
            {QStringLiteral("Fundamental frequency, mode along X2"), QStringLiteral("Ny"),
             Shortest(in.Ny), QStringLiteral("Hz")},
            {QStringLiteral("Corner type"), QString(), Q(m_source.CornerType), QString()},
        };
        // Every field, the corner dimensions too: a checker sees what was typed
        // even where the corner type leaves it unused.
        const QString cutOuts =
            in.CornerType == CornerCutOuts ? QString() : QStringLiteral(" (not used)");
        const QString rounded =
            in.CornerType == CornerRounded ? QString() : QStringLiteral(" (not used)");
        rows.push_back({QStringLiteral("Corner cut-out width") + cutOuts, QStringLiteral("w"),
                        Shortest(in.CornerW), QStringLiteral("m")});
        rows.push_back({QStringLiteral("Corner cut-out angle") + cutOuts, QStringLiteral("θc"),
                        Shortest(in.CornerTheta), QStringLiteral("degrees")});
        rows.push_back({QStringLiteral("Corner radius") + rounded, QStringLiteral("r"),
                        Shortest(in.CornerR), QStringLiteral("m")});
        TTable t;
        t.Caption = QStringLiteral("Table 1.1 Building data");
        t.Header = {QStringLiteral("Quantity"), QStringLiteral("Symbol"), QStringLiteral("Value"),
                    QStringLiteral("Unit")};
        t.Align = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignLeft};
        t.FixedShares = {0.6, 0.1, 0.18, 0.12};
        for (auto& cells : rows)
            t.Rows.push_back({std::move(cells)});
        AddTable(m_flow, m_fonts, std::move(t));

        Para(QStringLiteral("Storeys: Ground first, the floors 1 to N, the Roof last. The floor "
                            "height is that from a level to the next one up; Z is the level "
                            "above ground and Ze its effective height (section 2.1)."));
        TTable storeys = SheetColumns(QStringLiteral("Table 1.2 Storey table"), TSheetId::PlusX1,
                                      {0, 1, 2, 3, 4, 5}, false);
        AddTable(m_flow, m_fonts, std::move(storeys));
    }

    // A table of chosen columns of a result sheet, its rows as the sheet shows them.
    TTable SheetColumns(const QString& caption, TSheetId sheet, const std::vector<int>& columns,
                        bool withTotal) const {
        const TSheetTable cells = BuildSheetTable(m_r, sheet, *m_source.StoreyGrid, m_sep);
        TTable t;
        t.Caption = caption;
        for (int c : columns)
            t.Header.push_back(HeaderText(cells[0][c]));
        t.Align.assign(columns.size(), Qt::AlignRight);
        t.Align[0] = Qt::AlignLeft;
        const std::size_t last = withTotal ? cells.size() : cells.size() - 1;
        for (std::size_t row = 1; row < last; ++row) {
            TTableRow r;
            for (int c : columns)
                r.Cells.push_back(Q(cells[row][c]));
            if (row + 1 == cells.size()) {
                r.Bold = true;
                r.Fill = TotalFill;
            }
            t.Rows.push_back(std::move(r));
        }
        return t;
    }

    // "Floor height(m)" -> "Floor height (m)", "Fz,+x1(kN)" -> "Fz,+x1 (kN)"
    static QString HeaderText(const std::string& cell) {
        QString text = Q(cell);
        const int open = static_cast<int>(text.indexOf(QLatin1Char('(')));
        if (open > 0 && text[open - 1] != QLatin1Char(' '))
            text.insert(open, QLatin1Char(' '));
        text.replace(QStringLiteral("kN*m"), QStringLiteral("kN·m"));
        return text.replace(QStringLiteral("Storey"), QStringLiteral("Level"));
    }

    // ---- Method ----
    void Method() {
        m_flow.NewPage();
        Heading(QStringLiteral("2. Method, step by step"));
        const TDesignInput& in = m_r.Input;

        Subheading(QStringLiteral("2.1 Levels and effective heights"));
        Formula(QStringLiteral("Z(i) = Z(i−1) + h(i−1),  Z(Ground) = 0;   H = Z(Roof)"));
        Formula(
            QStringLiteral("Ze = max(Z − Hr, 0.25 Z)   (reduction for sheltering, Appendix A2)"));
        ValueTable(QString(),
                   {QStringLiteral("Quantity"), QStringLiteral("Value"), QStringLiteral("Unit")},
                   {{QStringLiteral("Roof level H"), F(in.H, 3), QStringLiteral("m")},
                    {QStringLiteral("Effective height of the building Ze"), F(m_r.Ze, 3),
                     QStringLiteral("m")}});

        Subheading(QStringLiteral("2.2 Damping ratios"));
        Para(QStringLiteral("From the structure type and the slenderness, by Tables C2-1 and C2-2 "
                            "in Appendix C2: ξx from H/D, ξy from H/B."));
        ValueTable(
            QString(), AxisHeader(QStringLiteral("Quantity")),
            {{QStringLiteral("Slenderness H/D, H/B"), F(CheckedRatio(in.H, in.D), 3),
              F(CheckedRatio(in.H, in.B), 3), QString()},
             {QStringLiteral("Damping ratio for loads ξ"), F(m_r.XiX, 3), F(m_r.XiY, 3), QString()},
             {QStringLiteral("Damping ratio for accelerations ξa"), F(m_r.XiAccX, 3),
              F(m_r.XiAccY, 3), QString()}});

        Subheading(QStringLiteral("2.3 Reference and design pressures"));
        Formula(QStringLiteral("Qo,z = 3.7 (Ze / 500)^0.16 kPa for Ze > 2.5 m, 1.585 kPa below "
                               "(Table 3-1)"));
        Formula(QStringLiteral("Qz = Qo,z · St · Sθ   (St: Appendix A3; Sθ: directional factor "
                               "at the case's wind direction)"));
        ValueTable(
            QString(), CaseHeader(QStringLiteral("Quantity")),
            {CaseRow(
                 QStringLiteral("Wind direction"),
                 [&](TWindCaseId c) { return F(m_r.Case(c).Direction, 3); },
                 QStringLiteral("degrees")),
             CaseRow(
                 QStringLiteral("Directional factor Sθ"),
                 [&](TWindCaseId c) { return F(m_r.Case(c).STheta, 3); }, QString()),
             CaseRow(
                 QStringLiteral("Qz at the roof, Qh"),
                 [&](TWindCaseId c) { return F(m_r.Case(c).Qh, 3); }, QStringLiteral("kPa"))});

        Subheading(QStringLiteral("2.4 Size and dynamic factor"));
        Para(QStringLiteral("Axis X1 takes b = B across and d = D along the wind, n = Nx, ξ = ξx; "
                            "axis X2 takes b = D, d = B, n = Ny, ξ = ξy."));
        Formula(QStringLiteral("L0.5p = b for H > 50 m, else H/1.5 + 2b"));
        Formula(QStringLiteral("Ss = exp(0.17 − 0.07 L0.5p^0.32) (zone Other); "
                               "max(1, 1.5 − ln L0.5p / 5.4) (Corner); "
                               "max(1, 1.3 − ln L0.5p / 9) (Edge)"));
        Formula(QStringLiteral("Sq,h = 0.5 + √( 0.25 / (n² H √b ξ) + (Ss − 0.5)² )"));
        Formula(QStringLiteral("Sq,z = Sq,h − 1.2 (Sq,h − (10/H)^0.14)(1 − Z/H) for H > 50 m, "
                               "else 1.1 Ss"));
        ValueTable(QString(), AxisHeader(QStringLiteral("Quantity")),
                   {AxisRow(
                        QStringLiteral("L0.5p"), [&](TAxisId a) { return F(m_r.Axis(a).L05p, 3); },
                        QStringLiteral("m")),
                    AxisRow(
                        QStringLiteral("Size factor Ss"),
                        [&](TAxisId a) { return F(m_r.Axis(a).Ss, 3); }, QString()),
                    AxisRow(
                        QStringLiteral("Size and dynamic factor at the top Sq,h"),
                        [&](TAxisId a) { return F(m_r.Axis(a).Sqh, 3); }, QString())});

        Subheading(QStringLiteral("2.5 Force coefficient"));
        Formula(QStringLiteral("Cf = [1.1 + 0.055 h / exp( |ln(0.6 (b/d)(1 − 0.011 h))|^(1.7 − "
                               "0.0013 h²) )] · Cc,   h = min(Ze/d, 12)"));
        Para(QStringLiteral("Cc allows for the corners: 1 for square corners; cut-outs and rounded "
                            "corners reduce it with w/b and θc or r/b."));
        ValueTable(QString(), AxisHeader(QStringLiteral("Quantity")),
                   {{QStringLiteral("b/d"), F(CheckedRatio(in.B, in.D), 3),
                     F(CheckedRatio(in.D, in.B), 3), QString()},
                    AxisRow(
                        QStringLiteral("Force coefficient Cf"),
                        [&](TAxisId a) { return F(m_r.Axis(a).Cf, 3); }, QString())});

        Subheading(QStringLiteral("2.6 Along-wind load per unit height and storey forces"));
        Formula(QStringLiteral("Wz = Qz · Sq,z · b(z) · Cf   (kN/m; b(z) the storey's breadth "
                               "across the wind)"));
        Formula(QStringLiteral("Fz(i) = ½ Wz(i−1) h(i−1) + ½ Wz(i) h(i)"));
        Para(QStringLiteral("The storey forces are lumped from the load per unit height: half of "
                            "each storey's load, taken at its lower level over its floor height, "
                            "goes to each of its two levels. Ground receives half of the lowest "
                            "storey, the Roof half of the top storey."));

        Subheading(QStringLiteral("2.7 Across-wind base moments"));
        Formula(QStringLiteral("Iv,h = 0.087 (Ze/500)^−0.11;   gy = √(2 ln(1800 n));   "
                               "V = √(2 · 1.4 · Qh / ρ),  ρ = 0.0012 t/m³"));
        Formula(QStringLiteral("Mx = ρ (gy / 1.4) / (√ξ n^1.3 (BD)b^0.15) · (0.215 V / (1 + "
                               "3.7 Iv,h))^3.3 · Hb² / 3"));
        Formula(QStringLiteral("My = Σ Ze(i) · Fz(i)   (along-wind base moment)"));
        Para(QStringLiteral("Wind along X1 excites the mode across it: n = Ny, ξ = ξy; wind along "
                            "X2: n = Nx, ξ = ξx. (BD)b is the mean plan area of the upper third "
                            "of the storeys."));
        ValueTable(QString(),
                   {QStringLiteral("Quantity"), QStringLiteral("Value"), QStringLiteral("Unit")},
                   {{QStringLiteral("Turbulence intensity Iv,h"), F(m_r.Ivh, 3), QString()},
                    {QStringLiteral("(BD)b"), F(m_r.BDb, 3), QStringLiteral("m²")}});
        ValueTable(
            QString(), CaseHeader(QStringLiteral("Quantity")),
            {CaseRow(
                 QStringLiteral("Peak factor gy"),
                 [&](TWindCaseId c) { return F(m_r.Axis(AxisOf(c)).Gry, 3); }, QString()),
             CaseRow(
                 QStringLiteral("Across-wind base moment Mx"),
                 [&](TWindCaseId c) { return F(m_r.Case(c).Mx, 3); }, QStringLiteral("kN·m")),
             CaseRow(
                 QStringLiteral("Along-wind base moment My"),
                 [&](TWindCaseId c) { return F(m_r.Case(c).My, 3); }, QStringLiteral("kN·m"))});

        Subheading(QStringLiteral("2.8 Modification of the along-wind loads"));
        Para(AlongWindModificationApplies(m_r)
                 ? QStringLiteral("Applies (H ≥ 100 m, H/min(B, D) ≥ 5, Ny ≤ 0.5 Hz or Nx ≤ "
                                  "0.5 Hz): each case's Wz is multiplied by the larger across-wind "
                                  "base moment of the other axis divided by its own along-wind "
                                  "base moment, where that ratio exceeds 1; Fz follow from the "
                                  "modified Wz.")
                 : QStringLiteral("Does not apply: H < 100 m, H/min(B, D) < 5, Ny > 0.5 Hz and "
                                  "Nx > 0.5 Hz."));
        ValueTable(
            QString(), CaseHeader(QStringLiteral("Quantity")),
            {CaseRow(
                 QStringLiteral("Factor on Wz"),
                 [&](TWindCaseId c) {
                     const auto f = AlongWindLoadFactor(m_r, c);
                     return f ? F(*f, 3) : QStringLiteral("1 (none)");
                 },
                 QString()),
             CaseRow(
                 QStringLiteral("Base shear Σ Fz"),
                 [&](TWindCaseId c) { return F(m_r.Case(c).FzTotal, 3); }, QStringLiteral("kN"))});

        Subheading(QStringLiteral("2.9 Torsion"));
        Formula(QStringLiteral("e1 = ce(b/d) · b,  e2 = ce(d/b) · d;  ce = 0.05 up to 1, rising "
                               "linearly to 0.2 at 6"));
        Formula(QStringLiteral("ΔTz = max over the four cases of e · Wz;   T(i) lumped from ΔTz as "
                               "Fz from Wz"));
        ValueTable(QString(),
                   {QStringLiteral("Quantity"), QStringLiteral("Value"), QStringLiteral("Unit")},
                   {{QStringLiteral("Storey torques, total Σ T"), F(m_r.Torsion.TTotal, 3),
                     QStringLiteral("kN·m")}});

        Subheading(QStringLiteral("2.10 Peak acceleration"));
        Formula(QStringLiteral("Az = ρ gy / (√ξa n^1.3 (BD)b^0.15) · (0.215 V / (1 + 3.7 "
                               "Iv,h))^3.3 · Hb / (3 Mh) · (2 + k)/3,  k = 1.5"));
        Formula(QStringLiteral("V = √(2 · fR · Qh / ρ),  fR = 0.25 (1 year) or 0.55 (10 years)"));
        ValueTable(
            QString(), CaseHeader(QStringLiteral("Quantity")),
            {CaseRow(
                 QStringLiteral("Frequency of the excited mode n"),
                 [&](TWindCaseId c) { return F(AcrossWindFrequency(in, c), 3); },
                 QStringLiteral("Hz")),
             CaseRow(
                 QStringLiteral("Acceleration Az"),
                 [&](TWindCaseId c) { return F(m_r.Case(c).Az, 3); }, QStringLiteral("m/s²"))});
        Para(QStringLiteral("The limits for occupant comfort are read from Figure 2-6 (section "
                            "4.4)."));
    }

    static double CheckedRatio(double a, double b) { return b != 0 ? a / b : 0; }

    // ---- Checks ----
    void Checks() {
        Heading(QStringLiteral("3. Applicability checks"));
        Para(QStringLiteral("Green: a limit of the method that is satisfied. Red: a limit that is "
                            "exceeded, with what to do. Other lines give the values checked."));
        m_flow.Space(4);
        for (const TCheckLogLine& line : m_source.CheckLog) {
            const QColor colour = line.Colour == TLogColour::Red     ? Red
                                  : line.Colour == TLogColour::Green ? Green
                                                                     : QColor(Qt::black);
            const QString text = Q(line.Text).trimmed();
            if (text.isEmpty()) {
                m_flow.Space(5);
                continue;
            }
            m_flow.Text(text, line.Bold ? m_fonts.BodyBold : m_fonts.Body, colour);
        }
    }

    // ---- Results ----
    void Results() {
        m_flow.NewPage();
        Heading(QStringLiteral("4. Results"));
        int number = 1;
        for (TSheetId sheet :
             {TSheetId::PlusX1, TSheetId::PlusX2, TSheetId::MinusX1, TSheetId::MinusX2}) {
            Subheading(QStringLiteral("4.1.%1 Along-wind loads, wind %2")
                           .arg(number)
                           .arg(CaseName(SheetCase(sheet))));
            AddTable(m_flow, m_fonts,
                     SheetColumns(QStringLiteral("Table 4.%1 Along-wind loads, wind %2")
                                      .arg(number)
                                      .arg(CaseName(SheetCase(sheet))),
                                  sheet, {0, 4, 5, 7, 8, 9, 10}, true));
            ++number;
        }

        Subheading(QStringLiteral("4.2 Base shears and base moments"));
        ValueTable(
            QStringLiteral("Table 4.5 Base shears and moments"),
            CaseHeader(QStringLiteral("Quantity")),
            {CaseRow(
                 QStringLiteral("Base shear Σ Fz"),
                 [&](TWindCaseId c) { return F(m_r.Case(c).FzTotal, 3); }, QStringLiteral("kN")),
             CaseRow(
                 QStringLiteral("Along-wind base moment My"),
                 [&](TWindCaseId c) { return F(m_r.Case(c).My, 3); }, QStringLiteral("kN·m")),
             CaseRow(
                 QStringLiteral("Across-wind base moment Mx"),
                 [&](TWindCaseId c) { return F(m_r.Case(c).Mx, 3); }, QStringLiteral("kN·m")),
             CaseRow(
                 QStringLiteral("Modification factor on Wz"),
                 [&](TWindCaseId c) {
                     const auto f = AlongWindLoadFactor(m_r, c);
                     return f ? F(*f, 3) : QStringLiteral("1 (none)");
                 },
                 QString())});
        Para(QStringLiteral("My is the along-wind base moment before any modification; the "
                            "storey forces and base shears are those after it."));

        Subheading(QStringLiteral("4.3 Torsion"));
        AddTable(m_flow, m_fonts,
                 SheetColumns(QStringLiteral("Table 4.6 Storey torsion"), TSheetId::Torsion,
                              {0, 4, 6, 7, 9, 10}, true));

        Subheading(QStringLiteral("4.4 Peak acceleration"));
        for (const std::string& line : BuildPeakLines(m_r, m_source.Lists.ReturnPeriod, m_sep)) {
            const QString text = Q(line).trimmed();
            if (!text.isEmpty())
                Para(text);
        }
        const std::optional<TComfortPoint> point = ComfortPointOf(m_r);
        for (TOccupancy occupancy : AllOccupancies) {
            const TComfortVerdict verdict = JudgeComfort(
                point, ApplicableComfortCurve(m_r.Input.ReturnPeriod, occupancy), m_sep);
            if (!verdict.Text.isEmpty())
                m_flow.Text(OccupancyText(occupancy).left(1).toUpper() +
                                OccupancyText(occupancy).mid(1) + QStringLiteral(": ") +
                                verdict.Text,
                            m_fonts.Body,
                            verdict.Standing == TComfortStanding::Above ? Red : QColor(Qt::black));
        }
        const QSize chart(561, 465);
        const double scale = std::min(1.0, m_flow.Width() / chart.width());
        m_flow.Ensure(chart.height() * scale + 8);
        m_flow.Space(6);
        const char sep = m_sep;
        m_flow.Add(chart.height() * scale, [chart, scale, point, sep](QPainter& p) {
            p.scale(scale, scale);
            PaintComfortChart(p, chart, point, sep);
        });
    }

    // ---- Drawings ----
    // One page: the four wind cases in two rows, the torsion beside them.
    void Drawings() {
        m_flow.NewPage();
        Heading(QStringLiteral("5. Load diagrams"));
        Para(QStringLiteral("Storey forces Fz of each wind case, after any modification, and the "
                            "storey torques T, against the level above ground. Values are "
                            "written where their labels do not overlap; the tables of section 4 "
                            "give every storey."));
        m_flow.Space(6);
        const double gap = 10;
        const double width = (m_flow.Width() - 2 * gap) / 3;
        const double height = (m_flow.Remaining() - gap) / 2;
        const TSheetId rows[2][3] = {{TSheetId::PlusX1, TSheetId::PlusX2, TSheetId::Torsion},
                                     {TSheetId::MinusX1, TSheetId::MinusX2, TSheetId::Torsion}};
        for (int row = 0; row < 2; ++row) {
            const int columns = row == 0 ? 3 : 2;
            const TSheetId r0 = rows[row][0], r1 = rows[row][1], r2 = rows[row][2];
            m_flow.Add(height + gap, [=, this](QPainter& p) {
                const TSheetId sheets[] = {r0, r1, r2};
                for (int column = 0; column < columns; ++column) {
                    p.save();
                    p.translate(column * (width + gap), 0);
                    Diagram(p, sheets[column], QSizeF(width, height));
                    p.restore();
                }
            });
        }
    }

    void Diagram(QPainter& p, TSheetId sheet, QSizeF size) const {
        const bool torsion = sheet == TSheetId::Torsion;
        TLoadDiagramData data;
        data.StoreyCount = m_r.Input.StoreyCount;
        data.Height = m_r.Input.H;
        data.Levels = m_r.Profile.Z;
        data.Values = SheetDiagramValues(m_r, sheet);
        data.Quantity =
            torsion ? QStringLiteral("Storey torque T")
                    : QStringLiteral("Wind %1: storey force Fz").arg(CaseName(SheetCase(sheet)));
        data.Unit = torsion ? QStringLiteral("kN·m") : QStringLiteral("kN");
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
    std::shared_ptr<std::vector<std::pair<QString, int>>> m_contents =
        std::make_shared<std::vector<std::pair<QString, int>>>();
    const TDesignReportSource& m_source;
    const TDesignResults& m_r;
    const char m_sep;
    TFonts m_fonts;
};

void PaintHeaderAndFooter(QPainter& p, const TDesignReportSource& source, int page, int pages,
                          const TFonts& fonts) {
    const QFontMetricsF metrics(fonts.Small, p.device());
    const double left = Margin, right = PageWidth - Margin;
    const double width = right - left;
    p.setFont(fonts.Small);
    p.setPen(QColor(60, 60, 60));

    const double top = Margin;
    const QString date = Q(source.Date);
    const double dateWidth = metrics.horizontalAdvance(date) + 12;
    const QString title =
        metrics.elidedText(Q(DesignReportHeaderTitle(source)), Qt::ElideRight, width - dateWidth);
    p.drawText(QPointF(left, top + metrics.ascent()), title);
    p.drawText(QRectF(left, top, width, metrics.height()), Qt::AlignRight | Qt::AlignTop, date);
    p.setPen(QPen(RuleColour, 0.6));
    p.drawLine(QPointF(left, top + metrics.height() + 4),
               QPointF(right, top + metrics.height() + 4));

    const double bottom = PageHeight - Margin;
    p.drawLine(QPointF(left, bottom - metrics.height() - 4),
               QPointF(right, bottom - metrics.height() - 4));
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRectF(left, bottom - metrics.height(), width, metrics.height()),
               Qt::AlignLeft | Qt::AlignBottom,
               QStringLiteral("Tavorel ") + Q(source.ProgramVersion) + QStringLiteral(" · ") +
                   CodeEdition);
    p.drawText(QRectF(left, bottom - metrics.height(), width, metrics.height()),
               Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("Page %1 of %2").arg(page).arg(pages));
}

// The command-line tool has no application object: it gets one on the
// offscreen platform, which needs no display, for the rest of the process.
void EnsureGuiApplication() {
    if (QGuiApplication::instance())
        return;
    // The tool's only output on failure is its own one-line message; Qt's
    // notes about the platform are not for its user.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fputs((message.toStdString() + "\n").c_str(), stderr);
    });
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tavorel-cli";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

} // namespace

std::string DesignReportHeaderTitle(const TDesignReportSource& source) {
    std::string title;
    if (source.Project) {
        title = source.Project->Project;
        if (!source.Project->Building.empty())
            title += (title.empty() ? "" : " · ") + source.Project->Building;
    }
    if (title.empty())
        title = source.BuildingFileName.empty() ? "New building" : source.BuildingFileName;
    else if (!source.BuildingFileName.empty())
        title += " · " + source.BuildingFileName;
    return title;
}

int WriteDesignReportPdf(const TDesignReportSource& source, const std::string& path) {
    if (!source.Results || !source.StoreyGrid)
        throw TUserError(TUserErrorKind::CalculationFailed,
                         "No calculation to report: press Check And Calculate first");
    EnsureGuiApplication();
    const QString shown = QStringLiteral("\"") + Q(path) + QStringLiteral("\"");
    QSaveFile file(Q(path));
    if (!file.open(QIODevice::WriteOnly))
        throw TUserError(TUserErrorKind::InputRefused,
                         ("Cannot write " + shown + ": " + file.errorString()).toStdString());

    int pages = 0;
    {
        QPdfWriter writer(&file);
        writer.setResolution(static_cast<int>(Dpi));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        writer.setTitle(QStringLiteral("Wind loads: design report"));
        writer.setCreator(QStringLiteral("Tavorel ") + Q(source.ProgramVersion));

        // The builder holds what the recorded blocks paint from: it lives
        // until the pages are painted.
        TFlow flow(&writer);
        TReportBuilder builder(flow, source);
        builder.Build();
        pages = static_cast<int>(flow.PageCount());

        QPainter painter;
        if (!painter.begin(&writer))
            throw TUserError(
                TUserErrorKind::InputRefused,
                ("Cannot write " + shown + ": the PDF could not be started").toStdString());
        painter.setRenderHint(QPainter::Antialiasing);
        const TFonts fonts;
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                writer.newPage();
            PaintHeaderAndFooter(painter, source, i + 1, pages, fonts);
            for (const TPaint& paint : flow.Page(static_cast<std::size_t>(i)))
                paint(painter);
        }
        painter.end();
    }
    if (!file.commit())
        throw TUserError(TUserErrorKind::InputRefused,
                         ("Cannot write " + shown + ": " + file.errorString()).toStdString());
    return pages;
}
