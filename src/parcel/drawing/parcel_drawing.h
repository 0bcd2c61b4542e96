// The parcel drawn at a standard scale, true to scale when printed: the
// figure with its point marks, names and side lengths, placed so that no two
// labels overlap; the catalogue; the title block; a north arrow and a scale
// bar; everything within the printable area. A catalogue the first sheet
// cannot hold goes on on further sheets (see layOutSheets).
#pragma once

#include <string>
#include <vector>

#include "parcel/documents/handover.h"
#include "parcel/drawing/page_layout.h"
#include "parcel/drawing/sheet.h"
#include "parcel/drawing/sheet_tables.h"
#include "parcel/figure/parcel.h"

namespace geocalc {

// The drawing laid out, its sheets made one at a time as they are painted
// or written: a catalogue of a million rows is never held as shapes whole.
// The tables' rows are made from the parcel as a sheet needs them: the
// parcel must outlive the drawing.
class ParcelDrawing {
public:
    ParcelDrawing(const Parcel& parcel, const Handover& handover);

    std::size_t sheetCount() const { return layouts_.size(); }
    double sheetWidth(std::size_t k) const { return layouts_[k].width; }    // mm
    double sheetHeight(std::size_t k) const { return layouts_[k].height; }  // mm
    // Where the plan stands on the first sheet, which draws it.
    const PlanOnSheet& plan() const { return *first_.plan; }
    // Sheet k, from 0.
    Sheet sheet(std::size_t k) const;

private:
    Handover handover_;
    SheetTables tables_;
    std::vector<PageLayout> layouts_;
    Sheet first_;  // the first sheet's figure, labels, arrow and scale bar
    SheetPart firstTitle_;
};

// The drawing's sheets, an SVG document each.
std::vector<std::string> parcelSvg(const Parcel& parcel, const Handover& handover);

}  // namespace geocalc
