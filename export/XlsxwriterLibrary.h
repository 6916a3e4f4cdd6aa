#pragma once
// The libxlsxwriter functions the workbook writer calls, reached through one
// table. Where the library is a shared one (Linux) it is loaded when the
// first workbook is written, not when a program starts: it brings the
// system's crypto library with it, which would otherwise be loaded and
// relocated by every start of the programs, `tavorel-cli --version` included.
// Where it is linked in (Windows) the table holds its functions directly.

#include <xlsxwriter.h>

struct TXlsxwriterLibrary {
    decltype(&::workbook_new) workbook_new;
    decltype(&::workbook_close) workbook_close;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_validate_sheet_name) workbook_validate_sheet_name;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_write_comment) worksheet_write_comment;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::format_set_bold) format_set_bold;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::lxw_strerror) lxw_strerror;
};

// The table, the library loaded on the first call. Throws TUserError naming
// the library and the reason when it cannot be loaded or lacks a function.
const TXlsxwriterLibrary& Xlsxwriter();
