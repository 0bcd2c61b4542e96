// A parcel written for its readers: people, programs and spreadsheets, in
// UTF-8, handed to a sink piece by piece as it is made, or whole. (The
// drawing and its DXF for CAD are in parcel/drawing.)
#pragma once

#include <string>

#include "parcel/documents/document_sink.h"
#include "parcel/documents/handover.h"
#include "parcel/figure/parcel.h"

namespace geocalc {

// The title lines and the coordinate system, the catalogue and the
// boundary's parts as aligned tables, then the perimeter, the area (± its permitted error), Mt, the
// orientation and any warning; numbers with the run's decimal separator.
void writeParcelText(const Parcel& parcel, const Handover& handover, const DocumentSink& sink);
std::string parcelText(const Parcel& parcel, const Handover& handover);
// {"points": [{"name", "x", "y", "direction", "length", "marking"}...], "perimeter",
// "area", "area_error", "orientation", "crossing", "title", "crs"}: the
// table's texts as strings, the measures as numbers unrounded, sides counted
// from 0; every key always there, null where it has nothing.
void writeParcelJson(const Parcel& parcel, const Handover& handover, const DocumentSink& sink);
std::string parcelJson(const Parcel& parcel, const Handover& handover);
// The tables for spreadsheets: a byte-order mark, each table's caption, its
// heading and its rows, ";" between fields where the decimal separator is
// ",", else ","; then the totals and the title block's texts as rows of a
// label and a value.
void writeParcelCsv(const Parcel& parcel, const Handover& handover, const DocumentSink& sink);
std::string parcelCsv(const Parcel& parcel, const Handover& handover);
}  // namespace geocalc
