/*
 * Writes a 12-byte origin mark, a fixed signature with a version byte followed by a hash of the
 * point file's name, into a table header. A table on disk is checked by reading the same bytes
 * back and comparing them with the mark made from a name. Both sides build the mark through
 * markOf, so they agree only when signature, version byte and name hash all match.
 */
#include "import/working_copy_origin.h"

#include <array>
#include <cstdint>

#include "core/native_file.h"
#include "table/file_handle.h"

namespace geocalc {

namespace {

constexpr std::size_t kOriginOffset = 16;
constexpr std::string_view kSignature = "geocalc\x01";  // the version byte last
constexpr std::size_t kMarkSize = 12;

// FNV-1a: a small, fixed hash that every build computes alike.
std::uint32_t nameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::array<char, kMarkSize> markOf(std::string_view sourceName) {
    std::array<char, kMarkSize> mark{};
    for (std::size_t i = 0; i < kSignature.size(); ++i) mark[i] = kSignature[i];
    const std::uint32_t hash = nameHash(sourceName);
    for (std::size_t i = 0; i < 4; ++i)
        mark[kSignature.size() + i] = char((hash >> (8 * i)) & 0xFF);
    return mark;
}

}  // namespace

void markOrigin(std::string& header, std::string_view sourceName) {
    const std::array<char, kMarkSize> mark = markOf(sourceName);
    // The header must reach offset 16, or std::string::replace throws std::out_of_range.
    header.replace(kOriginOffset, kMarkSize, mark.data(), kMarkSize);
}

bool isMadeOf(const std::string& tablePath, std::string_view sourceName) {
    FileKind kind = FileKind::Other;
    const FileHandle file = openWithoutWaiting(tablePath, FileAccess::Read, kind);
    // A file that does not open, or is not a regular one, is never read.
    if (!file || kind != FileKind::Regular) return false;
    std::array<char, kMarkSize> found{};
    // A table shorter than 28 bytes gives a short read and counts as unmarked.
    if (file.readAt(found.data(), kMarkSize, kOriginOffset) != std::int64_t(kMarkSize))
        return false;
    return found == markOf(sourceName);
}

}  // namespace geocalc
