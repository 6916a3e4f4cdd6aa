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
    const TDesignResults* Results = nullptr;
    const IInputWindow* MainWindow = nullptr; // the storey grid's cell texts
    TListTexts Lists;                         // current texts of the list boxes
    char DecimalSeparator = '.';
    QString BuildingFileName; // shown in printed reports; empty when none
    // How a window tells the user of a failure while it is created (a load
    // diagram without scale, a text that could not be built) or later.
    IUserPrompts* Prompts = nullptr;
};

QString ResultWindowCaption(TResultWindowId id);

// Builds and fills the window, not shown. `over` is the window it is centred over.
std::unique_ptr<QDialog> CreateResultWindow(TResultWindowId id, const TResultSources& sources,
                                            QWidget* over);
