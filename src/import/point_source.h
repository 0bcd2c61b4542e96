// Points read from a file that is no dBASE table (a point text file, an
// instrument's records) for the table they make, in two readings: the first
// learns the table's shape, the second hands over the points.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/heading_words.h"
#include "import/line_fields.h"
#include "import/point_number.h"
#include "import/text_lines.h"

namespace geocalc {

// What a table of the points must know before its first record.
struct PointShape {
    std::vector<std::string> columns;  // NAME, X, Y, then the further columns
    // Each column's longest text; X and Y as stored, with `decimals` decimals.
    std::vector<std::size_t> widths;
    std::size_t decimals = 0;  // the most any coordinate has
    std::size_t points = 0;
};

// A point's texts in the columns' order, in Windows-1251, valid while the
// point is handed over; X and Y the decimals as the file writes them
// ([+-]digits[mark digits], "." or "," as the mark).
using PointRow = std::vector<std::string_view>;

// The widest coordinate a table's number field holds, sign and decimals
// included.
inline constexpr std::size_t kWidestCoordinate = 20;
// The most points a table holds.
inline constexpr std::size_t kMostPoints = 2147483646;
// The longest name, and any further text, a point may have (a dBASE text
// field's).
inline constexpr std::size_t kLongestPointName = 254;

class PointSource {
public:
    virtual ~PointSource() = default;
    const PointShape& shape() const { return shape_; }
    // Reads the file again, handing over each point in turn.
    virtual void forEachPoint(const std::function<void(const PointRow&)>& take) const = 0;

protected:
    // Counts a point of the first reading into the shape, its X and Y in
    // their parts; the line's number for a file with too many.
    void tally(const PointRow& row, const PointNumber& x, const PointNumber& y, std::size_t line);
    // The coordinates' widths, once every point is counted. Fails when there
    // are none, and naming the line of the widest coordinate where one needs
    // more than a number field holds.
    void finishShape(const char* noPoints);
    PointShape shape_;

private:
    std::size_t integerWidths_[2] = {};  // X's and Y's, with their signs
    std::size_t widestLines_[2] = {};    // where they stand
};

// What the user says of a point text, where the file does not: the columns'
// order (--columns, or the roles set in the import preview) and its
// encoding.
struct PointTextOptions {
    std::optional<std::vector<ColumnRole>> columns;
    std::optional<TextEncoding> encoding;
};

// A point file's first reading: its lines (their encoding found, or as
// given), the separator they split at, and whether they are a total
// station's GSI records (the first or the second line a GSI block).
struct SurveyedLines {
    TextLines lines;
    SeparatorChoice separators;
    bool gsi = false;
};
SurveyedLines surveyLines(TextChunks chunks, const PointTextOptions& options);

// GSI records where the file's first or second line is one, else a point
// text (see PointText and GsiPoints), read once for its encoding and
// separator and once for its shape. Fails naming the first line that does
// not fit. The user's columns read a text even where its lines look like
// GSI.
std::unique_ptr<PointSource> readPoints(TextChunks chunks, const PointTextOptions& options = {});

}  // namespace geocalc
