#pragma once
// "Calculation Information": the plain-text account of the last calculation,
// with printing and PDF export of that text.

#include "gui/ResultWindows.h"

#include <QDate>
#include <QDialog>

class QPlainTextEdit;

class ReportWindow : public TResultWindow {
  public:
    static inline const QString Caption = QStringLiteral("Calculation Information");

    ReportWindow(const TResultSources& sources, QWidget* over);

    QPlainTextEdit* ReportText() const { return m_memo; }
    // The report as it stands in the window (the user may have typed into it).
    QString Text() const;
    // Writes the report to a PDF file without asking; false and a message in
    // `error` when the file could not be written.
    bool ExportPdf(const QString& path, QString* error = nullptr,
                   QDate date = QDate::currentDate()) const;

    void Refresh(const TResultSources& sources) override;

    void printClicked();
    void exportPdfClicked();

  private:
    void Fill(const TResultSources& sources, QWidget* over);

    QPlainTextEdit* m_memo = nullptr;
    QString m_buildingFileName;
};
