#pragma once
// The input window: the building data, the storey grid, the Check log and the
// buttons that calculate and open the result windows. It owns the one
// calculation state for the whole run.

#include "buildingfile/BuildingFile.h"
#include "engine/InputTexts.h"
#include "engine/TDesignResults.h"
#include "engine/UserError.h"
#include "gui/ResultWindows.h"
#include "gui/StoreyGrid.h"
#include "gui/UserPrompts.h"
#include "gui/WidgetPorts.h"

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QLabel;
namespace Ui {
class InputWindow;
}

// What a building file holds beside the window's inputs: kept from Open to
// Save, set from the window's dialogs, and part of "modified".
struct TBuildingFileExtras {
    std::optional<TProjectInfo> Project;
    std::optional<TStoreyLoadSettings> StoreyLoads; // none: the defaults, not written
    bool operator==(const TBuildingFileExtras&) const = default;
};

// Help ▸ About: version, the Code edition followed, licence.
QString AboutText();

class InputWindow : public QMainWindow {
    Q_OBJECT
  public:
    // `prompts` must outlive the window.
    explicit InputWindow(IUserPrompts& prompts, QWidget* parent = nullptr);
    ~InputWindow() override;

    // Loads a building file into every control and calculates; false (after
    // telling the user) when the file is refused.
    bool OpenBuildingFile(const QString& path);
    // Writes the current inputs; false (after telling the user) on failure.
    bool SaveBuildingFile(const QString& path);

    // The record of the last completed calculation.
    const TDesignResults& Results() const { return m_results; }
    // What a result window reads; valid while this window lives.
    TResultSources ResultSources() const;
    // The storey count in force: the grid's rows.
    int StoreyCount() const { return m_grid->StoreyCount(); }
    char DecimalSeparator() const { return m_decimalSeparator; }
    QString BuildingFilePath() const { return m_filePath; }
    bool InputsChangedSinceCalculation() const { return m_changedSinceCalculation; }
    bool InputsChangedSinceSaved() const { return isWindowModified(); }
    // The building file's objects beside the inputs; setting them marks the
    // building modified when they differ from the file's.
    const TBuildingFileExtras& FileExtras() const { return m_extras; }
    void SetFileExtras(const TBuildingFileExtras& extras);
    // Writes the design report of the last calculation to `path`; false
    // (after telling the user) when it cannot.
    bool ExportDesignReport(const QString& path);

    // The window's inputs as plain texts, and back (the grid rebuilt for the
    // texts' storey count, hidden floors forgotten).
    TInputTexts ReadInputTexts() const;
    void WriteInputTexts(const TInputTexts& texts);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Handlers, named for what the user did.
    void calculateClicked();
    void saveAllSheetsClicked();
    void openResultWindow(TResultWindowId id);
    // Changed in the storey loads window: kept with the building.
    void storeyLoadSettingsEdited(const TStoreyLoadSettings& settings);
    void storeyCountEdited();
    void storeyCountFinished();
    void cornerTypeChanged();
    void newClicked();
    void projectDetailsClicked();
    void exportDesignReportClicked();
    void openClicked();
    bool saveClicked(bool askPath);
    void inputsEdited();

    void ShowStartingBuilding();
    // The storey count as typed; false with the refusal when it is no count
    // in range.
    bool ReadTypedStoreyCount(int& count, QString& refusal) const;
    bool ApplyTypedStoreyCount();
    void ApplyStoreyCount(int count);
    void ShowStoreyCount(int count);
    // Undo: each edit of the inputs becomes a step from the texts before it.
    void RecordEdit(const TInputTexts& now);
    void ResetUndo(bool clearHistory);
    void ApplyEditableTexts(const TInputTexts& texts);
    // Runs `handler`, telling the user of any failure; true when it completed.
    bool Guarded(const std::function<void()>& handler);
    void ShowError(const QString& message);
    void FocusInput(const TInputPlace& place);
    bool Calculate();
    void RefreshResultWindows();
    // Offers to save unsaved changes; false when the user cancels.
    bool MaybeSave();
    // Where file dialogs start: the current file's folder, else the last used.
    QString StartFolder() const;
    void RememberFile(const QString& path);
    void RebuildRecentMenu();
    void UpdateTitle();
    void BuildStatusBar();
    void BuildHelpMenu();
    void AttachHints();
    void ShowFigures();

    std::unique_ptr<Ui::InputWindow> ui;
    IUserPrompts& m_prompts;
    TDesignResults m_results{};
    TListTexts m_calculatedLists; // the list boxes' texts at the last calculation
    char m_decimalSeparator = '.';
    TStoreyGrid* m_grid = nullptr;
    std::unique_ptr<TWidgetWindow> m_windowPort;
    std::unique_ptr<TTextEditCheckLog> m_logPort;

    QString m_filePath;
    TInputTexts m_calculatedTexts;     // as the last completed calculation left them
    TInputTexts m_savedTexts;          // as last opened or saved (the defaults at start)
    TBuildingFileExtras m_extras;      // the current building's, as the user set them
    TBuildingFileExtras m_savedExtras; // as last opened or saved (none at start)
    bool m_changedSinceCalculation = false;
    bool m_bulkUpdate = false; // many controls change at once: check them afterwards
    QLabel* m_statusNotice = nullptr;
    QLabel* m_fileStatus = nullptr;
    class QUndoStack* m_undoStack = nullptr;
    std::map<TResultWindowId, std::unique_ptr<TResultWindow>> m_resultWindows;
    TInputTexts m_undoTexts; // the editable texts as the last undo step left them
    bool m_applyingUndo = false;
    QString m_refusal;   // why the last calculation was refused, until the next one
    QString m_lastError; // the last message shown
};
