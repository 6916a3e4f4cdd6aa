#pragma once
// The five result sheets: the four along-wind sheets (TForm4 .. TForm7) and
// the torsion sheet (TForm8). Each shows its table in an editable grid, the
// load diagram of its values and, on the along-wind sheets, the two base
// moments; "Save this sheet" sends the grid as it stands.

#include "LoadDiagram.h"
#include "ResultTexts.h"
#include "ResultWindows.h"

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>

class QLabel;
class QLineEdit;
class QTableWidget;

// Where a sheet's controls sit; every sheet has its own small differences.
struct TSheetLayout {
    QSize OuterSize; // window with its frame, as the user sees it
    const char* GridName = "StringGrid1";
    QRect Grid;
    const char* ImageName = "Image2";
    QPoint Panel; // 273 x 513, "Load diagram" over the image
    QPoint Button;
    bool HasTitle = false; // "Along-wind force Fz" over the grid
    QPoint Title;
    bool HasMoments = false;
    struct TMomentPlace {
        const char* LabelName;
        QPoint Label;
        const char* EditName;
        QPoint Edit;
        const char* UnitName;
        QPoint Unit;
    } Across{}, Along{};
};

class TResultSheet : public QDialog {
  public:
    TSheetId Sheet() const { return m_sheet; }
    // The grid as it stands, cells edited by the user included: row 0 the
    // headers, column 0 the row labels.
    TSheetTable Table() const;
    QTableWidget* Grid() const { return m_grid; }
    const QImage& DiagramImage() const { return m_diagram; }
    TLoadDiagramOutcome DiagramOutcome() const { return m_outcome; }

    // "Save this sheet".
    void Button1Click();

  protected:
    TResultSheet(TSheetId sheet, const TSheetLayout& layout, const TResultSources& sources,
                 QWidget* over);

  private:
    void BuildControls(const TSheetLayout& layout);
    void FillGrid(const TSheetTable& table);
    void FormCreate(const TSheetLayout& layout, const TResultSources& sources, QWidget* over);

    TSheetId m_sheet;
    QTableWidget* m_grid = nullptr;
    QString m_cornerText;
    QLabel* m_image = nullptr;
    QLineEdit* m_across = nullptr;
    QLineEdit* m_along = nullptr;
    QLabel* m_acrossLabel = nullptr;
    QLabel* m_alongLabel = nullptr;
    QImage m_diagram;
    TLoadDiagramOutcome m_outcome = TLoadDiagramOutcome::Drawn;
};

// Builds and fills a sheet, not shown (the spreadsheet export reads sheets
// this way too).
std::unique_ptr<TResultSheet> CreateSheetWindow(TSheetId sheet, const TResultSources& sources,
                                                QWidget* over);
