#pragma once
// The two ports of the calculation: the source it reads its input texts from
// (fields, lists and storey grid) and the Check log it writes. The source is
// only read. Whoever calculates provides them: the building model's texts
// (TTextSource, engine/InputTexts.h) for the window, the command-line tool,
// the tests and the benchmarks.

#include <string>

// Text fields of the input, by the quantity they hold.
enum class TField {
    Depth,                 // D, m
    Breadth,               // B, m
    Height,                // H, m
    WindDirection,         // theta, degrees
    Nx,                    // Hz
    Ny,                    // Hz
    HeightOfReduction,     // m
    TopographicMultiplier, // St
    StoreyCount,           // N
    Hb,                    // m
    Mh,                    // ton
    CornerW,               // m
    CornerTheta,           // degrees
    CornerR,               // m
};
// Every field, in the order the calculation reads them: the storey count
// first, so that of several bad texts the first in this order is reported.
constexpr TField AllFields[] = {
    TField::StoreyCount,           TField::Depth,  TField::Breadth, TField::Height,
    TField::WindDirection,         TField::Nx,     TField::Ny,      TField::HeightOfReduction,
    TField::TopographicMultiplier, TField::Hb,     TField::Mh,      TField::CornerW,
    TField::CornerTheta,           TField::CornerR};

// Lists of the input, each choosing one of its items.
enum class TChoice { BuildingShape, ZoneType, StructureType, ReturnPeriod, CornerType };
constexpr int ChoiceCount = 5;
constexpr TChoice AllChoices[] = {TChoice::BuildingShape, TChoice::ZoneType, TChoice::StructureType,
                                  TChoice::ReturnPeriod, TChoice::CornerType};

// The input texts as the calculation reads them; it writes nothing back.
class IInputSource {
  public:
    virtual ~IInputSource() = default;
    virtual std::string GetFieldText(TField field) const = 0;
    // Selected item counted from 0; -1 when the list's text selects no item.
    virtual int GetChoiceIndex(TChoice choice) const = 0;
    // Cell of the storey grid; empty when never set.
    virtual std::string GetCellText(int col, int row) const = 0;
};

enum class TLogColour { Default, Red, Green };

class ICheckLog {
  public:
    virtual ~ICheckLog() = default;
    virtual void Clear() = 0;
    virtual void SetColour(TLogColour colour) = 0; // applies to lines added after it
    virtual void SetBold() = 0;                    // bold from here on
    virtual void AddLine(const std::string& text) = 0;
};
