#pragma once
// Whole files as text, and CSV files as rows, for tests that write inputs
// and read outputs.

#include <filesystem>
#include <string>
#include <vector>

// The file's bytes as they are; empty when it cannot be read.
std::string ReadFileText(const std::filesystem::path& file);
void WriteFileText(const std::filesystem::path& file, const std::string& text);

// Rows of a CSV file; quoted fields may hold commas and doubled quotes.
std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& file);
