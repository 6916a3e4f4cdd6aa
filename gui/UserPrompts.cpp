/*
 * Puts each question or notice on screen with Qt's message boxes, file dialogs and desktop
 * services, and turns the outcome into a plain value: a path, a yes or no, or one of three
 * answers. The class keeps no state, so the calls can come in any order. Message boxes and file
 * dialogs block until they are answered, while ShowWindow returns at once. An empty path means
 * that the user cancelled, not that something failed.
 */
#include "gui/UserPrompts.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace {
const QString AppTitle = QStringLiteral("Tavorel");
const QString BuildingFilter =
    QStringLiteral("Building files (*.tavorel.json *.json);;All files (*)");
} // namespace

void TStandardPrompts::ShowError(QWidget* parent, const QString& message) {
    QMessageBox::critical(parent, AppTitle, message);
}

void TStandardPrompts::ShowInformation(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::about(parent, title, text);
}

void TStandardPrompts::ShowWarning(QWidget* parent, const QString& message) {
    QMessageBox::warning(parent, AppTitle, message);
}

void TStandardPrompts::ShowWindow(QDialog& window) {
    // A window already open behind others is not moved by show() alone, so it is also raised and
    // given the focus.
    window.show();
    window.raise();
    window.activateWindow();
}

QString TStandardPrompts::AskOpenPath(QWidget* parent, const QString& folder) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Open Building"), folder,
                                        BuildingFilter);
}

QString TStandardPrompts::AskSavePath(QWidget* parent, const QString& suggestion) {
    QFileDialog dialog(parent, QStringLiteral("Save Building"), suggestion, BuildingFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Only a dialog object takes a default suffix, not the static call AskOpenPath uses. A name
    // without a dot gets it: "tower" becomes "tower.tavorel.json".
    dialog.setDefaultSuffix(QStringLiteral("tavorel.json"));
    dialog.selectFile(suggestion);
    // The second test also keeps front() from being called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

QString TStandardPrompts::AskExportPath(QWidget* parent, const TExportFileKind& kind,
                                        const QString& suggestion) {
    QFileDialog dialog(parent, kind.Title, suggestion, kind.Filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(kind.Suffix); // before the overwrite question is asked
    dialog.selectFile(suggestion);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

bool TStandardPrompts::RunDialog(QDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

bool TStandardPrompts::Confirm(QWidget* parent, const QString& question) {
    return QMessageBox::question(parent, AppTitle, question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

TSaveChangesAnswer TStandardPrompts::AskSaveChanges(QWidget* parent, const QString& documentName) {
    const auto answer = QMessageBox::warning(
        parent, AppTitle, QStringLiteral("Save the changes to %1?").arg(documentName),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return TSaveChangesAnswer::Save;
    if (answer == QMessageBox::Discard)
        return TSaveChangesAnswer::Discard;
    // Escape and the box's close button end here too, so dismissing the question never discards
    // work.
    return TSaveChangesAnswer::Cancel;
}

bool TStandardPrompts::OpenWithDesktop(const QString& filePath) {
    // Built as a file URL because a bare path can be misread: in "C:/a#1.xlsx" the "C" would be a
    // scheme and "1.xlsx" a fragment.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}

QString TStandardPrompts::OfferWorkbookCopy(QWidget* parent, const QString& filePath) {
    QMessageBox box(QMessageBox::Information, AppTitle,
                    QStringLiteral("No application could open the workbook."), QMessageBox::Close,
                    parent);
    box.setInformativeText(
        QStringLiteral("It has been saved as:\n%1").arg(QDir::toNativeSeparators(filePath)));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton* saveCopy =
        box.addButton(QStringLiteral("Save a Copy..."), QMessageBox::AcceptRole);
    box.setDefaultButton(saveCopy);
    box.exec();
    // Compared by pointer, since a button added with its own text has no StandardButton value to
    // test.
    if (box.clickedButton() != saveCopy)
        return {};
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(QFileInfo(filePath).fileName());
    // Only the path is returned; copying the workbook there is left to the caller.
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save a Copy of the Workbook"),
                                        suggested, QStringLiteral("Workbooks (*.xlsx)"));
}
