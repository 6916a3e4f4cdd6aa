#include "gui/InputWindow.h"
#include "ui_InputWindow.h"

#include "buildingfile/BuildingFile.h"
#include "drawing/DesignReport.h"
#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/InputDescriptions.h"
#include "engine/NumberText.h"
#include "engine/StoreyRows.h"
#include "engine/UserError.h"
#include "gui/ApplicationSetup.h"
#include "gui/DecimalSeparator.h"
#include "gui/FigurePlacement.h"
#include "gui/ProjectDialog.h"
#include "gui/ScreenFit.h"
#include "gui/WindTunnelDialog.h"
#include "gui/WindowMenu.h"
#include "gui/WindowPlacement.h"
#include "gui/WorkbookExport.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace {

const QString AppTitle = QStringLiteral("Tavorel");
// The status bar's account of a building without a calculation, before the refusal.
const QString NoCalculationLead = QStringLiteral("No calculation of this building. Refused: ");
const QString RecentFilesKey = QStringLiteral("recentFiles");
const QString LastFolderKey = QStringLiteral("lastFolder");
constexpr int MaxRecentFiles = 8;
constexpr int StatusMessageTime = 10000; // ms a passing status message stays

std::string LocalPath(const QString& path) {
    return QDir::toNativeSeparators(path).toStdString();
}

} // namespace

InputWindow::InputWindow(IUserPrompts& prompts, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::InputWindow>()), m_prompts(prompts),
      m_model(LocaleDecimalSeparator()) {
    ui->setupUi(this);
    ui->statusBar->setFixedHeight(19);

    // H is a result: the roof level of the storey grid's floor heights. The
    // field shows it and takes no typing.
    ui->heightEdit->setReadOnly(true);
    ui->heightEdit->setFocusPolicy(Qt::NoFocus);
    QPalette result = ui->heightEdit->palette();
    result.setColor(QPalette::Base, result.color(QPalette::Window));
    ui->heightEdit->setPalette(result);
    ui->heightEdit->setToolTip(
        QStringLiteral("The roof level: the sum of the storey grid's floor heights."));
    ui->heightEdit->setToolTipDuration(HintDisplayTime);

    m_fieldEdits = {{TField::Depth, ui->depthEdit},
                    {TField::Breadth, ui->breadthEdit},
                    {TField::Height, ui->heightEdit},
                    {TField::WindDirection, ui->windDirectionEdit},
                    {TField::Nx, ui->nxEdit},
                    {TField::Ny, ui->nyEdit},
                    {TField::HeightOfReduction, ui->heightOfReductionEdit},
                    {TField::TopographicMultiplier, ui->topographicMultiplierEdit},
                    {TField::StoreyCount, ui->storeyCountEdit},
                    {TField::Hb, ui->hbEdit},
                    {TField::Mh, ui->mhEdit},
                    {TField::CornerW, ui->cornerWEdit},
                    {TField::CornerTheta, ui->cornerThetaEdit},
                    {TField::CornerR, ui->cornerREdit}};
    m_choiceLists = {{TChoice::BuildingShape, ui->buildingShapeList},
                     {TChoice::ZoneType, ui->zoneTypeList},
                     {TChoice::StructureType, ui->structureTypeList},
                     {TChoice::ReturnPeriod, ui->returnPeriodList},
                     {TChoice::CornerType, ui->cornerTypeList}};
    m_grid = new TStoreyGrid(ui->storeyGrid, m_model, m_prompts);
    m_figurePlacement = new TFigurePlacement(*ui->clientScroll, *ui->clientLayout,
                                             *ui->middleColumn, *ui->figureLayout, *ui->leftColumn);
    m_logPort = std::make_unique<TTextEditCheckLog>(*ui->checkLog);

    connect(ui->calculateButton, &QPushButton::clicked, this, &InputWindow::calculateClicked);
    // Ctrl+Return calculates from anywhere in the window.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &InputWindow::calculateClicked);
    }
    ui->calculateButton->setToolTip(QStringLiteral("Check And Calculate (Ctrl+Return)"));
    connect(ui->saveAllSheetsButton, &QPushButton::clicked, this,
            &InputWindow::saveAllSheetsClicked);
    const std::pair<QPushButton*, TResultWindowId> resultButtons[] = {
        {ui->reportButton, TResultWindowId::Report},
        {ui->plusX1Button, TResultWindowId::PlusX1},
        {ui->plusX2Button, TResultWindowId::PlusX2},
        {ui->minusX1Button, TResultWindowId::MinusX1},
        {ui->minusX2Button, TResultWindowId::MinusX2},
        {ui->torsionButton, TResultWindowId::Torsion},
        {ui->peakAccelerationButton, TResultWindowId::PeakAcceleration},
        {ui->storeyLoadsButton, TResultWindowId::StoreyLoads},
    };
    for (const auto& [button, id] : resultButtons)
        connect(button, &QPushButton::clicked, this, [this, id = id] { openResultWindow(id); });
    connect(ui->newAction, &QAction::triggered, this, &InputWindow::newClicked);
    connect(ui->openAction, &QAction::triggered, this, &InputWindow::openClicked);
    connect(ui->saveAction, &QAction::triggered, this, [this] { saveClicked(false); });
    connect(ui->saveAsAction, &QAction::triggered, this, [this] { saveClicked(true); });
    connect(ui->quitAction, &QAction::triggered, this, &QWidget::close);
    // The design report and its title block, between saving and quitting.
    auto* projectAction = new QAction(QStringLiteral("Project &Details…"), this);
    projectAction->setObjectName(QStringLiteral("projectDetailsAction"));
    connect(projectAction, &QAction::triggered, this, &InputWindow::projectDetailsClicked);
    auto* reportAction = new QAction(QStringLiteral("Export Design &Report…"), this);
    reportAction->setObjectName(QStringLiteral("exportDesignReportAction"));
    reportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(reportAction, &QAction::triggered, this, &InputWindow::exportDesignReportClicked);
    auto* tunnelAction = new QAction(QStringLiteral("Wind &Tunnel Loads…"), this);
    tunnelAction->setObjectName(QStringLiteral("windTunnelLoadsAction"));
    connect(tunnelAction, &QAction::triggered, this, &InputWindow::windTunnelLoadsClicked);
    ui->fileMenu->insertActions(ui->quitAction, {projectAction, reportAction, tunnelAction});
    ui->fileMenu->insertSeparator(ui->quitAction);
    RebuildRecentMenu();
    BuildEditMenu();
    BuildWindowMenu();
    BuildHelpMenu();
    connect(m_grid, &TStoreyGrid::PasteRefused, this, &InputWindow::ShowError);
    connect(m_grid, &TStoreyGrid::StoreyCommandRefused, this, [this](const QString& message) {
        ui->statusBar->showMessage(message, StatusMessageTime);
    });

    BuildStatusBar();
    ShowFigures();
    AttachHints();
    BindInputs();
    m_model.Changed = [this] {
        // A passing message (a storey not deleted) is about what went before.
        ui->statusBar->clearMessage();
        ShowModel();
    };
    ShowStartingBuilding();
}

InputWindow::~InputWindow() {
    // Widgets going away (an open cell editor committing, the storey field
    // losing focus as the window hides) must not reach this half-destroyed window.
    m_model.Changed = nullptr;
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// Every edit the user makes goes into the model; the model's change shows
// itself again in every widget (ShowModel).
void InputWindow::BindInputs() {
    for (const auto& [field, edit] : m_fieldEdits) {
        if (field == TField::Height)
            continue;
        edit->installEventFilter(this);
        if (field == TField::StoreyCount)
            continue; // applies when confirmed (storeyCountFinished)
        connect(edit, &QLineEdit::textEdited, this, [this, field = field](const QString& text) {
            if (!m_showing)
                m_model.SetFieldText(field, text.toStdString());
        });
        // Typing into the field again after leaving it is an undo step of its own.
        connect(edit, &QLineEdit::editingFinished, this, [this] { m_model.BreakMerge(); });
    }
    // While a count is typed ("4" on the way to "40") nothing changes; the
    // status bar says what the text would do.
    connect(ui->storeyCountEdit, &QLineEdit::textEdited, this, [this] { ShowState(); });
    connect(ui->storeyCountEdit, &QLineEdit::editingFinished, this,
            &InputWindow::storeyCountFinished);
    for (const auto& [choice, list] : m_choiceLists) {
        auto chosen = [this, choice = choice, list = list](bool typing) {
            if (!m_showing)
                m_model.SetChoice(choice, ChoicePosition(*list), typing);
        };
        connect(list, &QComboBox::currentIndexChanged, this, [chosen] { chosen(false); });
        // The letters of a typed item make one undo step.
        connect(list, &QComboBox::editTextChanged, this, [chosen] { chosen(true); });
        if (list->lineEdit())
            connect(list->lineEdit(), &QLineEdit::editingFinished, this,
                    [this] { m_model.BreakMerge(); });
        // Scrolling the window must not change a list it passes over: a list
        // takes the wheel only once it has the focus (clicked or tabbed into).
        list->setFocusPolicy(Qt::StrongFocus);
        list->installEventFilter(this);
        if (list->lineEdit())
            list->lineEdit()->installEventFilter(this);
        // A chosen item shows its beginning ("Steel/Conc"), not its end.
        if (list->isEditable())
            connect(list, &QComboBox::currentIndexChanged, list, [list = list] {
                if (!list->hasFocus())
                    list->lineEdit()->setCursorPosition(0);
            });
    }
    connect(ui->hbFollowsRoofCheck, &QCheckBox::clicked, this,
            [this](bool checked) { m_model.SetHbFollowsRoof(checked); });
}

void InputWindow::BuildEditMenu() {
    // Undo and redo act on the building, whichever widget has the focus: a
    // field's own typing history is not the building's.
    m_undoAction = new QAction(QStringLiteral("&Undo"), this);
    m_undoAction->setObjectName(QStringLiteral("undoAction"));
    m_undoAction->setShortcuts(QKeySequence::Undo);
    connect(m_undoAction, &QAction::triggered, this, &InputWindow::undoClicked);
    m_redoAction = new QAction(QStringLiteral("&Redo"), this);
    m_redoAction->setObjectName(QStringLiteral("redoAction"));
    m_redoAction->setShortcuts(RedoShortcuts());
    connect(m_redoAction, &QAction::triggered, this, &InputWindow::redoClicked);
    QMenu* editMenu = new QMenu(QStringLiteral("&Edit"), menuBar());
    editMenu->setObjectName(QStringLiteral("editMenu"));
    editMenu->addAction(m_undoAction);
    editMenu->addAction(m_redoAction);
    menuBar()->insertMenu(menuBar()->actions().value(1), editMenu);
}

void InputWindow::BuildWindowMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Window"));
    menu->setObjectName(QStringLiteral("windowMenu"));
    m_windowMenu = new TWindowMenu(*menu, *this, [this] { return OpenResultWindows(); });
}

std::vector<TResultWindow*> InputWindow::OpenResultWindows() const {
    std::vector<TResultWindow*> open;
    for (const auto& [id, window] : m_resultWindows)
        if (window && window->isVisible())
            open.push_back(window.get());
    return open;
}

void InputWindow::undoClicked() {
    CommitOpenEditors(); // what is being typed is the step undone first
    m_model.Undo();
}

void InputWindow::redoClicked() {
    CommitOpenEditors();
    m_model.Redo();
}

// The default building, calculated, as the window opens.
void InputWindow::ShowStartingBuilding() {
    // As large as the whole client area, unless the screen is smaller: then
    // the client area scrolls. The layouts forget the sizes they cached
    // before the style polished the widgets.
    ensurePolished();
    for (QLayout* layout : ui->clientArea->findChildren<QLayout*>())
        layout->invalidate();
    m_figurePlacement->Measure();
    if (const QScreen* desktop = screen())
        FitWindowOnScreen(*this,
                          sizeHint() - ui->clientScroll->sizeHint() + ui->clientArea->sizeHint(),
                          desktop->availableGeometry());
    ShowModel();
    for (QComboBox* list : {ui->structureTypeList, ui->returnPeriodList, ui->cornerTypeList})
        list->lineEdit()->setCursorPosition(0);
    Calculate();
    UpdateTitle();
}

void InputWindow::AttachHints() {
    // Each hint sits on the input itself and on its caption, so that it is
    // where the eye is. The figures are numbered as their captions on screen.
    // The hint delay is application-wide (SetUpApplication); the display time
    // is per widget.
    auto hint = [](QWidget* widget, const char* text) {
        widget->setToolTip(QString::fromUtf8(text));
        widget->setToolTipDuration(HintDisplayTime);
    };
    const std::pair<QLabel*, TField> fieldLabels[] = {
        {ui->breadthLabel, TField::Breadth},
        {ui->depthLabel, TField::Depth},
        {ui->heightLabel, TField::Height},
        {ui->heightOfReductionLabel, TField::HeightOfReduction},
        {ui->hbLabel, TField::Hb},
        {ui->storeyCountLabel, TField::StoreyCount},
        {ui->topographicMultiplierLabel, TField::TopographicMultiplier},
        {ui->mhLabel, TField::Mh},
        {ui->windDirectionLabel, TField::WindDirection},
        {ui->nxLabel, TField::Nx},
        {ui->nyLabel, TField::Ny},
        {ui->cornerWLabel, TField::CornerW},
        {ui->cornerThetaLabel, TField::CornerTheta},
        {ui->cornerRLabel, TField::CornerR},
    };
    for (const auto& [label, field] : fieldLabels) {
        hint(label, Describe(field).Hint);
        if (field != TField::Height) // the computed field says what it shows
            hint(m_fieldEdits.at(field), Describe(field).Hint);
    }
    const std::pair<QLabel*, TChoice> choiceLabels[] = {
        {ui->structureTypeLabel, TChoice::StructureType},
        {ui->buildingShapeLabel, TChoice::BuildingShape},
        {ui->zoneTypeLabel, TChoice::ZoneType},
        {ui->returnPeriodLabel, TChoice::ReturnPeriod},
        {ui->cornerTypeLabel, TChoice::CornerType},
    };
    for (const auto& [label, choice] : choiceLabels) {
        hint(label, Describe(choice).Hint);
        hint(m_choiceLists.at(choice), Describe(choice).Hint);
    }
    hint(ui->hbFollowsRoofCheck,
         "Keep Hb equal to the roof level H as the storey grid changes. Typing into Hb "
         "turns this off.");
}

void InputWindow::BuildHelpMenu() {
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    QAction* guide = help->addAction(QStringLiteral("&User Guide"));
    guide->setObjectName(QStringLiteral("userGuideAction"));
    guide->setShortcut(QKeySequence::HelpContents);
    connect(guide, &QAction::triggered, this, [this] {
        QFile file(QStringLiteral(":/help/user-guide.md"));
        if (!file.open(QIODevice::ReadOnly))
            return ShowError(QStringLiteral("The user guide is missing from this installation."));
        auto* window = new QDialog(this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Tavorel User Guide"));
        auto* text = new QTextBrowser(window);
        text->setObjectName(QStringLiteral("userGuideText"));
        text->setMarkdown(QString::fromUtf8(file.readAll()));
        auto* layout = new QVBoxLayout(window);
        layout->addWidget(text);
        // As large as it reads well, unless the screen (at a large display
        // scale) is smaller: the text scrolls, the window stays on screen.
        if (const QScreen* desktop = screen())
            FitWindowOnScreen(*window, QSize(640, 560), desktop->availableGeometry());
        CentreOver(window, this);
        m_prompts.ShowWindow(*window);
    });
    QAction* about = help->addAction(QStringLiteral("&About Tavorel"));
    about->setObjectName(QStringLiteral("aboutAction"));
    connect(about, &QAction::triggered, this, [this] {
        m_prompts.ShowInformation(this, QStringLiteral("About Tavorel"), AboutText());
    });
}

QString AboutText() {
    return QStringLiteral("Tavorel %1\n\nWind loads on tall buildings by the Code of Practice on "
                          "Wind Effects in Hong Kong, 2019 edition: along-wind and across-wind "
                          "loads, torsion, peak acceleration and the limits of the method.\n\n"
                          "Licence: proprietary; copyright the Tavorel developers, all rights "
                          "reserved.")
        .arg(QCoreApplication::applicationVersion().isEmpty()
                 ? QStringLiteral("(development build)")
                 : QCoreApplication::applicationVersion());
}

// The status bar: the building file, and the state of the calculation.
void InputWindow::BuildStatusBar() {
    m_fileStatus = new QLabel(ui->statusBar);
    m_fileStatus->setObjectName(QStringLiteral("fileStatus"));
    m_fileStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_fileStatus->setMinimumWidth(160);
    ui->statusBar->addWidget(m_fileStatus);
    m_statusNotice = new QLabel(ui->statusBar);
    m_statusNotice->setObjectName(QStringLiteral("statusNotice"));
    ui->statusBar->addWidget(m_statusNotice, 1);
    QPalette red = ui->checkNotice->palette();
    red.setColor(QPalette::WindowText, TTextEditCheckLog::Red);
    ui->checkNotice->setPalette(red);
}

void InputWindow::ShowFigures() {
    const std::pair<TFigureView*, const char*> figures[] = {
        {ui->buildingFigure, ":/figures/figure1.png"},
        {ui->loadedAreaFigure, ":/figures/figure2-loaded-area.png"},
        {ui->windCasesFigure, ":/figures/figure2-wind-cases.png"},
        {ui->cornersFigure, ":/figures/figure3-corners.png"},
    };
    for (const auto& [view, resource] : figures)
        view->SetFigure(QString::fromLatin1(resource));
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
    const int corner = m_model.Choice(TChoice::CornerType);
    if (corner >= 0) {
        ui->cornerWEdit->setEnabled(corner == CornerCutOuts);
        ui->cornerThetaEdit->setEnabled(corner == CornerCutOuts);
        ui->cornerREdit->setEnabled(corner == CornerRounded);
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
        count = ReadFieldInteger(TTextWindow(std::move(typed)), TField::StoreyCount);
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

bool InputWindow::Calculate() {
    if (!CommitOpenEditors())
        return false;
    ui->statusBar->clearMessage();
    m_refusal.clear();
    int handEdits = 0;
    for (const auto& [id, window] : m_resultWindows)
        if (window && window->isVisible())
            handEdits += window->HandEditCount();
    const bool completed = Guarded([this] {
        TCalculation calculation = ::Calculate(m_model.CalculationInputs(), DecimalSeparator());
        calculation.BuildingFilePath = m_model.FilePath();
        calculation.InputsSaved = !m_model.IsModified();
        m_calculation = std::make_shared<const TCalculation>(std::move(calculation));
        ReplayCheckLog(m_calculation->CheckLog, *m_logPort);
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
    sources.ExportDesignReport = [self] { self->exportDesignReportClicked(); };
    return sources;
}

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

// Open result windows show the last completed calculation, or say that the
// building has none; hidden ones are refreshed when they open again.
void InputWindow::RefreshResultWindows() {
    const TResultSources sources = ResultSources();
    for (auto& [id, window] : m_resultWindows)
        if (window && window->isVisible())
            window->ShowCalculation(sources);
}

void InputWindow::saveAllSheetsClicked() {
    if (!CommitOpenEditors())
        return;
    if (!m_calculation)
        return ShowError(NoCalculationText);
    Guarded([this] { SaveAllSheets(ResultSources(), this); });
}

TInputTexts InputWindow::ReadInputTexts() const {
    TInputTexts texts = m_model.CalculationInputs();
    for (int row = 1; row < static_cast<int>(texts.Grid.size()) - 1; ++row)
        for (int col : {GridZColumn, GridZeColumn})
            texts.Grid[row][col] = m_grid->CellText(col, row).toStdString();
    return texts;
}

void InputWindow::projectDetailsClicked() {
    ProjectDialog dialog(this);
    dialog.SetProject(m_model.State().Project);
    if (!m_prompts.RunDialog(dialog))
        return;
    m_model.SetProject(dialog.Project());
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

bool InputWindow::OpenBuildingFile(const QString& path) {
    TBuilding building;
    if (!Guarded([&] { building = LoadBuildingFile(LocalPath(path)); }))
        return false;
    // The last calculation was another building's: nothing of it stays on
    // show, even when this one's is refused.
    m_calculation.reset();
    m_model.Load(building, path.toStdString());
    RememberFile(path);
    m_grid->ShowFromTop(); // another building: its grid starts at Ground
    Calculate();
    UpdateTitle();
    const std::string notice = HeightNotice(building, DecimalSeparator());
    if (!notice.empty())
        ui->statusBar->showMessage(QString::fromStdString(notice), StatusMessageTime);
    return true;
}

bool InputWindow::SaveBuildingFile(const QString& path) {
    if (!CommitOpenEditors())
        return false;
    if (!Guarded([&] { ::SaveBuildingFile(m_model.ToBuilding(), LocalPath(path)); }))
        return false;
    m_model.MarkSaved(path.toStdString());
    RememberFile(path);
    UpdateTitle();
    return true;
}

bool InputWindow::MaybeSave() {
    CommitOpenEditors();
    if (!m_model.IsModified())
        return true;
    const QString filePath = BuildingFilePath();
    const QString name =
        filePath.isEmpty() ? QStringLiteral("the new building") : QFileInfo(filePath).fileName();
    switch (m_prompts.AskSaveChanges(this, name)) {
    case TSaveChangesAnswer::Save:
        return saveClicked(false);
    case TSaveChangesAnswer::Discard:
        return true;
    case TSaveChangesAnswer::Cancel:
        break;
    }
    return false;
}

void InputWindow::openClicked() {
    if (!MaybeSave())
        return;
    const QString path = m_prompts.AskOpenPath(this, StartFolder());
    if (!path.isEmpty())
        OpenBuildingFile(path);
}

bool InputWindow::saveClicked(bool askPath) {
    if (!CommitOpenEditors())
        return false;
    QString path = BuildingFilePath();
    if (askPath || path.isEmpty()) {
        const QString suggestion =
            path.isEmpty() ? QDir(StartFolder()).filePath(QStringLiteral("building.tavorel.json"))
                           : path;
        path = m_prompts.AskSavePath(this, suggestion);
        if (path.isEmpty())
            return false;
    }
    return SaveBuildingFile(path);
}

QString InputWindow::StartFolder() const {
    if (!BuildingFilePath().isEmpty())
        return QFileInfo(BuildingFilePath()).absolutePath();
    const QString last = QSettings().value(LastFolderKey).toString();
    return last.isEmpty() ? QDir::homePath() : last;
}

void InputWindow::RememberFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QSettings settings;
    QStringList recent = settings.value(RecentFilesKey).toStringList();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > MaxRecentFiles)
        recent.removeLast();
    settings.setValue(RecentFilesKey, recent);
    settings.setValue(LastFolderKey, QFileInfo(absolute).absolutePath());
    RebuildRecentMenu();
}

void InputWindow::RebuildRecentMenu() {
    ui->recentMenu->clear();
    const QStringList recent = QSettings().value(RecentFilesKey).toStringList();
    for (int i = 0; i < recent.size(); ++i) {
        const QFileInfo file(recent[i]);
        QAction* action = ui->recentMenu->addAction(
            QStringLiteral("&%1 %2  (%3)")
                .arg(i + 1)
                .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())));
        connect(action, &QAction::triggered, this, [this, path = recent[i]] {
            if (MaybeSave())
                OpenBuildingFile(path);
        });
    }
    ui->recentMenu->setEnabled(!recent.isEmpty());
}

void InputWindow::newClicked() {
    if (!MaybeSave())
        return;
    m_calculation.reset(); // another building's
    m_model.New();
    m_grid->ShowFromTop();
    Calculate();
    UpdateTitle();
}

void InputWindow::UpdateTitle() {
    const QString filePath = BuildingFilePath();
    m_fileStatus->setText(filePath.isEmpty() ? QStringLiteral("New building")
                                             : QDir::toNativeSeparators(filePath));
    if (filePath.isEmpty())
        setWindowTitle(AppTitle + QStringLiteral("[*]"));
    else
        setWindowTitle(QFileInfo(filePath).fileName() + QStringLiteral("[*] - ") + AppTitle);
}

void InputWindow::closeEvent(QCloseEvent* event) {
    if (!MaybeSave()) {
        event->ignore();
        return;
    }
    // The result windows belong to this one: they close with it.
    for (auto& [id, window] : m_resultWindows)
        if (window)
            window->close();
    event->accept();
}
