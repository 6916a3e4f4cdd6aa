/*
 * Both save commands end in Export, which writes the sheets to a temporary workbook, asks the
 * prompts object to open it and offers a copy elsewhere when that does not succeed. The helpers
 * signal failure by throwing TUserError, which Export shows as a warning, so its callers get no
 * result to check. The same file supplies the workbook's title rows and its file name.
 */
#include "gui/WorkbookExport.h"

#include "engine/UserError.h"
#include "export/WorkbookWriter.h"
#include "gui/DecimalSeparator.h"
#include "platform/Files.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cassert>
#include <exception>

namespace {

// Bounds the search for a free name, so that it ends in an error message instead of running on.
constexpr int MaxNameAttempts = 1000;

std::filesystem::path FilePath(const QString& path) {
    return PathFromUtf8(QDir::toNativeSeparators(path).toStdString());
}

// Writes the workbook under the first free name in the temporary folder.
QString WriteNewWorkbook(const std::vector<TWorksheet>& sheets, const QString& caption,
                         char separator) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (folder.isEmpty())
        throw TUserError(TUserErrorKind::CalculationFailed,
                         "The workbook could not be written: there is no temporary folder.");
    // Read once, so that the attempts differ only in their number and not in the time.
    const QDateTime now = QDateTime::currentDateTime();
    for (int attempt = 1; attempt <= MaxNameAttempts; ++attempt) {
        const QString path = QDir(folder).filePath(ExportFileName(caption, now, attempt));
        // Only a quick skip: another process can still take the name after this test, and a false
        // result from WriteWorkbookFile also moves on to the next attempt.
        if (QFileInfo::exists(path))
            continue;
        // The temporary folder is shared with every user of the machine.
        if (WriteWorkbookFile(FilePath(path), sheets, separator, false, true))
            return path;
    }
    throw TUserError(TUserErrorKind::CalculationFailed,
                     "The workbook could not be written: every name for it in \"" +
                         QDir::toNativeSeparators(folder).toStdString() + "\" is taken.");
}

// Replaces the target only once the copy is complete.
void CopyWorkbook(const QString& from, const QString& to) {
    QFile source(from);
    QSaveFile target(to);
    if (!source.open(QIODevice::ReadOnly)) {
        throw TUserError(TUserErrorKind::CalculationFailed,
                         "The workbook \"" + QDir::toNativeSeparators(from).toStdString() +
                             "\" could not be read: " + source.errorString().toStdString());
    }
    const QByteArray bytes = source.readAll();
    // QSaveFile writes to a temporary file and puts it in the target's place at commit(). When a
    // step fails, the ones after it are skipped and an existing target keeps its old content. The
    // count is compared because write() may accept fewer bytes than it was given.
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() ||
        !target.commit()) {
        throw TUserError(TUserErrorKind::CalculationFailed,
                         "The copy \"" + QDir::toNativeSeparators(to).toStdString() +
                             "\" could not be written: " + target.errorString().toStdString());
    }
}

void Export(const std::vector<TWorksheet>& sheets, const QString& caption, char separator,
            QWidget* parent, IUserPrompts& prompts) {
    try {
        const QString path = WriteNewWorkbook(sheets, caption, separator);
        if (prompts.OpenWithDesktop(path))
            return;
        // An empty answer means no copy is made; the temporary workbook stays where it is either
        // way.
        const QString copy = prompts.OfferWorkbookCopy(parent, path);
        if (!copy.isEmpty())
            CopyWorkbook(path, copy);
    } catch (const TUserError& error) {
        // The TUserError texts thrown above are built with toStdString(), so they are read back as
        // UTF-8; other exceptions' texts are taken to be in the local 8-bit encoding.
        prompts.ShowWarning(parent, QString::fromStdString(error.what()));
    } catch (const std::exception& error) {
        prompts.ShowWarning(parent, QStringLiteral("The workbook could not be written: %1")
                                        .arg(QString::fromLocal8Bit(error.what())));
    }
}

} // namespace

// The two-argument arg() fills both places in one pass, so a "%2" inside the caption is left as it
// is. Cleaning then swaps character for character: the caption "Loads: X/Y" becomes "Loads- X-Y".
// The time is formatted with hyphens from the start, as colons would be replaced anyway.
QString ExportFileName(const QString& caption, const QDateTime& time, int attempt) {
    QString name = QStringLiteral("Tavorel %1 %2")
                       .arg(caption, time.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")));
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('-');
    }
    if (attempt > 1)
        name += QStringLiteral(" (%1)").arg(attempt);
    return name + QStringLiteral(".xlsx");
}

TWorkbookTitle ExportTitle(const TCalculation& calculation, const std::string& project) {
    // Empty when the application has set no version; the title then carries the bare program name,
    // without a trailing space.
    const QString version = QCoreApplication::applicationVersion();
    return WorkbookTitle(
        calculation, project, QDate::currentDate().toString(Qt::ISODate).toStdString(),
        version.isEmpty() ? std::string("Tavorel") : "Tavorel " + version.toStdString());
}

void SaveThisSheet(const TWorksheet& sheet, const QString& caption, char separator, QWidget* parent,
                   IUserPrompts& prompts) {
    Export({sheet}, caption, separator, parent, prompts);
}

void SaveAllSheets(const TResultSources& sources, QWidget* parent) {
    // Both pointers must be set by the caller, as they are dereferenced from here on.
    assert(sources.Calculation && sources.Prompts);
    std::vector<TWorksheet> sheets;
    // Building the sheets happens before Export and outside its handlers, so a TUserError from it
    // is reported here and nothing is written.
    try {
        sheets = BuildAllSheetsWorkbook(
            *sources.Calculation, ExportTitle(*sources.Calculation, sources.Project),
            sources.InputsChanged ? " (" + InputsChangedText.toStdString() + ")" : std::string());
    } catch (const TUserError& error) {
        sources.Prompts->ShowWarning(parent, QString::fromStdString(error.what()));
        return;
    }
    Export(sheets, QStringLiteral("All Sheets"), sources.Calculation->DecimalSeparator, parent,
           *sources.Prompts);
}
