#include "InputTexts.h"

#include <string>

namespace {

constexpr const char* GridHeaders[StoreyGridColumns] = {"Storey", "Floor height(m)", "B(m)",
                                                        "D(m)",   "Z(m)",            "Ze(m)"};

std::string RowLabel(int row, int storeyCount) {
    if (row == 1) return "Ground";
    if (row == storeyCount + 2) return "Roof";
    if (row == storeyCount + 3) return " ";
    return std::to_string(row - 1);
}

} // namespace

const char* StoreyGridHeader(int col) {
    return col >= 0 && col < StoreyGridColumns ? GridHeaders[col] : "";
}

void ResizeStoreyGrid(TInputTexts& texts, int storeyCount) {
    if (storeyCount < 0) storeyCount = 0;
    using TRow = std::array<std::string, StoreyGridColumns>;
    std::vector<TRow>& grid = texts.Grid;
    // The Roof row carries its own cells to its new place.
    const int oldCount = static_cast<int>(grid.size()) - 4;
    TRow roof{};
    if (oldCount >= 0) roof = grid[oldCount + 2];
    std::vector<TRow> resized(storeyCount + 4);
    for (int r = 1; r <= storeyCount + 1; ++r) {
        if (r < static_cast<int>(grid.size()) && (oldCount < 0 || r <= oldCount + 1)) resized[r] = grid[r];
    }
    if (oldCount >= 0) resized[storeyCount + 2] = roof;
    for (int c = 0; c < StoreyGridColumns; ++c) resized[0][c] = GridHeaders[c];
    for (int r = 1; r <= storeyCount + 3; ++r) resized[r][0] = RowLabel(r, storeyCount);
    resized[storeyCount + 3] = TRow{};
    resized[storeyCount + 3][0] = " ";
    grid = std::move(resized);
}

TInputTexts DefaultInputTexts() {
    TInputTexts t;
    t.Fields = {
        {TField::Edit2, "46.9"},   {TField::Edit1, "46.9"},    {TField::Edit3, "295.100"},
        {TField::Edit9, "0"},      {TField::Edit12, "295.100"}, {TField::Edit11, "66"},
        {TField::Edit10, "1"},     {TField::Edit15, "60396.5"}, {TField::Edit4, "45"},
        {TField::Edit5, "0.147"},  {TField::Edit6, "0.159"},    {TField::Edit16, "0"},
        {TField::Edit17, "0"},     {TField::Edit19, "0"},
    };
    // ComboBox1 "Rectangular", ComboBox2 "Other", ComboBox3 "Steel/Concrete", ComboBox4 "1".
    t.Choices = {0, 0, 2, 0};
    t.CornerType = 0;
    ResizeStoreyGrid(t, 66);

    // Floor heights from Ground (row 1) up; they add up to 295.100 m.
    auto floorHeight = [](int floor) -> const char* {
        switch (floor) {
        case 0: return "7.000";
        case 1: return "6.600";
        case 2: return "5.800";
        case 3: return "6.000";
        case 4: return "5.500";
        case 5: return "5.100";
        case 19: case 36: case 51: case 63: return "4.400";
        case 20: case 37: case 52: return "5.100";
        case 66: return "3.600";
        default: return "4.200";
        }
    };
    for (int floor = 0; floor <= 66; ++floor) t.Grid[floor + 1][1] = floorHeight(floor);
    t.Grid[68][1] = "0.000";
    for (int r = 1; r <= 68; ++r) {
        t.Grid[r][2] = "46.9";
        t.Grid[r][3] = "46.9";
    }
    return t;
}

std::string TTextWindow::GetFieldText(TField field) const {
    auto it = m_texts.Fields.find(field);
    return it == m_texts.Fields.end() ? std::string() : it->second;
}

int TTextWindow::GetChoiceIndex(TChoice choice) const {
    return m_texts.Choices[static_cast<int>(choice)];
}

std::string TTextWindow::GetCellText(int col, int row) const {
    if (row < 0 || row >= static_cast<int>(m_texts.Grid.size()) || col < 0 || col >= StoreyGridColumns)
        return {};
    return m_texts.Grid[row][col];
}

void TTextWindow::SetCellText(int col, int row, const std::string& text) {
    if (row < 0 || row >= static_cast<int>(m_texts.Grid.size()) || col < 0 || col >= StoreyGridColumns)
        return;
    m_texts.Grid[row][col] = text;
}

void TTextWindow::SetFieldText(TField field, const std::string& text) { m_texts.Fields[field] = text; }
