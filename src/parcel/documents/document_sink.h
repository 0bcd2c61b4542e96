// Where a document's bytes go as they are made: a file, standard output or
// a string. A large document is handed over in pieces, so that it is never
// held whole.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace geocalc {

using DocumentSink = std::function<void(std::string_view bytes)>;

// Bytes a document is handed over in, about: large enough that the calls
// cost nothing, small enough that a piece stays in the processor's cache.
constexpr std::size_t kDocumentPiece = 256 * 1024;

// A document's text made piece by piece: appended to `text()`, handed to
// the sink whenever a piece is full and at the end, its memory used again.
class PieceWriter {
public:
    explicit PieceWriter(const DocumentSink& sink);
    std::string& text() { return text_; }
    // Says the text may be handed over here (at a line's or a record's end).
    void mayHandOver() {
        if (text_.size() >= kDocumentPiece) handOver();
    }
    // Hands over what is left: the document's end.
    void handOver();

private:
    const DocumentSink& sink_;
    std::string text_;
};

// The whole of a document `write` hands to its sink.
std::string wholeDocument(const std::function<void(const DocumentSink&)>& write);

}  // namespace geocalc
