#pragma once
// A line chart as an SVG document, written by hand: one or more series of
// (x, y) points against two linear axes with ticks, labels with units, a
// title and a legend. Qt-free, so the command-line tool can draw it.

#include <string>
#include <vector>

struct TPlotSeries {
    std::string Name;      // in the legend
    std::vector<double> X; // ascending
    std::vector<double> Y; // NaN where a point has no value: the line breaks there
};

struct TPlotAxis {
    std::string Label;    // with its unit: "Wind direction θ (°)"
    bool Degrees = false; // ticks every 15, 30, 45 or 90 degrees when the range allows
};

struct TPlot {
    std::string Title;
    std::string Subtitle;
    TPlotAxis X;
    TPlotAxis Y;
    std::vector<TPlotSeries> Series;
};

// At most this many series: beyond it colours repeat and the legend is unreadable.
constexpr std::size_t MaxPlotSeries = 10;

std::string PlotToSvg(const TPlot& plot);

// Writes the file whole or not at all (a temporary file beside it, then a
// rename). An existing file is replaced only when `replaceExisting`; else
// TUserError (InputRefused). A write that fails throws TUserError
// (CalculationFailed) naming the file.
void WritePlotFile(const std::string& path, const std::string& svg, bool replaceExisting);
