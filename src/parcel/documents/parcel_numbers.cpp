#include "parcel/documents/parcel_numbers.h"

#include <algorithm>
#include <charconv>

#include "numtext/format_settings.h"
#include "numtext/number_writer.h"

namespace geocalc {

namespace {

constexpr int kMostDigits = 18;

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

}  // namespace geocalc
