#pragma once
// Cells that take numbers only: the editor refuses any keystroke that cannot
// lead to a number written with the user's decimal separator, and leaves a
// text that is not yet one (blank, "-", "12e") without putting it in the cell.

#include <QStyledItemDelegate>
#include <QValidator>

// Accepts what the program reads as a number (TryTextToFloat with
// `decimalSeparator`); a beginning of one is intermediate; anything else invalid.
class TNumberValidator : public QValidator {
  public:
    TNumberValidator(char decimalSeparator, QObject* parent);
    State validate(QString& input, int& pos) const override;

  private:
    char m_separator;
};

class TNumberCellDelegate : public QStyledItemDelegate {
  public:
    TNumberCellDelegate(char decimalSeparator, QObject* parent);
    void SetDecimalSeparator(char decimalSeparator) { m_separator = decimalSeparator; }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

  private:
    char m_separator;
};
