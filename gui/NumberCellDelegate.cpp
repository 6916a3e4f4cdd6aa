/*
 * Restricts in-place editing of cells to numbers by putting a validator on the line editor that
 * the standard delegate creates. The validator tries the number parser first and uses a pattern
 * only for unfinished input. It copies the separator when the editor is created, so a changed
 * separator reaches the next editor, not one already open.
 */
#include "gui/NumberCellDelegate.h"

#include "engine/NumberText.h"

#include <QLineEdit>
#include <QRegularExpression>

TNumberValidator::TNumberValidator(char decimalSeparator, QObject* parent)
    : QValidator(parent), m_separator(decimalSeparator) {}

QValidator::State TNumberValidator::validate(QString& input, int&) const {
    double value = 0;
    if (TryTextToFloat(input.toStdString(), m_separator, value))
        return Acceptable;
    // What a number looks like on the way to being typed, with this separator.
    const QString separator = QRegularExpression::escape(QString(QChar::fromLatin1(m_separator)));
    // With ',' as separator, "1,5e-" matches; "1.5" does not.
    const QRegularExpression beginning(
        QStringLiteral(R"(^\s*[+-]?\d*(%1\d*)?([eE][+-]?\d*)?\s*$)").arg(separator));
    return beginning.match(input).hasMatch() ? Intermediate : Invalid;
}

TNumberCellDelegate::TNumberCellDelegate(char decimalSeparator, QObject* parent)
    : QStyledItemDelegate(parent), m_separator(decimalSeparator) {}

QWidget* TNumberCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // An editor of another kind gives null here and stays as it is. The line edit owns its
    // validator and deletes it.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setValidator(new TNumberValidator(m_separator, line));
    return editor;
}
