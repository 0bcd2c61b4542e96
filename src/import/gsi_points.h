// Total stations' GSI records: words "WWAAAA+DDDDDDDD" (GSI-8) or with
// sixteen data characters (GSI-16, its lines usually starting with "*"),
// each followed by a blank, WW the word index, AAAA further information
// whose last character is the unit, then the sign and the data. A word 11
// (the point number) or 41 (a code) starts a block, wherever the lines
// break: a line may hold several blocks, a block may go on on the next line.
#pragma once

#include <string_view>

#include "import/point_source.h"
#include "import/text_lines.h"

namespace geocalc {

// Whether the line starts with a GSI word.
bool startsWithGsiWord(std::string_view line);

// The points of the blocks that hold coordinates: word 11 the point number
// (blanks and leading zeros left off), 82 the northing (X), 81 the easting
// (Y), 83 the height (H, a column only where some block has one).
// Coordinates in metres with the unit their word gives: 0 millimetres, 6
// tenths and 8 hundredths of a millimetre. Blocks without coordinates
// (measurements, stations, codes) are passed over; coordinates belong to the
// block they stand in, never to the next. A first line that is no GSI (a
// job's title) is passed over. Fails naming the line for a word that is not
// one, a coordinate in feet or with no length unit, a block with one
// coordinate but not the other, or no point number; and when no block holds
// coordinates.
class GsiPoints : public PointSource {
public:
    explicit GsiPoints(TextLines lines);
    void forEachPoint(const std::function<void(const PointRow&)>& take) const override;

private:
    // Each block's point, in order.
    void forEachBlockPoint(
        const std::function<void(std::size_t line, const PointRow&)>& take) const;

    TextLines lines_;
};

}  // namespace geocalc
