#include "engine/PastedFields.h"

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    // A spreadsheet or CSV writer may quote a field.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        s = s.substr(1, s.size() - 2);
    return s;
}

} // namespace

std::vector<std::string_view> PastedFields(std::string_view line, char decimalSeparator) {
    char separator = 0;
    if (line.find('\t') != std::string_view::npos)
        separator = '\t';
    else if (line.find(';') != std::string_view::npos)
        separator = ';';
    else if (decimalSeparator != ',' && line.find(',') != std::string_view::npos)
        separator = ',';
    std::vector<std::string_view> fields;
    if (separator != 0) {
        std::size_t start = 0;
        while (true) {
            const std::size_t end = line.find(separator, start);
            fields.push_back(Trimmed(line.substr(start, end - start)));
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
        // Trailing empty fields (a spreadsheet's empty columns) carry nothing.
        while (fields.size() > 1 && fields.back().empty())
            fields.pop_back();
        return fields;
    }
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\r'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\r')
            ++i;
        if (i > start)
            fields.push_back(Trimmed(line.substr(start, i - start)));
    }
    return fields;
}

std::vector<TPastedLine> PastedLines(std::string_view text, char decimalSeparator) {
    std::vector<TPastedLine> lines;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        std::vector<std::string_view> fields = PastedFields(line, decimalSeparator);
        if (fields.empty() || (fields.size() == 1 && fields[0].empty()))
            continue;
        lines.push_back({number, std::move(fields)});
    }
    return lines;
}
