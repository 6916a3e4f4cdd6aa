#include "drawing/DesignReportFlow.h"

#include "drawing/ReportFonts.h"

#include <algorithm>
#include <utility>

QFont ReportFont(double points, bool bold, bool italic) {
    // The shipped fonts: a character the first has not is taken from the next.
    QFont font;
    font.setFamilies(ReportFontFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    // No ligatures: the text copied from the PDF or searched in it must be
    // the letters typed ("fi", not one ligature character). Qt shapes
    // without them when the letter spacing is set.
    font.setLetterSpacing(QFont::PercentageSpacing, 100.001);
    return font;
}

void TFlow::NewPage() {
    m_pages.emplace_back();
    m_y = Content().top();
}

void TFlow::Ensure(double height) {
    if (height > Remaining() && !AtTop())
        NewPage();
}

void TFlow::Space(double height) {
    if (!AtTop())
        m_y = std::min(m_y + height, Content().bottom());
}

void TFlow::Add(double height, TPaint paint) {
    const QPointF origin(Content().left(), m_y);
    m_pages.back().push_back([origin, paint = std::move(paint)](QPainter& p) {
        p.save();
        p.translate(origin);
        paint(p);
        p.restore();
    });
    m_y += height;
}

double TFlow::TextHeight(const QFont& font, const QString& text, double width) const {
    return Metrics(font)
        .boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::AlignLeft, text)
        .height();
}

void TFlow::Text(const QString& text, const QFont& font, QColor colour, double indent) {
    const double width = Width() - indent;
    const double height = TextHeight(font, text, width) + 2;
    Ensure(height);
    Add(height, [=](QPainter& p) {
        p.setFont(font);
        p.setPen(colour);
        p.drawText(QRectF(indent, 0, width, height), Qt::TextWordWrap | Qt::AlignLeft, text);
    });
}
