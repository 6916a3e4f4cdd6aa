/*
 * Shows the calculation report as plain text and sends it to a printer or a PDF file. The
 * constructor builds the controls and then lets FormCreate fill the memo from the sources. From
 * then on the memo is the one copy of the report: printing and export both read it through
 * ReportText, so text the user has changed is what comes out. Of the sources, the building file
 * name alone is kept, for the page data and the suggested PDF name.
 */
#include "Unit2.h"

#include "ReportPrinting.h"
#include "WindowPlacement.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <exception>
#include <string>
#include <vector>

namespace {
// The window's outer size, with a row for the print buttons under the report.
constexpr QSize OuterSize(709, 492 + 32);
} // namespace

// The buttons line up with the group box: it ends at x = 8 + 673 = 681, as the PDF button does at
// 568 + 113. It ends at y = 441, 8 pixels above the buttons. FormCreate comes last because it
// writes to the memo.
TForm2::TForm2(const TResultSources& sources, QWidget* over)
    : m_buildingFileName(sources.BuildingFileName) {
    setWindowTitle(QStringLiteral("Calculation Information"));
    setFont(ResultWindowFont());
    setFixedSize(ClientSizeOfOuter(OuterSize));

    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    box->setGeometry(8, 8, 673, 433);
    m_memo = new QPlainTextEdit(box);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setGeometry(8, 16, 657, 409);
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines wrap at the box's width, so a horizontal bar would have nothing to scroll.
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* print = new QPushButton(QStringLiteral("Print…"), this);
    print->setObjectName(QStringLiteral("PrintButton"));
    print->setGeometry(440, 449, 113, 25);
    print->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, [this] { PrintClick(); });
    auto* pdf = new QPushButton(QStringLiteral("Export PDF…"), this);
    pdf->setObjectName(QStringLiteral("ExportPdfButton"));
    pdf->setGeometry(568, 449, 113, 25);
    pdf->setAutoDefault(false);
    connect(pdf, &QPushButton::clicked, this, [this] { ExportPdfClick(); });

    FormCreate(sources, over);
}

void TForm2::FormCreate(const TResultSources& sources, QWidget* over) {
    CentreOver(this, over);
    Q_ASSERT(sources.Results);
    // A fault part-way (a zero divisor in a ratio) leaves the lines built
    // before it on show, with the message.
    std::vector<std::string> lines;
    QString failure;
    try {
        // The lines are appended to a vector declared outside the try block, which is why those
        // added before an exception are still there afterwards.
        AppendReportLines(lines, *sources.Results, sources.Lists, sources.DecimalSeparator);
    } catch (const std::exception& e) {
        failure = QString::fromStdString(e.what());
    }
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    m_memo->setPlainText(text.join(QLatin1Char('\n')));
    if (!failure.isEmpty())
        ShowResultMessage(sources, over, failure);
}

QString TForm2::ReportText() const {
    return m_memo->toPlainText();
}

// The date is a parameter so that a caller can fix it; left out, it is the current date at the
// time of the call.
bool TForm2::ExportPdf(const QString& path, QString* error, QDate date) const {
    return ExportReportPdf(path, ReportText(), {m_buildingFileName, date}, error);
}

void TForm2::PrintClick() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Calculation Information"));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print the calculation report"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A result of 0 is treated as failure. The user has already accepted the dialog by then, so
    // the warning names the chosen printer.
    if (PaintReportPages(printer, ReportText(), {m_buildingFileName, QDate::currentDate()}) == 0)
        QMessageBox::warning(this, QStringLiteral("Tavorel"),
                             QStringLiteral("The report could not be sent to the printer \"%1\".")
                                 .arg(printer.printerName()));
}

void TForm2::ExportPdfClick() {
    // Suggest a name beside the building file, or in the home folder.
    QString suggested = QDir::home().filePath(QStringLiteral("Calculation Information.pdf"));
    if (!m_buildingFileName.isEmpty()) {
        // completeBaseName drops just the last suffix: /work/tower.a.txt suggests /work/tower.a
        // report.pdf.
        const QFileInfo building(m_buildingFileName);
        suggested =
            building.dir().filePath(building.completeBaseName() + QStringLiteral(" report.pdf"));
    }
    QFileDialog dialog(this, QStringLiteral("Export the report as PDF"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF files (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf")); // before the overwrite question is asked
    dialog.selectFile(suggested);
    // Besides a cancelled dialog this covers an empty selection, on which constFirst below would
    // not be valid.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    QString error;
    // ExportPdf shows nothing itself; it hands its message back in `error` for the warning here.
    if (!ExportPdf(path, &error))
        QMessageBox::warning(this, QStringLiteral("Tavorel"), error);
}
