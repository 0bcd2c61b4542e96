// What every document of a parcel says the same way: the totals' lines, Mt, the date and a
// crossing's warning, in the reader's language.
#pragma once

#include <string>
#include <vector>

#include "parcel/documents/handover.h"
#include "parcel/figure/parcel.h"

namespace geocalc {

// The warning a crossing boundary gets, in the core's code page: in the text
// and the drawings in the reader's language, on standard error in English,
// as "crossing" in JSON.
std::string crossingWarning(const Parcel& parcel, Language language = Language::English);

// "Area: 10 050 ± 35 m² (1.0050 ha)" and the like, in UTF-8: the totals'
// lines as text, the drawing and DXF show them.
std::string perimeterLine(const Parcel& parcel, const Handover& handover);
std::string areaLine(const Parcel& parcel, const Handover& handover);
// "Orientation: clockwise" and the like, in UTF-8.
std::string orientationLine(const Parcel& parcel, Language language);
// Mt as stated ("0.10" stays so), with the run's decimal separator, in the
// core's code page; "" where it is not stated.
std::string mtText(const Handover& handover);
// "Mt = 0.10 m", where Mt is stated.
std::string mtLine(const Handover& handover);
// The handover's date as the document's language writes it: 10.12.2026 in
// Russian, 2026-12-10 (as given) in English.
std::string documentDate(const Handover& handover);

}  // namespace geocalc
