#pragma once
// A failure the user must be told about, carrying the exact message to show.
// Thrown where the fault is found; caught at the top of an event handler or
// in a program's main.

#include <stdexcept>
#include <string>

class TUserError : public std::runtime_error {
  public:
    explicit TUserError(const std::string& message) : std::runtime_error(message) {}
};
