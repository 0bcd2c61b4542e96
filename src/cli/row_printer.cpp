/*
 * Writes rows of field texts as tab-separated lines into a block, which goes to the stream buffer
 * in one call when it is full or on flush. A text of printable ASCII with no backslash is copied
 * word by word; any other text is rewritten with escapes and UTF-8.
 */
#include "cli/row_printer.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "charset/code_page.h"
#include "cli/terminal_text.h"
#include "core/byte_words.h"

namespace geocalc::cli {

namespace {

constexpr std::size_t kBlockBytes = 256 * 1024;
// The most a byte can grow to: "\xHH", or a letter's UTF-8 (at most 3).
constexpr std::size_t kMostShownBytes = 4;

constexpr const char* escapeOf(char c) {
    switch (c) {
        case '\t':
            return "\\t";
        case '\r':
            return "\\r";
        case '\n':
            return "\\n";
        case '\\':
            return "\\\\";
        default:
            return nullptr;
    }
}

}  // namespace

bool showsAsItIs(std::string_view ansiText) {
    // A word counts as found when any byte has its high bit set, lies below 0x20, equals DEL or is
    // a backslash.
    return !words::any(ansiText.data(), ansiText.size(), [](std::uint64_t w) {
        return (w & words::kHighBits) | words::bytesBelow(w, 0x20) | words::bytesEqual(w, 0x7F) |
               words::bytesEqual(w, '\\');
    });
}

RowPrinter::RowPrinter(std::ostream& out, const std::vector<bool>& plain)
    : out_(out), plain_(plain.begin(), plain.end()), block_(kBlockBytes) {}

void RowPrinter::print(std::span<const std::string_view> ansiTexts) {
    if (ansiTexts.empty())
        return print(std::array<std::string_view, 1>{});  // a row without fields: a line
    for (std::size_t i = 0; i < ansiTexts.size(); ++i) {
        const std::string_view text = ansiTexts[i];
        // Each byte grows to at most four, so a 10-byte text needs at most 41 bytes with its tab
        // or line feed; a text larger than the whole block grows the block after the flush.
        const std::size_t most = kMostShownBytes * text.size() + 1;  // and the tab or line end
        if (used_ + most > block_.size()) {
            flush();
            if (most > block_.size()) block_.resize(most);
        }
        char* at = block_.data() + used_;
        // A field marked plain skips the scan and is copied directly.
        if (plain_[i] || showsAsItIs(text)) {
            words::copy(at, text.data(), text.size());
            at += text.size();
        } else {
            at = escaped(at, text);
        }
        *at++ = i + 1 < ansiTexts.size() ? '\t' : '\n';
        used_ = std::size_t(at - block_.data());
    }
}

void RowPrinter::flush() {
    // Goes straight to the stream buffer, without the sentry that an ostream write would build for
    // each block.
    out_.rdbuf()->sputn(block_.data(), std::streamsize(used_));  // no sentry per block
    used_ = 0;
}

// The rare text with bytes to escape or to write in UTF-8.
char* RowPrinter::escaped(char* at, std::string_view ansiText) {
    escaped_.clear();
    for (const char c : ansiText) {
        const auto byte = static_cast<unsigned char>(c);
        // Tab, CR, LF and backslash are tested before isControlByte, so they take their short
        // forms.
        if (const char* escape = escapeOf(c)) {
            escaped_ += escape;
        } else if (isControlByte(byte)) {
            appendHexEscape(escaped_, byte);
        } else if (byte >= 0x80) {
            // Each high byte is converted on its own, as one character of the single-byte code
            // page.
            appendUtf8FromAnsi(escaped_, std::string_view(&c, 1));
        } else {
            escaped_ += c;
        }
    }
    return std::copy(escaped_.begin(), escaped_.end(), at);
}

}  // namespace geocalc::cli
