#include "SheetExport.h"

#include "UserError.h"
#include "WorkbookWriter.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <cassert>
#include <exception>

namespace {

constexpr int MaxNameAttempts = 1000;

std::filesystem::path FilePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(QDir::toNativeSeparators(path)).toStdString());
}

// The windows print numbers with the default locale's separator.
char LocaleDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode())
                                                          : '.';
}

// Writes the workbook under the first free name in the temporary folder.
QString WriteNewWorkbook(const std::vector<TWorkbookBlock>& blocks, const QString& caption,
                         char separator) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (folder.isEmpty())
        throw TUserError("The workbook could not be written: there is no temporary folder.");
    const QDateTime now = QDateTime::currentDateTime();
    for (int attempt = 1; attempt <= MaxNameAttempts; ++attempt) {
        const QString path = QDir(folder).filePath(ExportFileName(caption, now, attempt));
        if (QFileInfo::exists(path))
            continue;
        if (WriteWorkbookFile(FilePath(path), blocks, separator, false))
            return path;
    }
    throw TUserError("The workbook could not be written: every name for it in \"" +
                     QDir::toNativeSeparators(folder).toStdString() + "\" is taken.");
}

// Replaces the target only once the copy is complete.
void CopyWorkbook(const QString& from, const QString& to) {
    QFile source(from);
    QSaveFile target(to);
    if (!source.open(QIODevice::ReadOnly)) {
        throw TUserError("The workbook \"" + QDir::toNativeSeparators(from).toStdString() +
                         "\" could not be read: " + source.errorString().toStdString());
    }
    const QByteArray bytes = source.readAll();
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() ||
        !target.commit()) {
        throw TUserError("The copy \"" + QDir::toNativeSeparators(to).toStdString() +
                         "\" could not be written: " + target.errorString().toStdString());
    }
}

void Export(const std::vector<TWorkbookBlock>& blocks, const QString& caption, char separator,
            QWidget* parent) {
    const TExportDesktop& desktop = ExportDesktop();
    try {
        const QString path = WriteNewWorkbook(blocks, caption, separator);
        if (desktop.OpenWorkbook(path))
            return;
        const QString copy = desktop.OfferCopy(parent, path);
        if (!copy.isEmpty())
            CopyWorkbook(path, copy);
    } catch (const TUserError& error) {
        desktop.ShowError(parent, QString::fromStdString(error.what()));
    } catch (const std::exception& error) {
        desktop.ShowError(parent, QStringLiteral("The workbook could not be written: %1")
                                      .arg(QString::fromLocal8Bit(error.what())));
    }
}

QString DefaultOfferCopy(QWidget* parent, const QString& filePath) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Tavorel"),
                    QStringLiteral("No application could open the workbook."), QMessageBox::Close,
                    parent);
    box.setInformativeText(
        QStringLiteral("It has been saved as:\n%1").arg(QDir::toNativeSeparators(filePath)));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton* saveCopy =
        box.addButton(QStringLiteral("Save a Copy..."), QMessageBox::AcceptRole);
    box.setDefaultButton(saveCopy);
    box.exec();
    if (box.clickedButton() != saveCopy)
        return {};
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(QFileInfo(filePath).fileName());
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save a Copy of the Workbook"),
                                        suggested, QStringLiteral("Workbooks (*.xlsx)"));
}

} // namespace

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

TExportDesktop DefaultExportDesktop() {
    TExportDesktop desktop;
    desktop.OpenWorkbook = [](const QString& filePath) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
    };
    desktop.ShowError = [](QWidget* parent, const QString& message) {
        QMessageBox::warning(parent, QStringLiteral("Tavorel"), message);
    };
    desktop.OfferCopy = DefaultOfferCopy;
    return desktop;
}

TExportDesktop& ExportDesktop() {
    static TExportDesktop desktop = DefaultExportDesktop();
    return desktop;
}

void SaveThisSheet(const TSheetTable& table, const QString& caption, QWidget* parent) {
    TWorkbookBlock block;
    block.FirstRow = 1;
    block.Table = table;
    Export({block}, caption, LocaleDecimalSeparator(), parent);
}

void SaveAllSheets(const TResultSources& sources, QWidget* parent) {
    assert(sources.Results && sources.MainWindow);
    std::vector<TWorkbookBlock> blocks;
    try {
        blocks =
            BuildAllSheetsBlocks(*sources.Results, *sources.MainWindow, sources.DecimalSeparator);
    } catch (const TUserError& error) {
        ExportDesktop().ShowError(parent, QString::fromStdString(error.what()));
        return;
    }
    Export(blocks, QStringLiteral("All Sheets"), sources.DecimalSeparator, parent);
}
