#include "gui/WindTunnelDialog.h"

#include "engine/CheckAndCalculate.h"
#include "engine/UserError.h"
#include "engine/WindTunnel.h"
#include "engine/WindTunnelFile.h"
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
#include <QVBoxLayout>

#include <optional>

namespace {

// A tunnel file holds a line per case and level; anything far larger is no such file.
constexpr qint64 MaxTunnelFileBytes = 32 << 20;

} // namespace

WindTunnelDialog::WindTunnelDialog(std::shared_ptr<const TCalculation> calculation, bool x1AlongY,
                                   IUserPrompts& prompts, QWidget* parent)
    : QDialog(parent), m_calculation(std::move(calculation)), m_x1AlongY(x1AlongY),
      m_prompts(prompts) {
    setWindowTitle(QStringLiteral("Wind Tunnel Loads"));
    auto* layout = new QVBoxLayout(this);
    auto* inputs = new QGridLayout;
    const QString hint = QStringLiteral("Case, Level, Fx, Fy, Mz: a header line, a units line "
                                        "(kN, kN-m), then a line per case and level");
    auto addInput = [&](int row, const QString& label, const QString& name) {
        auto* edit = new QPlainTextEdit(this);
        edit->setObjectName(name + QStringLiteral("Edit"));
        edit->setPlaceholderText(hint);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setMaximumHeight(edit->fontMetrics().height() * 8);
        auto* open = new QPushButton(QStringLiteral("Open…"), this);
        open->setObjectName(name + QStringLiteral("OpenButton"));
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
    m_beyondScopeBox = new QCheckBox(
        QStringLiteral("Beyond the Code's scope for a reason the Check log cannot see (unusual "
                       "shape, complicated topography or surroundings; Figure 6-1)"),
        this);
    m_beyondScopeBox->setObjectName(QStringLiteral("beyondScopeBox"));
    layout->addWidget(m_beyondScopeBox);
    auto* check = new QPushButton(QStringLiteral("Check Against the Code's Minimum"), this);
    check->setObjectName(QStringLiteral("checkButton"));
    connect(check, &QPushButton::clicked, this, &WindTunnelDialog::checkClicked);
    layout->addWidget(check, 0, Qt::AlignLeft);
    m_resultText = new QPlainTextEdit(this);
    m_resultText->setObjectName(QStringLiteral("resultText"));
    m_resultText->setReadOnly(true);
    m_resultText->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_resultText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Columns as wide as the longest figures and headers they hold.
    m_resultText->setTabStopDistance(m_resultText->fontMetrics().horizontalAdvance(' ') * 26);
    layout->addWidget(m_resultText, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(1100, 720);
}

void WindTunnelDialog::OpenInto(QPlainTextEdit* edit) {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Open Wind Tunnel Loads"), QString(),
                                     QStringLiteral("CSV files (*.csv *.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxTunnelFileBytes) {
        m_prompts.ShowError(this, QStringLiteral("Cannot read \"%1\"").arg(path));
        return;
    }
    edit->setPlainText(QString::fromUtf8(file.readAll()));
}

void WindTunnelDialog::checkClicked() {
    const TCalculation& calculation = *m_calculation;
    const TDesignResults& results = calculation.Results;
    const char sep = calculation.DecimalSeparator;
    const int n = results.Input.StoreyCount;
    try {
        if (n < 1)
            throw TUserError(TUserErrorKind::CalculationFailed,
                             "No calculation to check against: press Check And Calculate first");
        TTunnelLoads tested;
        try {
            tested =
                ParseTunnelLoads(m_testedEdit->toPlainText().toStdString(), n, sep, m_x1AlongY);
        } catch (const TUserError& e) {
            throw TUserError(e.Kind(), std::string("Tunnel loads: ") + e.what());
        }
        std::optional<TTunnelLoads> removal;
        if (!m_removalEdit->toPlainText().trimmed().isEmpty()) {
            try {
                removal = ParseTunnelLoads(m_removalEdit->toPlainText().toStdString(), n, sep,
                                           m_x1AlongY);
            } catch (const TUserError& e) {
                throw TUserError(e.Kind(),
                                 std::string("Removal Testing Configuration: ") + e.what());
            }
        }
        const TTunnelCheck check =
            CheckTunnelLoads(results, tested, removal, BeyondCodeScopeReasons(results, sep),
                             m_beyondScopeBox->isChecked());
        m_resultText->setPlainText(
            QString::fromStdString(TunnelCheckText(check, results.Profile, sep)));
    } catch (const TUserError& e) {
        m_prompts.ShowError(this, QString::fromStdString(e.what()));
    }
}
