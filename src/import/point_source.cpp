/*
 * Holds the first reading that every point source shares. surveyLines passes each decoded line
 * once to the separator choice and keeps the first two for the GSI test; readPoints then picks GSI
 * records or a point text from that result. A subclass calls tally for each point of its first
 * reading and then finishShape once, which turns the tallied integer widths and decimals into the
 * widths of X and Y.
 */
#include "import/point_source.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "import/gsi_points.h"
#include "import/point_text.h"

namespace geocalc {

void PointSource::tally(const PointRow& row, const PointNumber& x, const PointNumber& y,
                        std::size_t line) {
    // Checked before counting, so the count never passes kMostPoints.
    if (shape_.points == kMostPoints) {
        failAtLine(line,
                   std::string("more than ").append(std::to_string(kMostPoints)).append(" points"));
    }
    // The name (0) and the further columns (3 on) take their longest text here; X and Y (1, 2) are
    // left for finishShape.
    if (shape_.widths.size() < row.size()) shape_.widths.resize(row.size());
    shape_.widths[0] = std::max(shape_.widths[0], row[0].size());
    for (std::size_t c = 3; c < row.size(); ++c)
        shape_.widths[c] = std::max(shape_.widths[c], row[c].size());
    for (const auto& [k, number] : {std::pair{0, &x}, std::pair{1, &y}}) {
        // storedWidth(0) is the sign plus the whole digits: '-123.45' gives 4. A strict '>' keeps
        // the first line with the widest value, and a zero line (nothing counted yet) takes the
        // first point's line.
        if (number->storedWidth(0) > integerWidths_[k] || widestLines_[k] == 0) {
            integerWidths_[k] = std::max(integerWidths_[k], number->storedWidth(0));
            widestLines_[k] = line;
        }
    }
    shape_.decimals = std::max({shape_.decimals, x.fraction.size(), y.fraction.size()});
    ++shape_.points;
}

void PointSource::finishShape(const char* noPoints) {
    if (shape_.points == 0) throw Error(noPoints);
    // The mark and the decimals are added to every coordinate: with 3 decimals, an integer width
    // of 4 ('-123') becomes 4 + 4 = 8.
    const std::size_t fraction = shape_.decimals > 0 ? shape_.decimals + 1 : 0;
    for (const std::size_t k : {0, 1}) {
        shape_.widths[k + 1] = integerWidths_[k] + fraction;
        // The failure names the line of that coordinate's widest integer part.
        if (shape_.widths[k + 1] > kWidestCoordinate) {
            failAtLine(widestLines_[k], std::string(k == 0 ? "X" : "Y")
                                            .append(" needs ")
                                            .append(std::to_string(shape_.widths[k + 1]))
                                            .append(" characters with the file's ")
                                            .append(std::to_string(shape_.decimals))
                                            .append(" decimals; a number field holds ")
                                            .append(std::to_string(kWidestCoordinate)));
        }
    }
}

SurveyedLines surveyLines(TextChunks chunks, const PointTextOptions& options) {
    std::vector<std::string> firstLines;  // the first two, for GSI words
    SeparatorChoice separators;
    // The callback sees each line as TextLines reads it, so the separator is chosen in this same
    // pass and firstLines is filled before the GSI test below.
    TextLines lines(
        std::move(chunks),
        [&](std::size_t number, std::string_view line) {
            // The GSI test reads only the first two lines.
            if (firstLines.size() < 2) firstLines.emplace_back(line);
            separators.look(number, line);
        },
        options.encoding);
    const bool gsi = std::any_of(firstLines.begin(), firstLines.end(),
                                 [](const std::string& line) { return startsWithGsiWord(line); });
    return {std::move(lines), std::move(separators), gsi};
}

std::unique_ptr<PointSource> readPoints(TextChunks chunks, const PointTextOptions& options) {
    SurveyedLines surveyed = surveyLines(std::move(chunks), options);
    // The user's columns read a text even where its lines look like GSI.
    if (surveyed.gsi && !options.columns)
        return std::make_unique<GsiPoints>(std::move(surveyed.lines));
    return std::make_unique<PointText>(std::move(surveyed.lines), surveyed.separators,
                                       options.columns);
}

}  // namespace geocalc
