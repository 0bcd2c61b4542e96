/*
 * Rounds or pads a coordinate text to a fixed number of decimals. coordinateText tries three paths
 * in turn: it returns a text already in that form unchanged, rounds a plain decimal digit by digit
 * in plainCoordinateText, and otherwise reads the exact decimal and rounds it through
 * ExactArea::fixed. Both rounding paths work on the magnitude alone, and withSign puts the minus
 * back.
 */
#include "parcel/figure/printed_coordinate.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "numtext/exact_decimal.h"
#include "numtext/format_settings.h"
#include "parcel/figure/exact_area.h"

namespace geocalc {

namespace {

// The rounded digits with the sign of the number they were rounded from; a
// number that rounds to zero has none.
std::string withSign(std::string shown, bool negative, char separator) {
    // A result of only zeros gets no sign, so -0.004 at 2 digits prints 0.00, not -0.00.
    const bool zero = std::all_of(shown.begin(), shown.end(),
                                  [separator](char c) { return c == '0' || c == separator; });
    if (negative && !zero) shown.insert(shown.begin(), '-');
    return shown;
}

bool allDigits(std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A plain decimal not printed so already (see isPrintedAlready) with
// `digits` decimals, rounded half away from zero on its own digits: the
// usual coordinate, without arbitrary-precision numbers.
std::string plainCoordinateText(std::string_view text, int digits, char separator) {
    // The caller has checked isPlainDecimal, which requires a digit, so text[0] exists.
    const bool negative = text[0] == '-';
    const std::string_view rest = text.substr(negative ? 1 : 0);
    const std::size_t point = rest.find(separator);
    const std::string_view whole = rest.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
    const std::size_t kept = std::size_t(digits);
    std::string shown;
    shown.reserve(whole.size() + kept + 3);
    shown.append(whole).append(fraction.substr(0, kept));
    // A fraction shorter than the digits kept is padded with zeros.
    shown.append(kept - std::min(fraction.size(), kept), '0');
    // Rounding up carries through trailing nines: 9.996 at 2 digits gives 999, which becomes 000,
    // then 1000, printed 10.00.
    if (fraction.size() > kept && fraction[kept] >= '5') {
        std::size_t i = shown.size();
        while (i > 0 && shown[i - 1] == '9') shown[--i] = '0';
        if (i == 0) {
            shown.insert(shown.begin(), '1');
        } else {
            ++shown[i - 1];
        }
    }
    // At least kept + 1 digits stay, so one stands before the separator; if all are zeros,
    // find_first_not_of gives npos and the minimum applies. For example, whole 00 and fraction 5
    // at 2 digits give 0050, then 050, then 0.50.
    const std::size_t firstKept = std::min(shown.find_first_not_of('0'), shown.size() - kept - 1);
    shown.erase(0, firstKept);  // no leading zeros, but one before the separator
    if (digits > 0) shown.insert(shown.size() - kept, 1, separator);
    return withSign(std::move(shown), negative, separator);
}

}  // namespace

bool isPrintedAlready(std::string_view text, int digits, char separator) {
    std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t wholeStart = at;
    bool zero = true;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) zero &= text[at] == '0';
    const std::size_t whole = at - wholeStart;
    // An empty whole part, or a multi-digit one starting with zero, is not in printed form.
    if (whole == 0 || (whole > 1 && text[wholeStart] == '0')) return false;
    if (digits > 0) {
        if (at == text.size() || text[at] != separator) return false;
        const std::size_t fractionStart = ++at;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
            zero &= text[at] == '0';
        if (at - fractionStart != std::size_t(digits)) return false;
    }
    // With zero digits, any separator makes at stop short of the end. A minus sign on an all-zero
    // value is rejected too.
    return at == text.size() && !(zero && wholeStart == 1);
}

bool isPlainDecimal(std::string_view text, char separator) {
    const std::string_view rest = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
    const std::size_t point = rest.find(separator);
    const std::string_view whole = rest.substr(0, point);
    return !whole.empty() && allDigits(whole) &&
           (point == std::string_view::npos || allDigits(rest.substr(point + 1)));
}

std::string coordinateText(const std::string& text, int digits) {
    const char separator = numberFormat().decimalSeparator;
    if (isPrintedAlready(text, digits, separator)) return text;
    if (isPlainDecimal(text, separator)) return plainCoordinateText(text, digits, separator);
    const ExactDecimal exact = readExactDecimal(text, separator);
    // The value is digits × 10^exponent: a positive exponent appends zeros to the units, and a
    // negative one becomes the decimals.
    ExactArea magnitude{exact.digits.empty() ? "0" : exact.digits, 0};
    if (exact.exponent > 0) {
        magnitude.units.append(std::size_t(exact.exponent), '0');
    } else {
        magnitude.decimals = -exact.exponent;
    }
    return withSign(magnitude.fixed(digits, separator), exact.negative, separator);
}

}  // namespace geocalc
