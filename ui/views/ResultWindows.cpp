/*
 * Turns a TResultWindowId into a caption or a finished window. The report and the peak
 * acceleration have their own window classes; the other identifiers go on to CreateSheetWindow
 * with the matching TSheetId. Windows fill themselves while being constructed and report trouble
 * through ShowResultMessage, so a message can appear before CreateResultWindow returns.
 */
#include "ResultWindows.h"

#include "SheetWindow.h"
#include "Unit2.h"
#include "Unit9.h"

#include <QMessageBox>

// The windows do not take their titles from here: TForm2 and TForm9 set their own and the sheets
// use SheetCaption, so keep the texts in step.
QString ResultWindowCaption(TResultWindowId id) {
    switch (id) {
    case TResultWindowId::Report:
        return QStringLiteral("Calculation Information");
    case TResultWindowId::PlusX1:
        return QStringLiteral("Wind +X1");
    case TResultWindowId::PlusX2:
        return QStringLiteral("Wind +X2");
    case TResultWindowId::MinusX1:
        return QStringLiteral("Wind -X1");
    case TResultWindowId::MinusX2:
        return QStringLiteral("Wind -X2");
    case TResultWindowId::Torsion:
        return QStringLiteral("Torsion");
    case TResultWindowId::PeakAcceleration:
        return QStringLiteral("Peak Acceleration");
    }
    return {};
}

// `over` is not made the Qt parent, so the returned pointer is the window's one owner.
std::unique_ptr<QDialog> CreateResultWindow(TResultWindowId id, const TResultSources& sources,
                                            QWidget* over) {
    switch (id) {
    case TResultWindowId::Report:
        return std::make_unique<TForm2>(sources, over);
    case TResultWindowId::PlusX1:
        return CreateSheetWindow(TSheetId::PlusX1, sources, over);
    case TResultWindowId::PlusX2:
        return CreateSheetWindow(TSheetId::PlusX2, sources, over);
    case TResultWindowId::MinusX1:
        return CreateSheetWindow(TSheetId::MinusX1, sources, over);
    case TResultWindowId::MinusX2:
        return CreateSheetWindow(TSheetId::MinusX2, sources, over);
    case TResultWindowId::Torsion:
        return CreateSheetWindow(TSheetId::Torsion, sources, over);
    case TResultWindowId::PeakAcceleration:
        return std::make_unique<TForm9>(sources, over);
    }
    return nullptr;
}

// The test comes first because calling an empty std::function throws.
void ShowResultMessage(const TResultSources& sources, QWidget* parent, const QString& text) {
    if (sources.ShowMessage) {
        sources.ShowMessage(parent, text);
        return;
    }
    QMessageBox::warning(parent, QStringLiteral("Tavorel"), text);
}
