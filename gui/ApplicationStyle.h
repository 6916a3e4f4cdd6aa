#pragma once
// What the program sets for all its windows at once.

// How long a hint stays up once shown; each widget carries it.
constexpr int HintDisplayTime = 60000; // ms

// Installs the application-wide style (hints appear after 800 ms). Called
// once by the program's main, after the application object exists.
void InstallApplicationStyle();
