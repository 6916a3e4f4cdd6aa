/*
 * Runs the main window of a wind load calculator for buildings: it takes the inputs, starts the
 * calculation, opens the result windows and loads and saves building files. The calculation reads
 * and writes the widgets through m_windowPort, reports through m_logPort and leaves its results in
 * m_results. ReadInputTexts takes a snapshot of the inputs; InputsEdited compares a fresh one with
 * those of the last completed calculation and the last open or save, and so decides on the
 * out-of-date notice and the modified mark. While m_bulkUpdate is set that comparison is skipped,
 * so code that sets it must clear it and then call InputsEdited. Handlers that can throw do their
 * work inside Guarded, which shows the error.
 */
#include "Unit1.h"
#include "ui_Unit1.h"

#include "BuildingFile.h"
#include "CheckAndCalculate.h"
#include "NumberText.h"
#include "SheetExport.h"
#include "UserError.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QProxyStyle>
#include <QScreen>
#include <QSignalBlocker>
#include <QSvgRenderer>

namespace {

const QString AppTitle = QStringLiteral("Tavorel");
constexpr int HintDelay = 800;         // ms before a hint shows
constexpr int HintDisplayTime = 60000; // ms a hint stays up

// The application-wide hint delay lives in the style.
class THintStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    // Changes the one hint and passes the rest on to the base style, so the look of the
    // application stays the same.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay)
            return HintDelay;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The locale's decimal separator, when it is one character the number texts
// can take; the point otherwise.
char LocaleDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    // Below 0x80 the character is plain ASCII and fits in one char. The Arabic separator U+066B,
    // for instance, does not, and gives the point.
    if (point.size() == 1 && point.at(0).unicode() < 0x80)
        return point.at(0).toLatin1();
    return '.';
}

// The default building's texts with the locale's decimal separator, so that
// the start-up calculation reads them in any locale.
TInputTexts LocalisedDefaults(char sep) {
    TInputTexts texts = DefaultInputTexts();
    if (sep == '.')
        return texts;
    // With a comma as separator "46.9" becomes "46,9"; a text without a point stays as it is.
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
    // A text that does not read as a number matches only an identical text, since both conversions
    // must succeed.
    double x = 0, y = 0;
    return TryTextToFloat(a, sep, x) && TryTextToFloat(b, sep, y) && x == y;
}

// Whether two sets of window texts describe the same building: the fields,
// the lists and the storey grid's input columns of Ground to Roof.
bool SameInputs(const TInputTexts& a, const TInputTexts& b, char sep) {
    // The equal grid sizes checked here are what lets the loop below index both grids with the
    // same row.
    if (a.Fields.size() != b.Fields.size() || a.Choices != b.Choices ||
        a.CornerType != b.CornerType || a.Grid.size() != b.Grid.size())
        return false;
    for (const auto& [field, text] : a.Fields) {
        auto other = b.Fields.find(field);
        if (other == b.Fields.end() || !SameText(text, other->second, sep))
            return false;
    }
    // Skips the heading row and the last one: a grid for 66 storeys has 70 rows, of which 1 to 68
    // are compared. Writing row + 1 < size, not row < size - 1, keeps an empty grid from wrapping
    // round to a huge unsigned bound.
    for (std::size_t row = 1; row + 1 < a.Grid.size(); ++row)
        for (int col = 1; col <= 3; ++col)
            if (!SameText(a.Grid[row][col], b.Grid[row][col], sep))
                return false;
    return true;
}

// Encodes the name the way Qt does for the local file system, for the file functions that take a
// std::string.
std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString StoreyCountRangeMessage() {
    return QStringLiteral("Storey: the number of storeys must lie between 1 and %1")
        .arg(QString::fromStdString(FormatFixed(MaxStoreyCount, 0, '.')));
}

// Fills in just the dialogs the caller left unset, so a caller can replace one of them and keep
// the others. After this each function in the result can be called without a check.
TFormDialogs WithStandardDialogs(TFormDialogs d) {
    if (!d.ShowError)
        d.ShowError = [](QWidget* parent, const QString& message) {
            QMessageBox::critical(parent, AppTitle, message);
        };
    if (!d.ShowModal)
        d.ShowModal = [](QDialog& window) { window.exec(); };
    // The dialog functions run long after this one has returned, so they capture the filter by
    // copy.
    const QString filter = QStringLiteral("Building files (*.tavorel.json *.json);;All files (*)");
    if (!d.AskOpenPath)
        d.AskOpenPath = [filter](QWidget* parent) {
            return QFileDialog::getOpenFileName(parent, QStringLiteral("Open Building"), QString(),
                                                filter);
        };
    if (!d.AskSavePath)
        d.AskSavePath = [filter](QWidget* parent, const QString& suggestion) {
            QFileDialog dialog(parent, QStringLiteral("Save Building"), suggestion, filter);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            // Added when the user types a name without a suffix: "tower" becomes
            // "tower.tavorel.json".
            dialog.setDefaultSuffix(QStringLiteral("tavorel.json"));
            dialog.selectFile(suggestion);
            // An empty string stands for a cancelled dialog, as it does with getOpenFileName;
            // SaveClicked and OpenClicked rely on it.
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return QString();
            return dialog.selectedFiles().front();
        };
    if (!d.AskSaveChanges)
        d.AskSaveChanges = [](QWidget* parent, const QString& documentName) {
            return QMessageBox::warning(
                parent, AppTitle, QStringLiteral("Save the changes to %1?").arg(documentName),
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        };
    return d;
}

} // namespace

// The order of the steps matters. The widgets exist only after setupUi, the window port needs the
// grid, and FormCreate comes last because it already calculates and updates the status notice that
// BuildStatusBar makes.
TForm1::TForm1(TFormDialogs dialogs, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TForm1>()),
      m_dialogs(WithStandardDialogs(std::move(dialogs))),
      m_decimalSeparator(LocaleDecimalSeparator()) {
    ui->setupUi(this);
    ui->ClientArea->setFixedSize(1158, 666);
    ui->StatusBar1->setFixedHeight(19);
    ui->StatusBar1->setSizeGripEnabled(false);
    // Ties the window to its size hint, which follows from the fixed sizes above, so the user
    // can't resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_grid = new TStoreyGrid(ui->StringGrid1);
    m_windowPort = std::make_unique<TWidgetWindow>(
        std::map<TField, QLineEdit*>{{TField::Edit1, ui->Edit1},
                                     {TField::Edit2, ui->Edit2},
                                     {TField::Edit3, ui->Edit3},
                                     {TField::Edit4, ui->Edit4},
                                     {TField::Edit5, ui->Edit5},
                                     {TField::Edit6, ui->Edit6},
                                     {TField::Edit9, ui->Edit9},
                                     {TField::Edit10, ui->Edit10},
                                     {TField::Edit11, ui->Edit11},
                                     {TField::Edit12, ui->Edit12},
                                     {TField::Edit15, ui->Edit15},
                                     {TField::Edit16, ui->Edit16},
                                     {TField::Edit17, ui->Edit17},
                                     {TField::Edit19, ui->Edit19}},
        std::map<TChoice, QComboBox*>{{TChoice::ComboBox1, ui->ComboBox1},
                                      {TChoice::ComboBox2, ui->ComboBox2},
                                      {TChoice::ComboBox3, ui->ComboBox3},
                                      {TChoice::ComboBox4, ui->ComboBox4}},
        *m_grid);
    m_logPort = std::make_unique<TRichEditLog>(*ui->RichEdit1);

    // Qt calls the slots of a signal in the order they were connected. Edit11Change therefore
    // rebuilds the grid before InputsEdited, connected further down, takes its snapshot.
    connect(ui->Edit11, &QLineEdit::textChanged, this, &TForm1::Edit11Change);
    connect(ui->Edit11, &QLineEdit::editingFinished, this, &TForm1::Edit11Finished);
    // Both signals are needed: a text typed into the list may change without a new index.
    // ComboBox6Change may then run twice for one choice, which does no harm because it merely sets
    // states again.
    connect(ui->ComboBox6, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox6Change);
    connect(ui->ComboBox6, &QComboBox::editTextChanged, this, &TForm1::ComboBox6Change);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(ui->Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(ui->Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(ui->Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(ui->Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(ui->Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
    connect(ui->ActionOpen, &QAction::triggered, this, &TForm1::OpenClicked);
    // The lambda drops the checked flag that triggered() sends; connected directly, it would
    // arrive as askPath.
    connect(ui->ActionSave, &QAction::triggered, this, [this] { SaveClicked(false); });
    connect(ui->ActionSaveAs, &QAction::triggered, this, [this] { SaveClicked(true); });
    connect(ui->ActionExit, &QAction::triggered, this, &QWidget::close);

    // Every input change may make the results or the file out of date.
    for (QLineEdit* edit : findChildren<QLineEdit*>(QString(), Qt::FindChildrenRecursively))
        if (edit->objectName().startsWith(QLatin1String("Edit")))
            connect(edit, &QLineEdit::textChanged, this, &TForm1::InputsEdited);
    // As with ComboBox6 above, typed text and a chosen item are reported by different signals, and
    // either may change the inputs.
    for (QComboBox* list :
         {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4, ui->ComboBox6}) {
        connect(list, &QComboBox::currentIndexChanged, this, &TForm1::InputsEdited);
        connect(list, &QComboBox::editTextChanged, this, &TForm1::InputsEdited);
    }
    connect(m_grid, &TStoreyGrid::CellsEdited, this, &TForm1::InputsEdited);
    // A chosen item shows its beginning ("Steel/Conc"), not its end.
    for (QComboBox* list : {ui->ComboBox3, ui->ComboBox4, ui->ComboBox6})
        connect(list, &QComboBox::currentIndexChanged, list, [list] {
            // With the focus in the list the user may be typing, and moving the cursor would put
            // the next letters in the wrong place.
            if (!list->hasFocus())
                list->lineEdit()->setCursorPosition(0);
        });

    BuildStatusBar();
    ShowFigures();
    FormCreate();
}

// The child widgets are destroyed by the base class, after the members of this class are gone. A
// signal they send at that point would run a handler on members that no longer exist.
TForm1::~TForm1() {
    // Widgets going away (an open cell editor committing, the storey field
    // losing focus as the window hides) must not reach this half-destroyed window.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

// Puts the default building into the window, calculates it and takes the outcome as the unchanged
// starting state. The edits, lists and cells are filled with m_bulkUpdate set, so that no
// comparison runs on a half-filled window.
void TForm1::FormCreate() {
    m_bulkUpdate = true;
    if (const QScreen* desktop = screen())
        move(desktop->availableGeometry().center() -
             QPoint(sizeHint().width() / 2, sizeHint().height() / 2));

    const TInputTexts defaults = LocalisedDefaults(m_decimalSeparator);
    {
        const QSignalBlocker quiet(ui->Edit11); // its handler runs below, in its turn
        for (const auto& [field, text] : defaults.Fields)
            m_windowPort->SetFieldText(field, text);
    }
    {
        // With the signals blocked the handlers stay silent, so ComboBox6Change has to be called
        // by hand below.
        const QSignalBlocker quiet3(ui->ComboBox3), quiet1(ui->ComboBox1), quiet2(ui->ComboBox2),
            quiet4(ui->ComboBox4), quiet6(ui->ComboBox6);
        ui->ComboBox1->setCurrentIndex(defaults.Choices[static_cast<int>(TChoice::ComboBox1)]);
        ui->ComboBox2->setCurrentIndex(defaults.Choices[static_cast<int>(TChoice::ComboBox2)]);
        ui->ComboBox3->setCurrentIndex(defaults.Choices[static_cast<int>(TChoice::ComboBox3)]);
        ui->ComboBox4->setCurrentIndex(defaults.Choices[static_cast<int>(TChoice::ComboBox4)]);
        ui->ComboBox6->setCurrentIndex(defaults.CornerType);
    }
    // The handlers that normally do this were blocked along with the signals.
    for (QComboBox* list : {ui->ComboBox3, ui->ComboBox4, ui->ComboBox6})
        list->lineEdit()->setCursorPosition(0);

    // Must come before the cells are filled, because it gives the grid its rows.
    Edit11Change();    // the grid for 66 storeys
    ComboBox6Change(); // CornerType 0
    ui->Edit16->setEnabled(false);
    ui->Edit17->setEnabled(false);
    ui->Edit19->setEnabled(false);
    AttachHints();
    // Fills the three input columns, the same ones that SameInputs compares.
    for (int row = 1; row < static_cast<int>(defaults.Grid.size()); ++row)
        for (int col = 1; col <= 3; ++col)
            m_grid->SetCellText(col, row, QString::fromStdString(defaults.Grid[row][col]));
    m_bulkUpdate = false;

    Button1Click();
    // Calculating may write values back into the inputs, so the snapshot is taken afterwards. The
    // comparison inside Calculate still ran against an empty m_savedTexts and marked the window as
    // modified; the call to InputsEdited below puts that right.
    m_savedTexts = ReadInputTexts();
    InputsEdited();
    UpdateTitle();
}

// The check of the style keeps a second window from replacing a hint style that is already in
// place. QApplication takes ownership of the new style, which is built on the current one by name.
void TForm1::AttachHints() {
    // The hint delay is application-wide; the display time is per widget.
    if (!dynamic_cast<THintStyle*>(QApplication::style()))
        QApplication::setStyle(new THintStyle(QApplication::style()->name()));
    const std::pair<QLabel*, const char*> hints[] = {
        {ui->Label2, "Overall breadth of building. See figure 1."},
        {ui->Label1, "Overall depth of building. See figure 1."},
        {ui->Label3, "Height of building structure(up to the top roof) above ground level for the "
                     "approaching wind direction under consideration."},
        {ui->Label19, "Reduction in reference height due to sheltering effect. See Appendix A2"},
        {ui->Label24, "Height of building structure above ground level,excluding the height of "
                      "irregular roof features above main roof."},
        {ui->Label22, "Storey number of building"},
        {ui->Label12, "Zone where Loaded Area is located. See Figure 2"},
        {ui->Label20,
         "Topographic multiplier on wind pressure, evaluated at 2H/3. See Appendix A3"},
        {ui->Label27,
         "Mass of Building above 2Hb/3. 25% of imposed loads can be added with the dead "
         "loads together as the mass source for Mh."},
        {ui->Label4, "Direction the wind comes from (rotating east from north), or wind direction "
                     "from the normal to building face."},
        {ui->Label25, "Return period of wind (years)."},
        {ui->Label6,
         "Fundamental frequency for a mode mainly aligned with the along-wind direction. "
         "Along-wind direction see Figure 3."},
        {ui->Label7,
         "Fundamental frequency for a mode mainly aligned with the across-wind direction. "
         "Across-wind direction see Figure 3."},
        {ui->Label34, "Width of wedge in re-entrant or chamfered corners. See Figure 4."},
        {ui->Label35, "See figure 4."},
        {ui->Label37, "Radius. See figure 4."},
    };
    // The duration is given on each label, since Qt otherwise works it out from the length of the
    // text.
    for (const auto& [label, text] : hints) {
        label->setToolTip(QString::fromUtf8(text));
        label->setToolTipDuration(HintDisplayTime);
    }
}

// Lays out fixed panels on the left and one notice that InputsEdited writes to. It must run before
// the first InputsEdited that does any work, because m_statusNotice is created here.
void TForm1::BuildStatusBar() {
    const std::pair<const char*, int> panels[] = {{"Developer", 80}, {"Tavorel team", 90},
                                                  {"Website", 80},   {"(none)", 100},
                                                  {"Email", 50},     {"(none)", 50}};
    for (const auto& [text, width] : panels) {
        auto* panel = new QLabel(QString::fromUtf8(text), ui->StatusBar1);
        panel->setFixedWidth(width);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        ui->StatusBar1->addWidget(panel);
    }
    m_statusNotice = new QLabel(ui->StatusBar1);
    m_statusNotice->setObjectName(QStringLiteral("StatusNotice"));
    // The stretch factor of 1 gives the notice the width that the fixed panels leave over.
    ui->StatusBar1->addWidget(m_statusNotice, 1);
    QPalette red = ui->CheckNotice->palette();
    red.setColor(QPalette::WindowText, TRichEditLog::Red);
    ui->CheckNotice->setPalette(red);
    m_statusNotice->setPalette(red);
}

// The last value of each entry tells whether the picture may be distorted to fill its widget.
void TForm1::ShowFigures() {
    const std::tuple<QSvgWidget*, const char*, bool> figures[] = {
        {ui->Image1, ":/figures/figure1.svg", false},
        {ui->Image4, ":/figures/figure2-loaded-area.svg", false},
        {ui->Image3, ":/figures/figure2-wind-cases.svg", true},
        {ui->Image2, ":/figures/figure3-corners.svg", true},
    };
    for (const auto& [image, path, stretched] : figures) {
        const QString file = QString::fromLatin1(path);
        // A picture that is not among the resources leaves its widget empty, without an error.
        if (!QFile::exists(file))
            continue;
        image->load(file);
        // The SVG renderer ignores the proportions by default, so pictures that must keep them
        // have to ask for it.
        if (!stretched)
            image->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    }
}

// Runs a handler and returns whether it finished; an error is shown in a box and gives false.
// Exceptions must not escape into Qt's event loop, so work that can throw belongs in here. What
// the handler changed before it threw is not undone.
bool TForm1::Guarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const TUserError& e) {
        ShowError(QString::fromStdString(e.what()));
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
    return false;
}

void TForm1::ShowError(const QString& message) {
    m_dialogs.ShowError(this, message);
}

// The storey count is stored and the grid rebuilt at each keystroke that
// leaves a valid count. A text that is not one (the empty text while the old
// count is being deleted, a count out of range) changes nothing; it is named
// in the status bar at once and in an error box when the field is left or
// Enter is pressed, so that typing over a count never raises a box midway.
void TForm1::Edit11Change() {
    // Typing 12 over 66 goes through three states: the empty text sets the error and leaves 66
    // storeys, "1" clears it and builds a grid for 1, and "12" builds one for 12.
    Guarded([this] {
        const std::string text = ui->Edit11->text().toStdString();
        int count = 0;
        if (!TryTextToInt(text, count)) {
            // TryTextToInt tells only that the text is no number; TextToInt is called for the
            // message in the exception it throws.
            try {
                TextToInt(text);
            } catch (const TUserError& e) {
                m_storeyCountError = QString::fromStdString(e.what());
            }
        } else if (count < 1 || count > MaxStoreyCount) {
            m_storeyCountError = StoreyCountRangeMessage();
        } else {
            m_storeyCountError.clear();
            // The count for the calculation and the count of the grid change together here, so
            // that they agree.
            m_results.Input.StoreyCount = count;
            m_grid->SetStoreyCount(count);
        }
    });
    // Called for a refused text as well, since it is what puts m_storeyCountError in the status
    // bar or takes it away.
    InputsEdited();
}

void TForm1::Edit11Finished() {
    if (m_storeyCountError.isEmpty())
        return;
    // A copy, because setting the field below runs Edit11Change, which clears m_storeyCountError.
    const QString message = m_storeyCountError;
    // The field goes back to the count in force, so that it matches the grid.
    ui->Edit11->setText(QString::fromStdString(FormatFixed(m_grid->StoreyCount(), 0, '.')));
    // Comes last on purpose: the box takes the focus from the field, which can end the editing a
    // second time. By then the error is cleared, and the second call returns at once.
    ShowError(message);
}

// Stores the chosen corner type and enables the edits that belong to it: Edit16 and Edit17 for
// cut-outs, Edit19 for rounded corners. A negative position is stored too, so the calculation sees
// that no item was chosen.
void TForm1::ComboBox6Change() {
    const int position = ChoicePosition(*ui->ComboBox6);
    m_results.Input.CornerType = position;
    if (position < 0)
        return; // a typed text matching no item leaves the edits as they are
    ui->Edit16->setEnabled(position == CornerCutOuts);
    ui->Edit17->setEnabled(position == CornerCutOuts);
    ui->Edit19->setEnabled(position == CornerRounded);
}

// Returns whether the calculation completed. It runs with m_bulkUpdate set, because it writes into
// the inputs and each write would otherwise start a comparison.
bool TForm1::Calculate() {
    m_bulkUpdate = true;
    const bool completed = Guarded([this] {
        CheckAndCalculate(m_results, *m_windowPort, *m_logPort, m_decimalSeparator);
        // Taken after the calculation, so the values it wrote back count as calculated. If it
        // throws, this line is not reached: the older snapshot stays, and the inputs are still
        // compared with the last calculation that completed.
        m_calculatedTexts = ReadInputTexts();
        ui->RichEdit1->moveCursor(QTextCursor::Start); // the log reads from its first line
    });
    // Reached after an error as well, since Guarded has caught it. Left set, the flag would
    // silence the notice and the modified mark from then on.
    m_bulkUpdate = false;
    InputsEdited();
    return completed;
}

void TForm1::Button1Click() {
    Calculate();
}

// Gathers what the result windows and the export need. The results and the window port are passed
// as pointers to this window's own, so the sources must not outlive it; the list texts are copies
// taken now.
TResultSources TForm1::ResultSources() const {
    TResultSources sources;
    sources.Results = &m_results;
    sources.MainWindow = m_windowPort.get();
    sources.Lists.StructureType = ui->ComboBox3->currentText().toStdString();
    sources.Lists.BuildingShape = ui->ComboBox1->currentText().toStdString();
    sources.Lists.ZoneType = ui->ComboBox2->currentText().toStdString();
    sources.Lists.ReturnPeriod = ui->ComboBox4->currentText().toStdString();
    sources.DecimalSeparator = m_decimalSeparator;
    // Stays empty until the building has been opened from a file or saved to one.
    sources.BuildingFileName = m_filePath.isEmpty() ? QString() : QFileInfo(m_filePath).fileName();
    sources.ShowMessage = m_dialogs.ShowError;
    return sources;
}

void TForm1::OpenResultWindow(TResultWindowId id) {
    Guarded([this, id] {
        // Declared before the window and so destroyed after it, which keeps the sources alive for
        // as long as the window exists.
        const TResultSources sources = ResultSources();
        std::unique_ptr<QDialog> window = CreateResultWindow(id, sources, this);
        // Must not return before the user has closed the window, because the window is deleted at
        // the end of this block.
        m_dialogs.ShowModal(*window);
    });
}

void TForm1::Button2Click() {
    Guarded([this] { SaveAllSheets(ResultSources(), this); });
}
void TForm1::Button3Click() {
    OpenResultWindow(TResultWindowId::Report);
}
// The button numbers don't follow the order of the windows: 5 and 7 open PlusX1 and PlusX2, 8 and
// 9 open MinusX1 and MinusX2.
void TForm1::Button5Click() {
    OpenResultWindow(TResultWindowId::PlusX1);
}
void TForm1::Button6Click() {
    OpenResultWindow(TResultWindowId::Torsion);
}
void TForm1::Button7Click() {
    OpenResultWindow(TResultWindowId::PlusX2);
}
void TForm1::Button8Click() {
    OpenResultWindow(TResultWindowId::MinusX1);
}
void TForm1::Button9Click() {
    OpenResultWindow(TResultWindowId::MinusX2);
}
void TForm1::Button10Click() {
    OpenResultWindow(TResultWindowId::PeakAcceleration);
}

// Takes the snapshot on which comparing and saving rest. The fields are listed by hand, so a new
// input must be added here as well as to the maps in the constructor; otherwise its changes go
// unnoticed and it is missing from the saved texts.
TInputTexts TForm1::ReadInputTexts() const {
    TInputTexts texts;
    for (TField field :
         {TField::Edit1, TField::Edit2, TField::Edit3, TField::Edit4, TField::Edit5, TField::Edit6,
          TField::Edit9, TField::Edit10, TField::Edit11, TField::Edit12, TField::Edit15,
          TField::Edit16, TField::Edit17, TField::Edit19})
        texts.Fields[field] = m_windowPort->GetFieldText(field);
    for (TChoice choice :
         {TChoice::ComboBox1, TChoice::ComboBox2, TChoice::ComboBox3, TChoice::ComboBox4})
        texts.Choices[static_cast<int>(choice)] = m_windowPort->GetChoiceIndex(choice);
    // Read from the widget itself, because ComboBox6 is not among the lists of the window port.
    texts.CornerType = ChoicePosition(*ui->ComboBox6);
    // Takes in the headings and the columns beyond the inputs too; SameInputs skips them when it
    // compares.
    texts.Grid.resize(m_grid->RowCount());
    for (int row = 0; row < m_grid->RowCount(); ++row)
        for (int col = 0; col < StoreyGridColumns; ++col)
            texts.Grid[row][col] = m_windowPort->GetCellText(col, row);
    return texts;
}

// Puts a whole set of texts into the window, replacing what was there. It calculates nothing;
// OpenBuildingFile does that afterwards.
void TForm1::WriteInputTexts(const TInputTexts& texts) {
    m_bulkUpdate = true;
    // The count first: its handler builds the grid the cells go into.
    m_windowPort->SetFieldText(TField::Edit11, texts.Fields.count(TField::Edit11)
                                                   ? texts.Fields.at(TField::Edit11)
                                                   : std::string());
    // The grid has four rows more than storeys, so 70 rows mean 66. The cast comes before the
    // subtraction, so a grid of fewer than four rows gives a negative count, which the next test
    // refuses.
    const int storeyCount = static_cast<int>(texts.Grid.size()) - 4;
    // Applies when the count text did not lead to the number of storeys that the rows show; the
    // rows then decide, so that they fit the grid.
    if (storeyCount >= 1 && storeyCount != m_grid->StoreyCount()) {
        m_results.Input.StoreyCount = storeyCount;
        m_grid->SetStoreyCount(storeyCount);
    }
    m_grid->ForgetHiddenFloors();
    for (const auto& [field, text] : texts.Fields)
        if (field != TField::Edit11)
            m_windowPort->SetFieldText(field, text);
    ui->ComboBox1->setCurrentIndex(texts.Choices[static_cast<int>(TChoice::ComboBox1)]);
    ui->ComboBox2->setCurrentIndex(texts.Choices[static_cast<int>(TChoice::ComboBox2)]);
    ui->ComboBox3->setCurrentIndex(texts.Choices[static_cast<int>(TChoice::ComboBox3)]);
    ui->ComboBox4->setCurrentIndex(texts.Choices[static_cast<int>(TChoice::ComboBox4)]);
    ui->ComboBox6->setCurrentIndex(texts.CornerType);
    // Setting an index that is already current sends no signal, so the handler is called directly
    // to bring the enabled edits into line.
    ComboBox6Change();
    // Grid rows for which the texts have none are emptied, so nothing of the previous building
    // stays behind.
    for (int row = 1; row < m_grid->RowCount(); ++row)
        for (int col = 1; col < StoreyGridColumns; ++col)
            m_grid->SetCellText(col, row,
                                row < static_cast<int>(texts.Grid.size())
                                    ? QString::fromStdString(texts.Grid[row][col])
                                    : QString());
    m_bulkUpdate = false;
    InputsEdited();
}

// The file is read and converted into a local value first, so one that can't be read leaves the
// window and its path as they were. Once that has worked the result is true, even if the
// calculation then reports an error.
bool TForm1::OpenBuildingFile(const QString& path) {
    TInputTexts texts;
    if (!Guarded([&] {
            texts = BuildingToInputTexts(LoadBuildingFile(LocalPath(path)), m_decimalSeparator);
        }))
        return false;
    m_filePath = path;
    WriteInputTexts(texts);
    Calculate();
    // What the calculation wrote back (H, Z, Ze) is not a change of the user's.
    m_savedTexts = ReadInputTexts();
    // Needed a second time, because the comparison inside Calculate was still made against the
    // previous building's saved texts.
    InputsEdited();
    UpdateTitle();
    return true;
}

// The snapshot that is written is also the one kept as saved, so the two can't differ. After a
// failure neither the path nor m_savedTexts changes, and the building still counts as modified.
bool TForm1::SaveBuildingFile(const QString& path) {
    const TInputTexts texts = ReadInputTexts();
    if (!Guarded([&] {
            ::SaveBuildingFile(InputTextsToBuilding(texts, m_decimalSeparator), LocalPath(path));
        }))
        return false;
    m_filePath = path;
    m_savedTexts = texts;
    InputsEdited();
    UpdateTitle();
    return true;
}

// Unsaved changes are dealt with before the path is asked for. Cancel ends the action, Discard
// goes on to the file dialog, and Save goes on only if the file was written.
void TForm1::OpenClicked() {
    if (isWindowModified()) {
        const QString name = m_filePath.isEmpty() ? QStringLiteral("the new building")
                                                  : QFileInfo(m_filePath).fileName();
        const auto answer = m_dialogs.AskSaveChanges(this, name);
        if (answer == QMessageBox::Cancel)
            return;
        if (answer == QMessageBox::Save && !SaveClicked(false))
            return;
    }
    const QString path = m_dialogs.AskOpenPath(this);
    if (!path.isEmpty())
        OpenBuildingFile(path);
}

// Asks for a path if askPath is set or the building has none yet. True means that the file was
// written; a cancelled dialog gives false, just like a failed write, and OpenClicked and
// closeEvent then keep the building.
bool TForm1::SaveClicked(bool askPath) {
    QString path = m_filePath;
    if (askPath || path.isEmpty()) {
        const QString suggestion =
            path.isEmpty() ? QDir::home().filePath(QStringLiteral("building.tavorel.json")) : path;
        path = m_dialogs.AskSavePath(this, suggestion);
        if (path.isEmpty())
            return false;
    }
    return SaveBuildingFile(path);
}

// Brings the notices and the modified mark up to date with the inputs. Changing "46.9" to "46.90"
// sets neither, and changing a value back clears them again.
void TForm1::InputsEdited() {
    if (m_bulkUpdate)
        return;
    const TInputTexts now = ReadInputTexts();
    m_changedSinceCalculation = !SameInputs(now, m_calculatedTexts, m_decimalSeparator);
    ui->CheckNotice->setVisible(m_changedSinceCalculation);
    // An unusable storey count takes precedence over the notice that the inputs have changed.
    if (!m_storeyCountError.isEmpty())
        m_statusNotice->setText(m_storeyCountError);
    else
        m_statusNotice->setText(m_changedSinceCalculation ? InputsChangedText : QString());
    // Independent of the calculation: a saved building can have results that are out of date, and
    // a calculated one can be unsaved.
    setWindowModified(!SameInputs(now, m_savedTexts, m_decimalSeparator));
}

// Qt shows the "[*]" as an asterisk while the window is marked as modified and hides it otherwise;
// a title without it could not show the mark. An opened file reads "tower.tavorel.json[*] -
// Tavorel".
void TForm1::UpdateTitle() {
    if (m_filePath.isEmpty())
        setWindowTitle(AppTitle + QStringLiteral("[*]"));
    else
        setWindowTitle(QFileInfo(m_filePath).fileName() + QStringLiteral("[*] - ") + AppTitle);
}

// ActionExit closes the window through here as well, so both ways out ask about unsaved changes.
void TForm1::closeEvent(QCloseEvent* event) {
    if (isWindowModified()) {
        const QString name = m_filePath.isEmpty() ? QStringLiteral("the new building")
                                                  : QFileInfo(m_filePath).fileName();
        const auto answer = m_dialogs.AskSaveChanges(this, name);
        // When Save is chosen but the file is not written, the window stays open just as it does
        // after Cancel, so the changes are not lost.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !SaveClicked(false))) {
            event->ignore();
            return;
        }
    }
    event->accept();
}
