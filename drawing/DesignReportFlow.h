#pragma once

// The design report's page geometry, its fonts, and the flow that lays its
// blocks down the pages.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

// The report is laid out in units of 1/96 inch, the unit the windows' drawings
// are made in, so that they go onto the page unchanged.
inline constexpr double Dpi = 96;
inline constexpr double MmPerInch = 25.4;
inline constexpr double PageWidth = 210 / MmPerInch * Dpi;  // A4
inline constexpr double PageHeight = 297 / MmPerInch * Dpi; // A4
inline constexpr double Margin = 15 / MmPerInch * Dpi;
inline constexpr double HeaderDepth =
    34; // from the top margin to the content: two lines and a rule
inline constexpr double FooterDepth = 26; // from the content to the bottom margin

inline const QColor RuleColour(150, 150, 150);

QFont ReportFont(double points, bool bold = false, bool italic = false);

struct TFonts {
    QFont Title = ReportFont(17, true);
    QFont Heading = ReportFont(12.5, true);
    QFont Subheading = ReportFont(10, true);
    QFont Body = ReportFont(8.5);
    QFont BodyBold = ReportFont(8.5, true);
    QFont Formula = ReportFont(8.5, false, true);
    QFont Table = ReportFont(7.5);
    QFont TableBold = ReportFont(7.5, true);
    QFont Small = ReportFont(7);
};

using TPaint = std::function<void(QPainter&)>;

// Lays blocks out down the pages, recording how each is painted; the pages
// are painted once their number is known, so that every footer can say
// "Sheet i of n".
class TFlow {
  public:
    explicit TFlow(QPaintDevice* device) : m_device(device) { NewPage(); }

    QRectF Content() const {
        return QRectF(Margin, Margin + HeaderDepth, PageWidth - 2 * Margin,
                      PageHeight - 2 * Margin - HeaderDepth - FooterDepth);
    }
    double Width() const { return Content().width(); }
    double Remaining() const { return Content().bottom() - m_y; }
    bool AtTop() const { return m_y <= Content().top(); }
    bool HalfFree() const { return Remaining() >= Content().height() / 2; }
    QFontMetricsF Metrics(const QFont& font) const { return QFontMetricsF(font, m_device); }

    void NewPage();
    // A new page unless `height` still fits on this one.
    void Ensure(double height);
    void Space(double height);
    // A block `height` high, painted with the origin at its top left corner.
    void Add(double height, TPaint paint);

    double TextHeight(const QFont& font, const QString& text, double width) const;
    // A paragraph, wrapped to the content width less `indent`.
    void Text(const QString& text, const QFont& font, QColor colour = Qt::black, double indent = 0);

    std::size_t PageCount() const { return m_pages.size(); }
    const std::vector<TPaint>& Page(std::size_t i) const { return m_pages[i]; }

  private:
    QPaintDevice* m_device;
    std::vector<std::vector<TPaint>> m_pages;
    double m_y = 0;
};
