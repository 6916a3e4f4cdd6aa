#pragma once

// An illustration of the input window. The drawings are made into pictures
// when the program is built, at one, two and three times their size; the
// view paints the one that matches the screen's scale, so that the lines stay
// sharp on a high-density display without a vector renderer at run time.
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>

class TFigureView : public QWidget {
    Q_OBJECT
  public:
    explicit TFigureView(QWidget* parent = nullptr);

    // `resource` names the picture at one times its size, e.g.
    // ":/figures/figure1.png"; "@2x" and "@3x" beside it are the larger ones.
    void SetFigure(const QString& resource);
    // The picture painted at `scale` (1 to 3), null when there is none.
    QPixmap Picture(qreal scale) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::array<QPixmap, 3> m_pictures;
};
