// The input window as a view of the building model and of its last
// calculation: the model shown in every widget and the state of the building
// in the status bar, what is being typed committed to the model (the storey
// count applies once confirmed), the calculation, and the result windows
// kept showing it. The window is put together in InputWindowSetup.cpp; its
// commands are in InputWindowFiles.cpp, InputWindowMenus.cpp and
// InputWindowOutputs.cpp.

#include "gui/InputWindow.h"
#include "ui_InputWindow.h"

#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/InputDescriptions.h"
#include "engine/NumberText.h"
#include "engine/StoreyRows.h"
#include "engine/UserError.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>

namespace {

// The status bar's account of a building without a calculation, before the refusal.
const QString NoCalculationLead = QStringLiteral("No calculation of this building. Refused: ");

} // namespace

void InputWindow::ShowModel() {
    m_showing = true;
    for (const auto& [field, edit] : m_fieldEdits) {
        const QString text = QString::fromStdString(m_model.FieldText(field));
        if (edit->text() != text)
            edit->setText(text);
    }
    for (const auto& [choice, list] : m_choiceLists) {
        const int position = m_model.Choice(choice);
        // A typed text that matches no item stays as typed.
        if (ChoicePosition(*list) != position && position >= 0) {
            list->setCurrentIndex(position);
            if (list->lineEdit() && !list->hasFocus())
                list->lineEdit()->setCursorPosition(0);
        }
    }
    ui->hbFollowsRoofCheck->setChecked(m_model.State().HbFollowsRoof);
    if (const std::optional<TCornerType> corner =
            ChoiceAt<TCornerType>(m_model.Choice(TChoice::CornerType))) {
        ui->cornerWEdit->setEnabled(*corner == TCornerType::CutOuts);
        ui->cornerThetaEdit->setEnabled(*corner == TCornerType::CutOuts);
        ui->cornerREdit->setEnabled(*corner == TCornerType::Rounded);
    }
    // Z and Ze are shown beside the storey levels they were computed for.
    const TInputTexts inputs = m_model.CalculationInputs();
    const bool levelsCalculated = m_calculation && !m_calculation->Inputs.Grid.empty() &&
                                  m_model.SameLevels(inputs, m_calculation->Inputs);
    m_grid->Show(levelsCalculated ? m_calculation.get() : nullptr);
    m_showing = false;
    ShowState();
    if (!m_resultWindows.empty()) {
        const TResultSources sources = ResultSources();
        for (auto& [id, window] : m_resultWindows)
            if (window)
                window->BuildingChanged(sources);
    }
}

bool InputWindow::InputsChangedSinceCalculation() const {
    return !m_calculation ||
           !m_model.SameInputs(m_model.CalculationInputs(), m_calculation->Inputs);
}

void InputWindow::ShowState() {
    const bool changed = InputsChangedSinceCalculation();
    const QString calculated = QStringLiteral("Calculated");
    // Without a calculation the Check log itself says so.
    ui->checkNotice->setVisible(changed && m_calculation);
    int typedCount = 0;
    QString refusal;
    if (!ReadTypedStoreyCount(typedCount, refusal))
        m_statusNotice->setText(refusal);
    else if (typedCount != m_model.StoreyCount())
        m_statusNotice->setText(QStringLiteral("Press Enter to apply the storey count."));
    else if (!m_calculation)
        m_statusNotice->setText(m_refusal.isEmpty() ? NoCalculationText
                                                    : NoCalculationLead + m_refusal);
    else if (changed)
        m_statusNotice->setText(m_refusal.isEmpty() ? InputsChangedText
                                                    : QStringLiteral("Refused: ") + m_refusal);
    else if (const std::string fault = m_model.WindTunnelFault(); !fault.empty())
        m_statusNotice->setText(WindTunnelLeftOutText(fault));
    else
        m_statusNotice->setText(calculated);
    // Red asks for something to be done; "Calculated" needs nothing.
    QPalette notice = ui->statusBar->palette();
    if (m_statusNotice->text() != calculated)
        notice.setColor(QPalette::WindowText, TTextEditCheckLog::Red);
    m_statusNotice->setPalette(notice);
    setWindowModified(m_model.IsModified());
    m_undoAction->setEnabled(m_model.CanUndo());
    m_redoAction->setEnabled(m_model.CanRedo());
    for (auto& [id, window] : m_resultWindows)
        if (window)
            window->SetInputsChanged(changed);
}

bool InputWindow::CommitOpenEditors() {
    m_grid->CommitOpenEditor();
    // A count typed but not yet confirmed is confirmed first, so that the
    // command works on the building the window shows.
    if (ui->storeyCountEdit->text().toStdString() != FormatFixed(m_model.StoreyCount(), 0, '.'))
        return ApplyTypedStoreyCount();
    return true;
}

// The storey count applies only when the user confirms it: Enter, leaving
// the field, or a step with the arrow keys.
void InputWindow::storeyCountFinished() {
    if (!m_showing &&
        ui->storeyCountEdit->text().toStdString() != FormatFixed(m_model.StoreyCount(), 0, '.'))
        ApplyTypedStoreyCount();
}

bool InputWindow::ReadTypedStoreyCount(int& count, QString& refusal) const {
    try {
        TInputTexts typed;
        typed.Fields[TField::StoreyCount] = ui->storeyCountEdit->text().toStdString();
        count = ReadFieldInteger(TTextSource(std::move(typed)), TField::StoreyCount);
    } catch (const TUserError& e) {
        refusal = QString::fromStdString(e.what());
        return false;
    }
    if (count < 1 || count > MaxStoreyCount) {
        refusal = QString::fromStdString(StoreyCountRangeMessage());
        return false;
    }
    return true;
}

bool InputWindow::ApplyTypedStoreyCount() {
    int count = 0;
    QString refusal;
    if (!ReadTypedStoreyCount(count, refusal)) {
        // The field goes back to the count in force, so that it matches the grid.
        ShowModel();
        ShowError(refusal);
        return false;
    }
    ApplyStoreyCount(count);
    return true;
}

void InputWindow::ApplyStoreyCount(int count) {
    const int before = m_model.StoreyCount();
    bool restored = false;
    m_model.SetStoreyCount(count, &restored);
    ShowModel(); // the field shows the count in force even when nothing changed
    if (restored)
        ui->statusBar->showMessage(
            QStringLiteral("Storeys %1 to %2 come back with the values typed into them before.")
                .arg(before + 1)
                .arg(count),
            StatusMessageTime);
}

bool InputWindow::eventFilter(QObject* watched, QEvent* event) {
    // Undo and redo are the building's, not a field's own typing history.
    if (event->type() == QEvent::ShortcutOverride &&
        IsUndoOrRedoKey(*static_cast<QKeyEvent*>(event)))
        return true;
    // The arrow keys step the storey count, as a spin box would.
    if (watched == ui->storeyCountEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            int count = 0;
            QString refusal;
            if (!ReadTypedStoreyCount(count, refusal))
                count = m_model.StoreyCount();
            count += key == Qt::Key_Up ? 1 : -1;
            ApplyStoreyCount(std::clamp(count, 1, MaxStoreyCount));
            return true;
        }
    }
    if (event->type() == QEvent::Wheel && qobject_cast<QComboBox*>(watched) &&
        !static_cast<QWidget*>(watched)->hasFocus()) {
        QCoreApplication::sendEvent(ui->clientScroll->verticalScrollBar(), event);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool InputWindow::Guarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const TUserError& e) {
        ShowError(QString::fromStdString(e.what()));
        FocusInput(e.Place());
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
    return false;
}

// The input a message is about gets the focus, ready to be corrected.
void InputWindow::FocusInput(const TInputPlace& place) {
    if (place.Field) {
        QLineEdit* edit = m_fieldEdits.at(*place.Field);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    } else if (place.IsGridCell() && place.GridRow < m_grid->RowCount()) {
        ui->storeyGrid->setCurrentCell(place.GridRow - 1, place.GridColumn - 1);
        ui->storeyGrid->setFocus(Qt::OtherFocusReason);
    }
}

void InputWindow::ShowError(const QString& message) {
    m_lastError = message;
    m_prompts.ShowError(this, message);
}

bool InputWindow::Calculate() {
    m_startingCalculationDue = false;
    if (!CommitOpenEditors())
        return false;
    ui->statusBar->clearMessage();
    m_refusal.clear();
    int handEdits = 0;
    for (const auto& [id, window] : m_resultWindows)
        if (window && window->isVisible())
            handEdits += window->HandEditCount();
    const bool completed = Guarded([this] {
        TCalculation calculation =
            ::CalculateTexts(m_model.CalculationInputs(), DecimalSeparator());
        calculation.BuildingFilePath = m_model.FilePath();
        calculation.InputsSaved = !m_model.IsModified();
        m_calculation = std::make_shared<const TCalculation>(std::move(calculation));
        m_logPort->Show(m_calculation->CheckLog);
        ui->checkLog->moveCursor(QTextCursor::Start); // the log reads from its first line
    });
    if (!completed) {
        m_refusal = m_lastError;
        if (!m_calculation)
            ShowNoCalculation();
    }
    ShowModel();
    if (completed || !m_calculation)
        RefreshResultWindows();
    if (completed) {
        if (handEdits > 0)
            ui->statusBar->showMessage(
                QStringLiteral("Calculated: %1 edited by hand in the sheets replaced by the new "
                               "results.")
                    .arg(handEdits == 1 ? QStringLiteral("1 cell")
                                        : QStringLiteral("%1 cells").arg(handEdits)),
                StatusMessageTime);
    }
    return completed;
}

void InputWindow::ShowNoCalculation() {
    m_logPort->Clear();
    m_logPort->SetColour(TLogColour::Red);
    m_logPort->SetBold();
    m_logPort->AddLine(NoCalculationText.toStdString());
    m_logPort->AddLine((QStringLiteral("Refused: ") + m_refusal).toStdString());
}

void InputWindow::calculateClicked() {
    Calculate();
}

TResultSources InputWindow::ResultSources() const {
    TResultSources sources;
    sources.Calculation = m_calculation;
    sources.InputsChanged = InputsChangedSinceCalculation();
    sources.Prompts = &m_prompts;
    sources.StoreyLoads = m_model.StoreyLoadSettings();
    sources.WindTunnel = m_model.State().WindTunnel;
    if (const auto& project = m_model.State().Project)
        sources.Project = project->Project;
    auto* self = const_cast<InputWindow*>(this);
    sources.StoreyLoadsEdited = [self](const TStoreyLoadSettings& settings) {
        self->m_model.SetStoreyLoadSettings(settings);
    };
    // The report window's button is File ▸ Export Design Report….
    sources.ExportDesignReport = [action = m_exportDesignReportAction] { action->trigger(); };
    return sources;
}

// Open result windows show the last completed calculation, or say that the
// building has none; hidden ones are refreshed when they open again.
void InputWindow::RefreshResultWindows() {
    const TResultSources sources = ResultSources();
    for (auto& [id, window] : m_resultWindows)
        if (window && window->isVisible())
            window->ShowCalculation(sources);
}

std::vector<TResultWindow*> InputWindow::OpenResultWindows() const {
    std::vector<TResultWindow*> open;
    for (const auto& [id, window] : m_resultWindows)
        if (window && window->isVisible())
            open.push_back(window.get());
    return open;
}

TInputTexts InputWindow::ReadInputTexts() const {
    TInputTexts texts = m_model.CalculationInputs();
    for (int row = 1; row < static_cast<int>(texts.Grid.size()) - 1; ++row)
        for (int col : {GridZColumn, GridZeColumn})
            texts.Grid[row][col] = m_grid->CellText(col, row).toStdString();
    return texts;
}
