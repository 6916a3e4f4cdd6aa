#pragma once
// "Calculation Information": the plain-text account of the last calculation,
// with printing and PDF export of that text.

#include "ResultWindows.h"

#include <QDate>
#include <QDialog>

class QPlainTextEdit;

class TForm2 : public QDialog {
  public:
    TForm2(const TResultSources& sources, QWidget* over);

    QPlainTextEdit* Memo1() const { return m_memo; }
    // The report as it stands in the window (the user may have typed into it).
    QString ReportText() const;
    // Writes the report to a PDF file without asking; false and a message in
    // `error` when the file could not be written.
    bool ExportPdf(const QString& path, QString* error = nullptr,
                   QDate date = QDate::currentDate()) const;

    void PrintClick();
    void ExportPdfClick();

  private:
    void FormCreate(const TResultSources& sources, QWidget* over);

    QPlainTextEdit* m_memo = nullptr;
    QString m_buildingFileName;
};
