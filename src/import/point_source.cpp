#include "import/point_source.h"

#include <algorithm>
#include <optional>

#include "core/error.h"
#include "import/gsi_points.h"
#include "import/point_text.h"

namespace geocalc {

void PointSource::tally(const PointRow& row, const PointNumber& x, const PointNumber& y,
                        std::size_t line) {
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
    const std::size_t fraction = shape_.decimals > 0 ? shape_.decimals + 1 : 0;
    shape_.widths[1] = integerWidths_[0] + fraction;
    shape_.widths[2] = integerWidths_[1] + fraction;
}

std::unique_ptr<PointSource> readPoints(TextChunks chunks) {
    std::optional<std::string> first;
    SeparatorTally separators;
    TextLines lines(std::move(chunks), [&](std::string_view line) {
        if (!first) first = line;
        return separators.look(line);
    });
    if (first && startsWithGsiWord(*first)) return std::make_unique<GsiPoints>(std::move(lines));
    return std::make_unique<PointText>(std::move(lines), separators.separator());
}

}  // namespace geocalc
