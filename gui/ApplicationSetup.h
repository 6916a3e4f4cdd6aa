#pragma once
// What the program sets for the whole process once the application object
// exists: called by the program's main (and by tests that stand in for it).

// How long a hint stays up once shown; each widget carries it.
constexpr int HintDisplayTime = 60000; // ms

// Installs the application-wide style (hints appear after 800 ms) and keeps
// the C library's numbers in the C locale. The application object sets the
// process locale from the environment; libraries that format numbers with the
// C library (the workbook writer) would then write "46,9" into a file format
// that wants "46.9". The windows take the user's separator from QLocale,
// which does not depend on the C library's locale. Once the event loop runs,
// sets the program's icon and registers the fonts the program ships for the
// design report (drawing/ReportFonts.h).
void SetUpApplication();

// Called before the application object exists: on Linux, loads the system's
// font configuration on a second thread while the toolkit connects to the
// display, so that the window's first text does not wait for it.
void StartLoadingFontConfiguration();
