// The IDs of the points to pick, where a command line cannot hold them all.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace geocalc::cli {

// The most IDs a list may hold: as many as the largest table has records.
inline constexpr std::size_t kMostIds = 2'147'483'646;

// Appends the IDs of a file, one a line (a CR before the line end and blank
// lines are ignored): `path`, or `standardInput` for "-". Fails with
// "Cannot read the ID file '<path>'" where the file cannot be read, naming
// the line of one too long to be an ID (see LineReader), and where the
// file holds more than `mostIds` IDs; memory stays bounded by them, whatever
// the file (a FIFO or a device that never ends).
void appendIdsFrom(const std::string& path, std::istream& standardInput,
                   std::vector<std::string>& ids, std::size_t mostIds = kMostIds);

}  // namespace geocalc::cli
