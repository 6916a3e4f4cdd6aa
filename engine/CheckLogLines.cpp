#include "engine/CheckLogLines.h"

void TCheckLogLines::ReplayInto(ICheckLog& log) const {
    ReplayCheckLog(m_lines, log);
}

void ReplayCheckLog(const std::vector<TCheckLogLine>& lines, ICheckLog& log) {
    log.Clear();
    TLogColour colour = TLogColour::Default;
    bool bold = false;
    for (const TCheckLogLine& line : lines) {
        if (line.Colour != colour) {
            log.SetColour(line.Colour);
            colour = line.Colour;
        }
        if (line.Bold && !bold) {
            log.SetBold();
            bold = true;
        }
        log.AddLine(line.Text);
    }
}

const char* LogColourName(TLogColour colour) {
    switch (colour) {
    case TLogColour::Red:
        return "red";
    case TLogColour::Green:
        return "green";
    case TLogColour::Default:
        break;
    }
    return "default";
}
