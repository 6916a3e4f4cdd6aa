// The compiled-in illustrations and icon: present at their resource paths,
// made for the size the window shows them at (and at two and three times it
// for high-density screens), and with their drawing intact: ink on the page
// and the accent colour where the wind and the loads are drawn.
#include "gui/FigureView.h"

#include <cstdlib>

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QTest>

namespace {

// Share of pixels that differ clearly from the white background.
double InkShare(const QImage& image) {
    qsizetype inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() < 3 * 200)
                ++inked;
        }
    return double(inked) / (double(image.width()) * image.height());
}

bool HasColour(const QImage& image, const QColor& accent) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - accent.red()) + std::abs(c.green() - accent.green()) +
                    std::abs(c.blue() - accent.blue()) <
                30)
                return true;
        }
    return false;
}

QString AtScale(const QString& path, int scale) {
    return scale == 1 ? path : path.chopped(4) + QStringLiteral("@%1x.png").arg(scale);
}

} // namespace

class ResourcesTest : public QObject {
    Q_OBJECT
  private slots:
    void RendersCleanlyAtDisplaySize_data();
    void RendersCleanlyAtDisplaySize();
    void IconAtEverySize();
};

void ResourcesTest::RendersCleanlyAtDisplaySize_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("displaySize");
    QTest::addColumn<QColor>("accent");

    const QColor blue(0x1f, 0x5f, 0xa8);
    QTest::newRow("figure 1, building and axes")
        << ":/figures/figure1.png" << QSize(177, 225) << blue;
    QTest::newRow("figure 2, loaded area")
        << ":/figures/figure2-loaded-area.png" << QSize(225, 225) << blue;
    QTest::newRow("figure 2, wind cases")
        << ":/figures/figure2-wind-cases.png" << QSize(409, 209) << blue;
    QTest::newRow("figure 3, corner shapes")
        << ":/figures/figure3-corners.png" << QSize(409, 169) << blue;
}

void ResourcesTest::RendersCleanlyAtDisplaySize() {
    QFETCH(QString, path);
    QFETCH(QSize, displaySize);
    QFETCH(QColor, accent);

    for (const int scale : {1, 2, 3}) {
        const QString file = AtScale(path, scale);
        const QImage image(file);
        QVERIFY2(!image.isNull(), qPrintable(file + " is not in the resources"));
        // Figures fill their picture boxes: a picture made for another size
        // would come out distorted or blurred.
        QCOMPARE(image.size(), displaySize * scale);
        QCOMPARE_GT(InkShare(image), 0.03);
        QVERIFY2(HasColour(image, accent), qPrintable(file + ": no pixel in the accent colour"));
    }

    // The view paints the picture that matches the screen's scale, and the
    // nearest finer one at a fractional scale.
    TFigureView view;
    view.SetFigure(path);
    QCOMPARE(view.Picture(1).size(), displaySize);
    QCOMPARE(view.Picture(1.5).size(), displaySize * 2);
    QCOMPARE(view.Picture(2).size(), displaySize * 2);
    QCOMPARE(view.Picture(4).size(), displaySize * 3);
}

void ResourcesTest::IconAtEverySize() {
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString file = QStringLiteral(":/icons/tavorel-%1.png").arg(size);
        const QImage image(file);
        QVERIFY2(!image.isNull(), qPrintable(file + " is not in the resources"));
        QCOMPARE(image.size(), QSize(size, size));
        // The icon is drawn on a 64 grid and must still show at the smallest size.
        QVERIFY2(HasColour(image, QColor(0x1f, 0x7f, 0xd0)),
                 qPrintable(file + ": no accent colour"));
    }
}

QTEST_MAIN(ResourcesTest)
#include "ResourcesTest.moc"
