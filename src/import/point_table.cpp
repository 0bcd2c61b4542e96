/*
 * Writes a point source as a dBASE III table. fieldsOf turns the shape into field descriptors, and
 * headerOf lays out the header with the date, the point count and the Windows-1251 language
 * driver. writePointTable then reads the source a second time, appending one fixed-length record
 * per point and handing the buffer to `write` in pieces of about a megabyte. Each record is
 * checked against the shape of the first reading, and a point that no longer fits, or a different
 * point count, fails as a file that changed.
 */
#include "import/point_table.h"

#include <algorithm>
#include <cstring>

#include "core/error.h"
#include "import/working_copy_origin.h"
#include "table/dbf_layout.h"

namespace geocalc {

namespace {

constexpr unsigned char kDbase3 = 0x03;
constexpr unsigned char kWindows1251Driver =
    0xC9;  // the language driver byte: texts in Windows-1251
constexpr std::size_t kLanguageDriverOffset = 29;
// A field descriptor's type, length and decimals, after its name.
constexpr std::size_t kTypeOffset = 11, kLengthOffset = 16, kDecimalsOffset = 17;
// The header's and the record's lengths are stored in two bytes each, so neither may pass this.
constexpr std::size_t kMostLength = 0xFFFF;  // of the header and of a record
// The narrowest NAME field, however short the names are.
constexpr std::size_t kShortestName = 10;
// The widest C field; lengths are stored in one byte.
constexpr std::size_t kLongestText = 254;

// One column's descriptor: 'N' with decimals for X and Y, 'C' with no decimals for the others.
struct Field {
    std::string name;
    char type;
    std::size_t length, decimals;
};

// Copies a field's text, a few bytes as a rule, without calling out for it.
char* put(char* at, std::string_view text) {
    const std::size_t n = text.size();
    const char* from = text.data();
    // Two overlapping copies cover any length in range: with n = 11 the first copies bytes 0..7
    // and the second bytes 3..10, and nothing is written past `at + n`.
    if (n >= 8 && n <= 16) {
        std::memcpy(at, from, 8);
        std::memcpy(at + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(at, from, 4);
        std::memcpy(at + n - 4, from + n - 4, 4);
    } else if (n > 16) {
        std::memcpy(at, from, n);
    } else {
        for (std::size_t i = 0; i < n; ++i) at[i] = from[i];  // an empty view may point nowhere
    }
    return at + n;
}

// The number as stored, right-aligned in its field: "." as the mark,
// `decimals` decimals.
void putNumber(char* field, const Field& f, const PointNumber& number) {
    // Right-aligned in the blank-filled field: with length 12, 3 decimals and '-45.6', storedWidth
    // is 1 + 2 + 4 = 7, so writing starts 5 bytes in and yields '-45.600'.
    char* at = field + f.length - number.storedWidth(f.decimals);
    if (number.negative) *at++ = '-';
    at = put(at, number.whole);
    // With no decimals, appendRecord has already refused any fraction, so nothing is dropped here.
    if (f.decimals == 0) return;
    *at++ = '.';
    at = put(at, number.fraction);
    // A shorter fraction is padded with zeros up to the field's decimals.
    for (std::size_t i = number.fraction.size(); i < f.decimals; ++i) *at++ = '0';
}

// Records go to `write` in pieces of at least this many bytes, apart from the last.
constexpr std::size_t kWriteChunk = 1 << 20;

std::vector<Field> fieldsOf(const PointShape& shape) {
    std::vector<Field> fields;
    for (std::size_t c = 0; c < shape.columns.size(); ++c) {
        const std::size_t longest = shape.widths[c];
        // Columns 1 and 2 are X and Y, numeric with the shape's decimals. The others are text
        // clamped to 1..254 wide, and NAME to 10..254.
        if (c == 1 || c == 2) {
            fields.push_back({shape.columns[c], 'N', longest, shape.decimals});
        } else {
            fields.push_back({shape.columns[c], 'C',
                              std::clamp(longest, c == 0 ? kShortestName : 1, kLongestText), 0});
        }
    }
    return fields;
}

// Little-endian, `bytes` bytes of `value` from `at`.
void putWord(std::string& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

std::string headerOf(const PointShape& shape, const std::vector<Field>& fields,
                     std::size_t recordLength, const std::tm& today) {
    // The file header, one descriptor per field and the terminator byte.
    const std::size_t headerLength = kFileHeaderSize + kDescriptorSize * fields.size() + 1;
    if (headerLength > kMostLength || recordLength > kMostLength)
        throw Error("The points have more columns than a dBASE table holds");

    std::string out(headerLength, '\0');
    out[0] = char(kDbase3);
    out[1] = char(std::clamp(today.tm_year, 0, 255));  // years since 1900
    out[2] = char(today.tm_mon + 1);
    out[3] = char(today.tm_mday);
    // Four bytes hold the count, and kMostPoints keeps it within them.
    putWord(out, 4, std::uint32_t(shape.points), 4);
    putWord(out, 8, std::uint32_t(headerLength), 2);
    putWord(out, 10, std::uint32_t(recordLength), 2);
    out[kLanguageDriverOffset] = char(kWindows1251Driver);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t at = kFileHeaderSize + kDescriptorSize * i;
        out.replace(at, fields[i].name.size(), fields[i].name);  // ten bytes at most, NUL after
        out[at + kTypeOffset] = fields[i].type;
        // Each length fits its byte: C fields are clamped to 254, and finishShape refuses X or Y
        // wider than kWidestCoordinate.
        out[at + kLengthOffset] = char(fields[i].length);
        out[at + kDecimalsOffset] = char(fields[i].decimals);
    }
    out[headerLength - 1] = char(kDescriptorEnd);
    return out;
}

[[noreturn]] void changedWhileRead() { throw Error("The file changed while it was read"); }

// The record, blank-filled, appended.
void appendRecord(std::string& out, const std::vector<Field>& fields, std::size_t recordLength,
                  const PointRow& row) {
    // The field count was fixed by the first reading; a row of another size means the file
    // changed.
    if (row.size() != fields.size()) changedWhileRead();
    const std::size_t start = out.size();
    // Blank-filled, so the deletion flag is a blank (a live record) and a text shorter than its
    // field ends in blanks.
    out.resize(start + recordLength, ' ');
    char* field = out.data() + start + 1;  // after the deletion flag
    for (std::size_t c = 0; c < fields.size(); field += fields[c++].length) {
        const Field& f = fields[c];
        if (f.type == 'N') {
            const PointNumber number = PointNumber::of(row[c]);
            // A number wider than the field, or with more decimals than the first reading found,
            // means the file changed.
            if (number.storedWidth(f.decimals) > f.length || number.fraction.size() > f.decimals)
                changedWhileRead();
            putNumber(field, f, number);
        } else {
            if (row[c].size() > f.length) changedWhileRead();
            put(field, row[c]);
        }
    }
}

}  // namespace

void writePointTable(const PointSource& points, const std::tm& today, std::string_view madeOf,
                     const std::function<void(std::string_view)>& write) {
    const PointShape& shape = points.shape();
    const std::vector<Field> fields = fieldsOf(shape);
    // One byte for each record's deletion flag, then the fields.
    std::size_t recordLength = 1;
    for (const Field& f : fields) recordLength += f.length;
    std::string header = headerOf(shape, fields, recordLength, today);
    markOrigin(header, madeOf);
    write(header);

    std::string records;
    // Room for a full chunk plus one record, since a record is appended before the size is
    // checked.
    records.reserve(kWriteChunk + recordLength);
    std::size_t count = 0;
    points.forEachPoint([&](const PointRow& row) {
        // More points than the header counts fails before any record is appended past that count.
        if (++count > shape.points) changedWhileRead();
        appendRecord(records, fields, recordLength, row);
        if (records.size() < kWriteChunk) return;
        write(records);
        records.clear();
    });
    // Fewer points than counted fails too, before the end-of-file byte.
    if (count != shape.points) changedWhileRead();
    // The end-of-file byte follows the last records in the final piece.
    records += char(kEndOfFile);
    write(records);
}

}  // namespace geocalc
