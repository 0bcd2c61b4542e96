// A parcel's documents by the name of their format, as the command line and
// the window ask for them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "output/file_ops.h"
#include "parcel/documents/document_sink.h"
#include "parcel/documents/handover.h"
#include "parcel/drawing/parcel_drawing.h"
#include "parcel/figure/parcel.h"

namespace geocalc {

enum class ParcelFormat { Text, Json, Csv, Svg, Dxf };

// "text", "json", "csv", "svg", "dxf"; nothing for another name.
std::optional<ParcelFormat> parcelFormatNamed(std::string_view name);

// A parcel's documents in one format, each made as it is written: one
// document, or for the drawing one a sheet. The documents for people (text,
// CSV headings, the drawing, DXF texts) are in the handover's language; JSON
// is the same in every language and locale.
class ParcelDocuments {
public:
    // Keeps the parcel by reference.
    ParcelDocuments(const Parcel& parcel, ParcelFormat format, const Handover& handover);

    // 1, or the drawing's sheets (the DXF holds them all).
    std::size_t size() const { return inSheets() ? drawing_->sheetCount() : 1; }
    bool inSheets() const { return format_ == ParcelFormat::Svg; }
    // Document k (from 0), handed to `sink` in pieces as it is made.
    void write(std::size_t k, const DocumentSink& sink) const;

private:
    const Parcel& parcel_;
    ParcelFormat format_;
    Handover handover_;
    std::optional<ParcelDrawing> drawing_;  // for the drawing and the DXF
};

// Writes the documents to the file `path` names (UTF-8) and, for further
// sheets, beside it with "-2", "-3" ... before its extension (plan.svg,
// plan-2.svg): all of them or, where one fails, none (see writeFileSet); a
// failure names the file and why. A drawing's sheets beyond its own that an
// earlier drawing left at that path (plan-7.svg) are removed.
void writeParcelFiles(const ParcelDocuments& documents, const std::string& path,
                      FileOps& ops = FileOps::system());
// Where sheet k (from 0) of a drawing goes, as writeParcelFiles names it.
std::string sheetFileName(const std::string& path, std::size_t k);

}  // namespace geocalc
