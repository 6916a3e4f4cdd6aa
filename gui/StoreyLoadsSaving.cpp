/*
 * Takes the user from a press of a save button to a finished file. Both entry points work alike:
 * they ask for a path, starting from a suggestion made out of the building file's own path, and
 * return without writing when the answer is empty. The general formats then go through
 * WriteStoreyLoads, which builds CSV and JSON as text here and leaves the workbook to its own
 * writer; a file for an analysis program goes to WriteAnalysisImportFile. Failures caught here end
 * as a message over the parent window.
 */
#include "gui/StoreyLoadsSaving.h"

#include "engine/UserError.h"
#include "export/AnalysisProgramFile.h"
#include "export/StoreyLoadFiles.h"
#include "platform/Files.h"
#include "report/StoreyLoadTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <exception>
#include <string>

namespace {

// Beside the building file, named after it: "<building> storey loads<ending>".
QString SuggestedPath(const QString& buildingFilePath, const QString& ending) {
    // These stand when the building has no file yet. Otherwise completeBaseName drops the last
    // ending only, so ".tavorel" has to be removed by hand: "Tower.tavorel.json" gives
    // "Tower.tavorel", then "Tower", and with the ending ".csv" the suggestion is "Tower storey
    // loads.csv".
    QString folder = QDir::homePath();
    QString name = QStringLiteral("Storey loads");
    if (!buildingFilePath.isEmpty()) {
        const QFileInfo building(buildingFilePath);
        folder = building.absolutePath();
        name = building.completeBaseName().remove(QStringLiteral(".tavorel")) +
               QStringLiteral(" storey loads");
    }
    return QDir(folder).filePath(name + ending);
}

std::filesystem::path LocalPath(const QString& path) {
    return PathFromUtf8(QDir::toNativeSeparators(path).toStdString());
}

void WriteStoreyLoads(TStoreyLoadsFileKind kind, const QString& path, const TStoreyLoads& loads,
                      const TStoreyLoadSettings& settings, QWidget* parent, IUserPrompts& prompts) {
    try {
        if (kind == TStoreyLoadsFileKind::Workbook) {
            // The dialog has asked before replacing a file.
            WriteStoreyLoadsWorkbook(LocalPath(path), loads, true);
            return;
        }
        const std::string text =
            kind == TStoreyLoadsFileKind::Csv
                ? StoreyLoadsCsv(loads)
                : StoreyLoadsJson(loads, ForStoreyCount(settings, loads.StoreyCount));
        // Written whole or not at all.
        QSaveFile file(path);
        // The steps run in this order and stop at the first that fails. QSaveFile writes to a
        // temporary file, which takes the place of the old one only in commit(), so after a failed
        // or short write a file already at the path keeps its content.
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), static_cast<qint64>(text.size())) !=
                static_cast<qint64>(text.size()) ||
            !file.commit())
            prompts.ShowWarning(parent,
                                QStringLiteral("The file \"%1\" could not be written: %2")
                                    .arg(QDir::toNativeSeparators(path), file.errorString()));
    } catch (const std::exception& e) {
        prompts.ShowWarning(parent, QString::fromStdString(e.what()));
    }
}

} // namespace

void SaveStoreyLoads(TStoreyLoadsFileKind kind, const TStoreyLoads& loads,
                     const TStoreyLoadSettings& settings, const QString& buildingFilePath,
                     QWidget* parent, IUserPrompts& prompts) {
    // Indexed by the value of TStoreyLoadsFileKind, so the entries must stand in the order of that
    // enum: Csv is 0, Workbook 1, Json 2.
    static const TExportFileKind Kinds[] = {
        {QStringLiteral("Save Storey Loads as CSV"), QStringLiteral("CSV files (*.csv)"),
         QStringLiteral("csv")},
        {QStringLiteral("Save Storey Loads as a Workbook"), QStringLiteral("Workbooks (*.xlsx)"),
         QStringLiteral("xlsx")},
        {QStringLiteral("Save Storey Loads as JSON"), QStringLiteral("JSON files (*.json)"),
         QStringLiteral("json")},
    };
    const TExportFileKind& fileKind = Kinds[static_cast<int>(kind)];
    const QString path = prompts.AskExportPath(
        parent, fileKind, SuggestedPath(buildingFilePath, QLatin1Char('.') + fileKind.Suffix));
    if (!path.isEmpty())
        WriteStoreyLoads(kind, path, loads, settings, parent, prompts);
}

void SaveStoreyLoadsForProgram(TAnalysisProgram program, const TStoreyLoads& loads,
                               const QString& buildingFilePath, QWidget* parent,
                               IUserPrompts& prompts) {
    const QString name = QString::fromLatin1(AnalysisProgramName(program));
    const QString suffix = QString::fromLatin1(AnalysisProgramSuffix(program));
    const TExportFileKind kind{
        QStringLiteral("Save Storey Loads for %1").arg(name),
        QStringLiteral("%1 (*.%2)")
            .arg(QString::fromLatin1(AnalysisProgramFileKind(program)), suffix),
        suffix};
    const QString path = prompts.AskExportPath(
        parent, kind,
        SuggestedPath(buildingFilePath, QStringLiteral(" for ") + name + '.' + suffix));
    if (path.isEmpty())
        return;
    try {
        // The dialog has asked before replacing a file.
        WriteAnalysisImportFile(LocalPath(path), program, loads, true);
    } catch (const TUserError& e) {
        // Loads that the program's format refuses are told as an error; the other user errors of
        // the writer are told as a warning.
        if (e.Kind() == TUserErrorKind::InputRefused)
            prompts.ShowError(parent, QString::fromStdString(e.what()));
        else
            prompts.ShowWarning(parent, QString::fromStdString(e.what()));
    }
}
