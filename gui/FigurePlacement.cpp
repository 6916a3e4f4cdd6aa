#include "gui/FigurePlacement.h"

#include <QBoxLayout>
#include <QEvent>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStyle>

TFigurePlacement::TFigurePlacement(QScrollArea& scroll, QBoxLayout& besideLayout,
                                   QBoxLayout& belowLayout, QLayout& figures,
                                   QBoxLayout& sideColumn)
    : QObject(&scroll), m_scroll(scroll), m_besideLayout(besideLayout), m_belowLayout(belowLayout),
      m_figures(figures), m_sideColumn(sideColumn) {
    Q_ASSERT(besideLayout.indexOf(&figures) == besideLayout.count() - 1);
    while (m_sideSpacer < sideColumn.count() && !sideColumn.itemAt(m_sideSpacer)->spacerItem())
        ++m_sideSpacer;
    Q_ASSERT(m_sideSpacer < sideColumn.count());
    m_sideStretch = sideColumn.stretch(m_sideSpacer);
    scroll.installEventFilter(this);
}

void TFigurePlacement::Measure() {
    Q_ASSERT(m_beside);
    QWidget* client = m_scroll.widget();
    client->layout()->activate();
    m_besideMinimum = client->minimumSizeHint();
}

bool TFigurePlacement::eventFilter(QObject* watched, QEvent* event) {
    // Before the scroll area lays out its client area for the new size.
    if (watched == &m_scroll && event->type() == QEvent::Resize && m_besideMinimum.isValid())
        Place();
    return QObject::eventFilter(watched, event);
}

void TFigurePlacement::Place() {
    // Decided on the scroll area's own size, not on its viewport's, which a
    // scroll bar coming or going would change back and forth.
    const QSize room = m_scroll.maximumViewportSize();
    int needed = m_besideMinimum.width();
    if (room.height() < m_besideMinimum.height())
        needed += m_scroll.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &m_scroll);
    const bool beside = room.width() >= needed;
    if (beside == m_beside)
        return;
    m_beside = beside;
    QBoxLayout& from = beside ? m_belowLayout : m_besideLayout;
    QBoxLayout& to = beside ? m_besideLayout : m_belowLayout;
    from.removeItem(&m_figures);
    m_figures.setParent(nullptr); // a layout joins another only without a parent
    to.addLayout(&m_figures);
    m_figures.setAlignment(beside ? Qt::Alignment() : Qt::AlignHCenter); // as one block
    // With the figures below the grid, the side column keeps to its own height:
    // its buttons stay under its fields instead of at the foot of the figures.
    // (A stretch factor would expand it as much as an expanding spacer.)
    QSpacerItem* spacer = m_sideColumn.itemAt(m_sideSpacer)->spacerItem();
    spacer->changeSize(spacer->sizeHint().width(), 0, QSizePolicy::Minimum,
                       beside ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    m_sideColumn.setStretch(m_sideSpacer, beside ? m_sideStretch : 0);
    m_besideLayout.setAlignment(&m_sideColumn, beside ? Qt::Alignment() : Qt::AlignTop);
    m_sideColumn.invalidate(); // it cached its spacer's old size
    m_besideLayout.invalidate();
}
