#pragma once
// A failure the user must be told about, carrying the exact message to show,
// its kind and, when one input is at fault, where that input is. Thrown where
// the fault is found; caught at the top of an event handler or in a program's
// main.

#include "engine/CalculationPorts.h"

#include <optional>
#include <stdexcept>
#include <string>

enum class TUserErrorKind {
    // What was given is not accepted: a building file, a command line.
    InputRefused,
    // The calculation, a result text or writing a result stopped.
    CalculationFailed,
};

// The input a refusal is about: a field, or a cell of the
// storey grid (column and row as the grid numbers them).
struct TInputPlace {
    std::optional<TField> Field;
    int GridColumn = -1;
    int GridRow = -1;
    bool IsGridCell() const { return GridColumn >= 0 && GridRow >= 0; }
};

class TUserError : public std::runtime_error {
  public:
    TUserError(TUserErrorKind kind, const std::string& message, TInputPlace place = {})
        : std::runtime_error(message), m_kind(kind), m_place(place) {}
    TUserErrorKind Kind() const { return m_kind; }
    const TInputPlace& Place() const { return m_place; }

  private:
    TUserErrorKind m_kind;
    TInputPlace m_place;
};
