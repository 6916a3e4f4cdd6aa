#include "gui/WidgetPorts.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

int ChoicePosition(const QComboBox& list) {
    if (!list.isEditable())
        return list.currentIndex();
    return list.findText(list.currentText(), Qt::MatchFixedString); // whole text, any case
}

void TTextEditCheckLog::Show(const std::vector<TCheckLogLine>& lines) {
    Clear();
    QTextCursor whole(m_edit.document());
    whole.beginEditBlock();
    ReplayCheckLog(lines, *this); // its Clear() finds the box empty
    whole.endEditBlock();
}

void TTextEditCheckLog::Clear() {
    if (!m_edit.document()->isEmpty())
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

QList<QKeySequence> RedoShortcuts() {
    // Both common keys, whatever the platform's own: the platform's may be
    // one of them, and a key bound twice to one action is ambiguous to Qt,
    // which then triggers neither.
    QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                             QKeySequence(Qt::CTRL | Qt::Key_Y)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Redo))
        if (!keys.contains(key))
            keys.push_back(key);
    return keys;
}

bool IsUndoOrRedoKey(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Undo))
        return true;
    const QKeySequence pressed(key.keyCombination());
    return RedoShortcuts().contains(pressed);
}
