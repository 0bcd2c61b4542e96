/*
 * Builds the one-line texts that several parcel documents share: the perimeter, area and
 * orientation lines in UTF-8, and Mt, the date and the crossing warning. Words come from word<> in
 * UTF-8, while the number formatters work in the core's code page, so each line converts between
 * the two. crossingWarning and mtText stay in the code page, and the other lines convert their
 * numbers to UTF-8. mtLine reuses mtText, and areaLine draws its decimals and error from the
 * handover.
 */
#include "parcel/documents/document_lines.h"

#include <algorithm>

#include "charset/code_page.h"
#include "numtext/format_settings.h"
#include "parcel/documents/document_words.h"
#include "parcel/documents/parcel_numbers.h"

namespace geocalc {

std::string crossingWarning(const Parcel& parcel, Language language) {
    // A parcel without a recorded crossing gets an empty text, so callers can append it without
    // checking first.
    if (!parcel.crossing) return {};
    const std::size_t n = parcel.points.size();
    const std::string side = ansiFromUtf8(word<"side">(language));
    // Sides are numbered from 1, and side i runs from point i to the next, the last side wrapping
    // to the first. With four points A to D, index 3 reads "side 4 (D - A)".
    auto named = [&](std::size_t i) {
        return side + " " + std::to_string(i + 1) + " (" + parcel.points[i].name + " - " +
               parcel.points[(i + 1) % n].name + ")";
    };
    return ansiFromUtf8(word<"Warning">(language)) + ": " + named(parcel.crossing->first) + " " +
           ansiFromUtf8(word<"and">(language)) + " " + named(parcel.crossing->second) + " " +
           ansiFromUtf8(
               word<"cross or touch: the point order is wrong and the area means nothing.">(
                   language));
}

std::string perimeterLine(const Parcel& parcel, const Handover& handover) {
    return std::string(word<"Perimeter">(handover.language)) + ": " +
           utf8FromAnsi(groupedThousands(decimalsText(parcel.perimeter, handover.decimals))) + " " +
           std::string(word<"m">(handover.language));
}

std::string areaLine(const Parcel& parcel, const Handover& handover) {
    const Language language = handover.language;
    std::string line =
        std::string(word<"Area">(language)) + ": " +
        utf8FromAnsi(groupedThousands(areaText(parcel.exactArea, areaDecimals(handover))));
    // The ± part appears only where Mt is stated, and it takes the same decimals as the area
    // itself.
    if (const auto error = permittedAreaError(parcel, handover)) {
        line +=
            " ± " + utf8FromAnsi(groupedThousands(decimalsText(*error, areaDecimals(handover))));
    }
    return line + " " + std::string(word<"m²">(language)) + " (" +
           utf8FromAnsi(areaText(parcel.exactArea.hectares(), hectareDecimals(handover))) + " " +
           std::string(word<"ha">(language)) + ")";
}

std::string documentDate(const Handover& handover) {
    constexpr std::size_t kYear = 0, kMonth = 5, kDay = 8;  // in YYYY-MM-DD
    const std::string& iso = handover.date;
    // Only a ten-character date in a Russian document is reordered; any other language or length
    // is returned untouched.
    if (handover.language != Language::Russian || iso.size() != 10) return iso;
    return iso.substr(kDay, 2) + "." + iso.substr(kMonth, 2) + "." + iso.substr(kYear, 4);
}

std::string mtText(const Handover& handover) {
    if (!handover.mt) return {};
    // Decimals the surveyor wrote win; only -1 falls through to the shortest form, whose '.' is
    // swapped for the run's separator, so a shortest form "0.1" prints as "0,1" where the comma is
    // the separator.
    if (handover.mtDecimals >= 0) return decimalsText(*handover.mt, handover.mtDecimals);
    std::string mt = machineNumber(*handover.mt);
    std::replace(mt.begin(), mt.end(), '.', numberFormat().decimalSeparator);
    return mt;
}

std::string mtLine(const Handover& handover) {
    if (!handover.mt) return {};
    return "Mt = " + utf8FromAnsi(mtText(handover)) + " " +
           std::string(word<"m">(handover.language));
}

namespace {

std::string_view orientationName(Orientation orientation, Language language) {
    switch (orientation) {
        case Orientation::Clockwise:
            return word<"clockwise">(language);
        case Orientation::CounterClockwise:
            return word<"counter-clockwise">(language);
        case Orientation::None:
            return word<"none (the figure has no area)">(language);
    }
    // An orientation outside the three cases yields an empty name.
    return {};
}

}  // namespace

std::string orientationLine(const Parcel& parcel, Language language) {
    return std::string(word<"Orientation">(language)) + ": " +
           std::string(orientationName(parcel.orientation, language));
}

}  // namespace geocalc
