// What the input window makes of the last calculation: the result windows
// and the sheets' workbook, the design report with its title block (Project
// Details), and the wind tunnel loads checked against the calculation.

#include "gui/InputWindow.h"
#include "ui_InputWindow.h"

#include "drawing/DesignReport.h"
#include "gui/ProjectDialog.h"
#include "gui/WindTunnelDialog.h"
#include "gui/WindowMenu.h"
#include "gui/WorkbookExport.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

// A result window opens beside this one, or comes forward when it is open.
void InputWindow::openResultWindow(TResultWindowId id) {
    if (!CommitOpenEditors())
        return;
    if (!m_calculation)
        return ShowError(NoCalculationText);
    Guarded([this, id] {
        std::unique_ptr<TResultWindow>& window = m_resultWindows[id];
        const bool opening = !window || !window->isVisible();
        if (!window)
            window = CreateResultWindow(id, ResultSources(), this);
        else if (!window->isVisible())
            window->ShowCalculation(ResultSources());
        // Beside the windows open, rather than over them.
        if (opening)
            m_windowMenu->PlaceBesideOpenWindows(*window);
        m_prompts.ShowWindow(*window);
    });
}

void InputWindow::saveAllSheetsClicked() {
    if (!CommitOpenEditors())
        return;
    if (!m_calculation)
        return ShowError(NoCalculationText);
    Guarded([this] { SaveAllSheets(ResultSources(), this); });
}

void InputWindow::projectDetailsClicked() {
    ProjectDialog dialog(this);
    dialog.SetProject(m_model.State().Project);
    if (!m_prompts.RunDialog(dialog))
        return;
    m_model.SetProject(dialog.Project());
}

// The check is made from the last calculation, calculating first as the
// other outputs do; the loads accepted, or cleared, are the building's.
void InputWindow::windTunnelLoadsClicked() {
    if (!Calculate())
        return;
    WindTunnelDialog dialog(m_calculation, m_model.WindTunnel(),
                            m_model.StoreyLoadSettings().X1AlongY, m_prompts, this);
    if (m_prompts.RunDialog(dialog))
        m_model.SetWindTunnel(dialog.Kept());
}

void InputWindow::exportDesignReportClicked() {
    // A refusal has been shown and no path is asked for.
    if (!Calculate())
        return;
    const QString filePath = BuildingFilePath();
    const QString name =
        filePath.isEmpty()
            ? QStringLiteral("Design report.pdf")
            : QFileInfo(filePath).completeBaseName().remove(QStringLiteral(".tavorel")) +
                  QStringLiteral(" design report.pdf");
    const QString path =
        m_prompts.AskExportPath(this,
                                {QStringLiteral("Export Design Report"),
                                 QStringLiteral("PDF files (*.pdf)"), QStringLiteral("pdf")},
                                QDir(StartFolder()).filePath(name));
    if (!path.isEmpty())
        ExportDesignReport(path);
}

bool InputWindow::ExportDesignReport(const QString& path) {
    // A report shows a calculation of the inputs as they stand.
    if (!Calculate())
        return false;
    TDesignReportSource source;
    source.Calculation = m_calculation.get();
    source.Project = m_model.State().Project;
    source.Date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    source.ProgramVersion = QCoreApplication::applicationVersion().toStdString();
    if (const auto& settings = m_model.State().StoreyLoads)
        source.CombinationFactors = settings->Factors;
    // Section 7 from the building's tunnel loads, as tavorel-cli design-report
    // makes it; loads that cannot be used are left out only once the user agrees.
    std::optional<TTunnelCheck> tunnel;
    if (const TTunnelInput* loads = m_model.WindTunnel()) {
        try {
            tunnel = CheckTunnelInput(m_calculation->Results, *loads,
                                      m_model.StoreyLoadSettings().X1AlongY, DecimalSeparator());
        } catch (const TUserError& e) {
            if (!m_prompts.Confirm(this, WindTunnelLeftOutText(e.what()) +
                                             QStringLiteral("\n\nWrite the design report "
                                                            "without its wind tunnel section?")))
                return false;
        }
    }
    source.TunnelCheck = tunnel ? &*tunnel : nullptr;
    TDesignReportWritten written;
    if (!Guarded([&] { written = WriteDesignReportPdf(source, LocalPath(path)); }))
        return false;
    QString status = QStringLiteral("Design report written: %1 (%2 pages)")
                         .arg(QDir::toNativeSeparators(path))
                         .arg(written.Pages);
    // A character no font has is written all the same, as an empty box.
    if (!written.Warning.empty()) {
        status += QStringLiteral(". ") + QString::fromStdString(written.Warning);
        std::fputs(("tavorel: " + written.Warning + "\n").c_str(), stderr);
    }
    ui->statusBar->showMessage(status, StatusMessageTime);
    return true;
}
