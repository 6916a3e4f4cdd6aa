#include "export/WorkbookWriter.h"

#include "engine/NumberText.h"
#include "engine/UserError.h"
#include "export/XlsxwriterLibrary.h"
#include "platform/Files.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int MaxDecimals = MaxShownDecimals;

[[noreturn]] void Fail(const fs::path& path, const std::string& reason,
                       const char* noun = "workbook") {
    throw TUserError(TUserErrorKind::CalculationFailed, std::string("The ") + noun + " \"" +
                                                            Utf8FromPath(path) +
                                                            "\" could not be written: " + reason);
}

std::string SystemReason(int error) {
    return std::generic_category().message(error);
}

// The library's own texts for the failures a user can meet, in our words;
// where the system said why, that is the reason.
std::string LibraryReason(lxw_error error, int systemError) {
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return "out of memory";
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return "a cell holds more than 32767 characters, the most a workbook cell can hold";
    case LXW_ERROR_CREATING_TMPFILE:
        return "a temporary file could not be created" +
               (systemError != 0 ? " (" + SystemReason(systemError) + ")" : "");
    default:
        return systemError != 0 ? SystemReason(systemError)
                                : std::string(Xlsxwriter().lxw_strerror(error));
    }
}

// Characters a cell shows: UTF-8 continuation bytes take no room.
size_t DisplayLength(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

struct TWorkbookCloser {
    void operator()(lxw_workbook* workbook) const { Xlsxwriter().workbook_close(workbook); }
};
using TWorkbookPtr = std::unique_ptr<lxw_workbook, TWorkbookCloser>;

class TWorkbookFill {
  public:
    TWorkbookFill(lxw_workbook* workbook, lxw_worksheet* sheet, const fs::path& path,
                  char separator)
        : m_workbook(workbook), m_sheet(sheet), m_path(path), m_separator(separator) {}

    void Block(const TWorkbookBlock& block) {
        assert(block.FirstRow >= 1);
        if (block.Title) {
            Text(block.FirstRow - 1, 0, *block.Title, TitleFormat());
        }
        const int top = TableFirstRow(block) - 1;
        for (size_t i = 0; i < block.Table.size(); ++i) {
            const std::vector<std::string>& row = block.Table[i];
            for (size_t j = 0; j < row.size(); ++j) {
                const int sheetRow = top + static_cast<int>(i);
                if (block.Numbers.empty())
                    Cell(sheetRow, static_cast<int>(j), row[j],
                         block.TextColumns.count(static_cast<int>(j)) > 0);
                else
                    Cell(sheetRow, static_cast<int>(j), row[j], block.Numbers[i][j]);
                if (block.EditedCells.count({static_cast<int>(i), static_cast<int>(j)}))
                    Check(Xlsxwriter().worksheet_write_comment(
                        m_sheet, static_cast<lxw_row_t>(sheetRow), static_cast<lxw_col_t>(j),
                        EditedCellNote));
            }
        }
    }

    // Wide enough for the longest text of each column, as the sheets show it.
    void ColumnWidths() {
        for (const auto& [col, chars] : m_widestText) {
            const double width = std::clamp(static_cast<double>(chars) + 1.0, 8.43, 60.0);
            Check(Xlsxwriter().worksheet_set_column(m_sheet, static_cast<lxw_col_t>(col),
                                                    static_cast<lxw_col_t>(col), width, nullptr));
        }
    }

    // Goes on in another worksheet; the formats are the workbook's and stay.
    void NextSheet(lxw_worksheet* sheet) {
        m_sheet = sheet;
        m_widestText.clear();
    }

  private:
    void Cell(int row, int col, const std::string& text, bool asText) {
        Cell(row, col, text, asText ? std::nullopt : ParseCellNumber(text, m_separator));
    }

    void Cell(int row, int col, const std::string& text, const std::optional<TCellNumber>& number) {
        if (text.empty())
            return;
        if (number) {
            Note(col, text);
            Check(Xlsxwriter().worksheet_write_number(m_sheet, static_cast<lxw_row_t>(row),
                                                      static_cast<lxw_col_t>(col), number->Value,
                                                      NumberFormat(number->Decimals)));
        } else {
            Text(row, col, text, nullptr);
        }
    }

    void Text(int row, int col, const std::string& text, lxw_format* format) {
        Note(col, text);
        Check(Xlsxwriter().worksheet_write_string(m_sheet, static_cast<lxw_row_t>(row),
                                                  static_cast<lxw_col_t>(col), text.c_str(),
                                                  format));
    }

    void Note(int col, const std::string& text) {
        size_t& widest = m_widestText[col];
        widest = std::max(widest, DisplayLength(text));
    }

    lxw_format* NumberFormat(int decimals) {
        lxw_format*& format = m_numberFormats[decimals];
        if (!format) {
            format = NewFormat();
            Xlsxwriter().format_set_num_format(format, NumberFormatFor(decimals).c_str());
        }
        return format;
    }

    lxw_format* TitleFormat() {
        if (!m_titleFormat) {
            m_titleFormat = NewFormat();
            Xlsxwriter().format_set_bold(m_titleFormat);
        }
        return m_titleFormat;
    }

    lxw_format* NewFormat() {
        lxw_format* format = Xlsxwriter().workbook_add_format(m_workbook);
        if (!format)
            Fail(m_path, "out of memory");
        return format;
    }

    void Check(lxw_error error) {
        if (error != LXW_NO_ERROR)
            Fail(m_path, LibraryReason(error, 0));
    }

    lxw_workbook* m_workbook;
    lxw_worksheet* m_sheet;
    const fs::path& m_path;
    char m_separator;
    std::array<lxw_format*, MaxDecimals + 1> m_numberFormats{};
    lxw_format* m_titleFormat = nullptr;
    std::map<int, size_t> m_widestText;
};

// A complete zip archive ends with its end-of-central-directory record; a
// write cut short by a full disk does not.
bool EndsLikeZip(const fs::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    constexpr std::streamoff RecordSize = 22; // without an archive comment
    if (size < RecordSize)
        return false;
    in.seekg(size - RecordSize);
    char record[4] = {};
    in.read(record, sizeof record);
    return in && std::memcmp(record, "PK\x05\x06", 4) == 0;
}

// An empty name keeps the library's default ("Sheet1").
void WriteWorkbook(const fs::path& file, const fs::path& shownPath,
                   const std::vector<TWorksheet>& sheets, char separator) {
    TWorkbookPtr workbook(Xlsxwriter().workbook_new(Utf8FromPath(file).c_str()));
    if (!workbook)
        Fail(shownPath, "out of memory");

    std::optional<TWorkbookFill> fill;
    for (const TWorksheet& worksheet : sheets) {
        if (!worksheet.Name.empty() && Xlsxwriter().workbook_validate_sheet_name(
                                           workbook.get(), worksheet.Name.c_str()) != LXW_NO_ERROR)
            Fail(shownPath, "\"" + worksheet.Name + "\" is not a worksheet name");
        lxw_worksheet* sheet = Xlsxwriter().workbook_add_worksheet(
            workbook.get(), worksheet.Name.empty() ? nullptr : worksheet.Name.c_str());
        if (!sheet)
            Fail(shownPath, "out of memory");
        if (fill)
            fill->NextSheet(sheet);
        else
            fill.emplace(workbook.get(), sheet, shownPath, separator);
        for (const TWorkbookBlock& block : worksheet.Blocks)
            fill->Block(block);
        fill->ColumnWidths();
    }

    errno = 0;
    const lxw_error closed = Xlsxwriter().workbook_close(workbook.release());
    const int closeErrno = errno;
    if (closed != LXW_NO_ERROR)
        Fail(shownPath, LibraryReason(closed, closeErrno));
    if (!EndsLikeZip(file))
        Fail(shownPath, "the file was cut short; the disk may be full");
}

// Claims a fresh name beside `path` for the file under construction; with
// `ownerOnly` the file is readable by its owner alone.
fs::path ClaimTemporaryFile(const fs::path& path, const char* noun, bool ownerOnly) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%016llx.part",
                      static_cast<unsigned long long>(random()));
        std::string name(1, '.');
        name += Utf8FromPath(path.filename());
        name += suffix;
        const fs::path candidate = path.parent_path() / PathFromUtf8(name);
        errno = 0;
        // Fails when the file exists, so no other writer holds this name.
        if (const int fd = CreateNewFile(candidate); fd >= 0) {
            CloseFile(fd);
            if (ownerOnly) {
                // Before a byte is written, so that no one else ever reads it.
                std::error_code ec;
                fs::permissions(candidate, fs::perms::owner_read | fs::perms::owner_write,
                                fs::perm_options::replace, ec);
                if (ec) {
                    fs::remove(candidate, ec);
                    Fail(path, "its permissions could not be set", noun);
                }
            }
            return candidate;
        }
        if (errno != EEXIST)
            Fail(path, SystemReason(errno != 0 ? errno : EIO), noun);
    }
    Fail(path, "no temporary name is free in its folder", noun);
}

class TTemporaryFile {
  public:
    explicit TTemporaryFile(fs::path path) : m_path(std::move(path)) {}
    ~TTemporaryFile() {
        std::error_code ignored;
        fs::remove(m_path, ignored);
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;
    const fs::path& Path() const { return m_path; }

  private:
    fs::path m_path;
};

} // namespace

std::string NumberFormatFor(int decimals) {
    assert(decimals >= 0);
    return decimals == 0 ? std::string("0")
                         : "0." + std::string(static_cast<size_t>(decimals), '0');
}

bool WriteWorkbookFile(const fs::path& path, const std::vector<TWorkbookBlock>& blocks,
                       char decimalSeparator, bool replaceExisting, bool ownerOnly) {
    return WriteWorkbookFile(path, std::vector<TWorksheet>{{std::string(), blocks}},
                             decimalSeparator, replaceExisting, ownerOnly);
}

namespace {

// Writes the file beside `path` under a temporary name with `write`, then
// moves it into place: whole or not at all.
bool PlaceFile(const fs::path& path, bool replaceExisting, bool ownerOnly, const char* noun,
               const std::function<void(const fs::path&)>& write) {
    if (path.filename().empty())
        Fail(path, "the name is not a file name", noun);
    std::error_code ec;
    if (!replaceExisting && fs::exists(fs::symlink_status(path, ec)))
        return false;

    TTemporaryFile temporary(ClaimTemporaryFile(path, noun, ownerOnly));
    write(temporary.Path());

    if (replaceExisting) {
        if (!RenameReplacing(temporary.Path(), path))
            Fail(path, SystemReason(errno), noun);
        return true;
    }
    // Takes the name only if it is still free.
    if (!RenameIfFree(temporary.Path(), path)) {
        if (errno == EEXIST)
            return false;
        Fail(path, SystemReason(errno), noun);
    }
    return true;
}

} // namespace

bool WriteWorkbookFile(const fs::path& path, const std::vector<TWorksheet>& sheets,
                       char decimalSeparator, bool replaceExisting, bool ownerOnly) {
    return PlaceFile(path, replaceExisting, ownerOnly, "workbook", [&](const fs::path& file) {
        WriteWorkbook(file, path, sheets, decimalSeparator);
    });
}

bool WriteTextFile(const fs::path& path, std::string_view text, bool replaceExisting) {
    return PlaceFile(path, replaceExisting, false, "file", [&](const fs::path& file) {
        std::FILE* out = OpenFile(file, "wb");
        if (!out)
            Fail(path, SystemReason(errno != 0 ? errno : EIO), "file");
        errno = 0;
        const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
        const int writeErrno = errno;
        const bool closed = std::fclose(out) == 0;
        if (!written || !closed)
            Fail(path,
                 SystemReason(writeErrno != 0 ? writeErrno
                              : errno != 0    ? errno
                                              : EIO),
                 "file");
    });
}

TWorkbookBlock SheetBlock(const TSheet& sheet) {
    TWorkbookBlock block;
    block.Table = sheet.Texts;
    block.Numbers = sheet.Numbers;
    return block;
}
