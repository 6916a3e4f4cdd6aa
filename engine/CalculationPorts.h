#pragma once
// The two ports through which the calculation meets the input window: reading
// and writing its fields and storey grid, and writing the Check log. The Qt
// window, the building-file window of the command-line tool and the tests
// each provide their own.

#include <string>

// Text fields of the input window, by the quantity they hold.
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

// Choice lists of the input window.
enum class TChoice { BuildingShape, ZoneType, StructureType, ReturnPeriod, CornerType };
constexpr int ChoiceCount = 5;
constexpr TChoice AllChoices[] = {TChoice::BuildingShape, TChoice::ZoneType, TChoice::StructureType,
                                  TChoice::ReturnPeriod, TChoice::CornerType};

class IInputWindow {
  public:
    virtual ~IInputWindow() = default;
    virtual std::string GetFieldText(TField field) const = 0;
    // Selected item counted from 0; -1 when the list's text selects no item.
    virtual int GetChoiceIndex(TChoice choice) const = 0;
    // Cell of the storey grid; empty when never set.
    virtual std::string GetCellText(int col, int row) const = 0;
    virtual void SetCellText(int col, int row, const std::string& text) = 0;
    virtual void SetFieldText(TField field, const std::string& text) = 0;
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
