#pragma once
// Creating the result windows. Each window fills itself once, while it is
// created, from the sources below, and is then shown modally by the caller
// and destroyed when closed.

#include "engine/CalculationPorts.h"
#include "engine/TDesignResults.h"
#include "gui/UserPrompts.h"
#include "report/ResultTexts.h"

#include <QDialog>
#include <QString>
#include <memory>

enum class TResultWindowId { Report, PlusX1, PlusX2, MinusX1, MinusX2, Torsion, PeakAcceleration };
constexpr TResultWindowId AllResultWindows[] = {
    TResultWindowId::PlusX1,  TResultWindowId::PlusX2,  TResultWindowId::MinusX1,
    TResultWindowId::MinusX2, TResultWindowId::Torsion, TResultWindowId::PeakAcceleration,
    TResultWindowId::Report};

// What a result window reads while it is created. Nothing is copied: the
// pointers must outlive the window.
struct TResultSources {
    const TDesignResults* Results = nullptr;  // the last completed calculation
    const IInputWindow* MainWindow = nullptr; // the storey grid's cell texts
    TListTexts Lists;                         // the list boxes' texts of that calculation
    // The storey grid's count when it differs from the calculation's (the
    // sheets then show its rows, empty where nothing was computed); -1 when
    // the rows are the calculation's.
    int StoreyCount = -1;
    // The inputs differ from those of the last calculation: every window says so.
    bool InputsChanged = false;
    char DecimalSeparator = '.';
    QString BuildingFileName; // shown in printed reports; empty when none
    // How a window tells the user of a failure while it is created (a load
    // diagram without scale, a text that could not be built) or later.
    IUserPrompts* Prompts = nullptr;
};

QString ResultWindowCaption(TResultWindowId id);

// The notice a window shows while its results are not those of the inputs.
inline const QString InputsChangedText =
    QStringLiteral("Inputs changed since the last calculation: press Check And Calculate");

// A red notice label with that text, placed at `place`, shown only when the
// inputs changed.
class QLabel;
QLabel* AddInputsChangedNotice(QWidget* parent, const TResultSources& sources, QRect place);

// Builds and fills the window, not shown. `over` is the window it is centred over.
std::unique_ptr<QDialog> CreateResultWindow(TResultWindowId id, const TResultSources& sources,
                                            QWidget* over);
