#pragma once
// The building being edited, below the window: the text of every field and
// storey-grid cell, the storey count and the floors kept hidden above it, the
// title block, the storey-load settings and the wind tunnel loads, the file
// the building came from
// and whether it is saved, and undo and redo of every edit. Qt-free: the
// window binds to it and keeps nothing of its own, and tests drive it
// without widgets.
//
// Z, Ze and H are not held here: they are the calculation's, and the window
// shows those of the last calculation beside the inputs they were made from.

#include "buildingfile/BuildingFile.h"
#include "engine/InputDescriptions.h"
#include "engine/InputTexts.h"
#include "engine/StoreyLoads.h"
#include "engine/WindTunnel.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The typed cells of one storey-grid row: floor height, B, D.
using TRowCells = std::array<std::string, LastInputGridColumn>;

// Everything an edit can change, and so everything undo puts back: the
// input's shape between TBuilding and TInputTexts (engine/InputFlow.h).
struct TBuildingState {
    std::map<TField, std::string> Fields; // every field but the computed H and the storey count
    std::array<int, ChoiceCount> Choices{};
    std::vector<TRowCells> Rows; // Ground, floors 1..N, Roof
    // Floors above the storey count that were typed into, by number from
    // N + 1 up: lowering the count never throws typed cells away.
    std::vector<TRowCells> HiddenFloors;
    // Hb follows the roof level of the storey grid until the user types into it.
    bool HbFollowsRoof = false;
    std::optional<TProjectInfo> Project;
    std::optional<TStoreyLoadSettings> StoreyLoads; // none: the defaults, not written to the file
    // The wind tunnel loads accepted, null for none. They never change once
    // accepted, so the undo steps share them rather than copy them: the
    // loads of a thousand cases run to megabytes.
    std::shared_ptr<const TTunnelInput> WindTunnel;

    bool operator==(const TBuildingState&) const = default;
};

// A rectangle of grid cells, rows 1..N+2 and columns as the grid numbers them.
struct TCellRange {
    int Top = 0, Left = 0, Bottom = 0, Right = 0;
};

class TBuildingModel {
  public:
    // `decimalSeparator` is the one the user types with.
    explicit TBuildingModel(char decimalSeparator);

    char DecimalSeparator() const { return m_separator; }
    const TBuildingState& State() const { return m_state; }

    // Called after every change of the state, the file or the saved mark.
    std::function<void()> Changed;

    // --- The inputs.
    // The text a field shows: H the roof level, Hb kept equal to it blank when H is.
    std::string FieldText(TField field) const;
    // Successive edits of one field make one undo step, until BreakMerge.
    void SetFieldText(TField field, const std::string& text);
    int Choice(TChoice choice) const { return m_state.Choices[static_cast<int>(choice)]; }
    // `typing`: the list's text is being typed, and successive edits of it
    // make one undo step, as a field's do.
    void SetChoice(TChoice choice, int position, bool typing = false);
    void SetHbFollowsRoof(bool follows);

    int StoreyCount() const { return static_cast<int>(m_state.Rows.size()) - 2; }
    // Rows above the old count come back with what they held; false when
    // `count` lies outside 1..198. `restored` tells whether any came back typed.
    bool SetStoreyCount(int count, bool* restored = nullptr);
    // An empty floor at `row` (2..N+2), the rows from there moving up a floor.
    bool InsertStorey(int row);
    // Removes the floor at `row` (2..N+1); not Ground, the Roof or the last floor.
    bool DeleteStorey(int row);

    // A typed cell: columns 1..3, rows 1..N+2; empty elsewhere.
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);
    // The same text into every typed cell of the range (one value pasted
    // over a selection); Z and Ze columns in it are passed over.
    void FillCells(const TCellRange& range, const std::string& text);
    void ClearCells(const TCellRange& range);

    // A block copied from a spreadsheet (rows by newlines, cells by tabs)
    // pasted with its first cell at (col, row). The message why it is refused,
    // with nothing changed: a cell that is no number, more columns than the
    // typed columns from `col` on. Empty when pasted. With `addStoreys` a
    // block longer than the rows below `row` first adds the storeys it needs.
    std::string PasteBlock(int col, int row, const std::string& block, bool addStoreys);
    // Why a cell of a pasted block (at `blockRow`, `blockColumn`, from 1) is
    // refused: it is no number. Empty when it is a number or empty.
    std::string PastedCellRefusal(const std::string& cell, int blockRow, int blockColumn) const;
    // Storeys a block pasted at `row` would need beyond the grid's rows (0 for none).
    int StoreysNeededForPaste(int row, const std::string& block) const;

    // --- The file's objects beside the inputs.
    void SetProject(const std::optional<TProjectInfo>& project);
    // The defaults set back in a building whose file had none leave none.
    void SetStoreyLoadSettings(const TStoreyLoadSettings& settings);
    TStoreyLoadSettings StoreyLoadSettings() const;
    // Keeps the wind tunnel loads accepted (File ▸ Wind Tunnel Loads…), or
    // none; one undo step, none when they are those kept already. A storey
    // inserted or deleted later, or a floor height changed, leaves them as
    // they are: WindTunnelFault then says why they no longer apply.
    void SetWindTunnel(const std::optional<TTunnelInput>& loads);
    // Null when the building keeps none.
    const TTunnelInput* WindTunnel() const { return m_state.WindTunnel.get(); }
    // Why the kept loads do not suit the storey grid's levels as its floor
    // heights put them (TunnelLevelsFault); empty when they do or there are
    // none. While a floor height is no number (the calculation refuses it
    // first) only the storey count is compared.
    std::string WindTunnelFault() const;

    // --- Undo and redo, of every edit above.
    bool CanUndo() const { return m_position > 0; }
    bool CanRedo() const { return m_position < m_history.size(); }
    void Undo();
    void Redo();
    // The next edit starts an undo step of its own.
    void BreakMerge() { m_mergeKey = NoMerge; }

    // --- The building as a whole.
    // The default building, as the window starts; forgets the file and the history.
    void New();
    // A building read from a file; forgets the history.
    void Load(const TBuilding& building, const std::string& path);
    // The building the texts describe; throws TUserError naming the first
    // text that is not a number, as saving refuses it.
    TBuilding ToBuilding() const;
    // After the building was written to `path`.
    void MarkSaved(const std::string& path);
    const std::string& FilePath() const { return m_filePath; }
    // The inputs or the file's objects differ from those last opened or saved.
    bool IsModified() const;

    // The texts the calculation reads: fields, lists, and the grid of
    // N + 4 rows with empty Z and Ze.
    TInputTexts CalculationInputs() const;
    // The roof level of the typed floor heights, when all of them are numbers.
    std::optional<double> RoofLevel() const;
    // Whether two sets of calculation inputs describe the same building:
    // texts that read as the same number ("46.9", "46.90") are the same.
    bool SameInputs(const TInputTexts& a, const TInputTexts& b) const;
    // Whether the storey levels Z and Ze of `a` hold for `b`: the same
    // storeys, floor heights and height of reduction.
    bool SameLevels(const TInputTexts& a, const TInputTexts& b) const;

    // The oldest steps are forgotten past this many: each holds two whole
    // states, some tens of kB at 198 storeys.
    static constexpr std::size_t MaxUndoSteps = 1000;

  private:
    static constexpr int NoMerge = -1;
    struct TStep {
        TBuildingState Before, After;
    };
    // Every edit goes through here: `edit` changes a copy of the state; an
    // edit that changes nothing leaves no step.
    void Edit(const std::function<void(TBuildingState&)>& edit, int mergeKey = NoMerge);
    void FollowRoof(TBuildingState& state) const;
    void Notify();
    void SetAll(TBuildingState state, const std::string& path);

    char m_separator;
    TBuildingState m_state;
    TBuildingState m_saved;
    std::string m_filePath;
    std::vector<TStep> m_history;
    std::size_t m_position = 0; // steps before it are done, from it on undone
    int m_mergeKey = NoMerge;
};
