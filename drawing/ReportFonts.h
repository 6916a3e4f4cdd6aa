#pragma once
// The design report's fonts: DejaVu Sans for Latin text and symbols,
// WenQuanYi Micro Hei for Chinese. They ship with the program (see
// cmake/ReportFonts.cmake), so that the report looks the same on every
// machine and a Chinese title block prints on one that has no Chinese font,
// or no font at all (the offscreen platform on Windows reads none of the
// system's).

#include <QFont>
#include <QString>
#include <QStringList>

// The report's families, in the order a character is looked up in them.
QStringList ReportFontFamilies();

// The folder the program's fonts ship in, relative to the running program.
QString ShippedFontFolder();

// Registers the Latin fonts of ShippedFontFolder() on the first call, and the
// Chinese font on the first call whose `text` has a character of the
// Chinese, Japanese or Korean blocks (a title block "大廈"): reading it takes
// longer than drawing the rest of a report. A report is drawn after a call
// with all of its texts; the window makes one as soon as it shows.
void EnsureShippedFontsRegistered(const QString& text = {});

// The characters of `text` (each once, in order) that `font`, with every
// fallback it has, draws as an empty box. White space and format characters
// draw nothing and are not listed.
QString CharactersWithoutGlyph(const QString& text, const QFont& font);
