// A document's text written straight into room made for it ahead, for the
// writers of millions of short lines and attributes (the drawings' DXF and
// SVG), where appending each piece to a string costs more than writing it.
#pragma once

#include <algorithm>
#include <memory>
#include <string_view>

namespace geocalc {

class TextRoom {
public:
    // `room`: bytes to start with, so that a text of about that size is
    // never copied as it grows.
    explicit TextRoom(std::size_t room = 0) : text_(new char[room]), size_(room) {}

    // Room for `bytes` more, where they go; then wrote() with their end.
    char* room(std::size_t bytes) {
        if (size_ - used_ < bytes) grow(bytes);
        return text_.get() + used_;
    }
    void wrote(const char* end) { used_ = std::size_t(end - text_.get()); }
    void append(std::string_view bytes) {
        wrote(std::copy(bytes.begin(), bytes.end(), room(bytes.size())));
    }

    std::string_view written() const { return {text_.get(), used_}; }
    void clear() { used_ = 0; }

private:
    // The room is never filled before it is written: only what is written
    // is copied into a larger one.
    void grow(std::size_t bytes) {
        const std::size_t size = std::max(2 * size_, used_ + bytes);
        std::unique_ptr<char[]> larger(new char[size]);
        std::copy(text_.get(), text_.get() + used_, larger.get());
        text_ = std::move(larger);
        size_ = size;
    }

    std::unique_ptr<char[]> text_;  // written up to used_, room after it
    std::size_t size_, used_ = 0;
};

}  // namespace geocalc
