#pragma once
// The calculation's two ports over the input window's widgets: the fields,
// lists and storey grid it reads and writes back, and the Check log.

#include "engine/CalculationPorts.h"
#include "gui/StoreyGrid.h"

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <map>

// A list's position as the calculation sees it: the selected item, or for a
// list the user can type into, the item matching the typed text (-1 for none).
int ChoicePosition(const QComboBox& list);

class TWidgetWindow : public IInputWindow {
  public:
    TWidgetWindow(std::map<TField, QLineEdit*> fields, std::map<TChoice, QComboBox*> choices,
                  TStoreyGrid& grid);

    std::string GetFieldText(TField field) const override;
    int GetChoiceIndex(TChoice choice) const override;
    std::string GetCellText(int col, int row) const override;
    void SetCellText(int col, int row, const std::string& text) override;
    void SetFieldText(TField field, const std::string& text) override;

    QLineEdit* FieldEdit(TField field) const { return m_fields.at(field); }

  private:
    std::map<TField, QLineEdit*> m_fields;
    std::map<TChoice, QComboBox*> m_choices;
    TStoreyGrid& m_grid;
};

// Each line in the colour and weight in force when it was added.
class TTextEditCheckLog : public ICheckLog {
  public:
    static constexpr QColor Red{255, 0, 0};
    static constexpr QColor Green{0, 128, 0};

    explicit TTextEditCheckLog(QTextEdit& edit) : m_edit(edit) {}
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
