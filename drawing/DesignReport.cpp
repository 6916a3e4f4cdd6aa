/*
 * Turns a finished calculation into a PDF file on disk and returns its page count with a warning
 * about characters that cannot be printed. The content is built first, then its texts are run
 * together into one string, which serves twice: to register the fonts before painting, and to look
 * for missing glyphs once the file is in place. Pages are painted into a save file that replaces
 * the target only on commit, so an exception at any earlier step leaves an existing report
 * untouched. Failures to open, start or commit the file reach the caller as TUserError with the
 * quoted path.
 */
#include "drawing/DesignReport.h"

#include "drawing/DesignReportFlow.h"
#include "drawing/DesignReportPages.h"
#include "drawing/ReportFonts.h"
#include "engine/UserError.h"
#include "report/DesignReportContent.h"

#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <variant>

namespace {

// Decodes the string as UTF-8, so characters outside ASCII survive the step from the Qt-free
// content.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Every text of the content, for the glyph check: the title block the user
// typed reaches the pages through these.
class TPrintedText {
  public:
    // Texts are appended without separators and repeats are kept: what counts is which characters
    // occur, not where one text ends.
    QString All;

    void Add(const std::string& text) { All += Q(text); }
    void Add(const TDesignReportContent& content) {
        for (const std::string* text : {&content.Title, &content.HeaderTitle, &content.HeaderDate,
                                        &content.Footer, &content.Warning})
            Add(*text);
        for (const TReportBlock& block : content.TitlePage)
            Add(block);
        for (const TReportSection& section : content.Sections) {
            Add(section.Heading);
            for (const TReportBlock& block : section.Blocks)
                Add(block);
        }
    }

  private:
    void Add(const TReportBlock& block) {
        // The generic lambda is compiled for every alternative of the block variant, so a new kind
        // of block needs its own AddBlock overload. An overload that leaves out a text also hides
        // that text's characters from the glyph warning.
        std::visit([this](const auto& b) { AddBlock(b); }, block);
    }
    void AddBlock(const TReportTitle& title) {
        Add(title.Text);
        Add(title.Lead);
    }
    void AddBlock(const TReportSubheading& subheading) { Add(subheading.Text); }
    void AddBlock(const TReportText& text) { Add(text.Text); }
    void AddBlock(const TReportTable& table) {
        Add(table.Caption);
        for (const std::string& cell : table.Header)
            Add(cell);
        for (const auto& row : table.Rows)
            for (const std::string& cell : row)
                Add(cell);
    }
    void AddBlock(const TReportCheckLog& log) {
        for (const TCheckLogLine& line : log.Lines)
            Add(line.Text);
    }
    // These two kinds add nothing, yet the visit above needs an overload for them to compile.
    void AddBlock(const TReportContents&) {}
    void AddBlock(const TReportComfort&) {}
    void AddBlock(const TReportLoadDiagrams& diagrams) {
        for (const auto& row : diagrams.Rows)
            for (const TReportLoadDiagram& diagram : row) {
                Add(diagram.Quantity);
                Add(diagram.Unit);
            }
    }
    void AddBlock(const TReportKeyPlan& plan) {
        for (const std::string* text :
             {&plan.AlongX1Label, &plan.AlongX2Label, &plan.ThetaLabel, &plan.Caption})
            Add(*text);
        for (const TReportKeyPlanWind& wind : plan.Winds) {
            Add(wind.Name);
            Add(wind.Detail);
        }
    }
    void AddBlock(const TReportShearPlot& plot) {
        Add(plot.Caption);
        for (const TReportShearPanel& panel : plot.Panels) {
            Add(panel.Title);
            for (const TReportShearSeries& series : panel.Series)
                Add(series.Name); // the tunnel's case names come from its file
        }
    }
};

// Names the characters of the report that no font can print, once per
// report: "𓀀 (U+13000)".
std::string MissingGlyphWarning(const QString& printed) {
    // Compared as whole code points, since a character above U+FFFF takes two QChars and would
    // otherwise be split into halves.
    QString missing;
    // Regular and bold are both checked: a character lacking in either is named, and one lacking
    // in both is named once.
    for (const QFont& font : {ReportFont(8.5), ReportFont(8.5, true)})
        for (const char32_t c : CharactersWithoutGlyph(printed, font).toUcs4())
            if (!missing.toUcs4().contains(c))
                missing += QString::fromUcs4(&c, 1);
    if (missing.isEmpty())
        return {};
    QStringList named;
    for (const char32_t c : missing.toUcs4()) {
        // At least four hexadecimal digits, padded with zeros: 0xE9 gives "00E9", while 0x13000
        // keeps its five digits.
        const QString code =
            QStringLiteral("%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
        named << QString::fromUcs4(&c, 1) + QStringLiteral(" (U+") + code + QStringLiteral(")");
    }
    // The list holds at least one entry here, so anything but one is plural.
    const bool one = named.size() == 1;
    return QStringLiteral("No font has %1: %2 as %3 in the design report")
        .arg(named.join(QStringLiteral(", ")),
             one ? QStringLiteral("it prints") : QStringLiteral("they print"),
             one ? QStringLiteral("an empty box") : QStringLiteral("empty boxes"))
        .toStdString();
}

} // namespace

TDesignReportWritten WriteDesignReportPdf(const TDesignReportSource& source,
                                          const std::string& path) {
    // Checked before the dereference below; the source holds a plain pointer that may be null.
    if (!source.Calculation)
        throw TUserError(TUserErrorKind::CalculationFailed,
                         "No calculation to report: press Check And Calculate first");
    const TCalculation& calculation = *source.Calculation;
    // The content first: a result the texts refuse writes no file.
    const TDesignReportContent content =
        BuildDesignReportContent(calculation, source.Project, source.Date, source.ProgramVersion,
                                 source.CombinationFactors, source.TunnelCheck);
    TPrintedText printed;
    printed.Add(content);
    EnsureShippedFontsRegistered(printed.All);
    const QString shown = QStringLiteral("\"") + Q(path) + QStringLiteral("\"");
    QSaveFile file(Q(path));
    if (!file.open(QIODevice::WriteOnly))
        throw TUserError(TUserErrorKind::InputRefused,
                         ("Cannot write " + shown + ": " + file.errorString()).toStdString());

    TDesignReportWritten written;
    {
        // The inner scope destroys the writer before the commit: it finishes the PDF on
        // destruction and needs the file still open for that.
        QPdfWriter writer(&file);
        written.Pages = PaintDesignReportPages(writer, content, calculation);
        // Throwing here skips the commit, and the save file then discards what was written.
        if (written.Pages == 0)
            throw TUserError(
                TUserErrorKind::InputRefused,
                ("Cannot write " + shown + ": the PDF could not be started").toStdString());
    }
    if (!file.commit())
        throw TUserError(TUserErrorKind::InputRefused,
                         ("Cannot write " + shown + ": " + file.errorString()).toStdString());
    // Missing glyphs do not stop the report: the file is already committed, and the caller gets
    // the text to show.
    written.Warning = MissingGlyphWarning(printed.All);
    return written;
}
