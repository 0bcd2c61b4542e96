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

// A document's text made piece by piece: appended to `text()`, handed to
// the sink whenever a piece is full and at the end, its memory used again.
class PieceWriter {
public:
    explicit PieceWriter(const DocumentSink& sink);
    std::string& text() { return text_; }
    // Says the text may be handed over here (at a line's or a record's end).
    void mayHandOver() {
        if (text_.size() >= kPiece) handOver();
    }
    // Hands over what is left: the document's end.
    void handOver();

private:
    static constexpr std::size_t kPiece = 256 * 1024;
    const DocumentSink& sink_;
    std::string text_;
};

// The whole of a document `write` hands to its sink.
std::string wholeDocument(const std::function<void(const DocumentSink&)>& write);

}  // namespace geocalc
