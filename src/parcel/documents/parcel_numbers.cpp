#include "parcel/documents/parcel_numbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/byte_words.h"
#include "numtext/format_settings.h"
#include "numtext/number_writer.h"

namespace geocalc {

namespace {

constexpr int kMostDigits = 18;

constexpr std::array<std::uint64_t, 10> kPowersOfTen = {
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};
// Up to here every whole number is a double: the scaled value is exact.
constexpr double kExactWhole = 9007199254740992.0;  // 2^53

}  // namespace

std::string decimalsText(double value, int digits) {
    return writeNumber(value, NumberForm::Fixed, kMostDigits, digits).str();
}

std::string areaText(const ExactArea& area, int digits) {
    return area.fixed(digits, numberFormat().decimalSeparator);
}

std::string groupedThousands(std::string text) {
    const std::size_t digitsStart = text.find_first_of("0123456789");
    if (digitsStart == std::string::npos) return text;
    std::size_t wholeEnd = text.find_first_not_of("0123456789", digitsStart);
    if (wholeEnd == std::string::npos) wholeEnd = text.size();
    for (std::size_t at = wholeEnd; at > digitsStart + 3; at -= 3) text.insert(at - 3, 1, ' ');
    return text;
}

std::string machineNumber(double value) {
    char text[400];  // room for any double in fixed notation
    return std::string(
        text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr);
}

namespace {

// writeRounded with its decimals known when compiled: the division by the
// scale is then a multiplication.
template <int Decimals>
char* writeRoundedTo(char* at, double value) {
    constexpr std::uint64_t scale = kPowersOfTen[Decimals];
    const double scaled = value * double(scale);
    if (!(std::fabs(scaled) < kExactWhole)) {  // beyond any sheet; infinities and NaN too
        return std::to_chars(at, at + kRoundedRoom, std::round(scaled) / double(scale),
                             std::chars_format::fixed)
            .ptr;
    }
    // Rounded half away from zero as std::round does, without its call: the
    // whole part and the rest are exact below 2^53.
    auto whole = static_cast<std::int64_t>(scaled);
    const double rest = scaled - double(whole);
    if (rest >= 0.5) ++whole;
    if (rest <= -0.5) --whole;
    if (whole < 0) *at++ = '-';
    auto units = static_cast<std::uint64_t>(whole < 0 ? -whole : whole);
    at = std::to_chars(at, at + 24, units / scale).ptr;
    if constexpr (Decimals > 0) {
        units %= scale;
        if (units != 0) {
            *at++ = '.';
            char* end = at + Decimals;
            for (char* digit = end; digit != at; units /= 10) *--digit = char('0' + units % 10);
            while (end[-1] == '0') --end;  // stops: the fraction is not 0
            at = end;
        }
    }
    return at;
}

template <std::size_t... Decimals>
constexpr auto roundedWriters(std::index_sequence<Decimals...>) {
    return std::array<char* (*)(char*, double), sizeof...(Decimals)>{
        &writeRoundedTo<int(Decimals)>...};
}
constexpr auto kRoundedWriters = roundedWriters(std::make_index_sequence<kPowersOfTen.size()>());

}  // namespace

char* writeRounded(char* at, double value, int decimals) {
    return kRoundedWriters.at(std::size_t(decimals))(at, value);
}

char* RoundedWriter::write(char* at, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    Kept& kept = kept_[(bits * 0x9E3779B97F4A7C15) >> 58];  // one of 64, by the value's bits
    if (kept.bits == bits) {                                // a few bytes: no library call
        words::copy(at, kept.text.data(), kept.size);
        return at + kept.size;
    }
    char* end = writeRounded(at, value, decimals_);
    const auto size = std::size_t(end - at);
    if (size <= kept.text.size()) {
        kept.bits = bits;
        std::copy(at, end, kept.text.data());
        kept.size = size;
    }
    return end;
}

}  // namespace geocalc
