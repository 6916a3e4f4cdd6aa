/*
 * Draws a line plot as a self-contained SVG text and writes it to a file. PlotToSvg first finds
 * the extent of the data, lets NiceTicks choose the axes, and sizes the margins from estimated
 * text widths; only then can data values be mapped to page positions. The elements are appended to
 * a TSvg in painting order, since SVG draws later elements over earlier ones: background, grid,
 * frame, series, legend. Points whose y value is not finite break the line and are counted in the
 * subtitle.
 */
#include "cli/SvgPlot.h"

#include "buildingfile/WholeFile.h"

#include "engine/NumberText.h"
#include "engine/UserError.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

// The page, in SVG user units (pixels at 100 %).
constexpr double PageWidth = 880;
constexpr double PageHeight = 540;
constexpr double TitleFontSize = 18;
constexpr double TextFontSize = 13;
constexpr double TickFontSize = 12;
// The width of an average character of the sans-serif font at 1 px: enough
// to leave room for tick labels and the legend without measuring them.
constexpr double CharWidth = 0.6;
constexpr std::size_t MaxMarkedPoints = 60; // more points per series are drawn as a line only

// Ten colours that stay apart for the colour-blind and in grey print.
constexpr const char* Palette[MaxPlotSeries] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e",
                                                "#9467bd", "#8c564b", "#e377c2", "#7f7f7f",
                                                "#bcbd22", "#17becf"};

// Makes text fit for element content and for attributes in double quotes. The cast to unsigned
// char matters for UTF-8: where char is signed, bytes from 0x80 up would be negative and be
// replaced by blanks like control characters.
std::string Xml(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Control characters are not allowed in XML 1.0.
            out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    return out;
}

// Coordinates to a tenth of a pixel.
std::string Px(double v) {
    // Values that would round to zero are set to zero first, so -0.04 is written as 0.0 and not as
    // -0.0.
    return FormatFixed(std::abs(v) < 0.05 ? 0.0 : v, 1, '.');
}

// Characters, counting a UTF-8 sequence as one.
std::size_t TextLength(std::string_view s) {
    // Continuation bytes have the form 10xxxxxx and are skipped: "m/s²" takes five bytes but
    // counts as four characters.
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

struct TTicks {
    double Lo = 0, Hi = 1; // the axis' ends
    std::vector<double> Values;
    int Decimals = 0;
};

// Decimals that show every multiple of `step` exactly.
int DecimalsOf(double step) {
    for (int d = 0; d < 12; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * scaled)
            return d;
    }
    return 12;
}

// Ticks at 1, 2 or 5 times a power of ten (for degrees 15, 30, 45 or 90 when
// those fit), about `target` of them. With `expand` the axis ends on ticks
// and takes in zero when the data lie nearer zero than their own spread.
TTicks NiceTicks(double lo, double hi, int target, bool expand, bool degrees) {
    // With no finite data the caller's extent is still infinite, and the axis falls back to 0 to
    // 1.
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        lo = 0;
        hi = 1;
    }
    // A single value gets a range of a tenth of its size on both sides, 50 becoming 45 to 55, and
    // zero becomes -1 to 1. From here on hi is above lo, which the logarithm below and the scaling
    // in PlotToSvg rely on.
    if (!(hi > lo)) {
        const double d = lo == 0 ? 1 : std::abs(lo) * 0.1;
        lo -= d;
        hi += d;
    }
    if (expand) {
        if (lo > 0 && lo < hi - lo)
            lo = 0;
        else if (hi < 0 && -hi < hi - lo)
            hi = 0;
    }
    // For 3 to 47 with expand and a target of 6, the lower end first moves to 0. The raw step is
    // 47 / 6 = 7.83, which is above 7 and so becomes 10, and the axis runs from 0 to 50.
    const double raw = (hi - lo) / target;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / magnitude;
    double step = (norm < 1.5 ? 1 : norm < 3 ? 2 : norm < 7 ? 5 : 10) * magnitude;
    if (degrees && raw >= 10 && raw <= 90) {
        // Takes the first angle that is at least 80 % of the raw step. For 0 to 180 with a target
        // of 8 the raw step is 22.5, so 15 is below the limit of 18 and 30 is chosen. As raw is at
        // most 90 here, one of the four always fits.
        for (double s : {15.0, 30.0, 45.0, 90.0})
            if (s >= raw * 0.8) {
                step = s;
                break;
            }
    }
    TTicks t;
    // The 1e-9 absorbs rounding noise in the quotient, so an end that already lies on a tick does
    // not gain or lose a step.
    t.Lo = expand ? std::floor(lo / step + 1e-9) * step : lo;
    t.Hi = expand ? std::ceil(hi / step - 1e-9) * step : hi;
    const double first = std::ceil(t.Lo / step - 1e-9);
    const double last = std::floor(t.Hi / step + 1e-9);
    // Each tick is computed as a multiple of the step, not by repeated addition, so errors do not
    // build up along the axis.
    for (double k = first; k <= last; ++k)
        t.Values.push_back(k * step);
    t.Decimals = DecimalsOf(step);
    return t;
}

// "12 500" with a thin space between thousands: large loads stay readable.
std::string TickLabel(double v, int decimals) {
    std::string s = FormatFixed(v, decimals, '.');
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1); // no "-0"
    const std::size_t start = s.front() == '-' ? 1 : 0;
    std::size_t point = s.find('.');
    if (point == std::string::npos)
        point = s.size();
    // Four digits stay together, so 1234 has no space while 12500 gets one. Working from the right
    // keeps the positions still to come valid after each insertion.
    if (point - start > 4)
        for (std::size_t at = point; at > start + 3; at -= 3)
            s.insert(at - 3, "\u2009");
    return s;
}

// Collects the elements as text. Text escapes its content, but Raw and the extra arguments go in
// unchanged, so a caller must pass outside text through Xml first.
class TSvg {
  public:
    void Line(double x1, double y1, double x2, double y2, const char* stroke, double width,
              const char* extra = "") {
        m_out += "  <line x1=\"" + Px(x1) + "\" y1=\"" + Px(y1) + "\" x2=\"" + Px(x2) + "\" y2=\"" +
                 Px(y2) + "\" stroke=\"" + stroke + "\" stroke-width=\"" +
                 FormatShortest(width, '.') + "\"" + extra + "/>\n";
    }
    void Text(double x, double y, const std::string& text, double size, const char* anchor,
              const std::string& extra = "") {
        m_out += "  <text x=\"" + Px(x) + "\" y=\"" + Px(y) + "\" font-size=\"" +
                 FormatShortest(size, '.') + "\" text-anchor=\"" + anchor + "\"" + extra + ">" +
                 Xml(text) + "</text>\n";
    }
    void Raw(const std::string& s) { m_out += s; }
    std::string& Out() { return m_out; }

  private:
    std::string m_out;
};

} // namespace

std::string PlotToSvg(const TPlot& plot) {
    // The data's extent.
    double xLo = std::numeric_limits<double>::infinity(), xHi = -xLo;
    double yLo = xLo, yHi = -xLo;
    std::size_t gaps = 0;
    for (const TPlotSeries& s : plot.Series)
        for (std::size_t i = 0; i < s.X.size() && i < s.Y.size(); ++i) {
            // The x value of a failed point still widens the axis, so a gap at either end of the
            // range remains visible as empty space.
            xLo = std::min(xLo, s.X[i]);
            xHi = std::max(xHi, s.X[i]);
            if (std::isfinite(s.Y[i])) {
                yLo = std::min(yLo, s.Y[i]);
                yHi = std::max(yHi, s.Y[i]);
            } else {
                ++gaps;
            }
        }
    const TTicks xt = NiceTicks(xLo, xHi, 8, false, plot.X.Degrees);
    const TTicks yt = NiceTicks(yLo, yHi, 6, true, plot.Y.Degrees);

    // Margins from what they hold: the y tick labels on the left, the legend on the right.
    std::size_t yLabelChars = 1;
    for (double v : yt.Values)
        yLabelChars = std::max(yLabelChars, TextLength(TickLabel(v, yt.Decimals)));
    std::size_t legendChars = 0;
    for (const TPlotSeries& s : plot.Series)
        legendChars = std::max(legendChars, TextLength(s.Name));
    // Ten characters give 36 + 10 * 13 * 0.6 = 114 px, which puts the right edge of the plot area
    // at 880 - 24 - 114 - 16 = 726.
    const double legendWidth = 36 + static_cast<double>(legendChars) * TextFontSize * CharWidth;
    const double left = 24 + 14 + static_cast<double>(yLabelChars) * TickFontSize * CharWidth;
    const double right = PageWidth - 24 - legendWidth - 16;
    const double top = plot.Subtitle.empty() ? 58 : 80;
    const double bottom = PageHeight - 64;

    auto px = [&](double x) { return left + (x - xt.Lo) / (xt.Hi - xt.Lo) * (right - left); };
    // SVG's y grows downwards, so the axis' lower end maps to bottom and its upper end to top.
    auto py = [&](double y) { return bottom - (y - yt.Lo) / (yt.Hi - yt.Lo) * (bottom - top); };

    TSvg svg;
    const std::string w = Px(PageWidth), h = Px(PageHeight);
    svg.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
            w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
            "\" font-family=\"DejaVu Sans, Liberation Sans, Arial, Helvetica, sans-serif\" "
            "fill=\"#222\">\n");
    svg.Raw("  <title>" + Xml(plot.Title) + "</title>\n");
    svg.Raw("  <rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");

    // Title and subtitle, centred on the page.
    svg.Text(PageWidth / 2, 32, plot.Title, TitleFontSize, "middle", " font-weight=\"bold\"");
    std::string subtitle = plot.Subtitle;
    if (gaps > 0)
        subtitle += (subtitle.empty() ? "" : "; ") +
                    FormatFixed(static_cast<double>(gaps), 0, '.') +
                    (gaps == 1 ? " variant" : " variants") + " failed (gaps in the line)";
    if (!subtitle.empty())
        svg.Text(PageWidth / 2, 56, subtitle, TextFontSize, "middle", " fill=\"#555\"");

    // Grid lines and ticks.
    for (double v : yt.Values) {
        const double y = py(v);
        svg.Line(left, y, right, y, "#e3e3e3", 1);
        svg.Line(left - 5, y, left, y, "#444", 1);
        // SVG places text by its baseline; moving it down by about a third of the font size
        // centres the label on its grid line.
        svg.Text(left - 9, y + TickFontSize * 0.35, TickLabel(v, yt.Decimals), TickFontSize, "end");
    }
    for (double v : xt.Values) {
        const double x = px(v);
        svg.Line(x, top, x, bottom, "#e3e3e3", 1);
        svg.Line(x, bottom, x, bottom + 5, "#444", 1);
        svg.Text(x, bottom + 20, TickLabel(v, xt.Decimals), TickFontSize, "middle");
    }
    // The plot area's frame: axes on the left and at the bottom.
    svg.Raw("  <rect x=\"" + Px(left) + "\" y=\"" + Px(top) + "\" width=\"" + Px(right - left) +
            "\" height=\"" + Px(bottom - top) + "\" fill=\"none\" stroke=\"#bbb\"/>\n");
    svg.Line(left, top, left, bottom, "#444", 1.2);
    svg.Line(left, bottom, right, bottom, "#444", 1.2);

    // Axis labels.
    svg.Text((left + right) / 2, PageHeight - 22, plot.X.Label, TextFontSize, "middle");
    const double yMid = (top + bottom) / 2;
    // The rotation is about the text's own anchor point, so the label turns in place and stays
    // centred on the plot area.
    svg.Text(24, yMid, plot.Y.Label, TextFontSize, "middle",
             " transform=\"rotate(-90 24 " + Px(yMid) + ")\"");

    // The series: a line broken where a point has no value, dots where there are few points.
    for (std::size_t s = 0; s < plot.Series.size(); ++s) {
        const TPlotSeries& series = plot.Series[s];
        const char* colour = Palette[s % MaxPlotSeries];
        std::string d;
        bool pen = false;
        std::size_t points = 0;
        for (std::size_t i = 0; i < series.X.size() && i < series.Y.size(); ++i) {
            if (!std::isfinite(series.Y[i])) {
                pen = false;
                continue;
            }
            // The first point after a gap starts a new subpath with M, so nothing is drawn across
            // the gap: two points, a failure and one more give the form M L M in a single path.
            d += (pen ? " L" : (d.empty() ? "M" : " M")) + Px(px(series.X[i])) + " " +
                 Px(py(series.Y[i]));
            pen = true;
            ++points;
        }
        if (!d.empty())
            svg.Raw("  <path d=\"" + d + "\" fill=\"none\" stroke=\"" + colour +
                    "\" stroke-width=\"2\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n");
        // The limit counts only the points that were drawn; failed ones do not use it up.
        if (points <= MaxMarkedPoints)
            for (std::size_t i = 0; i < series.X.size() && i < series.Y.size(); ++i)
                if (std::isfinite(series.Y[i]))
                    svg.Raw("  <circle cx=\"" + Px(px(series.X[i])) + "\" cy=\"" +
                            Px(py(series.Y[i])) + "\" r=\"3\" fill=\"" + colour +
                            "\" stroke=\"#fff\" stroke-width=\"0.8\"/>\n");
    }

    // The legend, right of the plot area.
    const double legendLeft = right + 16;
    const double rowHeight = 22;
    const double legendHeight = 12 + rowHeight * static_cast<double>(plot.Series.size());
    svg.Raw("  <rect x=\"" + Px(legendLeft) + "\" y=\"" + Px(top) + "\" width=\"" +
            Px(legendWidth) + "\" height=\"" + Px(legendHeight) +
            "\" fill=\"#fff\" stroke=\"#bbb\" rx=\"3\"/>\n");
    for (std::size_t s = 0; s < plot.Series.size(); ++s) {
        // Rows are 22 px high after a 6 px margin, so the centres lie 17, 39 and 61 px below the
        // top of the plot area.
        const double y = top + 6 + rowHeight * (static_cast<double>(s) + 0.5);
        // The same index as for the lines, so that a legend entry matches its series. The
        // remainder keeps it within the palette; series beyond MaxPlotSeries start again at the
        // first colour.
        const char* colour = Palette[s % MaxPlotSeries];
        svg.Line(legendLeft + 8, y, legendLeft + 28, y, colour, 2);
        svg.Raw("  <circle cx=\"" + Px(legendLeft + 18) + "\" cy=\"" + Px(y) +
                "\" r=\"3\" fill=\"" + colour + "\" stroke=\"#fff\" stroke-width=\"0.8\"/>\n");
        svg.Text(legendLeft + 34, y + TextFontSize * 0.35, plot.Series[s].Name, TextFontSize,
                 "start");
    }
    svg.Raw("</svg>\n");
    // Out returns a reference to the member, so without the move the whole text would be copied.
    return std::move(svg.Out());
}

void WritePlotFile(const std::string& path, const std::string& svg, bool replaceExisting) {
    // A false result is reported as an existing file that may not be replaced, with the option
    // that allows it.
    if (!WriteWholeFile(path, svg, replaceExisting, "Cannot write the plot",
                        TUserErrorKind::CalculationFailed))
        throw TUserError(TUserErrorKind::InputRefused,
                         "tavorel-cli sweep: \"" + path +
                             "\" already exists; add --force to replace it");
}
