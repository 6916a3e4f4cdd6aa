#pragma once
// "Peak Acceleration": the peak of the four accelerations, its direction and
// frequency, and the comfort chart with the building's point on it.

#include "gui/ResultWindows.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QTextEdit;

class PeakAccelerationWindow : public QDialog {
  public:
    static inline const QString Caption = QStringLiteral("Peak Acceleration");

    PeakAccelerationWindow(const TResultSources& sources, QWidget* over);

    QTextEdit* PeakText() const { return m_richEdit; }
    const QImage& ChartImage() const { return m_chart; }

  private:
    void Fill(const TResultSources& sources, QWidget* over);

    QTextEdit* m_richEdit = nullptr;
    QLabel* m_image = nullptr;
    QImage m_chart;
};
