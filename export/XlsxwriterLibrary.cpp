/*
 * Fills one table of libxlsxwriter function pointers and hands out a reference to it. One of two
 * Load functions is compiled in: with TAVOREL_XLSXWRITER_SONAME defined it looks each function up
 * by name in a loaded module, otherwise it takes their addresses from the linked library.
 * Xlsxwriter keeps the result in a static, so callers share one table.
 */
#include "export/XlsxwriterLibrary.h"

#include "engine/UserError.h"

#ifdef TAVOREL_XLSXWRITER_SONAME
#include "platform/Module.h"

#include <string>
#endif

namespace {

#ifdef TAVOREL_XLSXWRITER_SONAME

[[noreturn]] void Fail(const std::string& reason) {
    throw TUserError(TUserErrorKind::CalculationFailed,
                     "The workbook library " TAVOREL_XLSXWRITER_SONAME " could not be loaded: " +
                         reason);
}

template <typename TFunction> void Find(void* module, const char* name, TFunction& function) {
    // The pointer type comes from the table's field, so the signature is the one xlsxwriter.h
    // declares.
    function = reinterpret_cast<TFunction>(ModuleFunction(module, name));
    if (!function)
        Fail(std::string("it has no function ") + name);
}

TXlsxwriterLibrary Load() {
    std::string why;
    // Never unloaded: the table points into it for the rest of the process.
    void* module = LoadModule(TAVOREL_XLSXWRITER_SONAME, why);
    if (!module)
        Fail(why);
    TXlsxwriterLibrary lib{};
// One name serves as both the symbol text and the field, so the two cannot drift apart.
#define TAVOREL_FIND(name) Find(module, #name, lib.name)
    TAVOREL_FIND(workbook_new);
    TAVOREL_FIND(workbook_close);
    TAVOREL_FIND(workbook_add_worksheet);
    TAVOREL_FIND(workbook_add_format);
    TAVOREL_FIND(workbook_validate_sheet_name);
    TAVOREL_FIND(worksheet_write_number);
    TAVOREL_FIND(worksheet_write_string);
    TAVOREL_FIND(worksheet_write_comment);
    TAVOREL_FIND(worksheet_set_column);
    TAVOREL_FIND(format_set_bold);
    TAVOREL_FIND(format_set_num_format);
    TAVOREL_FIND(lxw_strerror);
#undef TAVOREL_FIND
    return lib;
}

#else

TXlsxwriterLibrary Load() {
    // Filled by position: the order must match the fields of TXlsxwriterLibrary.
    return {&::workbook_new,
            &::workbook_close,
            &::workbook_add_worksheet,
            &::workbook_add_format,
            &::workbook_validate_sheet_name,
            &::worksheet_write_number,
            &::worksheet_write_string,
            &::worksheet_write_comment,
            &::worksheet_set_column,
            &::format_set_bold,
            &::format_set_num_format,
            &::lxw_strerror};
}

#endif

} // namespace

const TXlsxwriterLibrary& Xlsxwriter() {
    // A failed load throws out of the initialisation, so the next workbook
    // tries again.
    static const TXlsxwriterLibrary library = Load();
    return library;
}
