#pragma once
// "Peak Acceleration": the peak of the four accelerations, its direction and
// frequency, and the comfort chart with the building's point on it.

#include "ResultWindows.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QTextEdit;

class TForm9 : public QDialog {
  public:
    TForm9(const TResultSources& sources, QWidget* over);

    QTextEdit* RichEdit1() const { return m_richEdit; }
    const QImage& ChartImage() const { return m_chart; }

  private:
    void FormCreate(const TResultSources& sources, QWidget* over);

    QTextEdit* m_richEdit = nullptr;
    QLabel* m_image = nullptr;
    QImage m_chart;
};
