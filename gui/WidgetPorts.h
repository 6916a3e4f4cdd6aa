#pragma once
// A list's position as the model keeps it, and the Check log in a text box.

#include "engine/CalculationPorts.h"
#include "engine/CheckLogLines.h"

#include <QColor>
#include <QComboBox>
#include <QKeySequence>
#include <QList>
#include <QTextEdit>

// A list's position as the calculation sees it: the selected item, or for a
// list the user can type into, the item matching the typed text (-1 for none).
int ChoicePosition(const QComboBox& list);

// Undo and redo keys, which the window's Edit menu answers whichever
// widget has the focus.
bool IsUndoOrRedoKey(const class QKeyEvent& key);
// Ctrl+Shift+Z and Ctrl+Y, and the platform's own redo keys, each once.
QList<QKeySequence> RedoShortcuts();

// Each line in the colour and weight in force when it was added.
class TTextEditCheckLog : public ICheckLog {
  public:
    static constexpr QColor Red{255, 0, 0};
    static constexpr QColor Green{0, 128, 0};

    explicit TTextEditCheckLog(QTextEdit& edit) : m_edit(edit) {}
    // The whole log in place of what the box held, laid out once: a line at
    // a time, the box laid its text out again after every line.
    void Show(const std::vector<TCheckLogLine>& lines);
    void Clear() override;
    void SetColour(TLogColour colour) override { m_colour = colour; }
    void SetBold() override { m_bold = true; }
    void AddLine(const std::string& text) override;

  private:
    QTextEdit& m_edit;
    TLogColour m_colour = TLogColour::Default;
    bool m_bold = false;
    bool m_empty = true;
};
