#pragma once
// The fields of one line of a block pasted from a spreadsheet or read from a
// CSV file: the level points of the storey loads and the wind tunnel loads.

#include <string_view>
#include <vector>

// Splits at tabs where the line has any, else at semicolons, else at commas
// when the comma is no decimal separator, else at runs of blanks. Each field
// is trimmed of blanks and of the double quotes a CSV writer may add; trailing
// empty fields (a spreadsheet's empty columns) are dropped.
std::vector<std::string_view> PastedFields(std::string_view line, char decimalSeparator);

// A line of a pasted block or file that holds something: its number, counted
// from 1 over every line, and its fields.
struct TPastedLine {
    int Number = 0;
    std::vector<std::string_view> Fields;
};

// The lines of `text` that hold a field, split at line breaks; blank lines
// are left out but counted.
std::vector<TPastedLine> PastedLines(std::string_view text, char decimalSeparator);
