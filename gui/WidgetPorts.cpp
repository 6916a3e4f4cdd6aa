#include "gui/WidgetPorts.h"

#include <QTextBlock>
#include <QTextCursor>

int ChoicePosition(const QComboBox& list) {
    if (!list.isEditable())
        return list.currentIndex();
    return list.findText(list.currentText(), Qt::MatchFixedString); // whole text, any case
}

TWidgetWindow::TWidgetWindow(std::map<TField, QLineEdit*> fields,
                             std::map<TChoice, QComboBox*> choices, TStoreyGrid& grid)
    : m_fields(std::move(fields)), m_choices(std::move(choices)), m_grid(grid) {}

std::string TWidgetWindow::GetFieldText(TField field) const {
    return m_fields.at(field)->text().toStdString();
}

int TWidgetWindow::GetChoiceIndex(TChoice choice) const {
    return ChoicePosition(*m_choices.at(choice));
}

std::string TWidgetWindow::GetCellText(int col, int row) const {
    return m_grid.CellText(col, row).toStdString();
}

void TWidgetWindow::SetCellText(int col, int row, const std::string& text) {
    m_grid.SetCellText(col, row, QString::fromStdString(text));
}

void TWidgetWindow::SetFieldText(TField field, const std::string& text) {
    m_fields.at(field)->setText(QString::fromStdString(text));
}

void TTextEditCheckLog::Clear() {
    m_edit.clear();
    m_colour = TLogColour::Default;
    m_bold = false;
    m_empty = true;
}

void TTextEditCheckLog::AddLine(const std::string& text) {
    QTextCharFormat format;
    if (m_colour == TLogColour::Red)
        format.setForeground(Red);
    if (m_colour == TLogColour::Green)
        format.setForeground(Green);
    format.setFontWeight(m_bold ? QFont::Bold : QFont::Normal);

    QTextCursor cursor(m_edit.document());
    cursor.movePosition(QTextCursor::End);
    if (!m_empty)
        cursor.insertBlock();
    cursor.setBlockCharFormat(format);
    cursor.insertText(QString::fromStdString(text), format);
    m_empty = false;
}
