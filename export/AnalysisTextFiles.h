#pragma once
// The tables of the ETABS and SAP2000 workbooks (export/AnalysisImportFiles.h)
// in those programs' own text formats, a file a modeller can read and diff
// against a model's text export: SAP2000's database text (.s2k), "TABLE:"
// blocks of Field=Value rows; and the sections of an ETABS model text file
// (.e2k) that hold units, load patterns with their user wind loads, load
// cases and combinations. Units are kN and m; numbers always use the point.

#include "engine/StoreyLoads.h"

#include <string>

// The SAP2000 tables, after a program control table that gives the units.
// Throws TUserError (input refused) as Sap2000ImportTables does, and for a
// name holding a double quote, which the text cannot carry.
std::string Sap2000S2kText(const TStoreyLoads& loads);

// The ETABS tables as .e2k sections, written in the program's keywords.
// Throws TUserError (input refused) for a name holding a double quote.
std::string EtabsE2kText(const TStoreyLoads& loads);
