#pragma once
// The input window: a view of the building model (fields, lists, storey grid),
// the Check log of the last calculation and the buttons that calculate and
// open the result windows. It keeps nothing of the building itself: every
// edit goes into the model, every command first puts the text being typed
// into the model and then works on the model, and every output is made from
// the last calculation, which carries the inputs it was made from.
//
// The window's member functions stand in five files, each on one part of
// what it does: InputWindowSetup.cpp puts the window together and calls on
// the others; InputWindowMenus.cpp, InputWindowFiles.cpp and
// InputWindowOutputs.cpp hold the commands; InputWindow.cpp, which calls on
// none of them, shows the model and calculates.

#include "engine/Calculation.h"
#include "engine/UserError.h"
#include "gui/ResultWindows.h"
#include "gui/StoreyGrid.h"
#include "gui/UserPrompts.h"
#include "gui/WidgetPorts.h"
#include "model/BuildingModel.h"

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class TFigurePlacement;
class TWindowMenu;
class QLineEdit;
class QComboBox;
namespace Ui {
class InputWindow;
}

// Help ▸ About: version, the Code edition followed, licence.
QString AboutText();

class InputWindow : public QMainWindow {
    Q_OBJECT
  public:
    // When the default building the window opens with is calculated: at
    // once, or as soon as the window has been shown (the program's start:
    // the window appears that much sooner).
    enum class TStartingCalculation { Now, AfterShow };

    // `prompts` must outlive the window.
    explicit InputWindow(IUserPrompts& prompts, QWidget* parent = nullptr,
                         TStartingCalculation starting = TStartingCalculation::Now);
    ~InputWindow() override;

    // Loads a building file into the model and calculates; false (after
    // telling the user) when the file is refused.
    bool OpenBuildingFile(const QString& path);
    // Writes the model's building; false (after telling the user) on failure.
    bool SaveBuildingFile(const QString& path);

    // The building being edited.
    TBuildingModel& Model() { return m_model; }
    const TBuildingModel& Model() const { return m_model; }
    // Whether the building being edited has a completed calculation: not
    // after it was opened or made new and its calculation was refused.
    bool HasCalculation() const { return m_calculation != nullptr; }
    // The last completed calculation of the building; only while it has one.
    const TCalculation& Calculation() const {
        Q_ASSERT(m_calculation);
        return *m_calculation;
    }
    const TDesignResults& Results() const { return Calculation().Results; }
    // What a result window reads.
    TResultSources ResultSources() const;
    // The storey count in force: the model's.
    int StoreyCount() const { return m_model.StoreyCount(); }
    char DecimalSeparator() const { return m_model.DecimalSeparator(); }
    QString BuildingFilePath() const { return QString::fromStdString(m_model.FilePath()); }
    bool InputsChangedSinceCalculation() const;
    bool InputsChangedSinceSaved() const { return m_model.IsModified(); }
    // Writes the design report of a calculation of the inputs as they stand
    // to `path`; false (after telling the user) when it cannot.
    bool ExportDesignReport(const QString& path);

    // The model's texts as the calculation reads them, with Z, Ze and H as
    // the window shows them.
    TInputTexts ReadInputTexts() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static constexpr int StatusMessageTime = 10000; // ms a passing status message stays

    // Handlers, named for what the user did.
    void calculateClicked();
    void saveAllSheetsClicked();
    void openResultWindow(TResultWindowId id);
    void storeyCountFinished();
    void newClicked();
    void projectDetailsClicked();
    void exportDesignReportClicked();
    void windTunnelLoadsClicked();
    void openClicked();
    bool saveClicked(bool askPath);
    void undoClicked();
    void redoClicked();

    // Binds the widgets to the model: the user's edits go into it.
    void BindInputs();
    // Shows the model in every widget, and the state of the building.
    void ShowModel();
    void ShowState();
    // What is being typed goes into the model, as Enter would put it: a cell
    // editor, a storey count not yet confirmed. False when that was refused
    // (the user has been told) and the command must not go on.
    bool CommitOpenEditors();
    // The storey count as typed; false with the refusal when it is no count
    // in range.
    bool ReadTypedStoreyCount(int& count, QString& refusal) const;
    bool ApplyTypedStoreyCount();
    void ApplyStoreyCount(int count);
    // Runs `handler`, telling the user of any failure; true when it completed.
    bool Guarded(const std::function<void()>& handler);
    void ShowError(const QString& message);
    void FocusInput(const TInputPlace& place);
    bool Calculate();
    // The Check log of a building without a calculation: why it was refused.
    void ShowNoCalculation();
    void RefreshResultWindows();
    // Offers to save unsaved changes; false when the user cancels.
    bool MaybeSave();
    // Where file dialogs start: the current file's folder, else the last used.
    QString StartFolder() const;
    // `path` as the building file and design report functions take it.
    static std::string LocalPath(const QString& path);
    void RememberFile(const QString& path);
    void RebuildRecentMenu();
    void UpdateTitle();
    void BuildStatusBar();
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildHelpMenu();
    void BuildWindowMenu();
    // The result windows on screen, in the order of their buttons.
    std::vector<TResultWindow*> OpenResultWindows() const;
    void AttachHints();
    void ShowFigures();
    void ShowStartingBuilding(TStartingCalculation starting);

    std::unique_ptr<Ui::InputWindow> ui;
    IUserPrompts& m_prompts;
    TBuildingModel m_model;
    // The last completed calculation of the building in the model; null
    // while it has none.
    std::shared_ptr<const TCalculation> m_calculation;
    TStoreyGrid* m_grid = nullptr;
    TFigurePlacement* m_figurePlacement = nullptr; // beside the grid or below it
    std::map<TField, QLineEdit*> m_fieldEdits;
    std::map<TChoice, QComboBox*> m_choiceLists;
    std::unique_ptr<TTextEditCheckLog> m_logPort;
    bool m_showing = false;                // the window writes the model into its widgets
    bool m_startingCalculationDue = false; // not yet calculated since the window opened

    QLabel* m_statusNotice = nullptr;
    QLabel* m_fileStatus = nullptr;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QAction* m_exportDesignReportAction = nullptr;
    std::map<TResultWindowId, std::unique_ptr<TResultWindow>> m_resultWindows;
    TWindowMenu* m_windowMenu = nullptr;
    QString m_refusal;   // why the last calculation was refused, until the next one
    QString m_lastError; // the last message shown
};
