// A coordinate's decimal as a point file writes it: [+-]digits[mark digits],
// "." or "," as the mark. Read inline: every coordinate of a file goes
// through here, twice.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace geocalc {

namespace point_number_detail {

// The first byte from `at` that is no digit, or `end`; eight bytes at a
// time where there are eight.
inline const char* pastDigits(const char* at, const char* end) {
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t kZeros = 0x3030303030303030, kLow7 = 0x7F7F7F7F7F7F7F7F,
                            kToHigh = 0x7676767676767676, kHighs = 0x8080808080808080;
    for (; end - at >= 8; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        // A digit's byte less '0' is 0..9; 0x76 added to any other sets its high bit.
        const std::uint64_t value = word ^ kZeros;
        const std::uint64_t other = (((value & kLow7) + kToHigh) | value) & kHighs;
        if (other != 0) return at + std::countr_zero(other) / 8;
    }
    while (at != end && static_cast<unsigned char>(*at - '0') < 10) ++at;
    return at;
}

}  // namespace point_number_detail

// A coordinate's decimal in its parts.
struct PointNumber {
    bool negative = false;
    char mark = 0;  // '.' or ',', or none
    std::string_view whole, fraction;

    // Reads the decimal into `number`; false for a text that is no such
    // decimal. (Filled in place: copied whole, the parts were read back
    // before their stores had landed.)
    static bool read(std::string_view text, PointNumber& number) {
        using point_number_detail::pastDigits;
        number = PointNumber();
        const char* at = text.data();
        const char* const end = at + text.size();
        if (at != end && (*at == '-' || *at == '+')) number.negative = *at++ == '-';
        const char* const whole = at;
        at = pastDigits(at, end);
        if (at == whole) return false;
        number.whole = std::string_view(whole, std::size_t(at - whole));
        if (at == end) return true;
        number.mark = *at++;
        const char* const fraction = at;
        at = pastDigits(at, end);
        if ((number.mark != '.' && number.mark != ',') || at == fraction || at != end) return false;
        number.fraction = std::string_view(fraction, std::size_t(end - fraction));
        return true;
    }
    static bool isDecimal(std::string_view text) {
        PointNumber number;
        return read(text, number);
    }

    // The parts of a text known to be such a decimal.
    static PointNumber of(std::string_view decimal) {
        PointNumber number;
        const char* at = decimal.data();
        const char* const end = at + decimal.size();
        if (at != end && (*at == '-' || *at == '+')) number.negative = *at++ == '-';
        const char* const mark = point_number_detail::pastDigits(at, end);
        number.whole = std::string_view(at, std::size_t(mark - at));
        if (mark != end) {
            number.mark = *mark;
            number.fraction = std::string_view(mark + 1, std::size_t(end - mark - 1));
        }
        return number;
    }

    // Its characters as stored with `decimals` decimals.
    std::size_t storedWidth(std::size_t decimals) const {
        return (negative ? 1 : 0) + whole.size() + (decimals > 0 ? decimals + 1 : 0);
    }
};

}  // namespace geocalc
