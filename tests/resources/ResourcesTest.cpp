// The compiled-in illustrations and icon: present at their resource paths,
// drawn for the size the window shows them at, and rendered by QtSvg without
// complaint (QtSvg silently drops what it does not support, so a warning means
// part of the drawing is missing on screen).
#include <cstdlib>

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QStringList>
#include <QSvgRenderer>
#include <QTest>

namespace {

QStringList g_warnings;

void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << message;
}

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

} // namespace

class ResourcesTest : public QObject {
    Q_OBJECT
  private slots:
    void RendersCleanlyAtDisplaySize_data();
    void RendersCleanlyAtDisplaySize();
};

void ResourcesTest::RendersCleanlyAtDisplaySize_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("displaySize");
    QTest::addColumn<QColor>("accent");

    const QColor blue(0x1f, 0x5f, 0xa8);
    QTest::newRow("figure 1, building and axes")
        << ":/figures/figure1.svg" << QSize(177, 225) << blue;
    QTest::newRow("figure 2, loaded area")
        << ":/figures/figure2-loaded-area.svg" << QSize(225, 225) << blue;
    QTest::newRow("figure 2, wind cases")
        << ":/figures/figure2-wind-cases.svg" << QSize(409, 209) << blue;
    QTest::newRow("figure 3, corner shapes")
        << ":/figures/figure3-corners.svg" << QSize(409, 169) << blue;
    // The icon is drawn on a 64 grid and must still show at the smallest size.
    QTest::newRow("icon at 16 px")
        << ":/icons/tavorel.svg" << QSize(16, 16) << QColor(0x1f, 0x7f, 0xd0);
}

void ResourcesTest::RendersCleanlyAtDisplaySize() {
    QFETCH(QString, path);
    QFETCH(QSize, displaySize);
    QFETCH(QColor, accent);

    QVERIFY2(QFile::exists(path), qPrintable(path + " is not in the resources"));

    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
    QSvgRenderer renderer(path);
    QImage image(displaySize, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(displaySize)));
    }
    qInstallMessageHandler(previous);

    QVERIFY(renderer.isValid());
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));

    // Figures are stretched into their picture boxes: a drawing made for
    // another size would come out distorted.
    if (displaySize.width() > 16)
        QCOMPARE(renderer.defaultSize(), displaySize);

    QCOMPARE_GT(InkShare(image), 0.03);

    // The accent colour (wind, loads) survives rendering; colours given in a
    // way QtSvg ignores would come out black.
    bool accentFound = false;
    for (int y = 0; y < image.height() && !accentFound; ++y)
        for (int x = 0; x < image.width() && !accentFound; ++x) {
            const QColor c = image.pixelColor(x, y);
            accentFound = std::abs(c.red() - accent.red()) + std::abs(c.green() - accent.green()) +
                              std::abs(c.blue() - accent.blue()) <
                          30;
        }
    QVERIFY2(accentFound, "no pixel in the accent colour");
}

QTEST_MAIN(ResourcesTest)
#include "ResourcesTest.moc"
