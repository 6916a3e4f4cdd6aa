#pragma once
// Creating the result windows. Each window fills itself once, while it is
// created, from the sources below, and is then shown modally by the caller
// and destroyed when closed.

#include "ResultTexts.h"
#include "TDesignResults.h"
#include "WindowPorts.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

enum class TResultWindowId { Report, PlusX1, PlusX2, MinusX1, MinusX2, Torsion, PeakAcceleration };
constexpr TResultWindowId AllResultWindows[] = {
    TResultWindowId::PlusX1,  TResultWindowId::PlusX2,  TResultWindowId::MinusX1,
    TResultWindowId::MinusX2, TResultWindowId::Torsion, TResultWindowId::PeakAcceleration,
    TResultWindowId::Report};

// Shows a message to the user over `parent` (a warning box unless replaced).
using TShowMessage = std::function<void(QWidget* parent, const QString& text)>;

// What a result window reads while it is created. Nothing is copied: the
// pointers must outlive the window.
struct TResultSources {
    const TDesignResults* Results = nullptr;
    const IInputWindow* MainWindow = nullptr; // the storey grid's cell texts
    TListTexts Lists;                         // current texts of the list boxes
    char DecimalSeparator = '.';
    QString BuildingFileName; // shown in printed reports; empty when none
    // How a window tells the user of a failure while it is created (a load
    // diagram without scale, a text that could not be built). Empty: a
    // warning box. Tests put a recorder here.
    TShowMessage ShowMessage;
};

QString ResultWindowCaption(TResultWindowId id);

// Builds and fills the window, not shown. `over` is the window it is centred over.
std::unique_ptr<QDialog> CreateResultWindow(TResultWindowId id, const TResultSources& sources,
                                            QWidget* over);

// Tells the user `text` through sources.ShowMessage, or in a warning box.
void ShowResultMessage(const TResultSources& sources, QWidget* parent, const QString& text);
