#include "drawing/ReportFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QSet>
#include <QTextLayout>

#ifndef TAVOREL_FONTS_FROM_PROGRAM
#error "the build defines where the shipped fonts lie"
#endif

QStringList ReportFontFamilies() {
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")};
}

QString ShippedFontFolder() {
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                               .filePath(QStringLiteral(TAVOREL_FONTS_FROM_PROGRAM)));
}

QStringList RegisterShippedFonts(const QString& folder) {
    QStringList families;
    const QStringList files = QDir(folder).entryList(
        {QStringLiteral("*.ttf"), QStringLiteral("*.ttc"), QStringLiteral("*.otf")}, QDir::Files,
        QDir::Name);
    for (const QString& file : files) {
        // Read here, not by name: on Windows the font library would open the
        // file by its name in the ANSI code page, which cannot spell every
        // install folder (a user's folder named in Chinese).
        QFile font(QDir(folder).filePath(file));
        if (!font.open(QIODevice::ReadOnly))
            continue;
        const int id = QFontDatabase::addApplicationFontFromData(font.readAll());
        if (id >= 0)
            families << QFontDatabase::applicationFontFamilies(id);
    }
    families.removeDuplicates();
    return families;
}

void EnsureShippedFontsRegistered() {
    static const bool registered = [] {
        RegisterShippedFonts();
        return true;
    }();
    (void)registered;
}

namespace {

// Space, line and paragraph separators, controls and format characters
// (a soft hyphen, a zero-width joiner) draw nothing.
bool DrawsNothing(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
        return true;
    default:
        return false;
    }
}

// Laid out as the painter lays it out, fallback fonts included: glyph 0 is
// the empty box a font draws for a character it does not have.
bool HasGlyph(char32_t c, const QFont& font) {
    QTextLayout layout(QString::fromUcs4(&c, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns())
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                return false;
    return true;
}

} // namespace

QString CharactersWithoutGlyph(const QString& text, const QFont& font) {
    QString missing;
    QSet<char32_t> seen;
    for (const char32_t c : text.toUcs4()) {
        if (seen.contains(c) || DrawsNothing(c))
            continue;
        seen.insert(c);
        if (!HasGlyph(c, font))
            missing += QString::fromUcs4(&c, 1);
    }
    return missing;
}
