#include "gui/ReportWindow.h"

#include "gui/ReportPrinting.h"
#include "gui/WindowPlacement.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <exception>
#include <string>
#include <vector>

namespace {
// The window's least first size, frame included, with a row for the print
// buttons under the report.
constexpr QSize OuterSize(709, 492 + 32);
// Smaller screens still show some twenty lines of the report.
constexpr QSize LeastTextSize(320, 240);
constexpr int ButtonWidth = 113;
} // namespace

ReportWindow::ReportWindow(const TResultSources& sources, QWidget* over)
    : TResultWindow(sources), m_buildingFileName(sources.BuildingFilePath()) {
    setWindowTitle(Caption);
    setFont(ResultWindowFont());

    QWidget* client = ClientArea();
    auto* rows = new QVBoxLayout(client);
    auto* box = new QGroupBox(client);
    box->setObjectName(QStringLiteral("reportBox"));
    auto* inBox = new QVBoxLayout(box);
    m_memo = new QPlainTextEdit(box);
    m_memo->setObjectName(QStringLiteral("reportText"));
    // The report's columns line up in a fixed-pitch font, and its long lines
    // scroll rather than wrap.
    m_memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_memo->setMinimumSize(LeastTextSize);
    inBox->addWidget(m_memo);
    rows->addWidget(box, 1);

    auto* buttons = new QHBoxLayout;
    rows->addLayout(buttons);
    buttons->addWidget(InputsChangedNotice(), 1);
    auto* print = new QPushButton(QStringLiteral("Print…"), client);
    print->setObjectName(QStringLiteral("printButton"));
    print->setMinimumWidth(ButtonWidth);
    print->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, [this] { printClicked(); });
    buttons->addWidget(print);
    auto* pdf = new QPushButton(QStringLiteral("Export PDF…"), client);
    pdf->setObjectName(QStringLiteral("exportPdfButton"));
    pdf->setMinimumWidth(ButtonWidth);
    pdf->setAutoDefault(false);
    connect(pdf, &QPushButton::clicked, this, [this] { exportPdfClicked(); });
    buttons->addWidget(pdf);
    // The complete report to submit, from a calculation of the current inputs.
    auto* design = new QPushButton(QStringLiteral("Design Report…"), client);
    design->setObjectName(QStringLiteral("designReportButton"));
    design->setToolTip(QStringLiteral("Calculate the current inputs and export the design "
                                      "report (PDF): inputs, method, checks, tables, drawings"));
    design->setMinimumWidth(ButtonWidth);
    design->setAutoDefault(false);
    design->setEnabled(static_cast<bool>(sources.ExportDesignReport));
    connect(design, &QPushButton::clicked, this, [export_ = sources.ExportDesignReport] {
        if (export_)
            export_();
    });
    buttons->addWidget(design);

    Fill(sources, over);
    FitOver(over, ClientSizeOfOuter(OuterSize));
}

void ReportWindow::Refresh(const TResultSources& sources) {
    m_buildingFileName = sources.BuildingFilePath();
    SetInputsChanged(sources.InputsChanged);
    Fill(sources, this);
}

void ReportWindow::Fill(const TResultSources& sources, QWidget* over) {
    Q_ASSERT(sources.Calculation && sources.Prompts);
    const TCalculation& calculation = *sources.Calculation;
    // A fault part-way (a zero divisor in a ratio) leaves the lines built
    // before it on show, with the message.
    std::vector<std::string> lines;
    QString failure;
    try {
        AppendReportLines(lines, calculation.Results, calculation.Lists,
                          calculation.DecimalSeparator);
    } catch (const std::exception& e) {
        failure = QString::fromStdString(e.what());
    }
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    m_memo->setPlainText(text.join(QLatin1Char('\n')));
    if (!failure.isEmpty())
        sources.Prompts->ShowError(over, failure);
}

QString ReportWindow::Text() const {
    return m_memo->toPlainText();
}

bool ReportWindow::ExportPdf(const QString& path, QString* error, QDate date) const {
    return ExportReportPdf(path, Text(), {m_buildingFileName, date}, error);
}

void ReportWindow::printClicked() {
    if (!ConfirmOutputOfStaleResults(QStringLiteral("Print")))
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Caption);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print the calculation report"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (PaintReportPages(printer, Text(), {m_buildingFileName, QDate::currentDate()}) == 0)
        m_prompts->ShowWarning(this,
                               QStringLiteral("The report could not be sent to the printer \"%1\".")
                                   .arg(printer.printerName()));
}

void ReportWindow::exportPdfClicked() {
    if (!ConfirmOutputOfStaleResults(QStringLiteral("Export")))
        return;
    // Suggest a name beside the building file, or in the home folder.
    QString suggested = QDir::home().filePath(QStringLiteral("Calculation Information.pdf"));
    if (!m_buildingFileName.isEmpty()) {
        const QFileInfo building(m_buildingFileName);
        suggested =
            building.dir().filePath(building.completeBaseName() + QStringLiteral(" report.pdf"));
    }
    QFileDialog dialog(this, QStringLiteral("Export the report as PDF"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF files (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf")); // before the overwrite question is asked
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    QString error;
    if (!ExportPdf(path, &error))
        m_prompts->ShowWarning(this, error);
}
