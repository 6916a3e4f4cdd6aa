#pragma once
// A Check log held as lines, each with the colour and bold state in force
// when it was added: what the command-line tool prints and the tests compare,
// and the buffer a calculation writes before it commits.

#include "engine/CalculationPorts.h"

#include <string>
#include <vector>

struct TCheckLogLine {
    TLogColour Colour = TLogColour::Default;
    bool Bold = false;
    std::string Text;
    bool operator==(const TCheckLogLine&) const = default;
};

class TCheckLogLines : public ICheckLog {
  public:
    void Clear() override {
        m_lines.clear();
        m_colour = TLogColour::Default;
        m_bold = false;
    }
    void SetColour(TLogColour colour) override { m_colour = colour; }
    void SetBold() override { m_bold = true; }
    void AddLine(const std::string& text) override { m_lines.push_back({m_colour, m_bold, text}); }

    const std::vector<TCheckLogLine>& Lines() const { return m_lines; }
    // Writes the lines into another log, with the colour and bold changes
    // that reproduce them.
    void ReplayInto(ICheckLog& log) const;

  private:
    std::vector<TCheckLogLine> m_lines;
    TLogColour m_colour = TLogColour::Default;
    bool m_bold = false;
};

// Writes `lines` into `log`, with the colour and bold changes that reproduce them.
void ReplayCheckLog(const std::vector<TCheckLogLine>& lines, ICheckLog& log);

const char* LogColourName(TLogColour colour); // "default", "red", "green"
