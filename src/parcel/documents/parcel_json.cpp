// The parcel for programs, the same in every locale. The points are written
// one by one, strings escaped by the JSON library's serializer, numbers in
// their shortest form that reads back to the same double, and the numbers'
// texts it repeats (coordinates, directions) with ".", and handed over in
// pieces, so that a parcel of any size costs little more than its figure.
#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "charset/code_page.h"
#include "numtext/format_settings.h"
#include "parcel/documents/document_lines.h"
#include "parcel/documents/parcel_documents.h"

namespace geocalc {

namespace {

using Json = nlohmann::json;

// Digits, signs and separators only: the usual coordinate's text.
bool isPlainNumber(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ',';
    });
}

// The serializer appends to the piece writer's text, which is handed over
// piece by piece.
class JsonText {
public:
    explicit JsonText(const DocumentSink& sink)
        : writer_(sink), serializer_(nlohmann::detail::output_adapter<char>(writer_.text()), ' ') {}

    void raw(std::string_view text) { writer_.text() += text; }
    void mayHandOver() { writer_.mayHandOver(); }
    void handOver() { writer_.handOver(); }
    // An ANSI text as a JSON string.
    void string(const std::string& ansi) {
        std::string& utf8 = value_.get_ref<std::string&>();
        utf8.clear();  // its storage serves every string
        appendUtf8FromAnsi(utf8, ansi);
        serializer_.dump(value_, false, false, 0);
    }
    // A number's text, written with the run's decimal separator, with "."
    // instead: JSON is the same in every locale.
    void numberText(const std::string& ansi) {
        if (isPlainNumber(ansi)) {  // nothing to escape: written as it is
            std::string& out = writer_.text();
            out += '"';
            const std::size_t start = out.size();
            out += ansi;
            if (separator_ != '.')
                std::replace(out.begin() + std::ptrdiff_t(start), out.end(), separator_, '.');
            out += '"';
            return;
        }
        std::string& utf8 = value_.get_ref<std::string&>();
        utf8.clear();
        appendUtf8FromAnsi(utf8, ansi);
        if (separator_ != '.') std::replace(utf8.begin(), utf8.end(), separator_, '.');
        serializer_.dump(value_, false, false, 0);
    }
    void utf8String(const std::string& utf8) {
        value_.get_ref<std::string&>() = utf8;
        serializer_.dump(value_, false, false, 0);
    }
    void number(double v) {
        char text[32];
        writer_.text().append(text, std::to_chars(text, text + sizeof text, v).ptr);
    }

private:
    PieceWriter writer_;
    Json value_ = std::string();
    nlohmann::detail::serializer<Json> serializer_;
    char separator_ = numberFormat().decimalSeparator;
};

const char* orientationValue(Orientation orientation) {
    switch (orientation) {
        case Orientation::Clockwise:
            return "\"clockwise\"";
        case Orientation::CounterClockwise:
            return "\"counterclockwise\"";
        case Orientation::None:
            return "null";
    }
    return "null";
}

}  // namespace

void writeParcelJson(const Parcel& parcel, const Handover& handover, const DocumentSink& sink) {
    JsonText json(sink);
    json.raw("{\n  \"points\": [");
    for (std::size_t i = 0; i < parcel.points.size(); ++i) {
        const BoundaryPoint& p = parcel.points[i];
        json.raw(i == 0 ? "\n    {\"name\": " : ",\n    {\"name\": ");
        json.string(p.name);
        json.raw(", \"x\": ");
        json.numberText(p.x);
        json.raw(", \"y\": ");
        json.numberText(p.y);
        json.raw(", \"direction\": ");
        json.numberText(parcel.sides[i].direction);
        json.raw(", \"length\": ");
        json.number(parcel.sides[i].length);
        json.raw(", \"marking\": ");
        if (!parcel.markings.empty()) {
            json.string(parcel.markings[i]);
        } else {
            json.raw("null");
        }
        json.raw("}");
        json.mayHandOver();
    }
    json.raw("\n  ],\n  \"perimeter\": ");
    json.number(parcel.perimeter);
    json.raw(",\n  \"area\": ");
    json.number(parcel.area);
    json.raw(",\n  \"area_error\": ");
    if (const auto error = permittedAreaError(parcel, handover)) {
        json.number(*error);
    } else {
        json.raw("null");
    }
    json.raw(",\n  \"orientation\": ");
    json.raw(orientationValue(parcel.orientation));
    json.raw(",\n  \"crossing\": ");
    json.raw(parcel.crossing ? Json::array({parcel.crossing->first, parcel.crossing->second}).dump()
                             : "null");
    json.raw(",\n  \"title\": ");
    if (handover.title.empty()) json.raw("null");
    for (std::size_t i = 0; i < handover.title.size(); ++i) {
        json.raw(i == 0 ? "[" : ", ");
        json.utf8String(handover.title[i]);
        if (i + 1 == handover.title.size()) json.raw("]");
    }
    json.raw(",\n  \"crs\": ");
    if (handover.crs.empty()) {
        json.raw("null");
    } else {
        json.utf8String(handover.crs);
    }
    json.raw("\n}\n");
    json.handOver();
}

std::string parcelJson(const Parcel& parcel, const Handover& handover) {
    return wholeDocument(
        [&](const DocumentSink& sink) { writeParcelJson(parcel, handover, sink); });
}

}  // namespace geocalc
