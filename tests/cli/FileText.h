#pragma once
// Whole files as text, for tests that write inputs and read outputs.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void Write(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}
