// The input window's building file commands: New, Open, Open Recent, Save
// and Save As, the one question before unsaved changes are lost (also as the
// window closes), the recent files and the folder the file dialogs start in,
// and the file's name in the title and the status bar.

#include "gui/InputWindow.h"
#include "ui_InputWindow.h"

#include "buildingfile/BuildingFile.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>

namespace {

const QString AppTitle = QStringLiteral("Tavorel");
// Lists and folders saved by earlier runs are found under these keys; renaming one loses them.
const QString RecentFilesKey = QStringLiteral("recentFiles");
const QString LastFolderKey = QStringLiteral("lastFolder");
constexpr int MaxRecentFiles = 8;

} // namespace

std::string InputWindow::LocalPath(const QString& path) {
    return QDir::toNativeSeparators(path).toStdString();
}

void InputWindow::newClicked() {
    if (!MaybeSave())
        return;
    // Reset before Calculate(), which keeps the calculation it has when the new one is refused and
    // would leave the former building's results on show.
    m_calculation.reset(); // another building's
    m_model.New();
    m_grid->ShowFromTop();
    Calculate();
    UpdateTitle();
}

void InputWindow::openClicked() {
    if (!MaybeSave())
        return;
    const QString path = m_prompts.AskOpenPath(this, StartFolder());
    if (!path.isEmpty())
        OpenBuildingFile(path);
}

// Typed text is committed before the path is asked for, so a refused storey count stops the
// command without a file dialog. A building with no file yet gets the dialog even when `askPath`
// is false.
bool InputWindow::saveClicked(bool askPath) {
    if (!CommitOpenEditors())
        return false;
    QString path = BuildingFilePath();
    if (askPath || path.isEmpty()) {
        const QString suggestion =
            path.isEmpty() ? QDir(StartFolder()).filePath(QStringLiteral("building.tavorel.json"))
                           : path;
        path = m_prompts.AskSavePath(this, suggestion);
        if (path.isEmpty())
            return false;
    }
    return SaveBuildingFile(path);
}

bool InputWindow::MaybeSave() {
    // The result is not needed: a refused storey count has been reported and put back to the one
    // in force, and the building may still have other changes to save.
    CommitOpenEditors();
    if (!m_model.IsModified())
        return true;
    const QString filePath = BuildingFilePath();
    const QString name =
        filePath.isEmpty() ? QStringLiteral("the new building") : QFileInfo(filePath).fileName();
    switch (m_prompts.AskSaveChanges(this, name)) {
    case TSaveChangesAnswer::Save:
        // A save that fails or is given up at the file dialog counts as a cancel, so the caller
        // does not go on to drop the building.
        return saveClicked(false);
    case TSaveChangesAnswer::Discard:
        return true;
    case TSaveChangesAnswer::Cancel:
        break;
    }
    return false;
}

// The file is read into a local building first, so a refused file leaves the present building and
// its calculation as they were. True means the file was loaded, even if its calculation was then
// refused. Unsaved changes are not asked about here: the menu commands call MaybeSave() before.
bool InputWindow::OpenBuildingFile(const QString& path) {
    TBuilding building;
    if (!Guarded([&] { building = LoadBuildingFile(LocalPath(path)); }))
        return false;
    // The last calculation was another building's: nothing of it stays on
    // show, even when this one's is refused.
    m_calculation.reset();
    m_model.Load(building, path.toStdString());
    RememberFile(path);
    m_grid->ShowFromTop(); // another building: its grid starts at Ground
    Calculate();
    UpdateTitle();
    // Shown last, because Calculate() clears the status bar's message.
    const std::string notice = HeightNotice(building, DecimalSeparator());
    if (!notice.empty())
        ui->statusBar->showMessage(QString::fromStdString(notice), StatusMessageTime);
    return true;
}

bool InputWindow::SaveBuildingFile(const QString& path) {
    if (!CommitOpenEditors())
        return false;
    // The leading :: picks the free function that writes the file; without it the name would mean
    // this member.
    if (!Guarded([&] { ::SaveBuildingFile(m_model.ToBuilding(), LocalPath(path)); }))
        return false;
    // Only after the write has succeeded, so that a failed save leaves the changes marked as
    // unsaved.
    m_model.MarkSaved(path.toStdString());
    RememberFile(path);
    UpdateTitle();
    return true;
}

QString InputWindow::StartFolder() const {
    if (!BuildingFilePath().isEmpty())
        return QFileInfo(BuildingFilePath()).absolutePath();
    const QString last = QSettings().value(LastFolderKey).toString();
    return last.isEmpty() ? QDir::homePath() : last;
}

void InputWindow::RememberFile(const QString& path) {
    // Made absolute so that one file reached by different relative paths has one entry.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QSettings settings;
    QStringList recent = settings.value(RecentFilesKey).toStringList();
    // Removed before it is put in front, so reopening a file moves it up instead of listing it
    // twice. A ninth file pushes out the one at the end.
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > MaxRecentFiles)
        recent.removeLast();
    settings.setValue(RecentFilesKey, recent);
    settings.setValue(LastFolderKey, QFileInfo(absolute).absolutePath());
    RebuildRecentMenu();
}

void InputWindow::RebuildRecentMenu() {
    ui->recentMenu->clear();
    const QStringList recent = QSettings().value(RecentFilesKey).toStringList();
    for (int i = 0; i < recent.size(); ++i) {
        const QFileInfo file(recent[i]);
        // The number after & is the entry's access key. File name and folder go in through one
        // arg() call, so a %3 inside a file name is not taken for the folder's place.
        QAction* action = ui->recentMenu->addAction(
            QStringLiteral("&%1 %2  (%3)")
                .arg(i + 1)
                .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())));
        connect(action, &QAction::triggered, this, [this, path = recent[i]] {
            if (MaybeSave())
                OpenBuildingFile(path);
        });
    }
    ui->recentMenu->setEnabled(!recent.isEmpty());
}

// Qt shows its modified mark at [*] while the window is set as modified, which ShowState() does
// from the model. The path is the model's too, so this is called after the model has taken a new
// one.
void InputWindow::UpdateTitle() {
    const QString filePath = BuildingFilePath();
    m_fileStatus->setText(filePath.isEmpty() ? QStringLiteral("New building")
                                             : QDir::toNativeSeparators(filePath));
    if (filePath.isEmpty())
        setWindowTitle(AppTitle + QStringLiteral("[*]"));
    else
        setWindowTitle(QFileInfo(filePath).fileName() + QStringLiteral("[*] - ") + AppTitle);
}

// The question comes before anything closes: on a cancel or a failed save this window and its
// result windows all stay open.
void InputWindow::closeEvent(QCloseEvent* event) {
    if (!MaybeSave()) {
        event->ignore();
        return;
    }
    // The result windows belong to this one: they close with it.
    for (auto& [id, window] : m_resultWindows)
        if (window)
            window->close();
    event->accept();
}
