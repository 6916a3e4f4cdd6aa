#pragma once

// An illustration of the input window. The drawings are made into pictures
// when the program is built, at one, two and three times their size; the
// view paints the one that matches the screen's scale, so that the lines stay
// sharp on a high-density display without a vector renderer at run time.
// Each picture is decoded when it is first painted: the window starts without
// decoding the sizes its screen never shows.
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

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
    // The picture at `times` (1 to 3) its size, decoded on the first call.
    const QPixmap& PictureAt(int times) const;

    QString m_resource;
    mutable std::array<std::optional<QPixmap>, 3> m_pictures;
};
