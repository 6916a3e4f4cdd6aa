// The input window put together: its form, the model's fields and lists
// bound to their widgets, the hints and figures, the menus and buttons
// connected to their commands, and the starting building calculated.

#include "gui/InputWindow.h"
#include "ui_InputWindow.h"

#include "engine/InputDescriptions.h"
#include "gui/ApplicationSetup.h"
#include "gui/DecimalSeparator.h"
#include "gui/FigurePlacement.h"
#include "gui/ScreenFit.h"

#include <QCheckBox>
#include <QLayout>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

InputWindow::InputWindow(IUserPrompts& prompts, QWidget* parent, TStartingCalculation starting)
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
    BuildFileMenu();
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
    ShowStartingBuilding(starting);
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

// The default building, calculated, as the window opens.
void InputWindow::ShowStartingBuilding(TStartingCalculation starting) {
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
    if (starting == TStartingCalculation::Now)
        Calculate();
    else {
        // Once the window is up, unless a building was opened or calculated before.
        m_startingCalculationDue = true;
        QTimer::singleShot(0, this, [this] {
            if (m_startingCalculationDue)
                Calculate();
        });
    }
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
