/*
 * Backs the import dialog with a PointFilePreview that is read again from disk whenever a column
 * role or the encoding changes, using the options gathered in asked_. The file's shape is computed
 * once, from the first read, and options that memory recalls for it are applied at once. Cells and
 * failure text go from the core's code page to UTF-8 for display. accept() returns the gathered
 * options and stores them under the shape when columns or an encoding were set, by the user or by
 * memory.
 */
#include "form/import_preview.h"

#include <algorithm>
#include <utility>

#include "charset/ansi_case.h"
#include "charset/code_page.h"
#include "import/survey_table.h"

namespace geocalc {

const std::array<ImportPreview::RoleChoice, 8> ImportPreview::kRoles = {{
    {ColumnRole::Name, "Имя"},
    {ColumnRole::X, "X (север)"},
    {ColumnRole::Y, "Y (восток)"},
    {ColumnRole::Height, "H"},
    {ColumnRole::Code, "Код"},
    {ColumnRole::Number, "№ п/п"},
    {ColumnRole::Other, "Другое"},
    {ColumnRole::Skip, "Пропустить"},
}};

const std::array<TextEncoding, 4> ImportPreview::kEncodings = {
    TextEncoding::Utf8, TextEncoding::Utf16, TextEncoding::Windows1251, TextEncoding::Cp866};

namespace {

// Stable ASCII names that key the memory file; any separator but these three counts as blank.
std::string_view separatorName(char separator) {
    switch (separator) {
        case ';':
            return "semicolon";
        case '\t':
            return "tab";
        case ',':
            return "comma";
        default:
            return "blank";
    }
}

std::string_view separatorCaption(char separator) {
    switch (separator) {
        case ';':
            return "«;»";
        case '\t':
            return "табуляция";
        case ',':
            return "«,»";
        default:
            return "пробел";
    }
}

// The file's shape, as memory knows it: its separator, its number of
// columns and its heading's words, lower case (none where its first row
// holds a digit).
std::string shapeOf(const PointFilePreview& read) {
    // The widest row sets the column count, so ragged rows of 3 and 4 cells give "semicolon:4:".
    std::size_t columns = 0;
    for (const auto& row : read.rows) columns = std::max(columns, row.size());
    std::string shape = std::string(separatorName(read.layout.separator))
                            .append(":")
                            .append(std::to_string(columns))
                            .append(":");
    if (read.gsi) return shape.append("gsi");
    if (read.rows.empty()) return shape;
    const auto& first = read.rows.front();
    // The first row is a heading only if no cell holds a digit: a row "Name;X;Y" gives
    // "semicolon:3:name|x|y".
    const bool heading = std::none_of(first.begin(), first.end(), [](const std::string& cell) {
        return std::any_of(cell.begin(), cell.end(), [](char c) { return c >= '0' && c <= '9'; });
    });
    if (!heading) return shape;
    for (std::size_t k = 0; k < first.size(); ++k) {
        std::string lower;
        // Tabs and '|' become spaces so that a word cannot split the memory file's tab-separated
        // line or the '|' between words.
        for (const char c : first[k]) lower += c == '\t' || c == '|' ? ' ' : ansiToLower(c);
        shape.append(k == 0 ? "" : "|").append(utf8FromAnsi(lower));
    }
    return shape;
}

}  // namespace

// shape_ is declared before read_, so shapeOf sees the parameter before it is moved into read_.
ImportPreview::ImportPreview(std::string path, PointFilePreview read, ImportMemory& memory)
    : path_(std::move(path)), memory_(memory), shape_(shapeOf(read)), read_(std::move(read)) {
    if (const auto remembered = memory_.recall(shape_)) {
        asked_ = *remembered;
        readAgain();
    }
}

std::size_t ImportPreview::columnCount() const {
    // Known roles may exceed every row's width; the result is still capped at kColumnsShown.
    std::size_t columns = read_.layout.roles.size();
    for (const auto& row : read_.rows) columns = std::max(columns, row.size());
    return std::min(columns, kColumnsShown);
}

std::size_t ImportPreview::rowCount() const { return read_.rows.size(); }

std::string ImportPreview::cell(std::size_t row, std::size_t column) const {
    const auto& cells = read_.rows[row];
    return column < cells.size() ? utf8FromAnsi(cells[column]) : std::string();
}

bool ImportPreview::isHeadingRow(std::size_t row) const {
    // The reader's headingLines marks the first rows as heading; GSI files have none.
    return !read_.gsi && row < read_.layout.headingLines;
}

ColumnRole ImportPreview::role(std::size_t column) const {
    if (read_.gsi) {
        constexpr ColumnRole kGsi[] = {ColumnRole::Name, ColumnRole::X, ColumnRole::Y,
                                       ColumnRole::Height};
        return column < std::size(kGsi) ? kGsi[column] : ColumnRole::Other;
    }
    const auto& roles = read_.layout.roles;
    return column < roles.size() ? roles[column] : ColumnRole::Other;
}

void ImportPreview::setRole(std::size_t column, ColumnRole role) {
    if (read_.gsi) return;
    std::vector<ColumnRole> roles;
    // The list covers the shown columns and any roles past them, so roles beyond kColumnsShown
    // survive; column must lie inside it.
    for (std::size_t c = 0; c < std::max(columnCount(), read_.layout.roles.size()); ++c)
        roles.push_back(this->role(c));
    // Name, X and Y belong to one column each: giving X to column 2 while column 1 holds X turns
    // column 1 to Other.
    const bool single = role == ColumnRole::Name || role == ColumnRole::X || role == ColumnRole::Y;
    for (ColumnRole& other : roles) {
        if (single && other == role) other = ColumnRole::Other;
    }
    roles[column] = role;
    asked_.columns = roles;
    readAgain();
}

void ImportPreview::setEncoding(TextEncoding encoding) {
    asked_.encoding = encoding;
    readAgain();
}

void ImportPreview::readAgain() {
    // When no preview comes back, the old rows stay but failure is set, which makes canOpen false.
    if (auto again = previewPointFile(path_, asked_, kRowsShown)) {
        read_ = std::move(*again);
    } else {
        read_.failure = "The file can no longer be read as points";
    }
}

std::string ImportPreview::foundLine() const {
    if (read_.gsi) return "Данные прибора (GSI) · точек: " + std::to_string(read_.points);
    std::string line = "Разделитель " + std::string(separatorCaption(read_.layout.separator));
    if (read_.layout.mark != 0)
        line.append(" · десятичный знак «").append(1, read_.layout.mark).append("»");
    line.append(" · точек: ").append(std::to_string(read_.points));
    if (!read_.layout.lacked.empty()) {
        const LackedCharacter& first = read_.layout.lacked.front();
        // Only the first unmappable character is reported, its column shown counting from 1.
        line.append(" · знак, которого нет в Windows-1251, прочитан как «?»: строка ")
            .append(std::to_string(first.line))
            .append(", столбец ")
            .append(std::to_string(first.column + 1));
    }
    return line;
}

std::string ImportPreview::failure() const { return utf8FromAnsi(read_.failure); }

PointTextOptions ImportPreview::accept() {
    if (asked_.columns || asked_.encoding) memory_.remember(shape_, asked_);
    return asked_;
}

}  // namespace geocalc
