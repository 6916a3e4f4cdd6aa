/*
 * Takes the default locale's decimal mark if it is one ASCII character, else a point.
 */
#include "gui/DecimalSeparator.h"

#include <QLocale>
#include <QString>

char LocaleDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 0x80)
        return point.at(0).toLatin1();
    return '.';
}
