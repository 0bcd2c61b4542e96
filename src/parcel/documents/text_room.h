// A document's text written straight into room made for it ahead, for the
// writers of millions of short lines and attributes (the drawings' DXF and
// SVG), where appending each piece to a string costs more than writing it.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace geocalc {

class TextRoom {
public:
    // `room`: bytes to start with, so that a text of about that size is
    // never copied as it grows.
    explicit TextRoom(std::size_t room = 0) { text_.resize(room); }

    // Room for `bytes` more, where they go; then wrote() with their end.
    char* room(std::size_t bytes) {
        if (text_.size() - used_ < bytes) text_.resize(std::max(2 * text_.size(), used_ + bytes));
        return text_.data() + used_;
    }
    void wrote(const char* end) { used_ = std::size_t(end - text_.data()); }
    void append(std::string_view bytes) {
        wrote(std::copy(bytes.begin(), bytes.end(), room(bytes.size())));
    }

    std::string_view written() const { return std::string_view(text_).substr(0, used_); }
    void clear() { used_ = 0; }
    // What is written, taken away: the room starts again empty.
    std::string take() {
        text_.resize(used_);
        used_ = 0;
        return std::move(text_);
    }

private:
    std::string text_;  // written up to used_, room after it
    std::size_t used_ = 0;
};

}  // namespace geocalc
