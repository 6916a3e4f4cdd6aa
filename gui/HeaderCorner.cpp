/*
 * Puts a text into a table's corner button and fits the width of the row-label column below it.
 * The text is drawn by an event filter that takes over the button's painting. The button owns that
 * filter, which is found again by its object name, so a later call changes the text instead of
 * adding a second filter.
 */
#include "gui/HeaderCorner.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTableView>

#include <algorithm>

namespace {

class TCornerText : public QObject {
  public:
    TCornerText(QAbstractButton* corner, const QString& text, Qt::Alignment alignment)
        : QObject(corner), m_text(text), m_alignment(alignment) {
        setObjectName(Name);
    }
    static constexpr const char* Name = "headerCornerText";

    void Set(const QString& text, Qt::Alignment alignment) {
        m_text = text;
        m_alignment = alignment;
    }

    // True for a paint event keeps the button from painting itself over the header section drawn
    // here; other events go on to it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        auto* button = static_cast<QAbstractButton*>(watched);
        QStyleOptionHeader option;
        option.initFrom(button);
        option.rect = button->rect();
        option.text = m_text;
        option.textAlignment = m_alignment;
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.orientation = Qt::Horizontal;
        option.state |= QStyle::State_Raised;
        QStylePainter painter(button);
        painter.drawControl(QStyle::CE_Header, option);
        return true;
    }

  private:
    QString m_text;
    Qt::Alignment m_alignment;
};

} // namespace

void SetHeaderCornerText(QTableView& table, const QString& text, Qt::Alignment alignment) {
    auto* corner = table.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (!corner)
        return;
    if (auto* existing = corner->findChild<QObject*>(QString::fromLatin1(TCornerText::Name),
                                                     Qt::FindDirectChildrenOnly)) {
        // The cast rests on the object name alone, so no other direct child of the corner may
        // carry it.
        static_cast<TCornerText*>(existing)->Set(text, alignment);
    } else {
        corner->installEventFilter(new TCornerText(corner, text, alignment));
    }
    corner->update();
}

void FitRowLabelColumn(QTableView& table, int least) {
    // The header's own measure of a section: its label in bold, with margins.
    QHeaderView* side = table.verticalHeader();
    // With `least` 60, a hint of 48 gives 60 and a hint of 75 gives 75. The width is fixed, so
    // longer labels need another call.
    side->setFixedWidth(std::max(least, side->sizeHint().width()));
}
