// The import preview's behaviour ("Импорт точек"), the same whatever draws
// it: a point file's first rows in a grid, each column's role (as found,
// changeable), the separator, decimal mark and encoding found, the number of
// points, and why the file cannot be read so, before its working copy is
// made. Accepted, what the user set is remembered for the next file of the
// same shape.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "form/import_memory.h"
#include "import/point_file_preview.h"

namespace geocalc {

class ImportPreview {
public:
    static constexpr std::string_view kCaption = "Импорт точек";
    static constexpr std::string_view kEncodingLabel = "Кодировка:";
    static constexpr std::string_view kOpenCaption = "Открыть";
    static constexpr std::string_view kCancelCaption = "Отмена";
    static constexpr std::size_t kRowsShown = 12;
    static constexpr std::size_t kColumnsShown = 10;

    struct RoleChoice {
        ColumnRole role;
        std::string_view caption;  // UTF-8
    };
    // The roles a column can be given, in the order the windows list them.
    static const std::array<RoleChoice, 8> kRoles;
    static const std::array<TextEncoding, 4> kEncodings;

    // The preview of the file at `path`, first read as `read` found it, then
    // as remembered for its shape where something is.
    ImportPreview(std::string path, PointFilePreview read, ImportMemory& memory);

    std::size_t columnCount() const;  // kColumnsShown at most
    std::size_t rowCount() const;
    // A cell of the file's first rows (UTF-8), "" past a short row's end.
    std::string cell(std::size_t row, std::size_t column) const;
    // The heading's rows, which hold no point.
    bool isHeadingRow(std::size_t row) const;
    // GSI records: their words say the roles, which cannot be changed.
    bool rolesFixed() const { return read_.gsi; }
    ColumnRole role(std::size_t column) const;
    // Gives the column the role (X, Y and the name one column each: a
    // column that had it becomes a further column) and reads the file again.
    void setRole(std::size_t column, ColumnRole role);
    TextEncoding encoding() const { return read_.layout.encoding; }
    void setEncoding(TextEncoding encoding);

    // "Разделитель «;» · десятичный знак «,» · точек: 120" (UTF-8).
    std::string foundLine() const;
    // Why the file cannot be read as shown (UTF-8), or "".
    std::string failure() const;
    bool canOpen() const { return read_.failure.empty(); }

    // Opening: the options the working copy is made with, remembered for
    // the file's shape where the user set any.
    PointTextOptions accept();

private:
    void readAgain();

    std::string path_;
    ImportMemory& memory_;
    std::string shape_;
    PointTextOptions asked_;
    PointFilePreview read_;
};

}  // namespace geocalc
