/*
 * Builds the import preview from one survey of the text: the found encoding and separator go into
 * the layout first, then the rows are filled with either the GSI records' first points or the
 * first lines split at the separator, a heading's included. A text is then read through PointText
 * for its roles, headings and point count. Any Error along the way stops the reading and leaves
 * its message in `failure`, keeping whatever was found before it.
 */
#include "import/point_file_preview.h"

#include <optional>
#include <utility>

#include "core/error.h"
#include "import/gsi_points.h"

namespace geocalc {

PointFilePreview previewPoints(TextChunks chunks, const PointTextOptions& options,
                               std::size_t rows) {
    PointFilePreview preview;
    // The roles asked for are set first, so they show even where the reading fails before
    // PointText's layout replaces them.
    if (options.columns) preview.layout.roles = *options.columns;
    std::optional<SurveyedLines> surveyed;
    try {
        surveyed.emplace(surveyLines(std::move(chunks), options));
        preview.layout.encoding = surveyed->lines.encoding();
        preview.layout.separator = surveyed->separators.separator();
        preview.gsi = surveyed->gsi && !options.columns;
        if (preview.gsi) {
            const GsiPoints points(std::move(surveyed->lines));
            preview.points = points.shape().points;
            points.forEachPoint([&](const PointRow& row) {
                if (preview.rows.size() < rows) preview.rows.emplace_back(row.begin(), row.end());
            });
            return preview;
        }
        LineSplitter splitter;
        // The callback's result is false once `rows` rows are kept, which ends the walk over the
        // lines.
        surveyed->lines.forEachWhile([&](const TextLine& line) {
            const auto& fields = splitter.split(line.number, line.text, preview.layout.separator);
            // Each field is copied into a string, so the rows outlive the splitter's views and the
            // lines moved away below.
            preview.rows.emplace_back(fields.begin(), fields.end());
            return preview.rows.size() < rows;
        });
        const PointText text(std::move(surveyed->lines), surveyed->separators, options.columns);
        preview.layout = text.layout();
        preview.points = text.shape().points;
    } catch (const Error& e) {
        preview.failure = e.what();
    }
    return preview;
}

}  // namespace geocalc
