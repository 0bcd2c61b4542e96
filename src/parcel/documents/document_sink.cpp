#include "parcel/documents/document_sink.h"

namespace geocalc {

PieceWriter::PieceWriter(const DocumentSink& sink) : sink_(sink) {
    text_.reserve(kDocumentPiece + kDocumentPiece / 4);  // a line or a record beyond the piece
}

void PieceWriter::handOver() {
    if (!text_.empty()) sink_(text_);
    text_.clear();
}

std::string wholeDocument(const std::function<void(const DocumentSink&)>& write) {
    std::string whole;
    write([&whole](std::string_view bytes) { whole += bytes; });
    return whole;
}

}  // namespace geocalc
