/*
 * Shows the storey loads of a calculation and lets the user change the settings they are built
 * from. Refresh and BuildingChanged bring state in from outside, ShowSettings writes m_settings
 * into the fields, and Fill rebuilds m_loads and the tables from m_results, m_settings and
 * m_tunnel. An edit goes the other way: its handler changes a copy of m_settings and hands it to
 * Apply, which checks it, stores it, shows it and passes it on through m_edited. While the window
 * writes to its own controls m_filling is set, and the edit handlers return at once. Saving needs
 * m_loads, which is empty whenever the loads could not be built.
 */
#include "gui/StoreyLoadsWindow.h"
#include "ui_StoreyLoadsWindow.h"

#include "engine/NumberText.h"
#include "engine/UserError.h"
#include "gui/HeaderCorner.h"
#include "gui/StoreyLoadTables.h"
#include "gui/WindowPlacement.h"
#include "report/StoreyLoadTexts.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr QSize ClientSize(1060, 680); // the window's least first size
// The ground table is given room for a row per load pattern whether or not it is filled.
constexpr int GroundRows = static_cast<int>(AllLoadPatterns.size());
// The analysis programs in the order of their list.
constexpr TAnalysisProgram Programs[] = {TAnalysisProgram::Etabs, TAnalysisProgram::Sap2000,
                                         TAnalysisProgram::MidasGen, TAnalysisProgram::EtabsText,
                                         TAnalysisProgram::Sap2000Text};

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// The building file's key at the head of a settings message, as this
// window names the setting.
QString WindowMessage(const std::string& message) {
    // Setting keys as the engine's messages spell them, each with the name the user sees in this
    // window.
    static const std::pair<const char*, const char*> Captions[] = {
        {StoryNamesKey, "Story names"},     {RoofNameKey, "Roof name"},
        {DiaphragmKey, "Diaphragm"},        {CentreKey, "Plan centre"},
        {LevelCentresKey, "Level point"},   {LevelNodesKey, "Level node"},
        {FactorsKey, "Combination factors"}};
    for (const auto& [key, caption] : Captions) {
        const std::string k = key;
        // The key must open the message and be followed by one of these marks, so that a key which
        // is only the start of a longer word does not match. The mark and what follows are kept: a
        // level key followed by "[3]: reason" becomes "Level point[3]: reason". The size is tested
        // first because the next character is read.
        if (message.rfind(k, 0) == 0 && message.size() > k.size() &&
            (message[k.size()] == ':' || message[k.size()] == '.' || message[k.size()] == '['))
            return QString::fromUtf8(caption) + Text(message.substr(k.size()));
    }
    return Text(message);
}

// Why a number typed for `caption` is refused: not a number, or the
// setting's own `fault`; empty when `value` (set from `text`) is accepted.
QString NumberRefusal(const QString& caption, const std::string& text, char separator,
                      std::optional<std::string> (*fault)(double), double& value) {
    // The text is converted first because `fault` judges the converted number. `value` may
    // therefore already hold a number that is then refused, and callers must look at the returned
    // text before they use it.
    if (!TryTextToFloat(text, separator, value))
        return caption + QStringLiteral(": '%1' is not a number").arg(Text(text)) +
               Text(DecimalSeparatorHint(text, separator));
    if (const std::optional<std::string> reason = fault(value))
        return caption + QStringLiteral(": ") + Text(*reason);
    return {};
}

} // namespace

// The order matters: the controls exist only after setupUi, and they are connected before Refresh
// fills them, so the signals raised by filling do reach the handlers and are stopped there by
// m_filling. The window is fitted last, with its content in place.
StoreyLoadsWindow::StoreyLoadsWindow(const TResultSources& sources, QWidget* over)
    : TResultWindow(sources), m_ui(std::make_unique<Ui::StoreyLoadsWindow>()) {
    setWindowTitle(Caption);
    setFont(ResultWindowFont());
    m_ui->setupUi(ClientArea());
    // The notice that the inputs changed takes the room left of the buttons.
    m_ui->saveRow->insertWidget(0, InputsChangedNotice(), 1);

    // The braced list needs a single element type, hence the cast on its first table.
    for (QTableWidget* table :
         {static_cast<QTableWidget*>(m_ui->loadTable), m_ui->groundTable, m_ui->storeyActionsTable,
          m_ui->factorTable, m_ui->combinationTable})
        SetUpStoreyLoadTable(*table);
    // Four rows are the least the levels' table may shrink to; its size hint asks for more.
    m_ui->loadTable->setMinimumHeight(TableHeight(*m_ui->loadTable, 4));
    SetHeaderCornerText(*m_ui->factorTable, QStringLiteral("Load case"),
                        Qt::AlignLeft | Qt::AlignVCenter);
    // The Roof's name takes the story names' pattern, and the note beside
    // them explains it; Y is the plan centre's as X is.
    m_ui->roofNameEdit->setToolTip(m_ui->storyNamesEdit->toolTip());
    m_ui->namePatternNote->setToolTip(m_ui->storyNamesEdit->toolTip());
    m_ui->centreYEdit->setToolTip(m_ui->centreXEdit->toolTip());
    // Why loads are missing is said in red.
    QPalette red = m_ui->problemLabel->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_ui->problemLabel->setPalette(red);
    // Items are added in the order of Programs, so an index in the list is also an index into that
    // array; saveForProgramClicked relies on it.
    for (TAnalysisProgram program : Programs)
        m_ui->analysisProgramList->addItem(QString::fromLatin1(AnalysisProgramName(program)));
    ConnectControls();

    Refresh(sources);
    FitOver(over, ClientSize);
}

// The child widgets are deleted by the QWidget base, after the members of this class are gone.
// Disconnecting by receiver also drops the lambdas, since ConnectControls gives each of them this
// window as its context.
StoreyLoadsWindow::~StoreyLoadsWindow() {
    // A field losing focus as the window goes away finishes its editing:
    // that must not reach this half-destroyed window.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

QTableWidget* StoreyLoadsWindow::LoadTable() const {
    return m_ui->loadTable;
}
QTableWidget* StoreyLoadsWindow::GroundTable() const {
    return m_ui->groundTable;
}
QTableWidget* StoreyLoadsWindow::FactorTable() const {
    return m_ui->factorTable;
}
QTableWidget* StoreyLoadsWindow::CombinationTable() const {
    return m_ui->combinationTable;
}
QTableWidget* StoreyLoadsWindow::StoreyActionsTable() const {
    return m_ui->storeyActionsTable;
}
QTabWidget* StoreyLoadsWindow::Tabs() const {
    return m_ui->storeyLoadTabs;
}

void StoreyLoadsWindow::ConnectControls() {
    // Every handler is connected with `this` as receiver or context, which the destructor needs in
    // order to cut them all off.
    const std::pair<QPushButton*, TStoreyLoadsFileKind> saveButtons[] = {
        {m_ui->saveCsvButton, TStoreyLoadsFileKind::Csv},
        {m_ui->saveWorkbookButton, TStoreyLoadsFileKind::Workbook},
        {m_ui->saveJsonButton, TStoreyLoadsFileKind::Json}};
    for (const auto& [button, kind] : saveButtons)
        connect(button, &QPushButton::clicked, this, [this, kind = kind] { saveClicked(kind); });
    connect(m_ui->saveForProgramButton, &QPushButton::clicked, this,
            &StoreyLoadsWindow::saveForProgramClicked);

    // The second entry of the list, index 1, stands for X1 along Y; ShowSettings maps the setting
    // back the same way.
    connect(m_ui->axesList, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_filling)
            return;
        TStoreyLoadSettings candidate = m_settings;
        candidate.X1AlongY = index == 1;
        Apply(candidate);
    });
    // editingFinished comes on Return and again when the field loses focus, so these handlers must
    // bear being called for a text that has not changed.
    for (QLineEdit* edit : {m_ui->storyNamesEdit, m_ui->roofNameEdit, m_ui->diaphragmEdit})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { nameEdited(edit); });
    for (QLineEdit* edit : {m_ui->centreXEdit, m_ui->centreYEdit})
        connect(edit, &QLineEdit::editingFinished, this, &StoreyLoadsWindow::centreEdited);
    connect(m_ui->pastePointsButton, &QPushButton::clicked, this,
            [this] { pointsPasted(QGuiApplication::clipboard()->text()); });
    // Only the levels' own points go, and the levels fall back on the plan centre; node numbers
    // typed for them stay in LevelNodes.
    connect(m_ui->clearPointsButton, &QPushButton::clicked, this, [this] {
        TStoreyLoadSettings candidate = m_settings;
        candidate.LevelCentres.clear();
        Apply(candidate);
    });
    connect(m_ui->restoreFactorsButton, &QPushButton::clicked, this, [this] {
        TStoreyLoadSettings candidate = m_settings;
        candidate.Factors = Table21Factors;
        Apply(candidate);
    });
    // itemChanged is also raised when code fills a table, not just when the user types, so both
    // handlers depend on m_filling being set throughout Fill.
    connect(m_ui->loadTable, &QTableWidget::itemChanged, this,
            &StoreyLoadsWindow::levelPointEdited);
    connect(m_ui->factorTable, &QTableWidget::itemChanged, this, &StoreyLoadsWindow::factorEdited);
}

// Takes over everything the window shows, calculation included. m_results points into the
// calculation kept in m_calculation, so the two must be replaced together; without a calculation
// it is null and numbers are shown with a point.
void StoreyLoadsWindow::Refresh(const TResultSources& sources) {
    SetInputsChanged(sources.InputsChanged);
    m_calculation = sources.Calculation;
    m_results = m_calculation ? &m_calculation->Results : nullptr;
    m_edited = sources.StoreyLoadsEdited;
    m_separator = m_calculation ? m_calculation->DecimalSeparator : '.';
    m_buildingFilePath = sources.BuildingFilePath();
    m_settings = sources.StoreyLoads;
    m_tunnel = sources.WindTunnel;
    ShowSettings();
    Fill();
}

// Takes over the settings and wind tunnel cases alone; the results, the separator and the file
// path stay as Refresh left them. Apply stores an edit before it calls m_edited, so when the same
// settings come back from there nothing is rebuilt.
void StoreyLoadsWindow::BuildingChanged(const TResultSources& sources) {
    if (sources.StoreyLoads == m_settings && sources.WindTunnel == m_tunnel)
        return;
    m_settings = sources.StoreyLoads;
    m_tunnel = sources.WindTunnel;
    ShowSettings();
    Fill();
}

// Also serves to put the stored values back over a text that was refused. m_filling is a plain
// flag, cleared at the end, so this must not be called from inside Fill: the rest of that fill
// would run unguarded.
void StoreyLoadsWindow::ShowSettings() {
    m_filling = true;
    m_ui->axesList->setCurrentIndex(m_settings.X1AlongY ? 1 : 0);
    m_ui->storyNamesEdit->setText(Text(m_settings.StoryNames));
    m_ui->roofNameEdit->setText(Text(m_settings.RoofName));
    m_ui->diaphragmEdit->setText(Text(m_settings.Diaphragm));
    m_ui->centreXEdit->setText(Text(FormatShortest(m_settings.Centre.X, m_separator)));
    m_ui->centreYEdit->setText(Text(FormatShortest(m_settings.Centre.Y, m_separator)));
    m_filling = false;
}

// Rebuilds the loads and everything drawn from them. m_loads is emptied first, so when the build
// throws it stays empty, the load tables are cleared, saving is disabled and the reason is shown
// in the label. Without results the same happens with no message.
void StoreyLoadsWindow::Fill() {
    m_filling = true;
    m_loads.reset();
    QString problem;
    const int storeyCount = m_results ? m_results->Input.StoreyCount : 0;
    try {
        if (m_results)
            m_loads = BuildStoreyLoads(*m_results, ForStoreyCount(m_settings, storeyCount));
    } catch (const TUserError& e) {
        problem = WindowMessage(e.what());
    }
    // The adopted cases of the calculation shown, as tavorel-cli loads adds them.
    if (m_loads && m_tunnel) {
        const bool x1AlongY = m_settings.X1AlongY;
        try {
            // The check comes before the loads are moved from. When it throws, m_loads still holds
            // the loads without the tunnel cases, and these are shown together with the message
            // that the cases were left out.
            const TTunnelCheck check =
                CheckTunnelInput(*m_results, *m_tunnel, x1AlongY, m_separator);
            m_loads = WithTunnelPatterns(std::move(*m_loads), check, x1AlongY);
        } catch (const TUserError& e) {
            problem = WindTunnelLeftOutText(e.what());
        }
    }
    m_ui->problemLabel->setText(problem);
    m_ui->problemLabel->setVisible(!problem.isEmpty());

    if (m_loads) {
        ShowLevelLoads(*m_ui->loadTable, *m_loads, m_settings, m_separator);
        FillNamedRows(*m_ui->groundTable, GroundShareTable(*m_loads, m_separator));
        // Starts at column 1 because column 0 holds the names.
        GreyZeros(*m_ui->groundTable, 1, m_separator);
        FillNamedRows(*m_ui->combinationTable, CombinationMatrix(*m_loads, m_separator));
    } else {
        m_ui->loadTable->setRowCount(0);
        m_ui->groundTable->setRowCount(0);
        m_ui->combinationTable->setRowCount(0);
    }
    m_ui->groundTable->setFixedHeight(TableHeight(*m_ui->groundTable, GroundRows));
    // The shears and moments need no settings: they stand whenever there
    // are results.
    if (m_results)
        FillNamedRows(*m_ui->storeyActionsTable, StoreyActionsGrid(*m_results, m_separator));
    else
        m_ui->storeyActionsTable->setRowCount(0);
    ShowFactors(*m_ui->factorTable, m_settings.Factors, m_separator);

    // These follow m_loads, while the next two follow the settings: points can be cleared and
    // factors restored even when the loads could not be built, which may be the way out of the
    // problem.
    for (QPushButton* button : {m_ui->saveCsvButton, m_ui->saveWorkbookButton, m_ui->saveJsonButton,
                                m_ui->saveForProgramButton, m_ui->pastePointsButton})
        button->setEnabled(m_loads.has_value());
    m_ui->clearPointsButton->setEnabled(!m_settings.LevelCentres.empty());
    m_ui->restoreFactorsButton->setEnabled(m_settings.Factors != Table21Factors);
    m_filling = false;
}

// The way by which every edit made in this window reaches m_settings. With results the candidate
// is checked against their storey count, and a refused one leaves m_settings as it was; without
// results there is no count to check against and the candidate is taken as it is.
void StoreyLoadsWindow::Apply(const TStoreyLoadSettings& candidate) {
    const int storeyCount = m_results ? m_results->Input.StoreyCount : 0;
    if (storeyCount >= 1) {
        try {
            CheckStoreyLoadSettings(ForStoreyCount(candidate, storeyCount), storeyCount);
        } catch (const TUserError& e) {
            // Shown as they were before the message takes the focus, so that
            // leaving the field does not refuse it twice.
            ShowSettings();
            Fill();
            m_prompts->ShowError(this, WindowMessage(e.what()));
            return;
        }
    }
    // Compared before the assignment, after which the two would always be equal. The fields and
    // tables are shown anew even when nothing changed, but m_edited hears of real changes only,
    // and last, when the window already agrees with the new settings.
    const bool changed = candidate != m_settings;
    m_settings = candidate;
    ShowSettings();
    Fill();
    if (changed && m_edited)
        m_edited(m_settings);
}

void StoreyLoadsWindow::nameEdited(QLineEdit* edit) {
    if (m_filling)
        return;
    const std::string text = edit->text().toStdString();
    TStoreyLoadSettings candidate = m_settings;
    std::optional<std::string> fault;
    QString caption;
    if (edit == m_ui->storyNamesEdit) {
        candidate.StoryNames = text;
        fault = StoryNamePatternFault(text);
        caption = QStringLiteral("Story names");
    } else if (edit == m_ui->roofNameEdit) {
        candidate.RoofName = text;
        fault = RoofNameFault(text);
        caption = QStringLiteral("Roof name");
    } else {
        candidate.Diaphragm = text;
        fault = DiaphragmNameFault(text);
        caption = QStringLiteral("Diaphragm");
    }
    // Comes before the fault is told, so that leaving an untouched field says nothing. It also
    // ends the second call after a refusal: ShowSettings has put the old name back before the
    // message takes the focus, and the field then finishes editing with the stored name.
    if (candidate == m_settings)
        return;
    if (fault) {
        ShowSettings();
        m_prompts->ShowError(this, caption + QStringLiteral(": ") + Text(*fault));
        return;
    }
    Apply(candidate);
}

void StoreyLoadsWindow::centreEdited() {
    if (m_filling)
        return;
    TStoreyLoadSettings candidate = m_settings;
    // The pointers lead into the candidate, so NumberRefusal writes each coordinate straight into
    // it while m_settings stays untouched. Both fields are read whichever was edited, and a
    // refusal of either drops the whole candidate.
    const std::pair<QLineEdit*, double*> coordinates[] = {{m_ui->centreXEdit, &candidate.Centre.X},
                                                          {m_ui->centreYEdit, &candidate.Centre.Y}};
    for (const auto& [edit, value] : coordinates) {
        const QString caption =
            QStringLiteral("Plan centre %1 (m)").arg(edit == m_ui->centreXEdit ? 'X' : 'Y');
        const QString refusal = NumberRefusal(caption, edit->text().toStdString(), m_separator,
                                              PlanCoordinateFault, *value);
        if (!refusal.isEmpty()) {
            ShowSettings();
            m_prompts->ShowError(this, refusal);
            return;
        }
    }
    // Compared as numbers: with a point as separator, 2.50 typed over 2.5 changes nothing and
    // rebuilds nothing.
    if (candidate != m_settings)
        Apply(candidate);
}

void StoreyLoadsWindow::levelPointEdited(QTableWidgetItem* item) {
    if (m_filling || !m_loads)
        return;
    const int row = item->row();
    // A row of the table is taken as an index into the first pattern's levels, so the table must
    // list the levels in that order.
    const TLevelLoad& level = m_loads->Patterns[0].Levels[static_cast<std::size_t>(row)];
    if (item->column() == StoreyLoadGridNodeColumn) {
        TStoreyLoadSettings candidate = m_settings;
        const QString caption = QStringLiteral("Level %1, node").arg(Text(level.Story));
        const std::string text = item->text().trimmed().toStdString();
        QString refusal;
        double value = 0;
        // An empty cell takes the level's node away. Otherwise the number must be whole, so 12.5
        // is refused as its floor is 12, and at most 1e15 in size, which keeps the conversion to
        // long long within range. NodeNumberFault then judges it before it is stored as an int.
        if (text.empty())
            candidate.LevelNodes.erase(level.LevelKey);
        else if (!TryTextToFloat(text, m_separator, value) || value != std::floor(value) ||
                 std::abs(value) > 1e15)
            refusal = caption + QStringLiteral(": '%1' is not a whole number").arg(Text(text));
        else if (const auto fault = NodeNumberFault(static_cast<long long>(value)))
            refusal = caption + QStringLiteral(": ") + Text(*fault);
        else
            candidate.LevelNodes[level.LevelKey] = static_cast<int>(value);
        ApplyCellEdit(candidate, refusal);
        return;
    }
    if (item->column() != StoreyLoadGridXColumn && item->column() != StoreyLoadGridYColumn)
        return;
    const bool x = item->column() == StoreyLoadGridXColumn;
    const QString caption =
        QStringLiteral("Level %1, %2 (m)").arg(Text(level.Story)).arg(x ? 'X' : 'Y');
    double value = 0;
    const QString refusal =
        NumberRefusal(caption, item->text().toStdString(), m_separator, PlanCoordinateFault, value);
    // The level's present point is the start, so that typing one coordinate keeps the other: for a
    // level at (10, 5), 12 typed as X stores (12, 5). From then on the level has a point of its
    // own, even if it stood at the plan centre before. A refused value may also land in this
    // candidate, but ApplyCellEdit then ignores it.
    TStoreyLoadSettings candidate = m_settings;
    TPlanPoint point = level.At;
    (x ? point.X : point.Y) = value;
    candidate.LevelCentres[level.LevelKey] = point;
    ApplyCellEdit(candidate, refusal);
}

// Ends every edit of a table cell, accepted or refused. The lambda holds copies because it runs
// from the event loop, when the caller's candidate and refusal are gone; with this window as
// context, the call is dropped if the window is destroyed first.
void StoreyLoadsWindow::ApplyCellEdit(const TStoreyLoadSettings& candidate,
                                      const QString& refusal) {
    // The table is rebuilt after the edit that changed it has finished.
    QMetaObject::invokeMethod(
        this,
        [this, candidate, refusal] {
            if (refusal.isEmpty()) {
                Apply(candidate);
                return;
            }
            // The settings were never touched, so filling again puts the old value back in the
            // cell before the message is shown.
            Fill();
            m_prompts->ShowError(this, refusal);
        },
        Qt::QueuedConnection);
}

void StoreyLoadsWindow::factorEdited(QTableWidgetItem* item) {
    if (m_filling)
        return;
    // Row and column index Factors directly, so an edit in row 2, column 1 sets Factors[2][1]; the
    // table has to be laid out in the order of that array.
    const int c = item->row(), t = item->column();
    const QString caption = QStringLiteral("Factor of %1 in %2")
                                .arg(m_ui->factorTable->horizontalHeaderItem(t)->text(),
                                     m_ui->factorTable->verticalHeaderItem(c)->text());
    double value = 0;
    const QString refusal = NumberRefusal(caption, item->text().toStdString(), m_separator,
                                          CombinationFactorFault, value);
    TStoreyLoadSettings candidate = m_settings;
    candidate.Factors[c][t] = value;
    ApplyCellEdit(candidate, refusal);
}

void StoreyLoadsWindow::pointsPasted(const QString& text) {
    if (!m_loads)
        return;
    // The paste starts at the current row; currentRow() is -1 when no cell is current, and the
    // first row is then meant.
    const int firstIndex = std::max(0, m_ui->loadTable->currentRow());
    try {
        const std::vector<TLevelPointRow> rows = ParseLevelPoints(
            text.toStdString(), m_settings, m_loads->StoreyCount, m_separator, firstIndex);
        if (rows.empty()) {
            m_prompts->ShowError(this, QStringLiteral("Paste Points: the clipboard holds no "
                                                      "points; copy a block of X and Y"));
            return;
        }
        // Applied at once, unlike a cell edit, since no cell is being edited when the button is
        // pressed. Apply tells a failed settings check itself; the catch below is for errors
        // thrown while the points are read or merged.
        Apply(WithLevelPoints(m_settings, rows));
    } catch (const TUserError& e) {
        m_prompts->ShowError(this, QStringLiteral("Paste Points: ") + Text(e.what()));
    }
}

void StoreyLoadsWindow::saveClicked(TStoreyLoadsFileKind kind) {
    if (!m_loads || !ConfirmOutputOfStaleResults(QStringLiteral("Save")))
        return;
    SaveStoreyLoads(kind, *m_loads, m_settings, m_buildingFilePath, this, *m_prompts);
}

// Tells whether the loads suit the program, and where they do not, says what to change or offers
// to change it. The caller must have made sure that m_loads holds loads. MIDAS Gen needs node
// numbers that only the user can give; for the other programs the remedy offered is a diaphragm
// per level.
bool StoreyLoadsWindow::ReadyForProgram(TAnalysisProgram program) {
    const std::optional<std::string> refusal = AnalysisImportRefusal(program, *m_loads);
    if (!refusal)
        return true;
    const QString reason = Text(*refusal) + QStringLiteral(".");
    if (program == TAnalysisProgram::MidasGen) {
        m_prompts->ShowError(
            this, reason + QStringLiteral("\n\nType each level's node in the table's Node "
                                          "column, or copy Level, X, Y and Node of every level "
                                          "from a spreadsheet and press Paste Points: the "
                                          "fourth column is the node."));
        return false;
    }
    TStoreyLoadSettings perLevel = m_settings;
    perLevel.Diaphragm = PerLevelDiaphragm(m_settings.Diaphragm);
    const int n = m_loads->StoreyCount;
    // The name made from the present one may itself break the rules for diaphragm names; the user
    // is then told what to do but is not offered a change that Apply would refuse.
    const bool usable = !DiaphragmNameFault(perLevel.Diaphragm);
    // The %d is meant for the reader: arg() below fills only the numbered places and leaves it
    // standing.
    const QString fix =
        QStringLiteral("\n\nSet Diaphragm to a name with %d, a diaphragm per level");
    if (!usable) {
        m_prompts->ShowError(this, reason + fix + QStringLiteral("."));
        return false;
    }
    const QString offer =
        fix + QStringLiteral(": %1 gives %2 … %3, the Roof %4. Name them so and go on?")
                  .arg(Text(perLevel.Diaphragm), Text(LevelDiaphragmName(perLevel, 1, n)),
                       Text(LevelDiaphragmName(perLevel, n, n)),
                       Text(LevelDiaphragmName(perLevel, RoofLevelKey, n)));
    if (!m_prompts->Confirm(this, reason + offer))
        return false;
    // Accepting changes the window's settings, not just this file, and m_edited is told. Apply
    // rebuilds m_loads, which may come out empty or still not suit the program, so both are tested
    // again.
    Apply(perLevel);
    return m_loads && !AnalysisImportRefusal(program, *m_loads);
}

void StoreyLoadsWindow::saveForProgramClicked() {
    if (!m_loads || !ConfirmOutputOfStaleResults(QStringLiteral("Save")))
        return;
    // currentIndex() is -1 when nothing is selected; the first program is then taken.
    const TAnalysisProgram program =
        Programs[std::max(0, m_ui->analysisProgramList->currentIndex())];
    // m_loads is read only after ReadyForProgram, which may have replaced it with loads that carry
    // the new diaphragm names.
    if (ReadyForProgram(program))
        SaveStoreyLoadsForProgram(program, *m_loads, m_buildingFilePath, this, *m_prompts);
}
