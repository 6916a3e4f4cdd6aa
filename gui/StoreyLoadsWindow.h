#pragma once
// "Storey Loads": the last calculation's storey loads as five load patterns
// in the analysis model's axes, each level's point of application, the share
// of each pattern the Ground level takes into the foundation, each case's
// storey shears and overturning moments, and the
// combinations of Table 2-1 with their factors. The settings (axes, story and
// diaphragm names, plan centres, factors) are the building's: a change here
// is a change of the building file. The loads go to a CSV file, a workbook or
// a JSON file, or to the file an analysis program imports (ETABS, SAP2000,
// MIDAS Gen); each level's point (and MIDAS Gen node) can be typed into its
// row or pasted as a block from a spreadsheet. The building's wind tunnel
// loads, checked against the calculation shown, add their adopted cases as
// patterns of their own; loads that cannot be used are left out, and a red
// notice says why. The window is a view of the building's settings and
// tunnel loads: an undo in the input window shows here at once.
//
// The controls are laid out in StoreyLoadsWindow.ui, the tables filled by
// StoreyLoadTables, the files written by StoreyLoadsSaving.

#include "engine/StoreyLoads.h"
#include "export/AnalysisImportFiles.h"
#include "gui/ResultWindows.h"
#include "gui/StoreyLoadsSaving.h"

#include <QString>

#include <memory>
#include <optional>

class QLineEdit;
class QTableWidget;
class QTableWidgetItem;
class QTabWidget;
namespace Ui {
class StoreyLoadsWindow;
}

class StoreyLoadsWindow : public TResultWindow {
  public:
    static inline const QString Caption = QStringLiteral("Storey Loads");

    StoreyLoadsWindow(const TResultSources& sources, QWidget* over);
    ~StoreyLoadsWindow() override;

    void Refresh(const TResultSources& sources) override;
    // The building's settings as they now stand (an edit, undo, redo, open,
    // new), shown with the calculation the window shows.
    void BuildingChanged(const TResultSources& sources) override;

    const TStoreyLoadSettings& Settings() const { return m_settings; }
    // The loads shown; none while the settings do not suit the calculation.
    const std::optional<TStoreyLoads>& Loads() const { return m_loads; }
    QTableWidget* LoadTable() const;
    QTableWidget* GroundTable() const;
    QTableWidget* FactorTable() const;
    QTableWidget* CombinationTable() const;
    QTableWidget* StoreyActionsTable() const;
    QTabWidget* Tabs() const;

    // "Save CSV…", "Save Workbook…", "Save JSON…".
    void saveClicked(TStoreyLoadsFileKind kind);
    // "Save for Program…": the layout of the program chosen beside it. What
    // that program cannot take as set is said before a file is asked for,
    // with how to set it; SAP2000 is offered a diaphragm per level.
    void saveForProgramClicked();
    // "Paste Points": a block of per-level points (and nodes) as
    // ParseLevelPoints reads it; X, Y alone start at the current level.
    void pointsPasted(const QString& text);

  private:
    void ConnectControls();
    void ShowSettings();
    void Fill();
    // Takes `candidate` when it passes the checks: the window shows it and
    // the building keeps it; otherwise says why and shows the settings in force.
    void Apply(const TStoreyLoadSettings& candidate);
    // A table cell's edit: applied, or refused and the table shown again,
    // once the edit itself has finished.
    void ApplyCellEdit(const TStoreyLoadSettings& candidate, const QString& refusal);
    void nameEdited(QLineEdit* edit);
    void centreEdited();
    void levelPointEdited(QTableWidgetItem* item);
    // Whether the loads can go to `program`: true, or false once the user
    // was told why not (or declined the settings that would let them).
    bool ReadyForProgram(TAnalysisProgram program);
    void factorEdited(QTableWidgetItem* item);

    std::unique_ptr<Ui::StoreyLoadsWindow> m_ui;
    TStoreyLoadSettings m_settings;
    std::optional<TStoreyLoads> m_loads;
    std::shared_ptr<const TCalculation> m_calculation; // the one shown
    std::shared_ptr<const TTunnelInput> m_tunnel;      // the building's, null for none
    const TDesignResults* m_results = nullptr;         // its results
    std::function<void(const TStoreyLoadSettings&)> m_edited;
    char m_separator = '.';
    QString m_buildingFilePath;
    bool m_filling = false; // tables are being filled, not edited
};
