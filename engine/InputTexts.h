#pragma once
// The input as plain texts (what the building model holds and the window
// shows), and the calculation's input source over them.

#include "engine/CalculationPorts.h"

#include <array>
#include <map>
#include <string>
#include <vector>

constexpr int StoreyGridColumns = 6; // label, floor height, B, D, Z, Ze

// What the calculation reads, as texts (engine/InputFlow.h).
struct TInputTexts {
    std::map<TField, std::string> Fields;
    std::array<int, ChoiceCount> Choices{}; // by TChoice: selected index, -1 for none
    // Storey grid rows 0..N+3, each with columns 0..5; row 0 holds the headers.
    std::vector<std::array<std::string, StoreyGridColumns>> Grid;
};

// Headers, N + 4 rows, row labels ("Ground", "1".."N", "Roof", " "), all data
// cells of the rows that existed before kept, new ones empty.
void ResizeStoreyGrid(TInputTexts& texts, int storeyCount);

// The worked building the input window starts with: 66 storeys, 46.9 m square,
// 295.100 m high.
TInputTexts DefaultInputTexts();

const char* StoreyGridHeader(int col); // "Storey", "Floor height(m)", ...

class TTextSource : public IInputSource {
  public:
    explicit TTextSource(TInputTexts texts) : m_texts(std::move(texts)) {}
    std::string GetFieldText(TField field) const override;
    int GetChoiceIndex(TChoice choice) const override;
    std::string GetCellText(int col, int row) const override;
    // Editing the texts between calculations (tests, benchmarks); the
    // calculation never calls these.
    void SetCellText(int col, int row, const std::string& text);
    void SetFieldText(TField field, const std::string& text);

    TInputTexts& Texts() { return m_texts; }
    const TInputTexts& Texts() const { return m_texts; }

  private:
    TInputTexts m_texts;
};
