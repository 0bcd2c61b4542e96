// What every document of a parcel says the same way: the catalogue's rows,
// the totals' lines, Mt, the date and a crossing's warning, in the reader's
// language.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "parcel/documents/handover.h"
#include "parcel/figure/parcel.h"

namespace geocalc {

// The warning a crossing boundary gets, in the core's code page: in the text
// and the drawings in the reader's language, on standard error in English,
// as "crossing" in JSON.
std::string crossingWarning(const Parcel& parcel, Language language = Language::English);

// The catalogue's rows as people read them (UTF-8): the heading, then a row a
// point: its number, name, X and Y with the handover's decimals, the
// direction and length of the side leaving it. Numbers stand right-aligned.
inline constexpr std::size_t kCatalogueColumns = 6;
using CatalogueRow = std::array<std::string, kCatalogueColumns>;
inline constexpr std::array<bool, kCatalogueColumns> kCatalogueRightAligned = {true, false, true,
                                                                               true, false, true};
std::vector<CatalogueRow> catalogueRows(const Parcel& parcel, const Handover& handover);
// "Area: 10 050 ± 35 m² (1.0050 ha)" and the like, in UTF-8: the totals'
// lines as text, the drawing and DXF show them.
std::string perimeterLine(const Parcel& parcel, const Handover& handover);
std::string areaLine(const Parcel& parcel, const Handover& handover);
// "Mt = 0.10 m", where Mt is stated.
std::string mtLine(const Handover& handover);
// The handover's date as the document's language writes it: 10.12.2026 in
// Russian, 2026-12-10 (as given) in English.
std::string documentDate(const Handover& handover);

}  // namespace geocalc
