#pragma once
// The wind tunnel check as tables of text, for the command-line tool and the
// design report alike, so both show the same digits.

#include "engine/WindTunnel.h"
#include "report/ResultTexts.h"

// Per component (X1, X2, Torsion): the tunnel's envelope and its case, the
// Standard Method's value, their ratio, the removal configuration's envelope
// ("" without one), the floor, the figure that governs it and the factor. A
// header row first.
TSheetTable TunnelComponentTable(const TTunnelCheck& check, char decimalSeparator);

// Per tested case and component: the tested base moment (or torque), its
// ratio to the Standard Method's, the factor and the adopted value. A header
// row first.
TSheetTable TunnelCaseTable(const TTunnelCheck& check, const TStoreyProfile& profile,
                            char decimalSeparator);

// Per adopted case: the base shears Σ Fx, Σ Fy, the base moments Σ Z·Fx,
// Σ Z·Fy and the base torque Σ Mz, in the building's axes. A header row first.
TSheetTable AdoptedBaseActionsTable(const TTunnelCheck& check, const TStoreyProfile& profile,
                                    char decimalSeparator);

// The whole check as text, as `tavorel-cli tunnel` prints it and the window
// shows it: a heading, the rule, the three tables above with tab-separated
// cells, each followed by an empty line, and a line per reading.
std::string TunnelCheckText(const TTunnelCheck& check, const TStoreyProfile& profile,
                            char decimalSeparator);
