#include "engine/InputTexts.h"

#include "engine/InputDescriptions.h"
#include "engine/StoreyRows.h"

#include <string>

namespace {

constexpr const char* GridHeaders[StoreyGridColumns] = {
    "Storey", "Floor height(m)", "B(m)", "D(m)", "Z(m)", "Ze(m)"};

// The grid's spare row under the Roof is labelled blank.
std::string GridRowLabel(int row, int storeyCount) {
    return row == storeyCount + 3 ? " " : StoreyRowLabel(row, storeyCount);
}

} // namespace

const char* StoreyGridHeader(int col) {
    return col >= 0 && col < StoreyGridColumns ? GridHeaders[col] : "";
}

void ResizeStoreyGrid(TInputTexts& texts, int storeyCount) {
    if (storeyCount < 0)
        storeyCount = 0;
    using TRow = std::array<std::string, StoreyGridColumns>;
    std::vector<TRow>& grid = texts.Grid;
    // The Roof row carries its own cells to its new place.
    const int oldCount = static_cast<int>(grid.size()) - 4;
    TRow roof{};
    if (oldCount >= 0)
        roof = grid[oldCount + 2];
    std::vector<TRow> resized(storeyCount + 4);
    for (int r = 1; r <= storeyCount + 1; ++r) {
        if (r < static_cast<int>(grid.size()) && (oldCount < 0 || r <= oldCount + 1))
            resized[r] = grid[r];
    }
    if (oldCount >= 0)
        resized[storeyCount + 2] = roof;
    for (int c = 0; c < StoreyGridColumns; ++c)
        resized[0][c] = GridHeaders[c];
    for (int r = 1; r <= storeyCount + 3; ++r)
        resized[r][0] = GridRowLabel(r, storeyCount);
    resized[storeyCount + 3] = TRow{};
    resized[storeyCount + 3][0] = " ";
    grid = std::move(resized);
}

TInputTexts DefaultInputTexts() {
    TInputTexts t;
    t.Fields = {
        {TField::Breadth, "46.9"},
        {TField::Depth, "46.9"},
        {TField::Height, "295.100"},
        {TField::HeightOfReduction, "0"},
        {TField::Hb, "295.100"},
        {TField::StoreyCount, "66"},
        {TField::TopographicMultiplier, "1"},
        {TField::Mh, "60396.5"},
        {TField::WindDirection, "45"},
        {TField::Nx, "0.147"},
        {TField::Ny, "0.159"},
        {TField::CornerW, "0"},
        {TField::CornerTheta, "0"},
        {TField::CornerR, "0"},
    };
    // "Rectangular", "Other", "Steel/Concrete", 1 year, no corner effect.
    t.Choices = {0, 0, 2, 0, 0};
    ResizeStoreyGrid(t, 66);

    // Floor heights from Ground (row 1) up; they add up to 295.100 m.
    auto floorHeight = [](int floor) -> const char* {
        switch (floor) {
        case 0:
            return "7.000";
        case 1:
            return "6.600";
        case 2:
            return "5.800";
        case 3:
            return "6.000";
        case 4:
            return "5.500";
        case 5:
            return "5.100";
        case 19:
        case 36:
        case 51:
        case 63:
            return "4.400";
        case 20:
        case 37:
        case 52:
            return "5.100";
        case 66:
            return "3.600";
        default:
            return "4.200";
        }
    };
    for (int floor = 0; floor <= 66; ++floor)
        t.Grid[floor + 1][GridFloorHeightColumn] = floorHeight(floor);
    t.Grid[68][GridFloorHeightColumn] = "0.000";
    for (int r = 1; r <= 68; ++r) {
        t.Grid[r][GridBreadthColumn] = "46.9";
        t.Grid[r][GridDepthColumn] = "46.9";
    }
    return t;
}

std::string TTextSource::GetFieldText(TField field) const {
    auto it = m_texts.Fields.find(field);
    return it == m_texts.Fields.end() ? std::string() : it->second;
}

int TTextSource::GetChoiceIndex(TChoice choice) const {
    return m_texts.Choices[static_cast<int>(choice)];
}

std::string TTextSource::GetCellText(int col, int row) const {
    if (row < 0 || row >= static_cast<int>(m_texts.Grid.size()) || col < 0 ||
        col >= StoreyGridColumns)
        return {};
    return m_texts.Grid[row][col];
}

void TTextSource::SetCellText(int col, int row, const std::string& text) {
    if (row < 0 || row >= static_cast<int>(m_texts.Grid.size()) || col < 0 ||
        col >= StoreyGridColumns)
        return;
    m_texts.Grid[row][col] = text;
}

void TTextSource::SetFieldText(TField field, const std::string& text) {
    m_texts.Fields[field] = text;
}
