#pragma once
// The command line and the standard streams on Linux and Windows.

#include <string>
#include <vector>

// The program's arguments after its name, as UTF-8. On Windows they are
// read from the wide-character command line, so that a file named in any
// script arrives intact whatever the ANSI code page.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard input, output and error carry bytes as they are: on Windows no
// carriage return is added before a line feed, and a console shows UTF-8.
void UseBinaryStandardStreams();
