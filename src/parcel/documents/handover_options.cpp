/*
 * Parses the values of handover options into a Handover, one parser per option. Each parser throws
 * an Error that names the option and what it accepts. setHandoverOption dispatches by option name
 * and writes the parsed value into its field. completeHandover then sets the language and fills
 * the date only where none was given.
 */
#include "parcel/documents/handover_options.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "charset/code_page.h"
#include "core/error.h"
#include "core/local_date.h"

namespace geocalc {

namespace {

constexpr int kMostDecimals = 9;

// Texts go into every document as given: they must be text.
const std::string& wellFormed(std::string_view option, const std::string& utf8) {
    // A carriage return or line feed anywhere makes the value fail, as does any character that
    // decodes to the replacement mark U+FFFD; the loop stops at the first one.
    bool text = utf8.find_first_of("\r\n") == std::string::npos;
    for (std::size_t pos = 0; text && pos < utf8.size();) text = decodeUtf8(utf8, pos) != 0xFFFD;
    if (!text) throw Error(std::string(option) + " takes one line of UTF-8 text");
    return utf8;
}

int decimalsOf(const std::string& text) {
    int decimals = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), decimals);
    // from_chars must consume the whole text, so "3x" or " 3" fails, and a leading minus parses
    // but fails the range check.
    if (error != std::errc() || end != text.data() + text.size() || decimals < 0 ||
        decimals > kMostDecimals) {
        throw Error("--decimals takes a whole number from 0 to " + std::to_string(kMostDecimals));
    }
    return decimals;
}

// Metres, with "." or ",": a command line is typed in any locale. The
// mean square errors the practice sets for points lie from a centimetre
// (towns) to a few metres (far land); anything else is a slip of the unit.
double metresOf(std::string text) {
    constexpr double kLeast = 0.01, kMost = 5;
    // A comma becomes a point because from_chars reads '.' whatever the locale, so "0,1" parses as
    // 0.1.
    std::replace(text.begin(), text.end(), ',', '.');
    double metres = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), metres);
    // The negated comparisons also reject NaN, which fails both.
    if (error != std::errc() || end != text.data() + text.size() || !(metres >= kLeast) ||
        !(metres <= kMost)) {
        throw Error("--mt takes the points' mean square error in metres, from 0.01 to 5 (0.1)");
    }
    return metres;
}

// YYYY-MM-DD, a day the calendar has.
const std::string& dateOf(const std::string& text) {
    int year = 0;
    unsigned month = 0, day = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    // Each field must parse and span exactly its digit count, so "2026-1-5" fails even though its
    // numbers parse.
    auto number = [&](auto& value, std::size_t digits) {
        const char* start = p;
        const auto result = std::from_chars(p, end, value);
        p = result.ptr;
        return result.ec == std::errc() && std::size_t(p - start) == digits;
    };
    auto dash = [&] { return p != end && *p++ == '-'; };
    const bool read =
        number(year, 4) && dash() && number(month, 2) && dash() && number(day, 2) && p == end;
    // year_month_day::ok rejects days the calendar lacks, such as 2026-02-30, which the digit
    // checks let through.
    if (!read || !std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(month),
                                              std::chrono::day(day))
                      .ok()) {
        throw Error("--date takes a day as YYYY-MM-DD (2026-12-10)");
    }
    return text;
}

// The decimals a number is written with ("0,10": 2); -1 where an exponent
// says more than its digits.
int writtenDecimals(const std::string& text) {
    // An exponent means the digits after the separator do not show the value's decimals, so the
    // shortest form is used instead.
    if (text.find_first_of("eE") != std::string::npos) return -1;
    const std::size_t separator = text.find_first_of(".,");
    // Counts the characters after the first separator: "0.125" gives 3, and "1" gives 0.
    return separator == std::string::npos ? 0 : int(text.size() - separator - 1);
}

Handover::Paper paperOf(std::string text) {
    // Only ASCII letters are lowered; other bytes, including those of multi-byte letters, pass
    // through unchanged, hence the separate spellings below.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    // "а4", "А4": the Cyrillic letter, as a Russian keyboard types it
    if (text == "a4" ||
        text ==
            "\xD0\xB0"
            "4" ||
        text ==
            "\xD0\x90"
            "4")
        return Handover::Paper::A4;
    if (text == "a3" ||
        text ==
            "\xD0\xB0"
            "3" ||
        text ==
            "\xD0\x90"
            "3")
        return Handover::Paper::A3;
    if (text == "auto" || text.empty() || text == "\xD0\xB0\xD0\xB2\xD1\x82\xD0\xBE")
        return Handover::Paper::Auto;  // "авто"
    throw Error("--paper takes a4, a3 or auto");
}

// 1:N as N, "1:N" or "1 : N"; groups of digits may be split by blanks.
double scaleOf(std::string text) {
    // Removing every blank first lets "1 : 1 000" read as 1000.
    std::erase(text, ' ');
    if (text.starts_with("1:")) text.erase(0, 2);
    constexpr long long kMost = 10'000'000;
    long long scale = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    if (error != std::errc() || end != text.data() + text.size() || scale < 1 || scale > kMost)
        throw Error(
            "--scale takes the scale's denominator, a whole number from 1 to 10000000 (1000 for "
            "1:1000)");
    return double(scale);
}

}  // namespace

// An option name not listed here leaves the handover unchanged.
void setHandoverOption(Handover& handover, std::string_view option, const std::string& value) {
    if (option == "--decimals") {
        handover.decimals = decimalsOf(value);
    } else if (option == "--mt") {
        handover.mt = metresOf(value);
        // Mt and its written decimals are set together, so "0,10" stores 0.1 and 2, keeping the
        // trailing zero in documents.
        handover.mtDecimals = writtenDecimals(value);
    } else if (option == "--title") {
        handover.title.push_back(wellFormed(option, value));
    } else if (option == "--surveyor") {
        handover.surveyor = wellFormed(option, value);
    } else if (option == "--date") {
        handover.date = dateOf(value);
    } else if (option == "--crs") {
        handover.crs = wellFormed(option, value);
    } else if (option == "--paper") {
        handover.paper = paperOf(value);
    } else if (option == "--scale") {
        // An empty value clears a scale set earlier, leaving it unset.
        if (value.empty()) {
            handover.scale.reset();
        } else {
            handover.scale = scaleOf(value);
        }
    }
}

std::string today() {
    const std::tm local = localDate(std::time(nullptr));
    char text[16];
    // strftime returns the bytes written, 10 for this format, or 0 if they do not fit, which
    // yields an empty string.
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d", &local));
}

void completeHandover(Handover& handover) {
    // The language is always replaced by userLanguage(), whatever was set before; the date is
    // filled only where no --date was given.
    handover.language = userLanguage();
    if (handover.date.empty()) handover.date = today();
}

}  // namespace geocalc
