#include "ResultWindows.h"

// Placeholder: empty windows with their captions.
QString ResultWindowCaption(TResultWindowId id) {
    switch (id) {
    case TResultWindowId::Report: return QStringLiteral("Calculation Information");
    case TResultWindowId::PlusX1: return QStringLiteral("Wind +X1");
    case TResultWindowId::PlusX2: return QStringLiteral("Wind +X2");
    case TResultWindowId::MinusX1: return QStringLiteral("Wind -X1");
    case TResultWindowId::MinusX2: return QStringLiteral("Wind -X2");
    case TResultWindowId::Torsion: return QStringLiteral("Torsion");
    case TResultWindowId::PeakAcceleration: return QStringLiteral("Peak Acceleration");
    }
    return {};
}

std::unique_ptr<QDialog> CreateResultWindow(TResultWindowId id, const TResultSources&, QWidget*) {
    auto dialog = std::make_unique<QDialog>();
    dialog->setWindowTitle(ResultWindowCaption(id));
    return dialog;
}
