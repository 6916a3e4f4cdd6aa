#include "gui/InputWindow.h"
#include "ui_InputWindow.h"

#include "buildingfile/BuildingFile.h"
#include "drawing/DesignReport.h"
#include "engine/CheckAndCalculate.h"
#include "engine/CheckLogLines.h"
#include "engine/NumberText.h"
#include "engine/StoreyRows.h"
#include "engine/UserError.h"
#include "gui/ApplicationSetup.h"
#include "gui/DecimalSeparator.h"
#include "gui/ProjectDialog.h"
#include "gui/ScreenFit.h"
#include "gui/WorkbookExport.h"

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
#include <QSignalBlocker>
#include <QSvgRenderer>
#include <QTextBrowser>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {

const QString AppTitle = QStringLiteral("Tavorel");
const QString RecentFilesKey = QStringLiteral("recentFiles");
const QString LastFolderKey = QStringLiteral("lastFolder");
constexpr int MaxRecentFiles = 8;
constexpr int StatusMessageTime = 10000; // ms a passing status message stays

int DefaultStoreyCount(const TInputTexts& texts) {
    return static_cast<int>(texts.Grid.size()) - 4;
}

// The default building's texts with the locale's decimal separator, so that
// the start-up calculation reads them in any locale.
TInputTexts LocalisedDefaults(char sep) {
    TInputTexts texts = DefaultInputTexts();
    if (sep == '.')
        return texts;
    auto localise = [sep](std::string& s) {
        for (char& ch : s)
            if (ch == '.')
                ch = sep;
    };
    for (auto& [field, text] : texts.Fields)
        localise(text);
    for (std::size_t row = 1; row < texts.Grid.size(); ++row)
        for (int col = 1; col < StoreyGridColumns; ++col)
            localise(texts.Grid[row][col]);
    return texts;
}

// Two texts hold the same input when they are equal or read as the same
// number ("46.9" and "46.90").
bool SameText(const std::string& a, const std::string& b, char sep) {
    if (a == b)
        return true;
    double x = 0, y = 0;
    return TryTextToFloat(a, sep, x) && TryTextToFloat(b, sep, y) && x == y;
}

// Whether two sets of window texts describe the same building: the fields,
// the lists and the storey grid's input columns of Ground to Roof.
bool SameInputs(const TInputTexts& a, const TInputTexts& b, char sep) {
    if (a.Fields.size() != b.Fields.size() || a.Choices != b.Choices ||
        a.Grid.size() != b.Grid.size())
        return false;
    for (const auto& [field, text] : a.Fields) {
        auto other = b.Fields.find(field);
        if (other == b.Fields.end() || !SameText(text, other->second, sep))
            return false;
    }
    for (std::size_t row = 1; row + 1 < a.Grid.size(); ++row)
        for (int col = 1; col <= 3; ++col)
            if (!SameText(a.Grid[row][col], b.Grid[row][col], sep))
                return false;
    return true;
}

// The item a list's text chose, as the list spells it ("rounded" typed
// chooses "Rounded"), so that the report reads as the building file does.
std::string ChosenItemText(const QComboBox& list) {
    const int position = ChoicePosition(list);
    return (position >= 0 ? list.itemText(position) : list.currentText()).toStdString();
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

InputWindow::InputWindow(IUserPrompts& prompts, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::InputWindow>()), m_prompts(prompts),
      m_decimalSeparator(LocaleDecimalSeparator()) {
    ui->setupUi(this);
    ui->statusBar->setFixedHeight(19);

    // H is a result: the roof level the calculation computes from the
    // storey grid. The field shows it and takes no typing.
    ui->heightEdit->setReadOnly(true);
    ui->heightEdit->setFocusPolicy(Qt::NoFocus);
    QPalette result = ui->heightEdit->palette();
    result.setColor(QPalette::Base, result.color(QPalette::Window));
    ui->heightEdit->setPalette(result);
    ui->heightEdit->setToolTip(QStringLiteral(
        "The roof level, computed from the storey grid's floor heights by Check And Calculate."));
    ui->heightEdit->setToolTipDuration(HintDisplayTime);

    m_grid = new TStoreyGrid(ui->storeyGrid, m_prompts, m_decimalSeparator);
    m_windowPort = std::make_unique<TWidgetWindow>(
        std::map<TField, QLineEdit*>{{TField::Depth, ui->depthEdit},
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
                                     {TField::CornerR, ui->cornerREdit}},
        std::map<TChoice, QComboBox*>{{TChoice::BuildingShape, ui->buildingShapeList},
                                      {TChoice::ZoneType, ui->zoneTypeList},
                                      {TChoice::StructureType, ui->structureTypeList},
                                      {TChoice::ReturnPeriod, ui->returnPeriodList},
                                      {TChoice::CornerType, ui->cornerTypeList}},
        *m_grid);
    m_logPort = std::make_unique<TTextEditCheckLog>(*ui->checkLog);

    connect(ui->storeyCountEdit, &QLineEdit::textChanged, this, &InputWindow::storeyCountEdited);
    ui->storeyCountEdit->installEventFilter(this);
    // Scrolling the window must not change a list it passes over: a list
    // takes the wheel only once it has the focus (clicked or tabbed into).
    for (QComboBox* list : {ui->buildingShapeList, ui->zoneTypeList, ui->structureTypeList,
                            ui->returnPeriodList, ui->cornerTypeList}) {
        list->setFocusPolicy(Qt::StrongFocus);
        list->installEventFilter(this);
    }
    connect(ui->storeyCountEdit, &QLineEdit::editingFinished, this,
            &InputWindow::storeyCountFinished);
    connect(ui->cornerTypeList, &QComboBox::currentIndexChanged, this,
            &InputWindow::cornerTypeChanged);
    connect(ui->cornerTypeList, &QComboBox::editTextChanged, this, &InputWindow::cornerTypeChanged);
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
    ui->fileMenu->insertActions(ui->quitAction, {projectAction, reportAction});
    ui->fileMenu->insertSeparator(ui->quitAction);
    RebuildRecentMenu();
    BuildHelpMenu();

    // Every input change may make the results or the file out of date.
    for (QLineEdit* edit : findChildren<QLineEdit*>(QString(), Qt::FindChildrenRecursively))
        if (edit->objectName().endsWith(QLatin1String("Edit")))
            connect(edit, &QLineEdit::textChanged, this, &InputWindow::inputsEdited);
    for (QComboBox* list : {ui->buildingShapeList, ui->zoneTypeList, ui->structureTypeList,
                            ui->returnPeriodList, ui->cornerTypeList}) {
        connect(list, &QComboBox::currentIndexChanged, this, &InputWindow::inputsEdited);
        connect(list, &QComboBox::editTextChanged, this, &InputWindow::inputsEdited);
    }
    connect(m_grid, &TStoreyGrid::CellsEdited, this, &InputWindow::inputsEdited);
    // The grid's own storey changes come with their cells, as one edit.
    connect(m_grid, &TStoreyGrid::StoreyCountChanged, this, [this](int count) {
        const QSignalBlocker quiet(ui->storeyCountEdit);
        ShowStoreyCount(count);
    });
    connect(m_grid, &TStoreyGrid::PasteRefused, this, &InputWindow::ShowError);

    // Undo and redo every edit of the inputs: fields, cells, pastes, storeys.
    m_undoStack = new QUndoStack(this);
    QAction* undo = m_undoStack->createUndoAction(this, QStringLiteral("&Undo"));
    undo->setShortcuts(QKeySequence::Undo);
    QAction* redo = m_undoStack->createRedoAction(this, QStringLiteral("&Redo"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo});
    undo->setObjectName(QStringLiteral("undoAction"));
    redo->setObjectName(QStringLiteral("redoAction"));
    QMenu* editMenu = new QMenu(QStringLiteral("&Edit"), menuBar());
    editMenu->setObjectName(QStringLiteral("editMenu"));
    editMenu->addAction(undo);
    editMenu->addAction(redo);
    menuBar()->insertMenu(menuBar()->actions().value(1), editMenu);
    // A chosen item shows its beginning ("Steel/Conc"), not its end.
    for (QComboBox* list : {ui->structureTypeList, ui->returnPeriodList, ui->cornerTypeList})
        connect(list, &QComboBox::currentIndexChanged, list, [list] {
            if (!list->hasFocus())
                list->lineEdit()->setCursorPosition(0);
        });

    BuildStatusBar();
    ShowFigures();
    ShowStartingBuilding();
}

InputWindow::~InputWindow() {
    // Widgets going away (an open cell editor committing, the storey field
    // losing focus as the window hides) must not reach this half-destroyed window.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// The default building, calculated, as the window opens.
void InputWindow::ShowStartingBuilding() {
    m_bulkUpdate = true;
    // As large as the whole client area, unless the screen is smaller: then
    // the client area scrolls. The layouts forget the sizes they cached
    // before the style polished the widgets.
    ensurePolished();
    for (QLayout* layout : ui->clientArea->findChildren<QLayout*>())
        layout->invalidate();
    if (const QScreen* desktop = screen())
        FitWindowOnScreen(*this,
                          sizeHint() - ui->clientScroll->sizeHint() + ui->clientArea->sizeHint(),
                          desktop->availableGeometry());

    const TInputTexts defaults = LocalisedDefaults(m_decimalSeparator);
    {
        const QSignalBlocker quiet(ui->storeyCountEdit); // its handler runs below, in its turn
        for (const auto& [field, text] : defaults.Fields)
            m_windowPort->SetFieldText(field, text);
    }
    {
        const QSignalBlocker quiet3(ui->structureTypeList), quiet1(ui->buildingShapeList),
            quiet2(ui->zoneTypeList), quiet4(ui->returnPeriodList), quiet6(ui->cornerTypeList);
        ui->buildingShapeList->setCurrentIndex(
            defaults.Choices[static_cast<int>(TChoice::BuildingShape)]);
        ui->zoneTypeList->setCurrentIndex(defaults.Choices[static_cast<int>(TChoice::ZoneType)]);
        ui->structureTypeList->setCurrentIndex(
            defaults.Choices[static_cast<int>(TChoice::StructureType)]);
        ui->returnPeriodList->setCurrentIndex(
            defaults.Choices[static_cast<int>(TChoice::ReturnPeriod)]);
        ui->cornerTypeList->setCurrentIndex(
            defaults.Choices[static_cast<int>(TChoice::CornerType)]);
    }
    for (QComboBox* list : {ui->structureTypeList, ui->returnPeriodList, ui->cornerTypeList})
        list->lineEdit()->setCursorPosition(0);

    ApplyStoreyCount(DefaultStoreyCount(defaults)); // the grid for 66 storeys
    cornerTypeChanged();                            // no corner effect
    ui->cornerWEdit->setEnabled(false);
    ui->cornerThetaEdit->setEnabled(false);
    ui->cornerREdit->setEnabled(false);
    AttachHints();
    for (int row = 1; row < static_cast<int>(defaults.Grid.size()); ++row)
        for (int col = 1; col <= 3; ++col)
            m_grid->SetCellText(col, row, QString::fromStdString(defaults.Grid[row][col]));
    m_bulkUpdate = false;

    calculateClicked();
    m_savedTexts = ReadInputTexts();
    inputsEdited();
    UpdateTitle();
}

void InputWindow::AttachHints() {
    // Each hint sits on the input itself and on its caption, so that it is
    // where the eye is. The figures are numbered as their captions on screen.
    // The hint delay is application-wide (SetUpApplication); the display time
    // is per widget.
    const std::tuple<QLabel*, QWidget*, const char*> hints[] = {
        {ui->breadthLabel, ui->breadthEdit, "Overall breadth of building. See Figure 1."},
        {ui->depthLabel, ui->depthEdit, "Overall depth of building. See Figure 1."},
        {ui->heightLabel, nullptr,
         "Height of building structure(up to the top roof) above ground level for the "
         "approaching wind direction under consideration."},
        {ui->heightOfReductionLabel, ui->heightOfReductionEdit,
         "Reduction in reference height due to sheltering effect. See Appendix A2"},
        {ui->hbLabel, ui->hbEdit,
         "Height of building structure above ground level,excluding the height of "
         "irregular roof features above main roof."},
        {ui->storeyCountLabel, ui->storeyCountEdit,
         "Storey number of building. Press Enter to apply it; the arrow keys step it."},
        {ui->structureTypeLabel, ui->structureTypeList,
         "Structure of the building: it sets the damping ratios."},
        {ui->buildingShapeLabel, ui->buildingShapeList, "Shape of the building's plan."},
        {ui->zoneTypeLabel, ui->zoneTypeList, "Zone where Loaded Area is located. See Figure 2"},
        {ui->topographicMultiplierLabel, ui->topographicMultiplierEdit,
         "Topographic multiplier on wind pressure, evaluated at 2H/3. See Appendix A3"},
        {ui->mhLabel, ui->mhEdit,
         "Mass of Building above 2Hb/3. 25% of imposed loads can be added with the dead "
         "loads together as the mass source for Mh."},
        {ui->windDirectionLabel, ui->windDirectionEdit,
         "Direction the wind comes from (rotating east from north), or wind direction "
         "from the normal to building face."},
        {ui->returnPeriodLabel, ui->returnPeriodList, "Return period of wind (years)."},
        {ui->nxLabel, ui->nxEdit,
         "Fundamental frequency for a mode mainly aligned with the along-wind direction. "
         "Along-wind direction see Figure 3."},
        {ui->nyLabel, ui->nyEdit,
         "Fundamental frequency for a mode mainly aligned with the across-wind direction. "
         "Across-wind direction see Figure 3."},
        {ui->cornerTypeLabel, ui->cornerTypeList,
         "Shape of the plan's corners: none, cut-outs or rounded. See Figure 4."},
        {ui->cornerWLabel, ui->cornerWEdit,
         "Width of wedge in re-entrant or chamfered corners. See Figure 4."},
        {ui->cornerThetaLabel, ui->cornerThetaEdit, "Angle of the cut-out corners. See Figure 4."},
        {ui->cornerRLabel, ui->cornerREdit, "Radius of the rounded corners. See Figure 4."},
    };
    for (const auto& [label, input, text] : hints) {
        for (QWidget* widget : {static_cast<QWidget*>(label), input}) {
            if (!widget)
                continue;
            widget->setToolTip(QString::fromUtf8(text));
            widget->setToolTipDuration(HintDisplayTime);
        }
    }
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
        window->resize(640, 560);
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
    m_statusNotice->setPalette(red);
}

void InputWindow::ShowFigures() {
    const std::tuple<QSvgWidget*, const char*, bool> figures[] = {
        {ui->buildingFigure, ":/figures/figure1.svg", false},
        {ui->loadedAreaFigure, ":/figures/figure2-loaded-area.svg", false},
        {ui->windCasesFigure, ":/figures/figure2-wind-cases.svg", true},
        {ui->cornersFigure, ":/figures/figure3-corners.svg", true},
    };
    for (const auto& [image, path, stretched] : figures) {
        const QString file = QString::fromLatin1(path);
        if (!QFile::exists(file))
            continue;
        image->load(file);
        if (!stretched)
            image->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    }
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
        QLineEdit* edit = m_windowPort->FieldEdit(*place.Field);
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

// The storey count applies only when the user confirms it: Enter, leaving
// the field, or a step with the arrow keys. While it is being typed ("4" on
// the way to "40", "50" on the way to "500") nothing changes; the status bar
// says what the text would do.
void InputWindow::storeyCountEdited() {
    inputsEdited();
}

void InputWindow::storeyCountFinished() {
    ApplyTypedStoreyCount();
}

bool InputWindow::ReadTypedStoreyCount(int& count, QString& refusal) const {
    try {
        count = ReadFieldInteger(*m_windowPort, TField::StoreyCount);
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
        ShowStoreyCount(m_grid->StoreyCount());
        ShowError(refusal);
        return false;
    }
    ApplyStoreyCount(count);
    return true;
}

void InputWindow::ApplyStoreyCount(int count) {
    const int before = m_grid->StoreyCount();
    const bool restored = m_grid->SetStoreyCount(count);
    ShowStoreyCount(count);
    if (restored)
        ui->statusBar->showMessage(
            QStringLiteral("Storeys %1 to %2 come back with the values typed into them before.")
                .arg(before + 1)
                .arg(count),
            StatusMessageTime);
    inputsEdited();
    if (count != before)
        RefreshResultWindows(); // the sheets show the grid's rows
}

void InputWindow::ShowStoreyCount(int count) {
    const QString text = QString::fromStdString(FormatFixed(count, 0, '.'));
    if (ui->storeyCountEdit->text() != text)
        ui->storeyCountEdit->setText(text);
}

bool InputWindow::eventFilter(QObject* watched, QEvent* event) {
    // The arrow keys step the storey count, as a spin box would.
    if (watched == ui->storeyCountEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            int count = 0;
            QString refusal;
            if (!ReadTypedStoreyCount(count, refusal))
                count = m_grid->StoreyCount();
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

void InputWindow::cornerTypeChanged() {
    const int position = ChoicePosition(*ui->cornerTypeList);
    if (position < 0)
        return; // a typed text matching no item leaves the edits as they are
    ui->cornerWEdit->setEnabled(position == CornerCutOuts);
    ui->cornerThetaEdit->setEnabled(position == CornerCutOuts);
    ui->cornerREdit->setEnabled(position == CornerRounded);
}

bool InputWindow::Calculate() {
    m_refusal.clear();
    // A count typed but not yet confirmed is confirmed first, so that the
    // grid and the count the calculation reads agree.
    if (ui->storeyCountEdit->text().toStdString() != FormatFixed(m_grid->StoreyCount(), 0, '.') &&
        !ApplyTypedStoreyCount())
        return false;
    m_bulkUpdate = true;
    const bool completed = Guarded([this] {
        CheckAndCalculate(m_results, *m_windowPort, *m_logPort, m_decimalSeparator);
        m_calculatedTexts = ReadInputTexts();
        m_calculatedLists = {
            ChosenItemText(*ui->structureTypeList), ChosenItemText(*ui->buildingShapeList),
            ChosenItemText(*ui->zoneTypeList), ChosenItemText(*ui->returnPeriodList)};
        ui->checkLog->moveCursor(QTextCursor::Start); // the log reads from its first line
    });
    m_bulkUpdate = false;
    if (!completed)
        m_refusal = m_lastError;
    inputsEdited();
    if (completed)
        RefreshResultWindows();
    return completed;
}

void InputWindow::calculateClicked() {
    Calculate();
}

TResultSources InputWindow::ResultSources() const {
    TResultSources sources;
    sources.Results = &m_results;
    sources.MainWindow = m_windowPort.get();
    sources.Lists = m_calculatedLists;
    if (m_grid->StoreyCount() != m_results.Input.StoreyCount)
        sources.StoreyCount = m_grid->StoreyCount();
    sources.InputsChanged = m_changedSinceCalculation;
    sources.DecimalSeparator = m_decimalSeparator;
    sources.BuildingFileName = m_filePath.isEmpty() ? QString() : QFileInfo(m_filePath).fileName();
    sources.Prompts = &m_prompts;
    sources.StoreyLoads = m_extras.StoreyLoads.value_or(TStoreyLoadSettings{});
    sources.StoreyLoadsEdited =
        [self = const_cast<InputWindow*>(this)](const TStoreyLoadSettings& settings) {
            self->storeyLoadSettingsEdited(settings);
        };
    sources.BuildingFilePath = m_filePath;
    sources.ExportDesignReport = [self = const_cast<InputWindow*>(this)] {
        self->exportDesignReportClicked();
    };
    return sources;
}

// A result window opens beside this one, or comes forward when it is open.
void InputWindow::openResultWindow(TResultWindowId id) {
    Guarded([this, id] {
        std::unique_ptr<TResultWindow>& window = m_resultWindows[id];
        if (!window)
            window = CreateResultWindow(id, ResultSources(), this);
        else if (!window->isVisible())
            window->Refresh(ResultSources());
        m_prompts.ShowWindow(*window);
    });
}

// Open result windows show the last completed calculation; hidden ones are
// refreshed when they open again.
void InputWindow::RefreshResultWindows() {
    const TResultSources sources = ResultSources();
    for (auto& [id, window] : m_resultWindows)
        if (window && window->isVisible())
            window->Refresh(sources);
}

void InputWindow::saveAllSheetsClicked() {
    Guarded([this] { SaveAllSheets(ResultSources(), this); });
}

TInputTexts InputWindow::ReadInputTexts() const {
    TInputTexts texts;
    for (TField field : AllFields)
        texts.Fields[field] = m_windowPort->GetFieldText(field);
    for (TChoice choice : AllChoices)
        texts.Choices[static_cast<int>(choice)] = m_windowPort->GetChoiceIndex(choice);
    texts.Grid.resize(m_grid->RowCount());
    for (int row = 0; row < m_grid->RowCount(); ++row)
        for (int col = 0; col < StoreyGridColumns; ++col)
            texts.Grid[row][col] = m_windowPort->GetCellText(col, row);
    return texts;
}

void InputWindow::WriteInputTexts(const TInputTexts& texts) {
    m_bulkUpdate = true;
    // The count first: its handler builds the grid the cells go into.
    m_windowPort->SetFieldText(TField::StoreyCount, texts.Fields.count(TField::StoreyCount)
                                                        ? texts.Fields.at(TField::StoreyCount)
                                                        : std::string());
    const int storeyCount = static_cast<int>(texts.Grid.size()) - 4;
    if (storeyCount >= 1 && storeyCount != m_grid->StoreyCount())
        m_grid->SetStoreyCount(storeyCount);
    m_grid->ForgetHiddenFloors();
    for (const auto& [field, text] : texts.Fields)
        if (field != TField::StoreyCount)
            m_windowPort->SetFieldText(field, text);
    ui->buildingShapeList->setCurrentIndex(texts.Choices[static_cast<int>(TChoice::BuildingShape)]);
    ui->zoneTypeList->setCurrentIndex(texts.Choices[static_cast<int>(TChoice::ZoneType)]);
    ui->structureTypeList->setCurrentIndex(texts.Choices[static_cast<int>(TChoice::StructureType)]);
    ui->returnPeriodList->setCurrentIndex(texts.Choices[static_cast<int>(TChoice::ReturnPeriod)]);
    ui->cornerTypeList->setCurrentIndex(texts.Choices[static_cast<int>(TChoice::CornerType)]);
    cornerTypeChanged();
    for (int row = 1; row < m_grid->RowCount(); ++row)
        for (int col = 1; col < StoreyGridColumns; ++col)
            m_grid->SetCellText(col, row,
                                row < static_cast<int>(texts.Grid.size())
                                    ? QString::fromStdString(texts.Grid[row][col])
                                    : QString());
    m_bulkUpdate = false;
    inputsEdited();
}

namespace {

TBuildingFileExtras ExtrasOf(const TBuilding& b) {
    TBuildingFileExtras extras;
    extras.Project = b.Project;
    extras.StoreyLoads = b.StoreyLoads;
    return extras;
}

void PutExtras(TBuilding& b, const TBuildingFileExtras& extras) {
    b.Project = extras.Project;
    // Points of floors above the storey count are kept in the window, as
    // the grid keeps its hidden floors, but not saved.
    if (extras.StoreyLoads)
        b.StoreyLoads = ForStoreyCount(*extras.StoreyLoads, static_cast<int>(b.Levels.size()) - 2);
}

} // namespace

void InputWindow::projectDetailsClicked() {
    ProjectDialog dialog(this);
    dialog.SetProject(m_extras.Project);
    if (!m_prompts.RunDialog(dialog))
        return;
    TBuildingFileExtras extras = m_extras;
    extras.Project = dialog.Project();
    SetFileExtras(extras);
}

bool InputWindow::ExportDesignReport(const QString& path) {
    TCheckLogLines log;
    WriteCheckLog(m_results, log, m_decimalSeparator);
    TDesignReportSource source;
    source.Results = &m_results;
    source.StoreyGrid = m_windowPort.get();
    source.Lists = m_calculatedLists;
    source.CornerType = ChosenItemText(*ui->cornerTypeList);
    source.CheckLog = log.Lines();
    source.Project = m_extras.Project;
    source.BuildingFileName =
        m_filePath.isEmpty() ? std::string() : QFileInfo(m_filePath).fileName().toStdString();
    source.Date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    source.ProgramVersion = QCoreApplication::applicationVersion().toStdString();
    source.DecimalSeparator = m_decimalSeparator;
    int pages = 0;
    if (!Guarded([&] { pages = WriteDesignReportPdf(source, LocalPath(path)); }))
        return false;
    ui->statusBar->showMessage(QStringLiteral("Design report written: %1 (%2 pages)")
                                   .arg(QDir::toNativeSeparators(path))
                                   .arg(pages),
                               StatusMessageTime);
    return true;
}

void InputWindow::exportDesignReportClicked() {
    // A report shows a calculation of the inputs as they stand: calculate
    // first; a refusal has been shown and no report is made.
    if (!Calculate())
        return;
    const QString name =
        m_filePath.isEmpty()
            ? QStringLiteral("Design report.pdf")
            : QFileInfo(m_filePath).completeBaseName().remove(QStringLiteral(".tavorel")) +
                  QStringLiteral(" design report.pdf");
    const QString path =
        m_prompts.AskExportPath(this,
                                {QStringLiteral("Export Design Report"),
                                 QStringLiteral("PDF files (*.pdf)"), QStringLiteral("pdf")},
                                QDir(StartFolder()).filePath(name));
    if (!path.isEmpty())
        ExportDesignReport(path);
}

// The defaults, set back in a building whose file had none, leave none.
void InputWindow::storeyLoadSettingsEdited(const TStoreyLoadSettings& settings) {
    TBuildingFileExtras extras = m_extras;
    extras.StoreyLoads = settings;
    if (settings == TStoreyLoadSettings{} && !m_savedExtras.StoreyLoads)
        extras.StoreyLoads.reset();
    SetFileExtras(extras);
}

void InputWindow::SetFileExtras(const TBuildingFileExtras& extras) {
    m_extras = extras;
    inputsEdited();
}

bool InputWindow::OpenBuildingFile(const QString& path) {
    TInputTexts texts;
    TBuildingFileExtras extras;
    if (!Guarded([&] {
            const TBuilding building = LoadBuildingFile(LocalPath(path));
            texts = BuildingToInputTexts(building, m_decimalSeparator);
            extras = ExtrasOf(building);
        }))
        return false;
    m_extras = m_savedExtras = extras;
    m_filePath = path;
    RememberFile(path);
    WriteInputTexts(texts);
    Calculate();
    // What the calculation wrote back (H, Z, Ze) is not a change of the user's.
    m_savedTexts = ReadInputTexts();
    inputsEdited();
    ResetUndo(true); // undoing into the building before makes no sense
    UpdateTitle();
    return true;
}

bool InputWindow::SaveBuildingFile(const QString& path) {
    const TInputTexts texts = ReadInputTexts();
    if (!Guarded([&] {
            TBuilding building = InputTextsToBuilding(texts, m_decimalSeparator);
            PutExtras(building, m_extras);
            ::SaveBuildingFile(building, LocalPath(path));
        }))
        return false;
    m_filePath = path;
    RememberFile(path);
    m_savedTexts = texts;
    m_savedExtras = m_extras;
    inputsEdited();
    UpdateTitle();
    return true;
}

namespace {

// The inputs a user edits: every field but the computed H, the lists, the
// storey grid's input columns.
bool SameEditableTexts(const TInputTexts& a, const TInputTexts& b) {
    if (a.Choices != b.Choices || a.Grid.size() != b.Grid.size())
        return false;
    for (TField field : AllFields)
        if (field != TField::Height && a.Fields.count(field) && b.Fields.count(field) &&
            a.Fields.at(field) != b.Fields.at(field))
            return false;
    for (std::size_t row = 1; row < a.Grid.size(); ++row)
        for (int col = 1; col <= 3; ++col)
            if (a.Grid[row][col] != b.Grid[row][col])
                return false;
    return true;
}

// The one field two snapshots differ in, if that is all they differ in:
// successive keystrokes into one field make one undo step.
int SingleChangedField(const TInputTexts& a, const TInputTexts& b) {
    int changed = -1;
    for (TField field : AllFields) {
        if (a.Fields.count(field) && b.Fields.count(field) &&
            a.Fields.at(field) != b.Fields.at(field)) {
            if (changed >= 0)
                return -1;
            changed = static_cast<int>(field);
        }
    }
    if (a.Choices != b.Choices || a.Grid.size() != b.Grid.size())
        return -1;
    for (std::size_t row = 1; row < a.Grid.size(); ++row)
        for (int col = 1; col <= 3; ++col)
            if (a.Grid[row][col] != b.Grid[row][col])
                return -1;
    return changed;
}

// One edit of the inputs, as the texts before and after it.
class TEditCommand : public QUndoCommand {
  public:
    TEditCommand(std::function<void(const TInputTexts&)> apply, TInputTexts before,
                 TInputTexts after)
        : m_apply(std::move(apply)), m_before(std::move(before)), m_after(std::move(after)),
          m_field(SingleChangedField(m_before, m_after)) {
        setText(QStringLiteral("edit"));
    }
    int id() const override { return m_field < 0 ? -1 : 1000 + m_field; }
    bool mergeWith(const QUndoCommand* other) override {
        m_after = static_cast<const TEditCommand*>(other)->m_after;
        return true;
    }
    void undo() override { m_apply(m_before); }
    void redo() override {
        if (m_done)
            m_apply(m_after);
        m_done = true; // the first redo is the edit the user has just made
    }

  private:
    std::function<void(const TInputTexts&)> m_apply;
    TInputTexts m_before, m_after;
    int m_field;
    bool m_done = false;
};

} // namespace

void InputWindow::RecordEdit(const TInputTexts& now) {
    if (m_applyingUndo)
        return;
    if (m_undoTexts.Grid.empty()) {
        m_undoTexts = now;
        return;
    }
    if (SameEditableTexts(now, m_undoTexts)) {
        m_undoTexts = now; // Z, Ze and H as the last calculation wrote them
        return;
    }
    m_undoStack->push(new TEditCommand([this](const TInputTexts& t) { ApplyEditableTexts(t); },
                                       m_undoTexts, now));
    m_undoTexts = now;
}

void InputWindow::ResetUndo(bool clearHistory) {
    m_undoTexts = ReadInputTexts();
    if (clearHistory)
        m_undoStack->clear();
}

// Puts the editable texts back without forgetting hidden floors: the count
// first, then only what differs.
void InputWindow::ApplyEditableTexts(const TInputTexts& texts) {
    m_applyingUndo = true;
    m_bulkUpdate = true;
    const int count = static_cast<int>(texts.Grid.size()) - 4;
    if (count >= 1 && count != m_grid->StoreyCount())
        m_grid->SetStoreyCount(count);
    for (const auto& [field, text] : texts.Fields)
        if (field != TField::Height && m_windowPort->GetFieldText(field) != text)
            m_windowPort->SetFieldText(field, text);
    const std::pair<QComboBox*, TChoice> lists[] = {{ui->buildingShapeList, TChoice::BuildingShape},
                                                    {ui->zoneTypeList, TChoice::ZoneType},
                                                    {ui->structureTypeList, TChoice::StructureType},
                                                    {ui->returnPeriodList, TChoice::ReturnPeriod},
                                                    {ui->cornerTypeList, TChoice::CornerType}};
    for (const auto& [list, choice] : lists) {
        const int index = texts.Choices[static_cast<int>(choice)];
        if (ChoicePosition(*list) != index)
            list->setCurrentIndex(index);
    }
    // Z and Ze come back too: they belong to the rows they were computed for.
    for (int row = 1; row < static_cast<int>(texts.Grid.size()) && row < m_grid->RowCount(); ++row)
        for (int col = 1; col < StoreyGridColumns; ++col)
            if (m_windowPort->GetCellText(col, row) != texts.Grid[row][col])
                m_windowPort->SetCellText(col, row, texts.Grid[row][col]);
    cornerTypeChanged();
    m_bulkUpdate = false;
    m_undoTexts = ReadInputTexts();
    inputsEdited();
    m_applyingUndo = false;
}

bool InputWindow::MaybeSave() {
    if (!isWindowModified())
        return true;
    const QString name = m_filePath.isEmpty() ? QStringLiteral("the new building")
                                              : QFileInfo(m_filePath).fileName();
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
    QString path = m_filePath;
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

void InputWindow::inputsEdited() {
    if (m_bulkUpdate)
        return;
    const TInputTexts now = ReadInputTexts();
    RecordEdit(now);
    m_changedSinceCalculation = !SameInputs(now, m_calculatedTexts, m_decimalSeparator);
    ui->checkNotice->setVisible(m_changedSinceCalculation);
    int typedCount = 0;
    QString refusal;
    if (!ReadTypedStoreyCount(typedCount, refusal))
        m_statusNotice->setText(refusal);
    else if (typedCount != m_grid->StoreyCount())
        m_statusNotice->setText(QStringLiteral("Press Enter to apply the storey count."));
    else if (m_changedSinceCalculation)
        m_statusNotice->setText(m_refusal.isEmpty() ? InputsChangedText
                                                    : QStringLiteral("Refused: ") + m_refusal);
    else
        m_statusNotice->setText(QStringLiteral("Calculated"));
    setWindowModified(!SameInputs(now, m_savedTexts, m_decimalSeparator) ||
                      m_extras != m_savedExtras);
    for (auto& [id, window] : m_resultWindows)
        if (window)
            window->SetInputsChanged(m_changedSinceCalculation);
}

QString InputWindow::StartFolder() const {
    if (!m_filePath.isEmpty())
        return QFileInfo(m_filePath).absolutePath();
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
    m_filePath.clear();
    m_extras = m_savedExtras = {};
    WriteInputTexts(LocalisedDefaults(m_decimalSeparator));
    Calculate();
    m_savedTexts = ReadInputTexts();
    inputsEdited();
    ResetUndo(true);
    UpdateTitle();
}

void InputWindow::UpdateTitle() {
    m_fileStatus->setText(m_filePath.isEmpty() ? QStringLiteral("New building")
                                               : QDir::toNativeSeparators(m_filePath));
    if (m_filePath.isEmpty())
        setWindowTitle(AppTitle + QStringLiteral("[*]"));
    else
        setWindowTitle(QFileInfo(m_filePath).fileName() + QStringLiteral("[*] - ") + AppTitle);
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
