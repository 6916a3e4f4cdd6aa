#pragma once
// The result windows. Each fills itself from the sources below when it is
// created and again after every completed calculation (Refresh); several can
// be open beside the input window.

#include "engine/Calculation.h"
#include "engine/StoreyLoads.h"
#include "engine/TDesignResults.h"
#include "engine/WindTunnel.h"
#include "gui/UserPrompts.h"
#include "report/ResultTexts.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

enum class TResultWindowId {
    Report,
    PlusX1,
    PlusX2,
    MinusX1,
    MinusX2,
    Torsion,
    PeakAcceleration,
    StoreyLoads
};
constexpr TResultWindowId AllResultWindows[] = {
    TResultWindowId::PlusX1,  TResultWindowId::PlusX2,     TResultWindowId::MinusX1,
    TResultWindowId::MinusX2, TResultWindowId::Torsion,    TResultWindowId::PeakAcceleration,
    TResultWindowId::Report,  TResultWindowId::StoreyLoads};

// What a result window shows: one completed calculation, shared so that the
// window keeps the calculation it shows alive; it never reads the input window.
struct TResultSources {
    // Null when the building being edited has no calculation: it was opened
    // or made new and its calculation was refused.
    std::shared_ptr<const TCalculation> Calculation;
    // The inputs differ from those of the calculation: every window says so.
    bool InputsChanged = false;
    // How a window tells the user of a failure while it is created (a load
    // diagram without scale, a text that could not be built) or later.
    IUserPrompts* Prompts = nullptr;
    // The building's storey-load settings (the defaults when its file has
    // none), and where the storey loads window hands the user's changes;
    // the building is then modified. Not called when empty.
    TStoreyLoadSettings StoreyLoads;
    std::function<void(const TStoreyLoadSettings&)> StoreyLoadsEdited;
    // The wind tunnel loads the building keeps (File ▸ Wind Tunnel Loads…);
    // null for none. Their adopted cases follow the storey-load patterns.
    std::shared_ptr<const TTunnelInput> WindTunnel;
    // Makes the design report, calculating first (File ▸ Export Design Report…).
    std::function<void()> ExportDesignReport;

    // The project of the building's title block, for the workbooks' title rows;
    // empty when it has none.
    std::string Project;

    // The building file's name and full path of that calculation; empty when none.
    QString BuildingFileName() const;
    QString BuildingFilePath() const;
};

QString ResultWindowCaption(TResultWindowId id);

// The notice a window shows while its results are not those of the inputs.
inline const QString InputsChangedText =
    QStringLiteral("Inputs changed since the last calculation: press Check And Calculate");
// What a window says when the building's wind tunnel loads cannot be used
// (CheckTunnelInput refused them, `reason`): they are left out.
QString WindTunnelLeftOutText(const std::string& reason);
// What every window says while the building has no calculation.
inline const QString NoCalculationText = QStringLiteral(
    "No calculation of this building: correct the inputs and press Check And Calculate");

class QLabel;
class QScrollArea;
class QWidget;

// A word-wrapped notice that keeps two lines' height whatever its text, so
// that showing it or changing its text never moves the controls around it.
QLabel* NewTwoLineNotice(const QString& text, QWidget* parent);
class QStackedWidget;

// What every result window shares: refreshing from new sources, the notice
// while the inputs differ from the calculation shown, and a client area that
// scrolls when the screen is smaller than the window's contents.
class TResultWindow : public QDialog {
  public:
    // Fills the window anew from the last completed calculation (Refresh),
    // or, when the building has none, hides the results of another and says so.
    void ShowCalculation(const TResultSources& sources);
    bool ShowsNoCalculation() const;
    // Fills the window anew from a completed calculation.
    virtual void Refresh(const TResultSources& sources) = 0;
    // The building changed (an edit, undo, redo, open, new): a window that
    // shows the building's own settings shows them at once, with the
    // calculation it shows.
    virtual void BuildingChanged(const TResultSources&) {}
    // Shows or hides the "inputs changed" notice.
    void SetInputsChanged(bool changed);
    // Cells the user edited by hand, which a new calculation replaces.
    virtual int HandEditCount() const { return 0; }
    bool InputsChanged() const { return m_inputsChanged; }
    // The least size of the window (frame excluded) that shows every control
    // without scrolling.
    QSize LeastUnscrolledSize() const;

  protected:
    explicit TResultWindow(const TResultSources& sources);
    // The red notice, for the window's layout to place.
    QLabel* InputsChangedNotice() const { return m_notice; }
    // The widget the window's controls are laid out in; it fills the window,
    // grows with it and scrolls when the window is smaller than it.
    QWidget* ClientArea() const { return m_client; }
    // Sizes the window to its contents (at least `least`), or to the screen
    // `over` is on when that is smaller, and centres it over `over`.
    void FitOver(QWidget* over, QSize least);
    // Printing or exporting results that are not those of the inputs is said
    // first; true when the user goes on.
    bool ConfirmOutputOfStaleResults(const QString& what);

    IUserPrompts* m_prompts = nullptr;

  private:
    QScrollArea* m_scroll = nullptr;
    QWidget* m_client = nullptr;
    QLabel* m_notice = nullptr;
    QStackedWidget* m_pages = nullptr; // the scroll area or the notice below
    QLabel* m_noCalculation = nullptr;
    bool m_inputsChanged = false;
};

// Builds and fills the window, not shown. `over` is the window it is centred over.
std::unique_ptr<TResultWindow> CreateResultWindow(TResultWindowId id, const TResultSources& sources,
                                                  QWidget* over);
