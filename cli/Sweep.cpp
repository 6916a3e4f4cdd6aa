// tavorel-cli sweep FILE --vary KEY=FROM:TO:STEP ...: the summary row of
// every variant of one building over a grid of its numeric keys, and on
// request a plot of one column against one key.

#include "cli/Batch.h"
#include "cli/BatchOutput.h"
#include "cli/Calculated.h"
#include "cli/OrderedParallel.h"
#include "cli/SummaryRow.h"
#include "cli/SvgPlot.h"
#include "engine/InputDescriptions.h"
#include "engine/NumberText.h"
#include "engine/UserError.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A double, because ParseOptions multiplies the counts of all ranges in floating point before
// comparing: a huge grid then gives a huge number, where a std::size_t product could wrap round to
// a small one.
constexpr double MaxVariants = 1000000;
constexpr double MaxPlottedVariants = 100000; // a plot holds its points until it is drawn
constexpr std::size_t ChunkSize = 64;         // variants computed and written together

const std::string Command = "tavorel-cli sweep";

// How a plot names a key: a label that reads inside a sentence and its unit,
// as the key's input is described.
struct TKeyLabel {
    // For a key that InputOfKey does not know this is the key itself, and Unit is empty.
    std::string Label;
    std::string Unit;
    bool Degrees;
};

TKeyLabel KeyLabel(const std::string& key) {
    const std::optional<TInputId> input = InputOfKey(key);
    if (!input)
        return {key, "", false};
    const TInputDescription& d = Describe(*input);
    return {d.Phrase, d.Unit, d.InDegrees()};
}

// Changes a leading ASCII letter only, so a text that starts with a multi-byte UTF-8 character
// stays intact.
std::string Capitalised(std::string s) {
    if (!s.empty() && s.front() >= 'a' && s.front() <= 'z')
        s.front() = static_cast<char>(s.front() - 'a' + 'A');
    return s;
}

std::string WithUnit(const std::string& label, const std::string& unit) {
    return unit.empty() ? label : label + " (" + unit + ")";
}

// The places after the decimal point that a number's text gives ("0.125" 3,
// "1.5e-3" 4, "20" 0); none past 15, where rounding would lose digits.
std::optional<int> DecimalPlaces(const std::string& text) {
    // Without an exponent e is npos, and substr(0, npos) takes the whole text as the mantissa.
    const std::size_t e = text.find_first_of("eE");
    const std::string mantissa = text.substr(0, e);
    const std::size_t point = mantissa.find('.');
    int places = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    if (e != std::string::npos) {
        int exponent = 0;
        // The bound on the exponent keeps the subtraction below far from integer overflow. An
        // exponent that cannot be read gives no places, and ParseRange then leaves the range
        // unrounded.
        if (!TryTextToInt(text.substr(e + 1), exponent) || exponent > 400 || exponent < -400)
            return std::nullopt;
        // A negative exponent adds places and a positive one takes them away: "1.25e1" has 2 - 1 =
        // 1, as 12.5 does.
        places -= exponent;
    }
    // "2e3" arrives here as -3; a whole number needs no places.
    places = std::max(places, 0);
    if (places > 15)
        return std::nullopt;
    return places;
}

// One --vary: values FROM + i * STEP for i = 0, 1, ... up to TO, rounded to
// the decimal places that FROM and STEP are written with, so that 0.1 + 2 *
// 0.1 is 0.3 and not 0.30000000000000004.
struct TRange {
    std::string Key;
    std::string Text; // "FROM:TO:STEP" as given
    double From = 0;
    double Step = 0;
    std::size_t Count = 0;
    // Empty when the places of FROM or STEP cannot be told; Value then returns the unrounded
    // number.
    std::optional<int> Places;

    // Multiplies rather than adding STEP again and again, so that errors do not pile up along the
    // range. Rounding goes through text: the number is formatted with Places decimals and read
    // back, which gives the same double as a user typing that text. If it does not read back, the
    // unrounded value stands.
    double Value(std::size_t i) const {
        const double v = From + static_cast<double>(i) * Step;
        double rounded = v;
        if (Places && TryTextToFloat(FormatFixed(v, *Places, '.'), '.', rounded))
            return rounded;
        return v;
    }
};

// Leaves out height, which ParseRange refuses, so that no message offers it as a choice.
std::string KeyList() {
    std::string list;
    for (const std::string& key : NumericBuildingKeys()) {
        if (key == "height")
            continue;
        list += (list.empty() ? "" : ", ") + key;
    }
    return list;
}

// Turns one --vary argument into a TRange whose Count is at least 1, which VariantIndexes needs
// for its divisions. The checks run from the form of the text to the values themselves, and the
// lines after each refuse count on it not returning: numbers are read from parts[0] to parts[2]
// only once there are known to be three.
TRange ParseRange(const std::string& option) {
    const std::string where = Command + ": --vary " + option + ": ";
    auto refuse = [&](const std::string& why) { RefuseCommandLine(where + why); };
    const std::size_t equals = option.find('=');
    if (equals == std::string::npos || equals == 0)
        refuse("expected KEY=FROM:TO:STEP");
    TRange r;
    r.Key = option.substr(0, equals);
    r.Text = option.substr(equals + 1);
    if (r.Key == "height")
        refuse("height is not read by the calculation: the roof level comes from the floor "
               "heights of the storey grid (levels), so varying it changes nothing");
    const std::vector<std::string> keys = NumericBuildingKeys();
    if (std::find(keys.begin(), keys.end(), r.Key) == keys.end()) {
        // The key is already known to be wrong here; the call is made for the message it throws,
        // which can be more exact than the general one after it.
        try {
            TBuilding scratch = DefaultBuilding();
            SetNumericBuildingKey(scratch, r.Key, 0); // says why the key is not one
        } catch (const TUserError& e) {
            refuse(std::string(e.what()) + "; a sweep varies " + KeyList());
        }
        refuse("not a numeric key; a sweep varies " + KeyList());
    }

    std::vector<std::string> parts;
    // Keeps empty parts, so "1::2" yields "1", "" and "2" and is refused below rather than read as
    // two numbers. For the last part colon is npos, and the oversized length makes substr take the
    // rest.
    for (std::size_t start = 0;;) {
        const std::size_t colon = r.Text.find(':', start);
        parts.push_back(r.Text.substr(start, colon - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    if (parts.size() != 3 ||
        std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty(); }))
        refuse("expected KEY=FROM:TO:STEP, three numbers separated by colons");
    const char* names[] = {"FROM", "TO", "STEP"};
    double numbers[3] = {};
    for (int i = 0; i < 3; ++i)
        if (!TryTextToFloat(parts[i], '.', numbers[i]))
            refuse(std::string(names[i]) + " \"" + parts[i] + "\" is not a number");
    const double from = numbers[0], to = numbers[1], step = numbers[2];
    // Written as a negation so that a NaN step is refused too, since every comparison with NaN is
    // false.
    if (!(step > 0))
        refuse("STEP must be greater than 0");
    // FROM equal to TO passes and gives a single value, whatever the step.
    if (to < from)
        refuse("the range is reversed: TO is below FROM");
    const double steps = (to - from) / step;
    // Catches a quotient that overflows to infinity because of a tiny step, and a NaN from FROM or
    // TO that slipped past the comparisons above. It also has to come before the cast to
    // std::size_t below, which is undefined for a number out of range.
    if (!std::isfinite(steps) || steps >= MaxVariants)
        refuse("more than 1000000 values");
    r.From = from;
    r.Step = step;
    // TO counts when the steps reach it within rounding: 0.10:0.37:0.01 is 28 values.
    r.Count = static_cast<std::size_t>(std::floor(steps + 1e-9 * std::max(1.0, steps))) + 1;
    const std::optional<int> fromPlaces = DecimalPlaces(parts[0]);
    const std::optional<int> stepPlaces = DecimalPlaces(parts[2]);
    // The larger of the two is needed: 0.05 with a step of 0.1 runs over 0.15 and 0.25, which one
    // decimal place could not hold.
    if (fromPlaces && stepPlaces)
        r.Places = std::max(*fromPlaces, *stepPlaces);

    // Every value the key takes, checked before any row is written.
    TBuilding scratch = DefaultBuilding();
    // Tried on the default building because FILE is not loaded yet. RunSweep still catches a
    // refusal that comes up on the loaded building.
    for (std::size_t i = 0; i < r.Count; ++i) {
        try {
            SetNumericBuildingKey(scratch, r.Key, r.Value(i));
        } catch (const TUserError& e) {
            refuse(e.what());
        }
    }
    return r;
}

struct TOptions {
    std::string File;
    // In command-line order, which fixes the nesting of the grid, the leading columns of a row and
    // the order of names in the legend.
    std::vector<TRange> Ranges;
    TRowFormat Format;
    unsigned Threads = DefaultThreadCount();
    // Empty means that no plot is wanted; RunSweep decides by this alone.
    std::string PlotPath;
    std::string PlotX;
    std::string PlotY;
    bool Force = false;
};

// Reads the arguments first and checks them together afterwards, so options may come in any order.
// What it returns holds promises that RunSweep uses without testing again: at most MaxVariants
// variants, no key varied twice and, with a plot, a PlotX that is a varied key and a PlotY that is
// a column of numbers.
TOptions ParseOptions(const std::vector<std::string>& args) {
    TOptions o;
    bool options = true, hasFile = false, plotX = false, plotY = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // After "--" every argument counts as FILE, which allows a file name that begins with a
        // dash. A lone "-" needs no such help, as the test for unknown options asks for more than
        // one character.
        if (options && a == "--")
            options = false;
        else if (options && a == "--vary")
            o.Ranges.push_back(ParseRange(OptionValue(Command, args, i)));
        else if (options && a == "--json")
            o.Format.Json = true;
        else if (options && a == "--threads")
            o.Threads = ParseThreadCount(Command, OptionValue(Command, args, i));
        else if (options && a == "--plot")
            o.PlotPath = OptionValue(Command, args, i);
        else if (options && a == "--plot-x")
            o.PlotX = OptionValue(Command, args, i), plotX = true;
        else if (options && a == "--plot-y")
            o.PlotY = OptionValue(Command, args, i), plotY = true;
        else if (options && a == "--force")
            o.Force = true;
        else if (options && a.size() > 1 && a.front() == '-')
            RefuseCommandLine(Command + ": unknown option \"" + a + "\"; see tavorel-cli --help");
        else if (hasFile)
            RefuseCommandLine(Command + ": expected one FILE, found \"" + o.File + "\" and \"" + a +
                              "\"; to summarise several buildings use tavorel-cli summary");
        else
            o.File = a, hasFile = true;
    }
    if (!hasFile)
        RefuseCommandLine(Command +
                          ": expected FILE --vary KEY=FROM:TO:STEP; see tavorel-cli --help");
    if (o.Ranges.empty())
        RefuseCommandLine(Command + ": nothing to vary; add --vary KEY=FROM:TO:STEP");
    double variants = 1;
    for (std::size_t k = 0; k < o.Ranges.size(); ++k) {
        // A key varied twice would be set twice in each variant, the later value overwriting the
        // earlier, and the rows would repeat.
        for (std::size_t j = 0; j < k; ++j)
            if (o.Ranges[j].Key == o.Ranges[k].Key)
                RefuseCommandLine(Command + ": " + o.Ranges[k].Key + " is varied twice");
        variants *= static_cast<double>(o.Ranges[k].Count);
        // Same order as Ranges, because RunSweep passes the values of a row by range index.
        o.Format.Leading.push_back(o.Ranges[k].Key);
    }
    if (variants > MaxVariants)
        RefuseCommandLine(Command + ": the grid has " + FormatFixed(variants, 0, '.') +
                          " variants; a sweep computes at most 1000000");

    if (o.PlotPath.empty()) {
        // The booleans tell an option that was given from a default filled in below; the message
        // names the first one found.
        if (plotX || plotY || o.Force)
            RefuseCommandLine(Command + ": " +
                              (plotX   ? "--plot-x"
                               : plotY ? "--plot-y"
                                       : "--force") +
                              " goes with --plot OUT.svg");
        return o;
    }
    if (!plotX)
        o.PlotX = o.Ranges.front().Key;
    if (!plotY)
        o.PlotY = "peakAcceleration";
    const auto xRange = std::find_if(o.Ranges.begin(), o.Ranges.end(),
                                     [&](const TRange& r) { return r.Key == o.PlotX; });
    if (xRange == o.Ranges.end())
        RefuseCommandLine(Command + ": --plot-x " + o.PlotX + ": not a varied key");
    if (!SummaryNumberColumn(o.PlotY)) {
        std::string columns;
        for (const std::string& name : SummaryColumnNames())
            if (SummaryNumberColumn(name))
                columns += (columns.empty() ? "" : ", ") + name;
        RefuseCommandLine(Command + ": --plot-y " + o.PlotY + ": not a column of numbers; one of " +
                          columns);
    }
    if (variants > MaxPlottedVariants)
        RefuseCommandLine(Command + ": --plot draws at most 100000 variants; the grid has " +
                          FormatFixed(variants, 0, '.'));
    // Divides without remainder, as the count of the plotted key is a factor of variants: counts
    // of 5, 4 and 2 plotted against the first give 40 / 5 = 8 lines.
    const double lines = variants / static_cast<double>(xRange->Count);
    if (lines > static_cast<double>(MaxPlotSeries))
        RefuseCommandLine(Command + ": --plot draws one line for each combination of the other " +
                          "varied keys' values: " + FormatFixed(lines, 0, '.') +
                          " lines, at most 10");
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path out = PathFromUtf8(o.PlotPath);
    // symlink_status looks at the link itself, so a link whose target is gone still counts as an
    // existing file. A path that cannot be examined passes here and is left to the later checks.
    // WritePlotFile gets Force as well, for a file that appears while the sweep runs.
    if (!o.Force && fs::exists(fs::symlink_status(out, ec)))
        RefuseCommandLine(Command + ": \"" + o.PlotPath +
                          "\" already exists; add --force to replace it");
    return o;
}

// A plot that cannot be written, found before anything is computed. Like any
// output that cannot be written it fails (exit status 1): the command line
// itself was understood.
void ThrowIfPlotCannotBeWritten(const std::string& plotPath) {
    namespace fs = std::filesystem;
    auto cannotWrite = [&](const std::string& why) {
        throw TUserError(TUserErrorKind::CalculationFailed,
                         Command + ": --plot \"" + plotPath + "\"" + why);
    };
    std::error_code ec;
    const fs::path out = PathFromUtf8(plotPath);
    // status follows links, so a link to a folder is refused like the folder. With ec passed, a
    // path that does not exist is simply not a directory and raises no exception.
    if (fs::is_directory(fs::status(out, ec)))
        cannotWrite(" is a folder");
    // A bare name such as "out.svg" has no parent path and is written to the current folder.
    const fs::path folder = out.has_parent_path() ? out.parent_path() : fs::path(".");
    if (!fs::is_directory(fs::status(folder, ec)))
        cannotWrite(": no folder \"" + Utf8FromPath(folder) + "\"");
}

// Variant v's index in each range: the first --vary is the outermost loop.
void VariantIndexes(const std::vector<TRange>& ranges, std::size_t v,
                    std::vector<std::size_t>& indexes) {
    indexes.resize(ranges.size());
    // Takes v apart like a number whose digits have different bases, from the last range, which
    // changes fastest, to the first. With counts 2 and 3, v = 4 gives 4 % 3 = 1 for the second
    // range, leaves 4 / 3 = 1, and gives 1 for the first.
    for (std::size_t k = ranges.size(); k-- > 0;) {
        indexes[k] = v % ranges[k].Count;
        v /= ranges[k].Count;
    }
}

// The plot's lines: one per combination of the values of the keys other
// than the plotted one, in the rows' order.
class TPlotCollector {
  public:
    // Keeps a reference to the ranges of o, so the options must outlive the collector. With a
    // single varied key the product stays 1: one line.
    TPlotCollector(const TOptions& o, std::size_t xKey) : m_ranges(o.Ranges), m_xKey(xKey) {
        std::size_t lines = 1;
        for (std::size_t k = 0; k < m_ranges.size(); ++k)
            if (k != m_xKey)
                lines *= m_ranges[k].Count;
        m_plot.Series.resize(lines);
    }

    // Call it for the variants in rising order: within a line the other keys stand still, so the
    // plotted key's index only grows and X stays ascending as TPlotSeries requires. It works in
    // m_indexes and appends to shared series, so calls must not overlap.
    void Add(std::size_t v, double y) {
        VariantIndexes(m_ranges, v, m_indexes);
        std::size_t line = 0;
        for (std::size_t k = 0; k < m_ranges.size(); ++k)
            if (k != m_xKey)
                line = line * m_ranges[k].Count + m_indexes[k];
        TPlotSeries& s = m_plot.Series[line];
        // The first point of a line names it. When only one key is varied LineName returns an
        // empty text, and RunSweep supplies the name at the end.
        if (s.Name.empty())
            s.Name = LineName();
        s.X.push_back(m_ranges[m_xKey].Value(m_indexes[m_xKey]));
        s.Y.push_back(y);
    }

    TPlot& Plot() { return m_plot; }

  private:
    // Describes the variant whose indexes are in m_indexes, so it is valid only after Add has
    // filled them.
    std::string LineName() const {
        std::string name;
        for (std::size_t k = 0; k < m_ranges.size(); ++k)
            if (k != m_xKey) {
                const TKeyLabel label = KeyLabel(m_ranges[k].Key);
                const double value = m_ranges[k].Value(m_indexes[k]);
                std::string unit = label.Unit;
                if (value == 1 && unit == "years")
                    unit = "year";
                name += (name.empty() ? "" : ", ") + label.Label + " = " +
                        FormatShortest(value, '.') + (unit.empty() ? "" : " " + unit);
            }
        return Capitalised(name);
    }

    const std::vector<TRange>& m_ranges;
    std::size_t m_xKey;
    // Scratch space for the current variant, kept as a member to reuse its memory and to pass the
    // indexes to LineName.
    std::vector<std::size_t> m_indexes;
    TPlot m_plot;
};

// What one task hands over for up to ChunkSize variants: the compute step fills it and the output
// step writes it out, so the tasks need no lock around the output.
struct TChunk {
    std::string Text;
    TRowTally Tally;
    std::vector<double> PlotY; // the plotted column of each row
};

} // namespace

// Everything that can be refused cheaply comes before the first byte of output. The plot is
// written after the last row, and the failure of single rows is reported last, so that one bad
// variant costs neither the other rows nor the plot.
void RunSweep(const std::vector<std::string>& args, const TBuildingLoader& load) {
    const TOptions o = ParseOptions(args);
    const TBuilding base = load(o.File);
    if (!o.PlotPath.empty())
        ThrowIfPlotCannotBeWritten(o.PlotPath);
    const TInputTexts baseTexts = BuildingToInputTexts(base, CliPoint);

    // An integer product is enough here, since ParseOptions has bounded the grid.
    std::size_t variants = 1;
    for (const TRange& r : o.Ranges)
        variants *= r.Count;
    const bool plotting = !o.PlotPath.empty();
    const std::size_t yColumn = plotting ? *SummaryNumberColumn(o.PlotY) : 0;
    std::size_t xKey = 0;
    // Ends inside the vector because ParseOptions accepts only a varied key as PlotX.
    while (plotting && o.Ranges[xKey].Key != o.PlotX)
        ++xKey;
    std::optional<TPlotCollector> plot;
    if (plotting)
        plot.emplace(o, xKey);

    std::string head;
    o.Format.AppendStart(head);
    WriteStandardOutput(head);
    TRowTally tally;
    // The number of the next variant to plot. It runs on across chunks, so it matches only while
    // each chunk brings one PlotY entry per row.
    std::size_t plotted = 0;
    // The count is rounded up: 130 variants make (130 + 63) / 64 = 3 chunks, the last with 2 rows.
    // The first function only reads what is shared and writes to its own chunk; standard output,
    // tally and plot are touched in the second alone.
    RunOrdered<TChunk>(
        (variants + ChunkSize - 1) / ChunkSize, o.Threads,
        [&](std::size_t c, TChunk& chunk) {
            std::vector<std::size_t> indexes;
            std::vector<double> values(o.Ranges.size());
            const std::size_t end = std::min(variants, (c + 1) * ChunkSize);
            for (std::size_t v = c * ChunkSize; v < end; ++v) {
                VariantIndexes(o.Ranges, v, indexes);
                // The building and its window texts changed key by key: the
                // texts BuildingToInputTexts would make, without formatting
                // every storey again.
                TBuilding b = base;
                // Fresh copies for each variant, which SummariseBuilding may then consume.
                // Building and texts must be given the same values, as both are passed on to
                // describe one variant.
                TInputTexts texts = baseTexts;
                std::optional<TSummaryRow> refused;
                try {
                    for (std::size_t k = 0; k < o.Ranges.size(); ++k) {
                        values[k] = o.Ranges[k].Value(indexes[k]);
                        SetNumericBuildingKey(b, o.Ranges[k].Key, values[k]); // checked up front
                        SetNumericBuildingText(texts, o.Ranges[k].Key, values[k], CliPoint);
                    }
                } catch (const TUserError& e) {
                    // A refused variant still becomes a row, so the numbering of the rows has no
                    // gaps and the sweep goes on.
                    refused = RefusedRow(o.File, e.what());
                }
                const TSummaryRow row =
                    refused ? std::move(*refused)
                            : SummariseBuilding(o.File, std::move(b), std::move(texts));
                o.Format.AppendRow(chunk.Text, v, values, row);
                chunk.Tally.Add(row);
                // A row without a number adds NaN rather than nothing: the line breaks there, and
                // the later points keep their places.
                if (plotting)
                    chunk.PlotY.push_back(SummaryNumber(row, yColumn)
                                              .value_or(std::numeric_limits<double>::quiet_NaN()));
            }
        },
        [&](TChunk& chunk) {
            WriteStandardOutput(chunk.Text);
            tally.Add(chunk.Tally);
            for (double y : chunk.PlotY)
                plot->Add(plotted++, y);
        });
    std::string tail;
    o.Format.AppendEnd(tail, variants);
    WriteStandardOutput(tail);

    if (plot) {
        TPlot& p = plot->Plot();
        const TKeyLabel x = KeyLabel(o.PlotX);
        const TQuantityLabel y = SummaryColumnLabel(yColumn);
        p.Title = y.Label + " against " + x.Label;
        // Only the file name goes into the subtitle, not the folders that lead to it.
        const std::string file =
            o.File == "-" ? "standard input" : Utf8FromPath(PathFromUtf8(o.File).filename());
        p.Subtitle = file + ":";
        for (std::size_t k = 0; k < o.Ranges.size(); ++k)
            p.Subtitle += (k > 0 ? ", " : " ") + o.Ranges[k].Key + " = " + o.Ranges[k].Text;
        p.X = {WithUnit(Capitalised(x.Label), x.Unit), x.Degrees};
        p.Y = {WithUnit(y.Label, y.Unit), false};
        // Replaces any name from LineName too, for instance when a second key takes just one
        // value; the subtitle shows that value anyway.
        if (p.Series.size() == 1)
            p.Series.front().Name = y.Label;
        WritePlotFile(o.PlotPath, PlotToSvg(p), o.Force);
    }
    ThrowIfAnyRowFailed(Command, tally, "variant", "variants");
}
