// What the import preview shows of a point file before its working copy is
// made: its first rows as the file splits them, and how it reads.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "import/point_source.h"
#include "import/point_text.h"

namespace geocalc {

struct PointFilePreview {
    bool gsi = false;  // a total station's records, read by their words
    // The first lines' fields as the file splits them, a heading's too, in
    // Windows-1251; for GSI records the first points (name, X, Y, H).
    std::vector<std::vector<std::string>> rows;
    // As read; where the reading failed, what was found before it (the
    // separator, the encoding) and the roles asked for.
    PointTextLayout layout;
    std::size_t points = 0;
    std::string failure;  // why the file cannot be read so, or ""
};

// The preview of the text `chunks` hold, read with `options`, its first
// `rows` rows.
PointFilePreview previewPoints(TextChunks chunks, const PointTextOptions& options,
                               std::size_t rows);

}  // namespace geocalc
