#pragma once
// "Peak Acceleration": the peak of the four accelerations, its direction and
// frequency, and the comfort chart with the building's point on it. The user
// picks the occupancy; the chart marks the curve that applies to it at the
// calculation's return period, and a line under the chart says, as an
// indication, where the point lies against that curve.

#include "drawing/ComfortChart.h"
#include "gui/ResultWindows.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QTextEdit;

class PeakAccelerationWindow : public TResultWindow {
  public:
    static inline const QString Caption = QStringLiteral("Peak Acceleration");

    PeakAccelerationWindow(const TResultSources& sources, QWidget* over);

    QTextEdit* PeakText() const { return m_richEdit; }
    QComboBox* OccupancyList() const { return m_occupancyList; }
    QLabel* VerdictLabel() const { return m_verdict; }
    const QImage& ChartImage() const { return m_chart; }

    void Refresh(const TResultSources& sources) override;

  private:
    void Fill(const TResultSources& sources, QWidget* over);
    void occupancyChosen(int index);
    void ShowComfort(TOccupancy occupancy);

    QTextEdit* m_richEdit = nullptr;
    QComboBox* m_occupancyList = nullptr;
    QLabel* m_image = nullptr;
    QLabel* m_verdict = nullptr;
    QImage m_chart;

    // What the chart is redrawn from when the occupancy changes.
    std::optional<TComfortPoint> m_point;
    TReturnPeriod m_returnPeriod{}; // of the calculation; none listed before one
    // Every case at its own frequency, both return periods, per occupancy.
    std::array<TComfortChecks, std::size(AllOccupancies)> m_checks{};
    char m_separator = '.';
    qreal m_pixelRatio = 1;
};
