/*
 * Parses point-table numbers and picks the reader for a point text. PointNumber::read checks a
 * number text fully, while PointNumber::of splits one without checks; both find digit runs with
 * pastDigits. PointSource::tally runs once per point and finishShape once after the last, turning
 * the widest integer parts and the most decimals into the widths of columns 1 and 2.
 */
#include "table/point_source.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/error.h"
#include "table/gsi_points.h"
#include "table/point_text.h"

namespace geocalc {

namespace {

// The first byte from `at` that is no digit, or `end`; eight bytes at a
// time where there are eight.
const char* pastDigits(const char* at, const char* end) {
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t kZeros = 0x3030303030303030, kLow7 = 0x7F7F7F7F7F7F7F7F,
                            kToHigh = 0x7676767676767676, kHighs = 0x8080808080808080;
    for (; end - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        // A digit's byte less '0' is 0..9; 0x76 added to any other sets its high bit.
        const std::uint64_t value = word ^ kZeros;
        // Masking to seven bits keeps each sum from carrying into the next byte, and or-ing in
        // value catches bytes with their own high bit set. Example: '5' gives 5, and 5 plus 0x76
        // leaves the high bit clear; ':' gives 0x0A, and 0x0A plus 0x76 is 0x80.
        const std::uint64_t other = (((value & kLow7) + kToHigh) | value) & kHighs;
        // The lowest set bit lies in the first non-digit, which is the first byte in memory on
        // little-endian machines, so its bit position over eight is that byte's offset.
        if (other != 0) return at + std::countr_zero(other) / 8;
    }
    while (at != end && static_cast<unsigned char>(*at - '0') < 10) ++at;
    return at;
}

}  // namespace

std::optional<PointNumber> PointNumber::read(std::string_view text) {
    PointNumber number;
    const char* at = text.data();
    const char* const end = at + text.size();
    if (at != end && (*at == '-' || *at == '+')) number.negative = *at++ == '-';
    const char* const whole = at;
    at = pastDigits(at, end);
    if (at == whole) return std::nullopt;
    number.whole = std::string_view(whole, std::size_t(at - whole));
    if (at == end) return number;
    number.mark = *at++;
    const char* const fraction = at;
    at = pastDigits(at, end);
    // Needs a '.' or ',' mark followed by at least one digit up to the end: "-12,5" gives whole
    // "12" and fraction "5"; "12." and "12.5x" give nullopt.
    if ((number.mark != '.' && number.mark != ',') || at == fraction || at != end)
        return std::nullopt;
    number.fraction = std::string_view(fraction, std::size_t(end - fraction));
    return number;
}

PointNumber PointNumber::of(std::string_view decimal) {
    PointNumber number;
    const char* at = decimal.data();
    const char* const end = at + decimal.size();
    if (at != end && (*at == '-' || *at == '+')) number.negative = *at++ == '-';
    // No checks here: the first non-digit after the sign is taken as the mark, whatever it is, and
    // everything after it as the fraction.
    const char* const mark = pastDigits(at, end);
    number.whole = std::string_view(at, std::size_t(mark - at));
    if (mark != end) {
        number.mark = *mark;
        number.fraction = std::string_view(mark + 1, std::size_t(end - mark - 1));
    }
    return number;
}

void PointSource::tally(const PointRow& row, const PointNumber& x, const PointNumber& y,
                        std::size_t line) {
    // Checked before counting, so kMostPoints points pass and the next one fails at its line.
    if (shape_.points == kMostPoints) {
        failAtLine(line,
                   std::string("more than ").append(std::to_string(kMostPoints)).append(" points"));
    }
    if (shape_.widths.size() < row.size()) shape_.widths.resize(row.size());
    shape_.widths[0] = std::max(shape_.widths[0], row[0].size());
    for (std::size_t c = 3; c < row.size(); ++c)
        shape_.widths[c] = std::max(shape_.widths[c], row[c].size());
    integerWidths_[0] = std::max(integerWidths_[0], x.storedWidth(0));
    integerWidths_[1] = std::max(integerWidths_[1], y.storedWidth(0));
    shape_.decimals = std::max({shape_.decimals, x.fraction.size(), y.fraction.size()});
    ++shape_.points;
}

void PointSource::finishShape(const char* noPoints) {
    if (shape_.points == 0) throw Error(noPoints);
    // One more place for the mark when there are decimals: an integer width of 6 with 3 decimals
    // gives 10.
    const std::size_t fraction = shape_.decimals > 0 ? shape_.decimals + 1 : 0;
    shape_.widths[1] = integerWidths_[0] + fraction;
    shape_.widths[2] = integerWidths_[1] + fraction;
}

std::unique_ptr<PointSource> readPoints(TextChunks chunks) {
    std::optional<std::string> first;
    SeparatorTally separators;
    TextLines lines(std::move(chunks), [&](std::string_view line) {
        // Blank and '#' lines never reach this callback, so first is the first kept line; reading
        // stops where separators.look returns false.
        if (!first) first = line;
        return separators.look(line);
    });
    if (first && startsWithGsiWord(*first)) return std::make_unique<GsiPoints>(std::move(lines));
    return std::make_unique<PointText>(std::move(lines), separators.separator());
}

}  // namespace geocalc
