#include "gui/StoreyLoadsWindow.h"

#include "engine/NumberText.h"
#include "engine/UserError.h"
#include "export/AnalysisImportFiles.h"
#include "export/AnalysisProgramFile.h"
#include "export/StoreyLoadFiles.h"
#include "gui/HeaderCorner.h"
#include "gui/WindowPlacement.h"
#include "platform/Files.h"
#include "report/StoreyLoadTexts.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <string>

namespace {

constexpr QSize ClientSize(1060, 680); // the window's least first size
constexpr int NameEditWidth = 110;
constexpr int RowHeight = 22;
constexpr int FactorColumnWidth = 64;
constexpr int LevelRowsInView = 12; // at the window's first size
constexpr int CoordinateEditWidth = 80;
constexpr int GroundRows = static_cast<int>(AllLoadPatterns.size());

const char* const AxesTexts[] = {"X1 along global X, X2 along global Y",
                                 "X1 along global Y, X2 along global X"};
const char* const FactorRowLabels[] = {"Case 1: along-wind X1", "Case 2: along-wind X2",
                                       "Case 3: torsion"};
const char* const FactorColumnLabels[] = {"Wx1", "Wx2", "ΔTz"};
constexpr TAnalysisProgram Programs[] = {TAnalysisProgram::Etabs, TAnalysisProgram::Sap2000,
                                         TAnalysisProgram::MidasGen, TAnalysisProgram::EtabsText,
                                         TAnalysisProgram::Sap2000Text};

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// The building file's key at the head of a settings message, as this
// window names the setting.
QString WindowMessage(const std::string& message) {
    static const std::pair<const char*, const char*> Captions[] = {
        {StoryNamesKey, "Story names"},     {RoofNameKey, "Roof name"},
        {DiaphragmKey, "Diaphragm"},        {CentreKey, "Plan centre"},
        {LevelCentresKey, "Level point"},   {LevelNodesKey, "Level node"},
        {FactorsKey, "Combination factors"}};
    for (const auto& [key, caption] : Captions) {
        const std::string k = key;
        if (message.rfind(k, 0) == 0 && message.size() > k.size() &&
            (message[k.size()] == ':' || message[k.size()] == '.' || message[k.size()] == '['))
            return QString::fromUtf8(caption) + Text(message.substr(k.size()));
    }
    return Text(message);
}

int TableHeight(const QTableWidget& table, int rows) {
    return 2 * table.frameWidth() + table.horizontalHeader()->sizeHint().height() +
           rows * RowHeight + 2;
}

// The levels' table asks for room for the Standard Method's columns and a
// dozen rows, and makes do with less: it scrolls, as it does to the adopted
// wind tunnel cases after them.
class TLevelTable : public QTableWidget {
  public:
    using QTableWidget::QTableWidget;

    QSize sizeHint() const override {
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        int columns = 0;
        for (int col = 0; col < std::min(columnCount(), StoreyLoadGridColumns); ++col)
            columns += columnWidth(col);
        return {2 * frameWidth() + columns + scrollBar,
                TableHeight(*this, LevelRowsInView) + scrollBar};
    }
};

template <class TTable = QTableWidget> QTableWidget* NewTable(QWidget* parent, const char* name) {
    auto* table = new TTable(parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setWordWrap(false);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setMinimumSectionSize(8);
    table->verticalHeader()->setDefaultSectionSize(RowHeight);
    return table;
}

// Numbers, right-aligned; a table's name column is aligned left afterwards.
QTableWidgetItem* ReadOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Shows a table of texts whose row 0 is the header.
void FillTable(QTableWidget& table, const TSheetTable& texts) {
    table.clear();
    const int columns = texts.empty() ? 0 : static_cast<int>(texts[0].size());
    table.setColumnCount(columns);
    table.setRowCount(texts.empty() ? 0 : static_cast<int>(texts.size()) - 1);
    if (texts.empty())
        return;
    QStringList headers;
    for (const std::string& header : texts[0])
        headers << Text(header);
    table.setHorizontalHeaderLabels(headers);
    for (std::size_t row = 1; row < texts.size(); ++row)
        for (int col = 0; col < static_cast<int>(texts[row].size()); ++col)
            table.setItem(static_cast<int>(row) - 1, col,
                          ReadOnlyItem(Text(texts[row][static_cast<std::size_t>(col)])));
    table.resizeColumnsToContents();
}

// A component a pattern does not load is there for the table's shape: it
// is shown grey, so that the loads stand out.
void GreyZeros(QTableWidget& table, int firstColumn, char separator) {
    const QString zero = Text(LoadText(0, separator));
    for (int row = 0; row < table.rowCount(); ++row)
        for (int col = firstColumn; col < table.columnCount(); ++col)
            if (QTableWidgetItem* item = table.item(row, col); item && item->text() == zero)
                item->setForeground(QColor(150, 150, 150));
}

// Why a number typed for `caption` is refused: not a number, or the
// setting's own `fault`; empty when `value` (set from `text`) is accepted.
QString NumberRefusal(const QString& caption, const std::string& text, char separator,
                      std::optional<std::string> (*fault)(double), double& value) {
    if (!TryTextToFloat(text, separator, value))
        return caption + QStringLiteral(": '%1' is not a number").arg(Text(text)) +
               Text(DecimalSeparatorHint(text, separator));
    if (const std::optional<std::string> reason = fault(value))
        return caption + QStringLiteral(": ") + Text(*reason);
    return {};
}

} // namespace

StoreyLoadsWindow::StoreyLoadsWindow(const TResultSources& sources, QWidget* over)
    : TResultWindow(sources) {
    setWindowTitle(Caption);
    setFont(ResultWindowFont());
    BuildControls();
    Refresh(sources);
    FitOver(over, ClientSize);
}

StoreyLoadsWindow::~StoreyLoadsWindow() {
    // A field losing focus as the window goes away finishes its editing:
    // that must not reach this half-destroyed window.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void StoreyLoadsWindow::BuildControls() {
    QWidget* client = ClientArea();
    auto* rows = new QVBoxLayout(client);

    auto* model = new QGroupBox(QStringLiteral("Analysis model"), client);
    model->setObjectName(QStringLiteral("modelGroup"));
    auto* grid = new QGridLayout(model);
    grid->setColumnStretch(8, 1);
    auto addLabel = [&](const QString& text, QWidget* buddy, int row, int col) {
        auto* label = new QLabel(text, model);
        label->setBuddy(buddy);
        grid->addWidget(label, row, col);
        return label;
    };
    auto newEdit = [&](const char* name, int width, const QString& hint) {
        auto* edit = new QLineEdit(model);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFixedWidth(width);
        edit->setToolTip(hint);
        return edit;
    };

    m_axes = new QComboBox(model);
    m_axes->setObjectName(QStringLiteral("axesList"));
    for (const char* text : AxesTexts)
        m_axes->addItem(QString::fromUtf8(text));
    m_axes->setToolTip(QStringLiteral(
        "Which global axis of the analysis model the building's X1 axis lies along"));
    addLabel(QStringLiteral("&Axes:"), m_axes, 0, 0);
    grid->addWidget(m_axes, 0, 1, 1, 3);
    m_diaphragm = newEdit("diaphragmEdit", NameEditWidth,
                          QStringLiteral("The diaphragm the loads go to: one name for every "
                                         "level, or with %d a diaphragm per level (D%d gives "
                                         "D1, D2 …, the Roof N + 1)"));
    addLabel(QStringLiteral("&Diaphragm:"), m_diaphragm, 0, 4);
    grid->addWidget(m_diaphragm, 0, 5);

    const QString patternHint = QStringLiteral(
        "%d is the floor number (Story%d gives Story1, Story2 …; L%03d gives L001 …); "
        "%% is a percent sign. In the Roof's name %d is N + 1.");
    m_storyNames = newEdit("storyNamesEdit", NameEditWidth, patternHint);
    addLabel(QStringLiteral("&Story names:"), m_storyNames, 1, 0);
    grid->addWidget(m_storyNames, 1, 1);
    m_roofName = newEdit("roofNameEdit", NameEditWidth, patternHint);
    addLabel(QStringLiteral("&Roof:"), m_roofName, 1, 2);
    grid->addWidget(m_roofName, 1, 3);
    auto* patternNote = new QLabel(QStringLiteral("%d = floor number (Story%d, L%03d)"), model);
    patternNote->setToolTip(patternHint);
    grid->addWidget(patternNote, 1, 4, 1, 3);

    const QString centreHint = QStringLiteral(
        "Model coordinates of the centre of area of every level, where the loads act. "
        "A level of its own: edit its X and Y in the table (shown bold).");
    m_centreX = newEdit("centreXEdit", CoordinateEditWidth, centreHint);
    m_centreY = newEdit("centreYEdit", CoordinateEditWidth, centreHint);
    addLabel(QStringLiteral("Plan centre of every level:  &X (m)"), m_centreX, 2, 0);
    grid->addWidget(m_centreX, 2, 1);
    addLabel(QStringLiteral("&Y (m)"), m_centreY, 2, 2);
    grid->addWidget(m_centreY, 2, 3);
    m_clearPoints = new QPushButton(QStringLiteral("Clear Per-Level Points"), model);
    m_clearPoints->setObjectName(QStringLiteral("clearPointsButton"));
    m_clearPoints->setAutoDefault(false);
    m_clearPoints->setToolTip(QStringLiteral("Every level at the plan centre above"));
    grid->addWidget(m_clearPoints, 2, 4, 1, 2);
    m_pastePoints = new QPushButton(QStringLiteral("Paste Points"), model);
    m_pastePoints->setObjectName(QStringLiteral("pastePointsButton"));
    m_pastePoints->setAutoDefault(false);
    m_pastePoints->setToolTip(QStringLiteral(
        "Paste a column block copied from a spreadsheet, a line per level: X and Y from the "
        "selected level down, or the level's name with X and Y, and a fourth column with "
        "the level's MIDAS Gen node"));
    grid->addWidget(m_pastePoints, 2, 6);
    rows->addWidget(model);

    m_problem = new QLabel(client);
    m_problem->setObjectName(QStringLiteral("problemLabel"));
    m_problem->setWordWrap(true);
    QPalette red = m_problem->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_problem->setPalette(red);
    m_problem->hide();
    rows->addWidget(m_problem);

    m_tabs = new QTabWidget(client);
    m_tabs->setObjectName(QStringLiteral("storeyLoadTabs"));
    rows->addWidget(m_tabs, 1);

    auto* loadsPage = new QWidget;
    auto* loadsRows = new QVBoxLayout(loadsPage);
    m_loadTable = NewTable<TLevelTable>(loadsPage, "loadTable");
    m_loadTable->verticalHeader()->hide();
    m_loadTable->setMinimumHeight(TableHeight(*m_loadTable, 4));
    m_loadTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    loadsRows->addWidget(m_loadTable, 1);
    auto* groundTitle = new QLabel(
        QStringLiteral("Ground level: its share goes straight into the foundation and is not a "
                       "storey load. Storey loads plus this share make each case's total."),
        loadsPage);
    groundTitle->setWordWrap(true);
    loadsRows->addWidget(groundTitle);
    m_groundTable = NewTable(loadsPage, "groundTable");
    m_groundTable->verticalHeader()->hide();
    loadsRows->addWidget(m_groundTable);
    m_tabs->addTab(loadsPage, QStringLiteral("Storey loads by level"));

    auto* actionsPage = new QWidget;
    auto* actionsRows = new QVBoxLayout(actionsPage);
    auto* actionsNote = new QLabel(
        QStringLiteral("From the design storey forces Fz of each wind case, in the building's "
                       "axes: V at a level is the sum of the forces at and above it, M the "
                       "moment about it of the forces above (lever arm Z). At Ground they are "
                       "the base shear and the base moment. Signs as the load patterns': V "
                       "along the case's axis, positive along +X1 or +X2, so that W-X1 and "
                       "W-X2 are negative as their forces are; M takes the sign of V."),
        actionsPage);
    actionsNote->setWordWrap(true);
    actionsRows->addWidget(actionsNote);
    m_actionsTable = NewTable(actionsPage, "storeyActionsTable");
    m_actionsTable->verticalHeader()->hide();
    actionsRows->addWidget(m_actionsTable, 1);
    m_tabs->addTab(actionsPage, QStringLiteral("Storey shears and moments"));

    auto* combinationsPage = new QWidget;
    auto* combinationRows = new QVBoxLayout(combinationsPage);
    auto* factorNote = new QLabel(
        QStringLiteral("Factors on the along-wind loads of X1 and X2 and the torsion ΔTz in the "
                       "three load cases. The defaults are those of Table 2-1 of the Code; "
                       "confirm them against the Code. A changed factor is shaded."),
        combinationsPage);
    factorNote->setWordWrap(true);
    combinationRows->addWidget(factorNote);
    auto* factorRow = new QHBoxLayout;
    m_factorTable = NewTable(combinationsPage, "factorTable");
    m_factorTable->setRowCount(3);
    m_factorTable->setColumnCount(3);
    QStringList rowLabels, columnLabels;
    for (const char* label : FactorRowLabels)
        rowLabels << QString::fromUtf8(label);
    for (const char* label : FactorColumnLabels)
        columnLabels << QString::fromUtf8(label);
    m_factorTable->setVerticalHeaderLabels(rowLabels);
    m_factorTable->setHorizontalHeaderLabels(columnLabels);
    SetHeaderCornerText(*m_factorTable, QStringLiteral("Load case"),
                        Qt::AlignLeft | Qt::AlignVCenter);
    factorRow->addWidget(m_factorTable);
    m_restoreFactors = new QPushButton(QStringLiteral("Restore Table 2-1"), combinationsPage);
    m_restoreFactors->setObjectName(QStringLiteral("restoreFactorsButton"));
    m_restoreFactors->setAutoDefault(false);
    factorRow->addWidget(m_restoreFactors, 0, Qt::AlignTop);
    factorRow->addStretch(1);
    combinationRows->addLayout(factorRow);
    combinationRows->addWidget(new QLabel(
        QStringLiteral("Each term with either sign: 24 combinations of the five patterns, "
                       "with these scale factors."),
        combinationsPage));
    m_combinationTable = NewTable(combinationsPage, "combinationTable");
    m_combinationTable->verticalHeader()->hide();
    combinationRows->addWidget(m_combinationTable, 1);
    m_tabs->addTab(combinationsPage, QStringLiteral("Combinations (Table 2-1)"));

    auto* bottom = new QHBoxLayout;
    rows->addLayout(bottom);
    bottom->addWidget(InputsChangedNotice(), 1);
    const char* saveTexts[] = {"Save CSV…", "Save Workbook…", "Save JSON…"};
    const char* saveNames[] = {"saveCsvButton", "saveWorkbookButton", "saveJsonButton"};
    const TFileKind kinds[] = {TFileKind::Csv, TFileKind::Workbook, TFileKind::Json};
    for (int i = 0; i < 3; ++i) {
        m_saveButtons[i] = new QPushButton(QString::fromUtf8(saveTexts[i]), client);
        m_saveButtons[i]->setObjectName(QString::fromLatin1(saveNames[i]));
        m_saveButtons[i]->setAutoDefault(false);
        connect(m_saveButtons[i], &QPushButton::clicked, this,
                [this, kind = kinds[i]] { saveClicked(kind); });
        bottom->addWidget(m_saveButtons[i]);
    }
    m_program = new QComboBox(client);
    m_program->setObjectName(QStringLiteral("analysisProgramList"));
    for (TAnalysisProgram program : Programs)
        m_program->addItem(QString::fromLatin1(AnalysisProgramName(program)));
    m_program->setToolTip(QStringLiteral("The analysis program whose import file to save"));
    bottom->addWidget(m_program);
    m_saveForProgram = new QPushButton(QStringLiteral("Save for Program…"), client);
    m_saveForProgram->setObjectName(QStringLiteral("saveForProgramButton"));
    m_saveForProgram->setAutoDefault(false);
    m_saveForProgram->setToolTip(
        QStringLiteral("ETABS and SAP2000: a workbook for the interactive database import; "
                       "MIDAS Gen: an MGT command file"));
    connect(m_saveForProgram, &QPushButton::clicked, this,
            &StoreyLoadsWindow::saveForProgramClicked);
    bottom->addWidget(m_saveForProgram);

    connect(m_axes, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_filling)
            return;
        TStoreyLoadSettings candidate = m_settings;
        candidate.X1AlongY = index == 1;
        Apply(candidate);
    });
    for (QLineEdit* edit : {m_storyNames, m_roofName, m_diaphragm})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { nameEdited(edit); });
    for (QLineEdit* edit : {m_centreX, m_centreY})
        connect(edit, &QLineEdit::editingFinished, this, &StoreyLoadsWindow::centreEdited);
    connect(m_pastePoints, &QPushButton::clicked, this,
            [this] { pointsPasted(QGuiApplication::clipboard()->text()); });
    connect(m_clearPoints, &QPushButton::clicked, this, [this] {
        TStoreyLoadSettings candidate = m_settings;
        candidate.LevelCentres.clear();
        Apply(candidate);
    });
    connect(m_restoreFactors, &QPushButton::clicked, this, [this] {
        TStoreyLoadSettings candidate = m_settings;
        candidate.Factors = Table21Factors;
        Apply(candidate);
    });
    connect(m_loadTable, &QTableWidget::itemChanged, this, &StoreyLoadsWindow::levelPointEdited);
    connect(m_factorTable, &QTableWidget::itemChanged, this, &StoreyLoadsWindow::factorEdited);
}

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

void StoreyLoadsWindow::BuildingChanged(const TResultSources& sources) {
    if (sources.StoreyLoads == m_settings && sources.WindTunnel == m_tunnel)
        return;
    m_settings = sources.StoreyLoads;
    m_tunnel = sources.WindTunnel;
    ShowSettings();
    Fill();
}

void StoreyLoadsWindow::ShowSettings() {
    m_filling = true;
    m_axes->setCurrentIndex(m_settings.X1AlongY ? 1 : 0);
    m_storyNames->setText(Text(m_settings.StoryNames));
    m_roofName->setText(Text(m_settings.RoofName));
    m_diaphragm->setText(Text(m_settings.Diaphragm));
    m_centreX->setText(Text(FormatShortest(m_settings.Centre.X, m_separator)));
    m_centreY->setText(Text(FormatShortest(m_settings.Centre.Y, m_separator)));
    m_filling = false;
}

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
            const TTunnelCheck check =
                CheckTunnelInput(*m_results, *m_tunnel, x1AlongY, m_separator);
            m_loads = WithTunnelPatterns(std::move(*m_loads), check, x1AlongY);
        } catch (const TUserError& e) {
            problem = WindTunnelLeftOutText(e.what());
        }
    }
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());

    if (m_loads) {
        const TSheetTable grid = StoreyLoadGrid(*m_loads, m_separator);
        FillTable(*m_loadTable, grid);
        const std::vector<TLevelLoad>& levels = m_loads->Patterns[0].Levels;
        for (int row = 0; row < m_loadTable->rowCount(); ++row) {
            const int key = levels[static_cast<std::size_t>(row)].LevelKey;
            const bool own = m_settings.LevelCentres.count(key) > 0;
            m_loadTable->item(row, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            const TLevelLoad& level = levels[static_cast<std::size_t>(row)];
            m_loadTable->item(row, 0)->setToolTip(
                QStringLiteral("Diaphragm %1, %2 m above Ground%3")
                    .arg(Text(level.Diaphragm), Text(LoadText(level.Z, m_separator)),
                         level.Node ? QStringLiteral(", MIDAS Gen node ") +
                                          Text(FormatFixed(*level.Node, 0, m_separator))
                                    : QString()));
            for (int col : {StoreyLoadGridXColumn, StoreyLoadGridYColumn}) {
                QTableWidgetItem* item = m_loadTable->item(row, col);
                item->setFlags(item->flags() | Qt::ItemIsEditable);
                QFont font = item->font();
                font.setBold(own);
                item->setFont(font);
                item->setToolTip(own ? QStringLiteral("This level's own point")
                                     : QStringLiteral("The plan centre of every level"));
            }
            QTableWidgetItem* node = m_loadTable->item(row, StoreyLoadGridNodeColumn);
            node->setFlags(node->flags() | Qt::ItemIsEditable);
            node->setToolTip(QStringLiteral("The level's node in a MIDAS Gen model, where its "
                                            "loads act; empty for none"));
        }
        GreyZeros(*m_loadTable, StoreyLoadGridColumn(AllLoadPatterns[0], 0), m_separator);
        m_loadTable->resizeColumnsToContents();
        m_loadTable->updateGeometry();
        FillTable(*m_groundTable, GroundShareTable(*m_loads, m_separator));
        GreyZeros(*m_groundTable, 1, m_separator);
        for (int row = 0; row < m_groundTable->rowCount(); ++row)
            m_groundTable->item(row, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        FillTable(*m_combinationTable, CombinationMatrix(*m_loads, m_separator));
        for (int row = 0; row < m_combinationTable->rowCount(); ++row)
            m_combinationTable->item(row, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        m_loadTable->setRowCount(0);
        m_groundTable->setRowCount(0);
        m_combinationTable->setRowCount(0);
    }
    m_groundTable->setFixedHeight(TableHeight(*m_groundTable, GroundRows));
    // The shears and moments need no settings: they stand whenever there
    // are results.
    if (m_results) {
        FillTable(*m_actionsTable, StoreyActionsGrid(*m_results, m_separator));
        for (int row = 0; row < m_actionsTable->rowCount(); ++row)
            m_actionsTable->item(row, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        m_actionsTable->setRowCount(0);
    }

    for (int c = 0; c < 3; ++c) {
        for (int t = 0; t < 3; ++t) {
            const double factor = m_settings.Factors[c][t];
            const double table21 = Table21Factors[c][t];
            auto* item = new QTableWidgetItem(Text(FactorText(factor, m_separator)));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            const QString table21Text = Text(FactorText(table21, m_separator));
            if (factor != table21) {
                item->setBackground(QColor(255, 240, 170));
                item->setToolTip(QStringLiteral("Changed; Table 2-1 gives %1").arg(table21Text));
            } else {
                item->setToolTip(QStringLiteral("Table 2-1"));
            }
            m_factorTable->setItem(c, t, item);
        }
    }
    m_factorTable->resizeColumnsToContents();
    for (int t = 0; t < 3; ++t)
        m_factorTable->setColumnWidth(t,
                                      std::max(m_factorTable->columnWidth(t), FactorColumnWidth));
    m_factorTable->setFixedHeight(TableHeight(*m_factorTable, 3));
    m_factorTable->setFixedWidth(2 * m_factorTable->frameWidth() +
                                 m_factorTable->verticalHeader()->sizeHint().width() +
                                 m_factorTable->horizontalHeader()->length() + 2);

    for (QPushButton* button : m_saveButtons)
        button->setEnabled(m_loads.has_value());
    m_saveForProgram->setEnabled(m_loads.has_value());
    m_pastePoints->setEnabled(m_loads.has_value());
    m_clearPoints->setEnabled(!m_settings.LevelCentres.empty());
    m_restoreFactors->setEnabled(m_settings.Factors != Table21Factors);
    m_filling = false;
}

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
    if (edit == m_storyNames) {
        candidate.StoryNames = text;
        fault = StoryNamePatternFault(text);
        caption = QStringLiteral("Story names");
    } else if (edit == m_roofName) {
        candidate.RoofName = text;
        fault = RoofNameFault(text);
        caption = QStringLiteral("Roof name");
    } else {
        candidate.Diaphragm = text;
        fault = DiaphragmNameFault(text);
        caption = QStringLiteral("Diaphragm");
    }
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
    const std::pair<QLineEdit*, double*> coordinates[] = {{m_centreX, &candidate.Centre.X},
                                                          {m_centreY, &candidate.Centre.Y}};
    for (const auto& [edit, value] : coordinates) {
        const QString caption =
            QStringLiteral("Plan centre %1 (m)").arg(edit == m_centreX ? 'X' : 'Y');
        const QString refusal = NumberRefusal(caption, edit->text().toStdString(), m_separator,
                                              PlanCoordinateFault, *value);
        if (!refusal.isEmpty()) {
            ShowSettings();
            m_prompts->ShowError(this, refusal);
            return;
        }
    }
    if (candidate != m_settings)
        Apply(candidate);
}

void StoreyLoadsWindow::levelPointEdited(QTableWidgetItem* item) {
    if (m_filling || !m_loads)
        return;
    const int row = item->row();
    const TLevelLoad& level = m_loads->Patterns[0].Levels[static_cast<std::size_t>(row)];
    if (item->column() == StoreyLoadGridNodeColumn) {
        TStoreyLoadSettings candidate = m_settings;
        const QString caption = QStringLiteral("Level %1, node").arg(Text(level.Story));
        const std::string text = item->text().trimmed().toStdString();
        QString refusal;
        double value = 0;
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
    TStoreyLoadSettings candidate = m_settings;
    TPlanPoint point = level.At;
    (x ? point.X : point.Y) = value;
    candidate.LevelCentres[level.LevelKey] = point;
    ApplyCellEdit(candidate, refusal);
}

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
            Fill();
            m_prompts->ShowError(this, refusal);
        },
        Qt::QueuedConnection);
}

void StoreyLoadsWindow::factorEdited(QTableWidgetItem* item) {
    if (m_filling)
        return;
    const int c = item->row(), t = item->column();
    const QString caption =
        QStringLiteral("Factor of %1 in %2")
            .arg(QString::fromUtf8(FactorColumnLabels[t]), QString::fromUtf8(FactorRowLabels[c]));
    double value = 0;
    const QString refusal = NumberRefusal(caption, item->text().toStdString(), m_separator,
                                          CombinationFactorFault, value);
    TStoreyLoadSettings candidate = m_settings;
    candidate.Factors[c][t] = value;
    ApplyCellEdit(candidate, refusal);
}

void StoreyLoadsWindow::saveClicked(TFileKind kind) {
    if (!m_loads || !ConfirmOutputOfStaleResults(QStringLiteral("Save")))
        return;
    static const TExportFileKind Kinds[] = {
        {QStringLiteral("Save Storey Loads as CSV"), QStringLiteral("CSV files (*.csv)"),
         QStringLiteral("csv")},
        {QStringLiteral("Save Storey Loads as a Workbook"), QStringLiteral("Workbooks (*.xlsx)"),
         QStringLiteral("xlsx")},
        {QStringLiteral("Save Storey Loads as JSON"), QStringLiteral("JSON files (*.json)"),
         QStringLiteral("json")},
    };
    const TExportFileKind& fileKind = Kinds[static_cast<int>(kind)];
    // Beside the building file, named after it.
    QString folder = QDir::homePath();
    QString name = QStringLiteral("Storey loads");
    if (!m_buildingFilePath.isEmpty()) {
        const QFileInfo building(m_buildingFilePath);
        folder = building.absolutePath();
        name = building.completeBaseName().remove(QStringLiteral(".tavorel")) +
               QStringLiteral(" storey loads");
    }
    const QString path = m_prompts->AskExportPath(
        this, fileKind, QDir(folder).filePath(name + QLatin1Char('.') + fileKind.Suffix));
    if (!path.isEmpty())
        WriteFile(kind, path);
}

void StoreyLoadsWindow::WriteFile(TFileKind kind, const QString& path) {
    try {
        if (kind == TFileKind::Workbook) {
            // The dialog has asked before replacing a file.
            WriteStoreyLoadsWorkbook(PathFromUtf8(QDir::toNativeSeparators(path).toStdString()),
                                     *m_loads, true);
            return;
        }
        const std::string text =
            kind == TFileKind::Csv
                ? StoreyLoadsCsv(*m_loads)
                : StoreyLoadsJson(*m_loads, ForStoreyCount(m_settings, m_loads->StoreyCount));
        // Written whole or not at all.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), static_cast<qint64>(text.size())) !=
                static_cast<qint64>(text.size()) ||
            !file.commit())
            m_prompts->ShowWarning(this,
                                   QStringLiteral("The file \"%1\" could not be written: %2")
                                       .arg(QDir::toNativeSeparators(path), file.errorString()));
    } catch (const std::exception& e) {
        m_prompts->ShowWarning(this, QString::fromStdString(e.what()));
    }
}

void StoreyLoadsWindow::pointsPasted(const QString& text) {
    if (!m_loads)
        return;
    const int firstIndex = std::max(0, m_loadTable->currentRow());
    try {
        const std::vector<TLevelPointRow> rows = ParseLevelPoints(
            text.toStdString(), m_settings, m_loads->StoreyCount, m_separator, firstIndex);
        if (rows.empty()) {
            m_prompts->ShowError(this, QStringLiteral("Paste Points: the clipboard holds no "
                                                      "points; copy a block of X and Y"));
            return;
        }
        Apply(WithLevelPoints(m_settings, rows));
    } catch (const TUserError& e) {
        m_prompts->ShowError(this, QStringLiteral("Paste Points: ") + Text(e.what()));
    }
}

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
    const bool usable = !DiaphragmNameFault(perLevel.Diaphragm);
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
    Apply(perLevel);
    return m_loads && !AnalysisImportRefusal(program, *m_loads);
}

void StoreyLoadsWindow::saveForProgramClicked() {
    if (!m_loads || !ConfirmOutputOfStaleResults(QStringLiteral("Save")))
        return;
    const TAnalysisProgram program = Programs[std::max(0, m_program->currentIndex())];
    if (!ReadyForProgram(program))
        return;
    const QString name = QString::fromLatin1(AnalysisProgramName(program));
    const QString suffix = QString::fromLatin1(AnalysisProgramSuffix(program));
    const TExportFileKind kind{
        QStringLiteral("Save Storey Loads for %1").arg(name),
        QStringLiteral("%1 (*.%2)")
            .arg(QString::fromLatin1(AnalysisProgramFileKind(program)), suffix),
        suffix};
    QString folder = QDir::homePath();
    QString base = QStringLiteral("Storey loads");
    if (!m_buildingFilePath.isEmpty()) {
        const QFileInfo building(m_buildingFilePath);
        folder = building.absolutePath();
        base = building.completeBaseName().remove(QStringLiteral(".tavorel")) +
               QStringLiteral(" storey loads");
    }
    const QString path = m_prompts->AskExportPath(
        this, kind, QDir(folder).filePath(base + QStringLiteral(" for ") + name + '.' + suffix));
    if (path.isEmpty())
        return;
    try {
        // The dialog has asked before replacing a file.
        WriteAnalysisImportFile(PathFromUtf8(QDir::toNativeSeparators(path).toStdString()), program,
                                *m_loads, true);
    } catch (const TUserError& e) {
        if (e.Kind() == TUserErrorKind::InputRefused)
            m_prompts->ShowError(this, Text(e.what()));
        else
            m_prompts->ShowWarning(this, Text(e.what()));
    }
}
