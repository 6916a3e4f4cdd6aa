#pragma once
// The day an output is made, as the outputs print it.

#include <string>

// Today's date on this computer's clock, "2026-12-17".
std::string Today();
