#include "model/BuildingModel.h"

#include "engine/CheckAndCalculate.h"
#include "engine/NumberText.h"
#include "engine/StoreyRows.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <type_traits>

namespace {

// Edits of one field, or of one list's typed text, merge into one undo step.
int FieldMergeKey(TField field) {
    return static_cast<int>(field);
}
int ChoiceMergeKey(TChoice choice) {
    return static_cast<int>(std::size(AllFields)) + static_cast<int>(choice);
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// A block's lines, without carriage returns and without the newline that
// ends the last one.
std::vector<std::string> BlockLines(std::string block) {
    block.erase(std::remove(block.begin(), block.end(), '\r'), block.end());
    if (!block.empty() && block.back() == '\n')
        block.pop_back();
    if (block.empty())
        return {};
    return Split(block, '\n');
}

bool IsInputColumn(int col) {
    return col >= FirstInputGridColumn && col <= LastInputGridColumn;
}

TBuildingState StateOf(const TInputTexts& texts) {
    TBuildingState state;
    for (const auto& [field, text] : texts.Fields)
        if (field != TField::Height && field != TField::StoreyCount)
            state.Fields[field] = text;
    state.Choices = texts.Choices;
    for (std::size_t row = 1; row + 1 < texts.Grid.size(); ++row) {
        TRowCells cells;
        for (int col = FirstInputGridColumn; col <= LastInputGridColumn; ++col)
            cells[col - 1] = texts.Grid[row][col];
        state.Rows.push_back(cells);
    }
    return state;
}

std::string LocalisedNumberText(std::string text, char sep) {
    if (sep != '.')
        std::replace(text.begin(), text.end(), '.', sep);
    return text;
}

// The levels Z of a state's typed floor heights, summed as the calculation
// sums them, when all are numbers.
std::optional<TRowArray> LevelsOf(const TBuildingState& state, char sep) {
    TRowArray floorHeight{};
    for (std::size_t row = 0; row + 1 < state.Rows.size(); ++row)
        if (!TryTextToFloat(state.Rows[row][GridFloorHeightColumn - 1], sep, floorHeight[row + 1]))
            return std::nullopt;
    TRowArray z{};
    SumStoreyLevels(floorHeight, static_cast<int>(state.Rows.size()) - 2, z);
    return z;
}

// The roof level of a state's typed floor heights, when all are numbers.
std::optional<double> RoofOf(const TBuildingState& state, char sep) {
    const std::optional<TRowArray> z = LevelsOf(state, sep);
    return z ? std::optional<double>((*z)[state.Rows.size()]) : std::nullopt;
}

TInputTexts InputsOf(const TBuildingState& state, char sep) {
    TInputTexts texts;
    texts.Fields = state.Fields;
    const int storeyCount = static_cast<int>(state.Rows.size()) - 2;
    texts.Fields[TField::StoreyCount] = FormatFixed(storeyCount, 0, '.');
    const std::optional<double> roof = RoofOf(state, sep);
    texts.Fields[TField::Height] = roof ? FormatFixed(*roof, 3, sep) : std::string();
    texts.Choices = state.Choices;
    ResizeStoreyGrid(texts, storeyCount);
    for (int row = 1; row <= storeyCount + 2; ++row)
        for (int col = FirstInputGridColumn; col <= LastInputGridColumn; ++col)
            texts.Grid[row][col] = state.Rows[row - 1][col - 1];
    return texts;
}

// A level's own point and node belong to the level, not to its number:
// floors from `firstFloor` up move by `shift` (the Roof stays the Roof), and
// a deleted floor's go with it. Floors above the storey count move too, as
// the hidden rows of the grid do.
void MoveLevelSettings(std::optional<TStoreyLoadSettings>& settings, int firstFloor, int shift) {
    if (!settings)
        return;
    auto move = [&](auto& byLevel) {
        std::remove_reference_t<decltype(byLevel)> moved;
        for (const auto& [key, value] : byLevel) {
            if (key == RoofLevelKey || key < firstFloor) {
                moved.emplace(key, value);
                continue;
            }
            const int floor = key + shift;
            if (floor >= firstFloor && floor <= MaxStoreyCount)
                moved.emplace(floor, value);
        }
        byLevel = std::move(moved);
    };
    move(settings->LevelCentres);
    move(settings->LevelNodes);
}

// Kept loads compare by what they hold: the same loads accepted again, or
// read from the file again, are no change.
bool SameWindTunnel(const TTunnelInput* a, const TTunnelInput* b) {
    return a == b || (a && b && *a == *b);
}

} // namespace

TBuildingModel::TBuildingModel(char decimalSeparator) : m_separator(decimalSeparator) {
    New();
}

std::string TBuildingModel::FieldText(TField field) const {
    if (field == TField::StoreyCount)
        return FormatFixed(StoreyCount(), 0, '.');
    if (field == TField::Height) {
        const std::optional<double> roof = RoofLevel();
        return roof ? FormatFixed(*roof, 3, m_separator) : std::string();
    }
    // Hb kept equal to H is blank when H is.
    if (field == TField::Hb && m_state.HbFollowsRoof) {
        const std::optional<double> roof = RoofLevel();
        if (!roof || !std::isfinite(std::round(*roof * 1000)))
            return {};
    }
    auto it = m_state.Fields.find(field);
    return it == m_state.Fields.end() ? std::string() : it->second;
}

void TBuildingModel::SetFieldText(TField field, const std::string& text) {
    if (field == TField::Height || field == TField::StoreyCount)
        return; // the one is computed, the other set with SetStoreyCount
    const bool ownHb = field == TField::Hb && FieldText(field) != text;
    Edit(
        [&](TBuildingState& s) {
            s.Fields[field] = text;
            if (ownHb)
                s.HbFollowsRoof = false; // a height of its own typed
        },
        FieldMergeKey(field));
}

void TBuildingModel::SetChoice(TChoice choice, int position, bool typing) {
    Edit([&](TBuildingState& s) { s.Choices[static_cast<int>(choice)] = position; },
         typing ? ChoiceMergeKey(choice) : NoMerge);
}

void TBuildingModel::SetHbFollowsRoof(bool follows) {
    Edit([&](TBuildingState& s) { s.HbFollowsRoof = follows; });
}

bool TBuildingModel::SetStoreyCount(int count, bool* restored) {
    if (restored)
        *restored = false;
    if (count < 1 || count > MaxStoreyCount)
        return false;
    const int before = StoreyCount();
    if (count == before)
        return true;
    bool cameBack = false;
    Edit([&](TBuildingState& s) {
        TRowCells roof = s.Rows.back();
        s.Rows.pop_back();
        if (count < before) {
            // Floors count+1..before go to the front of the hidden ones.
            s.HiddenFloors.insert(s.HiddenFloors.begin(), s.Rows.begin() + count + 1, s.Rows.end());
            s.Rows.resize(count + 1);
        } else {
            for (int floor = before + 1; floor <= count; ++floor) {
                TRowCells cells{};
                if (!s.HiddenFloors.empty()) {
                    cells = s.HiddenFloors.front();
                    s.HiddenFloors.erase(s.HiddenFloors.begin());
                }
                for (const std::string& cell : cells)
                    cameBack = cameBack || !cell.empty();
                s.Rows.push_back(cells);
            }
        }
        s.Rows.push_back(roof);
        // Nothing typed stays hidden for nothing: drop empty rows at the end.
        while (!s.HiddenFloors.empty() && s.HiddenFloors.back() == TRowCells{})
            s.HiddenFloors.pop_back();
    });
    if (restored)
        *restored = cameBack;
    return true;
}

bool TBuildingModel::InsertStorey(int row) {
    const int n = StoreyCount();
    if (n >= MaxStoreyCount || row < 2 || row > n + 2)
        return false;
    Edit([&](TBuildingState& s) {
        s.Rows.insert(s.Rows.begin() + (row - 1), TRowCells{});
        MoveLevelSettings(s.StoreyLoads, row - 1, +1);
    });
    return true;
}

bool TBuildingModel::DeleteStorey(int row) {
    const int n = StoreyCount();
    if (n <= 1 || row < 2 || row > n + 1)
        return false;
    Edit([&](TBuildingState& s) {
        s.Rows.erase(s.Rows.begin() + (row - 1));
        // The deleted floor's settings go (the floor above takes its number).
        MoveLevelSettings(s.StoreyLoads, row - 1, -1);
    });
    return true;
}

std::string TBuildingModel::Cell(int col, int row) const {
    if (!IsInputColumn(col) || row < 1 || row > StoreyCount() + 2)
        return {};
    return m_state.Rows[row - 1][col - 1];
}

void TBuildingModel::SetCell(int col, int row, const std::string& text) {
    if (!IsInputColumn(col) || row < 1 || row > StoreyCount() + 2)
        return;
    Edit([&](TBuildingState& s) { s.Rows[row - 1][col - 1] = text; });
}

void TBuildingModel::FillCells(const TCellRange& range, const std::string& text) {
    Edit([&](TBuildingState& s) {
        for (int row = std::max(range.Top, 1); row <= range.Bottom && row <= StoreyCount() + 2;
             ++row)
            for (int col = std::max(range.Left, FirstInputGridColumn);
                 col <= range.Right && col <= LastInputGridColumn; ++col)
                s.Rows[row - 1][col - 1] = text;
    });
}

void TBuildingModel::ClearCells(const TCellRange& range) {
    FillCells(range, {});
}

std::string TBuildingModel::PastedCellRefusal(const std::string& text, int blockRow,
                                              int blockColumn) const {
    const std::string cell = Trimmed(text);
    double value = 0;
    if (cell.empty() || TryTextToFloat(cell, m_separator, value))
        return {};
    return "Paste refused: the block's row " + FormatFixed(blockRow, 0, '.') + ", column " +
           FormatFixed(blockColumn, 0, '.') + " holds '" + cell + "', which is not a number" +
           DecimalSeparatorHint(cell, m_separator) + ".";
}

int TBuildingModel::StoreysNeededForPaste(int row, const std::string& block) const {
    const int lines = static_cast<int>(BlockLines(block).size());
    const int needed = row + lines - 1 - (StoreyCount() + 2);
    return std::max(0, std::min(needed, MaxStoreyCount - StoreyCount()));
}

std::string TBuildingModel::PasteBlock(int col, int row, const std::string& block,
                                       bool addStoreys) {
    const std::vector<std::string> lines = BlockLines(block);
    if (lines.empty() || !IsInputColumn(col) || row < 1 || row > StoreyCount() + 2)
        return {};
    std::vector<std::vector<std::string>> cells;
    std::size_t widest = 0;
    for (const std::string& line : lines) {
        cells.push_back(Split(line, '\t'));
        widest = std::max(widest, cells.back().size());
    }
    // A block that does not fit the typed columns from `col` on would lose
    // its last columns: say so instead, as it is most likely pasted one
    // column too far right.
    const int room = LastInputGridColumn - col + 1;
    if (static_cast<int>(widest) > room) {
        const std::string first = StoreyGridHeader(col);
        return "Paste refused: the block has " + FormatFixed(static_cast<double>(widest), 0, '.') +
               " columns, but only " + FormatFixed(room, 0, '.') + " typed column" +
               (room == 1 ? "" : "s") + " lie from \"" + first +
               "\" to the right. Select the cell where the block's first column belongs.";
    }
    // Every cell must be a number (or empty): a header row or a note copied
    // along is refused before anything changes.
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (std::size_t j = 0; j < cells[i].size(); ++j) {
            const std::string refusal =
                PastedCellRefusal(cells[i][j], static_cast<int>(i + 1), static_cast<int>(j + 1));
            if (!refusal.empty())
                return refusal;
        }
    const int added = addStoreys ? StoreysNeededForPaste(row, block) : 0;
    Edit([&](TBuildingState& s) {
        if (added > 0) {
            // New empty floors below the Roof: the hidden floors' settings move up with them.
            MoveLevelSettings(s.StoreyLoads, StoreyCount() + 1, added);
            s.Rows.insert(s.Rows.end() - 1, static_cast<std::size_t>(added), TRowCells{});
        }
        const int lastRow = static_cast<int>(s.Rows.size());
        for (std::size_t i = 0; i < cells.size() && row + static_cast<int>(i) <= lastRow; ++i)
            for (std::size_t j = 0; j < cells[i].size(); ++j)
                s.Rows[row - 1 + i][col - 1 + j] = Trimmed(cells[i][j]);
    });
    return {};
}

void TBuildingModel::SetProject(const std::optional<TProjectInfo>& project) {
    Edit([&](TBuildingState& s) { s.Project = project; });
}

void TBuildingModel::SetStoreyLoadSettings(const TStoreyLoadSettings& settings) {
    Edit([&](TBuildingState& s) {
        s.StoreyLoads = settings;
        if (settings == TStoreyLoadSettings{} && !m_saved.StoreyLoads)
            s.StoreyLoads.reset();
    });
}

void TBuildingModel::SetWindTunnel(const std::optional<TTunnelInput>& loads) {
    if (SameWindTunnel(m_state.WindTunnel.get(), loads ? &*loads : nullptr))
        return;
    // The loads saved, given again, are those saved: comparing them stays cheap.
    auto kept = !loads ? nullptr
                : SameWindTunnel(m_saved.WindTunnel.get(), &*loads)
                    ? m_saved.WindTunnel
                    : std::make_shared<const TTunnelInput>(*loads);
    Edit([&](TBuildingState& s) { s.WindTunnel = kept; });
}

std::string TBuildingModel::WindTunnelFault() const {
    if (!m_state.WindTunnel)
        return {};
    // While a floor height is no number the levels cannot be told, and only
    // the storey count is compared: the loads' own levels stand in for them.
    const TTunnelInput& loads = *m_state.WindTunnel;
    const std::optional<TRowArray> z = LevelsOf(m_state, m_separator);
    return TunnelLevelsFault(loads, StoreyCount(), z ? *z : loads.Z, m_separator);
}

TStoreyLoadSettings TBuildingModel::StoreyLoadSettings() const {
    return m_state.StoreyLoads.value_or(TStoreyLoadSettings{});
}

void TBuildingModel::Edit(const std::function<void(TBuildingState&)>& edit, int mergeKey) {
    TBuildingState next = m_state;
    edit(next);
    FollowRoof(next);
    if (next == m_state)
        return;
    m_history.resize(m_position);
    if (mergeKey != NoMerge && mergeKey == m_mergeKey && !m_history.empty()) {
        m_history.back().After = next;
        // Typed back to what it was: a step that would undo nothing.
        if (m_history.back().After == m_history.back().Before)
            m_history.pop_back();
    } else {
        m_history.push_back({m_state, next});
        if (m_history.size() > MaxUndoSteps)
            m_history.erase(m_history.begin());
    }
    m_position = m_history.size();
    m_mergeKey = mergeKey;
    m_state = std::move(next);
    Notify();
}

void TBuildingModel::FollowRoof(TBuildingState& state) const {
    if (!state.HbFollowsRoof)
        return;
    // While a floor height is blank or no number, or the roof level past any
    // building, the last roof level stays: the calculation refuses that floor
    // height rather than a blank Hb (the window shows Hb blank, as H).
    const std::optional<double> roof = RoofOf(state, m_separator);
    const double millimetres = roof ? std::round(*roof * 1000) : 0;
    if (roof && std::isfinite(millimetres))
        state.Fields[TField::Hb] = FormatFixed(millimetres / 1000, 3, m_separator);
}

void TBuildingModel::Undo() {
    if (!CanUndo())
        return;
    m_state = m_history[--m_position].Before;
    m_mergeKey = NoMerge;
    Notify();
}

void TBuildingModel::Redo() {
    if (!CanRedo())
        return;
    m_state = m_history[m_position++].After;
    m_mergeKey = NoMerge;
    Notify();
}

void TBuildingModel::SetAll(TBuildingState state, const std::string& path) {
    m_state = std::move(state);
    m_saved = m_state;
    m_filePath = path;
    m_history.clear();
    m_position = 0;
    m_mergeKey = NoMerge;
    Notify();
}

void TBuildingModel::New() {
    TInputTexts defaults = DefaultInputTexts();
    for (auto& [field, text] : defaults.Fields)
        text = LocalisedNumberText(text, m_separator);
    for (auto& row : defaults.Grid)
        for (int col = FirstInputGridColumn; col <= LastInputGridColumn; ++col)
            row[col] = LocalisedNumberText(row[col], m_separator);
    TBuildingState state = StateOf(defaults);
    state.HbFollowsRoof = true;
    FollowRoof(state);
    SetAll(std::move(state), {});
}

void TBuildingModel::Load(const TBuilding& building, const std::string& path) {
    TBuildingState state = StateOf(BuildingToInputTexts(building, m_separator));
    state.Project = building.Project;
    state.StoreyLoads = building.StoreyLoads;
    if (building.WindTunnel)
        state.WindTunnel = std::make_shared<const TTunnelInput>(*building.WindTunnel);
    // Hb equal to the roof level, as files write both to the millimetre:
    // it goes on following the roof level.
    state.HbFollowsRoof =
        std::round(building.Hb * 1000) == std::round(::RoofLevel(building.Levels) * 1000);
    FollowRoof(state); // written as the roof level is shown
    SetAll(std::move(state), path);
}

TBuilding TBuildingModel::ToBuilding() const {
    TBuilding building = InputTextsToBuilding(CalculationInputs(), m_separator);
    building.Project = m_state.Project;
    if (m_state.StoreyLoads)
        building.StoreyLoads = ForStoreyCount(*m_state.StoreyLoads, StoreyCount());
    if (m_state.WindTunnel)
        building.WindTunnel = *m_state.WindTunnel;
    return building;
}

void TBuildingModel::MarkSaved(const std::string& path) {
    m_saved = m_state;
    m_filePath = path;
    Notify();
}

bool TBuildingModel::IsModified() const {
    return !SameInputs(CalculationInputs(), InputsOf(m_saved, m_separator)) ||
           m_state.Project != m_saved.Project || m_state.StoreyLoads != m_saved.StoreyLoads ||
           !SameWindTunnel(m_state.WindTunnel.get(), m_saved.WindTunnel.get());
}

TInputTexts TBuildingModel::CalculationInputs() const {
    return InputsOf(m_state, m_separator);
}

std::optional<double> TBuildingModel::RoofLevel() const {
    return RoofOf(m_state, m_separator);
}

namespace {
bool SameText(const std::string& a, const std::string& b, char sep) {
    if (a == b)
        return true;
    double x = 0, y = 0;
    return TryTextToFloat(a, sep, x) && TryTextToFloat(b, sep, y) && x == y;
}
} // namespace

bool TBuildingModel::SameInputs(const TInputTexts& a, const TInputTexts& b) const {
    if (a.Choices != b.Choices || a.Grid.size() != b.Grid.size())
        return false;
    for (TField field : AllFields) {
        if (field == TField::Height)
            continue; // the roof level follows from the grid
        auto x = a.Fields.find(field), y = b.Fields.find(field);
        const std::string none;
        if (!SameText(x == a.Fields.end() ? none : x->second,
                      y == b.Fields.end() ? none : y->second, m_separator))
            return false;
    }
    for (std::size_t row = 1; row + 1 < a.Grid.size(); ++row)
        for (int col = FirstInputGridColumn; col <= LastInputGridColumn; ++col)
            if (!SameText(a.Grid[row][col], b.Grid[row][col], m_separator))
                return false;
    return true;
}

bool TBuildingModel::SameLevels(const TInputTexts& a, const TInputTexts& b) const {
    if (a.Grid.size() != b.Grid.size())
        return false;
    auto reduction = [](const TInputTexts& t) {
        auto it = t.Fields.find(TField::HeightOfReduction);
        return it == t.Fields.end() ? std::string() : it->second;
    };
    if (!SameText(reduction(a), reduction(b), m_separator))
        return false;
    for (std::size_t row = 1; row + 2 < a.Grid.size(); ++row)
        if (!SameText(a.Grid[row][GridFloorHeightColumn], b.Grid[row][GridFloorHeightColumn],
                      m_separator))
            return false;
    return true;
}

void TBuildingModel::Notify() {
    if (Changed)
        Changed();
}
