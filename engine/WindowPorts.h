#pragma once
// The two ports through which the calculation meets the input window: reading
// and writing its fields and storey grid, and writing the Check log. The Qt
// window, the building-file window of the command-line tool and the tests
// each provide their own.

#include <string>

// Text fields of the input window, by control name.
enum class TField { Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit9, Edit10, Edit11, Edit12, Edit15, Edit16, Edit17, Edit19 };
// Choice lists read by the calculation (ComboBox6 reaches it through CornerType).
enum class TChoice { ComboBox1, ComboBox2, ComboBox3, ComboBox4 };

class IInputWindow {
  public:
    virtual ~IInputWindow() = default;
    virtual std::string GetFieldText(TField field) const = 0;
    // Selected item counted from 0; -1 when the list's text selects no item.
    virtual int GetChoiceIndex(TChoice choice) const = 0;
    // Cell of the storey grid StringGrid1; empty when never set.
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
