#pragma once
// A failure the user must be told about, carrying the exact message to show
// and its kind. Thrown where the fault is found; caught at the top of an
// event handler or in a program's main.

#include <stdexcept>
#include <string>

enum class TUserErrorKind {
    // What was given is not accepted: a building file, a command line.
    InputRefused,
    // The calculation, a result text or writing a result stopped.
    CalculationFailed,
};

class TUserError : public std::runtime_error {
  public:
    TUserError(TUserErrorKind kind, const std::string& message)
        : std::runtime_error(message), m_kind(kind) {}
    TUserErrorKind Kind() const { return m_kind; }

  private:
    TUserErrorKind m_kind;
};
