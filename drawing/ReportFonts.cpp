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
#ifndef TAVOREL_CJK_FONT_NAME
#error "the build names the shipped Chinese font"
#endif

QStringList ReportFontFamilies() {
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")};
}

QString ShippedFontFolder() {
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                               .filePath(QStringLiteral(TAVOREL_FONTS_FROM_PROGRAM)));
}

namespace {

// Read here, not by name: on Windows the font library would open the file by
// its name in the ANSI code page, which cannot spell every install folder (a
// user's folder named in Chinese).
void RegisterFontFile(const QString& path) {
    QFile font(path);
    if (font.open(QIODevice::ReadOnly))
        QFontDatabase::addApplicationFontFromData(font.readAll());
}

// From the CJK Radicals Supplement on: ideographs, kana, Hangul, their
// punctuation and full-width forms, none of which the Latin fonts have.
bool NeedsCjkFont(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x2E80)
            return true;
    return false;
}

// Every font file of `folder` but the Chinese one.
void RegisterLatinFonts(const QString& folder) {
    const QStringList files = QDir(folder).entryList(
        {QStringLiteral("*.ttf"), QStringLiteral("*.ttc"), QStringLiteral("*.otf")}, QDir::Files,
        QDir::Name);
    for (const QString& file : files)
        if (file != QStringLiteral(TAVOREL_CJK_FONT_NAME))
            RegisterFontFile(QDir(folder).filePath(file));
}

} // namespace

void EnsureShippedFontsRegistered(const QString& text) {
    static bool latin = false;
    static bool cjk = false;
    if (!latin) {
        RegisterLatinFonts(ShippedFontFolder());
        latin = true;
    }
    if (!cjk && NeedsCjkFont(text)) {
        RegisterFontFile(QDir(ShippedFontFolder()).filePath(QStringLiteral(TAVOREL_CJK_FONT_NAME)));
        cjk = true;
    }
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
