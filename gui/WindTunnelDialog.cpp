/*
 * Reads wind tunnel storey loads from two text boxes, holds them against the last calculation and
 * hands back the set to keep. Text reaches the boxes by typing, pasting, OpenInto or, at
 * construction, from the loads already kept. Check and Accept both go through ReadAndCheck, which
 * parses the boxes afresh, so Accept takes what they hold at that moment and not what was last
 * shown. Kept() is empty after Cancel as well as after Clear, so a caller must look at the
 * dialog's result before reading it.
 */
#include "gui/WindTunnelDialog.h"

#include "gui/ScreenFit.h"

#include "buildingfile/BuildingFile.h"
#include "engine/UserError.h"
#include "engine/WindTunnelFile.h"
#include "gui/ResultWindows.h"
#include "report/WindTunnelTexts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

namespace {

// A tunnel file holds a line per case and level; anything far larger is no such file.
constexpr qint64 MaxTunnelFileBytes = 32 << 20;

QString CaseCount(std::size_t n) {
    return n == 1 ? QStringLiteral("1 case") : QStringLiteral("%1 cases").arg(n);
}

} // namespace

// The shared pointer keeps the calculation alive as long as the dialog. `kept` is read only during
// construction, while `prompts` is held by reference and must outlive the dialog.
WindTunnelDialog::WindTunnelDialog(std::shared_ptr<const TCalculation> calculation,
                                   const TTunnelInput* kept, bool x1AlongY, IUserPrompts& prompts,
                                   QWidget* parent)
    : QDialog(parent), m_calculation(std::move(calculation)), m_x1AlongY(x1AlongY),
      m_prompts(prompts) {
    setWindowTitle(QStringLiteral("Wind Tunnel Loads"));
    auto* layout = new QVBoxLayout(this);
    auto* inputs = new QGridLayout;
    const QString hint = QStringLiteral("Case, Level, Fx, Fy, Mz: a header line, a units line "
                                        "(kN, kN-m), then a line per case and level");
    // Each input takes two grid rows, the label above and the box with its button below, which is
    // why the calls pass rows 0 and 2. The name given becomes the stem of the object names:
    // "tested" makes "testedEdit" and "testedOpenButton".
    auto addInput = [&](int row, const QString& label, const QString& name) {
        auto* edit = new QPlainTextEdit(this);
        edit->setObjectName(name + QStringLiteral("Edit"));
        edit->setPlaceholderText(hint);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setMaximumHeight(edit->fontMetrics().height() * 8);
        auto* open = new QPushButton(QStringLiteral("Open…"), this);
        open->setObjectName(name + QStringLiteral("OpenButton"));
        // `edit` is captured by value because the click comes long after this local variable is
        // gone.
        connect(open, &QPushButton::clicked, this, [this, edit] { OpenInto(edit); });
        inputs->addWidget(new QLabel(label, this), row, 0, 1, 2);
        inputs->addWidget(edit, row + 1, 0);
        inputs->addWidget(open, row + 1, 1, Qt::AlignTop);
        return edit;
    };
    m_testedEdit = addInput(0, QStringLiteral("Tunnel loads, surroundings as they are:"),
                            QStringLiteral("tested"));
    m_removalEdit = addInput(2, QStringLiteral("Removal Testing Configuration (optional, §6.4):"),
                             QStringLiteral("removal"));
    layout->addLayout(inputs);
    // Over two lines: a check box does not wrap its text, and one line would
    // make the dialog wider than a small or scaled screen.
    m_beyondScopeBox = new QCheckBox(
        QStringLiteral("Beyond the Code's scope for a reason the Check log cannot see\n(unusual "
                       "shape, complicated topography or surroundings; Figure 6-1)"),
        this);
    m_beyondScopeBox->setObjectName(QStringLiteral("beyondScopeBox"));
    layout->addWidget(m_beyondScopeBox);
    auto* checkRow = new QHBoxLayout;
    auto* check = new QPushButton(QStringLiteral("Check Against the Code's Minimum"), this);
    check->setObjectName(QStringLiteral("checkButton"));
    // Push buttons in a dialog are auto-default, so without this Enter could run the check.
    check->setAutoDefault(false);
    connect(check, &QPushButton::clicked, this, &WindTunnelDialog::checkClicked);
    checkRow->addWidget(check);
    m_keptNote = new QLabel(this);
    m_keptNote->setObjectName(QStringLiteral("keptNote"));
    m_keptNote->setWordWrap(true);
    checkRow->addWidget(m_keptNote, 1);
    layout->addLayout(checkRow);
    m_resultText = new QPlainTextEdit(this);
    m_resultText->setObjectName(QStringLiteral("resultText"));
    m_resultText->setReadOnly(true);
    m_resultText->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Set before the tab distance, which is measured in this font: with a space 8 pixels wide, 26
    // of them put the stops 208 pixels apart.
    m_resultText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Columns as wide as the longest figures and headers they hold.
    m_resultText->setTabStopDistance(m_resultText->fontMetrics().horizontalAdvance(' ') * 26);
    layout->addWidget(m_resultText, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    auto* accept = buttons->addButton(QStringLiteral("Accept Loads"), QDialogButtonBox::AcceptRole);
    accept->setObjectName(QStringLiteral("acceptButton"));
    accept->setToolTip(QStringLiteral("The building keeps these loads: its storey loads and "
                                      "design report carry their adopted cases"));
    auto* clear = buttons->addButton(QStringLiteral("Clear Loads"), QDialogButtonBox::ResetRole);
    clear->setObjectName(QStringLiteral("clearButton"));
    clear->setToolTip(QStringLiteral("The building keeps no wind tunnel loads"));
    clear->setEnabled(kept != nullptr);
    // The button's own click is connected, not the box's accepted() signal to accept(), so that
    // refused loads leave the dialog open for correction.
    connect(accept, &QPushButton::clicked, this, &WindTunnelDialog::acceptClicked);
    connect(clear, &QPushButton::clicked, this, &WindTunnelDialog::clearClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // As large as its texts want, less on a small or scaled screen.
    if (const QScreen* desktop = screen())
        FitWindowOnScreen(*this, QSize(1100, 720), desktop->availableGeometry());

    // With nothing kept the boxes stay empty and show their hint; everything below dereferences
    // `kept`.
    if (!kept)
        return;
    // The building's own loads, as a block the boxes read back to the same numbers.
    const char sep = m_calculation->DecimalSeparator;
    // Written with the calculation's decimal separator, the same one ReadAndCheck parses with.
    m_testedEdit->setPlainText(QString::fromStdString(TunnelLoadsText(kept->Tested, sep)));
    if (kept->Removal)
        m_removalEdit->setPlainText(QString::fromStdString(TunnelLoadsText(*kept->Removal, sep)));
    m_beyondScopeBox->setChecked(kept->DeclaredBeyondScope);
    QString note = QStringLiteral("The building keeps these loads: %1")
                       .arg(CaseCount(kept->Tested.Cases.size()));
    if (kept->Removal)
        note += QStringLiteral(", and %1 of the removal configuration")
                    .arg(CaseCount(kept->Removal->Cases.size()));
    // Loads kept earlier may not suit the present calculation. The reason then replaces the note,
    // in red, and the result box stays empty, but the input boxes remain filled so the loads can
    // be corrected or cleared.
    try {
        ShowCheck(CheckTunnelInput(m_calculation->Results, *kept, m_x1AlongY, sep));
    } catch (const TUserError& e) {
        note = WindTunnelLeftOutText(e.what());
        QPalette red = m_keptNote->palette();
        red.setColor(QPalette::WindowText, QColor(255, 0, 0));
        m_keptNote->setPalette(red);
    }
    m_keptNote->setText(note);
}

void WindTunnelDialog::OpenInto(QPlainTextEdit* edit) {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Open Wind Tunnel Loads"), QString(),
                                     QStringLiteral("CSV files (*.csv *.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    // The size is tested before anything is read. The limit is 32 × 1,048,576 = 33,554,432 bytes;
    // a file of exactly that size still passes, and a larger one gets the same message as one that
    // cannot be opened.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxTunnelFileBytes) {
        m_prompts.ShowError(this, QStringLiteral("Cannot read \"%1\"").arg(path));
        return;
    }
    // Replaces whatever the box held. The text is not parsed until Check or Accept is pressed.
    edit->setPlainText(QString::fromUtf8(file.readAll()));
}

// Each refusal inside is thrown as a TUserError and ends in the one error box at the bottom, so
// callers need only test for an empty result and must not report it again.
std::optional<std::pair<TTunnelInput, TTunnelCheck>> WindTunnelDialog::ReadAndCheck() {
    const TCalculation& calculation = *m_calculation;
    const TDesignResults& results = calculation.Results;
    const char sep = calculation.DecimalSeparator;
    const int n = results.Input.StoreyCount;
    try {
        if (n < 1)
            throw TUserError(TUserErrorKind::CalculationFailed,
                             "No calculation to check against: press Check And Calculate first");
        // As the laboratory gives them, in the analysis model's axes, for the
        // levels the calculation puts them at.
        TTunnelInput input;
        input.Z = TunnelLevels(results);
        try {
            input.Tested =
                ParseTunnelLoads(m_testedEdit->toPlainText().toStdString(), n, sep, false);
        } catch (const TUserError& e) {
            // Thrown again with the same kind and the box's name in front, so the user knows which
            // of the two texts to correct. A throw from a handler goes to the outer try.
            throw TUserError(e.Kind(), std::string("Tunnel loads: ") + e.what());
        }
        // Spaces and blank lines alone count as no removal configuration, and `Removal` stays
        // unset. The tested loads have no such test: an empty box goes to the parser.
        if (!m_removalEdit->toPlainText().trimmed().isEmpty()) {
            try {
                input.Removal =
                    ParseTunnelLoads(m_removalEdit->toPlainText().toStdString(), n, sep, false);
            } catch (const TUserError& e) {
                throw TUserError(e.Kind(),
                                 std::string("Removal Testing Configuration: ") + e.what());
            }
        }
        input.DeclaredBeyondScope = m_beyondScopeBox->isChecked();
        TTunnelCheck check = CheckTunnelInput(results, input, m_x1AlongY, sep);
        // `input` is moved only now, after the check has used it.
        return std::pair{std::move(input), std::move(check)};
    } catch (const TUserError& e) {
        m_prompts.ShowError(this, QString::fromStdString(e.what()));
    }
    return std::nullopt;
}

void WindTunnelDialog::ShowCheck(const TTunnelCheck& check) {
    const TCalculation& calculation = *m_calculation;
    m_resultText->setPlainText(QString::fromStdString(
        TunnelCheckText(check, calculation.Results.Profile, calculation.DecimalSeparator)));
}

void WindTunnelDialog::checkClicked() {
    // When the loads are refused, the result of the previous check stays on display.
    if (const auto checked = ReadAndCheck())
        ShowCheck(checked->second);
}

void WindTunnelDialog::acceptClicked() {
    const auto checked = ReadAndCheck();
    if (!checked)
        return;
    try {
        // A second test, on the loads alone without the calculation. Loads that pass the first and
        // fail here are not kept, and the dialog stays open.
        CheckWindTunnelLoads(checked->first);
    } catch (const TUserError& e) {
        m_prompts.ShowError(this, QStringLiteral("The building cannot keep these loads: ") +
                                      QString::fromStdString(e.what()));
        return;
    }
    // Set before accept(), which closes the dialog and lets the caller read Kept().
    m_kept = checked->first;
    accept();
}

void WindTunnelDialog::clearClicked() {
    // Accepting with no loads tells the caller to drop those the building has; Cancel would leave
    // them as they are.
    m_kept.reset();
    accept();
}
