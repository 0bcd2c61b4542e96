// Finding one of two bytes in a text sixteen bytes at a time (SSE2, on every
// x86-64), for the scans that walk a whole point file: line ends, separators.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace geocalc {

// The bytes among text[from, from + 16) equal to `a` or `b`, bit i for
// text[from + i]; nothing past the text's end is read.
inline std::uint32_t blockMatches(std::string_view text, std::size_t from, char a, char b) {
    constexpr std::size_t kBlock = 16;
#if defined(__SSE2__)
    auto matches = [&](std::size_t at) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        const __m128i either =
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(a)), _mm_cmpeq_epi8(v, _mm_set1_epi8(b)));
        return std::uint32_t(_mm_movemask_epi8(either));
    };
    if (from + kBlock <= text.size()) return matches(from);
    // The last block of a text of sixteen bytes or more: the sixteen that
    // end it, the bits before `from` dropped.
    if (text.size() >= kBlock)
        return matches(text.size() - kBlock) >> (from + kBlock - text.size());
#endif
    std::uint32_t found = 0;
    for (std::size_t i = 0; i < kBlock && from + i < text.size(); ++i) {
        const char c = text[from + i];
        if (c == a || c == b) found |= std::uint32_t(1) << i;
    }
    return found;
}

// Where the first `a` or `b` from `from` is, or the text's size.
inline std::size_t findEither(std::string_view text, std::size_t from, char a, char b) {
    for (; from < text.size(); from += 16) {
        if (const std::uint32_t found = blockMatches(text, from, a, b))
            return from + std::size_t(std::countr_zero(found));
    }
    return text.size();
}

}  // namespace geocalc
