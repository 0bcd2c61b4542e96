/*
 * Makes temporary file names that carry the process id, and sweeps each folder once a run for such
 * names left by processes that have ended. Claimed paths go into a fixed table that a signal or
 * console handler can walk without a lock or an allocation. A TemporaryFileClaim puts its path in
 * a free slot on construction and clears the slot on destruction.
 */
#include "output/temporary_files.h"

#include <array>
#include <atomic>
#include <charconv>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <set>

#include "core/native_path.h"

namespace geocalc {

namespace {

constexpr std::size_t kRandomLength = 8;
constexpr char kRandomCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// The claimed paths, where a signal handler finds them without a lock or an
// allocation.
constexpr std::size_t kClaimSlots = 64;
// Each slot is null or points into a live claim's path_, so the claim must clear its slot before
// its string goes.
std::array<std::atomic<const char*>, kClaimSlots> claimed{};

std::string randomPart() {
    // Each thread its own: files are written from several at once.
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string part;
    for (std::size_t i = 0; i < kRandomLength; ++i)
        part += kRandomCharacters[random() % (sizeof kRandomCharacters - 1)];
    return part;
}

// The process id in a name made by temporaryFileName, or nothing for any
// other name.
std::optional<unsigned long> processOfName(std::string_view name, std::string_view prefix,
                                           std::string_view suffix) {
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) return std::nullopt;
    // Strips the prefix and suffix: ".geocalc-4242-k3j9x0qa.tmp" leaves "4242-k3j9x0qa".
    name = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    unsigned long id = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    const std::string_view rest(end, std::size_t(name.data() + name.size() - end));
    // After the digits must come '-' and exactly eight characters from the random set, so a name
    // with no digits, extra text or a stray character is not taken for a leftover.
    if (error != std::errc() || end == name.data() || rest.size() != kRandomLength + 1 ||
        rest[0] != '-' ||
        rest.substr(1).find_first_not_of(kRandomCharacters) != std::string_view::npos)
        return std::nullopt;
    return id;
}

// Leftovers are looked for once a run in each folder.
bool firstLookAt(const std::string& folder, std::string_view prefix) {
    static std::mutex guard;
    static std::set<std::string> looked;
    const std::lock_guard lock(guard);
    // Folder and prefix are joined by a newline; insert reports true only the first time, so
    // concurrent writers in one folder sweep it once.
    return looked.insert(folder + '\n' + std::string(prefix)).second;
}

}  // namespace

std::string temporaryFileName(const std::string& folder, std::string_view prefix,
                              std::string_view suffix) {
    if (firstLookAt(folder, prefix)) removeLeftoverTemporaries(folder, prefix, suffix);
    const std::string name = std::string(prefix) + std::to_string(currentProcessId()) + '-' +
                             randomPart() + std::string(suffix);
    return utf8FromPath(pathFromUtf8(folder) / pathFromUtf8(name));
}

void removeLeftoverTemporaries(const std::string& folder, std::string_view prefix,
                               std::string_view suffix) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator entries(pathFromUtf8(folder), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = utf8FromPath(entries->path().filename());
        const std::optional<unsigned long> process = processOfName(name, prefix, suffix);
        // Skips foreign names, this run's own files, and those of any process that runs or cannot
        // be asked.
        if (!process || *process == currentProcessId() || processRuns(*process)) continue;
        std::error_code ignored;
        if (entries->is_regular_file(ignored)) fs::remove(entries->path(), ignored);
    }
}

TemporaryFileClaim::TemporaryFileClaim(std::string path) : path_(std::move(path)), slot_(-1) {
    static std::once_flag installed;
    std::call_once(installed, detail::installTemporaryFileHandlers);
    for (std::size_t i = 0; i < kClaimSlots; ++i) {
        const char* empty = nullptr;
        // Takes the first null slot atomically, so claims made from several threads never share
        // one; with all 64 slots taken, slot_ stays -1.
        if (claimed[i].compare_exchange_strong(empty, path_.c_str())) {
            slot_ = int(i);
            break;
        }
    }
}

TemporaryFileClaim::~TemporaryFileClaim() {
    if (slot_ >= 0) claimed[std::size_t(slot_)].store(nullptr);
}

void detail::removeClaimedFiles() noexcept {
    for (std::atomic<const char*>& slot : claimed) {
        if (const char* path = slot.load()) removeFileNow(path);
    }
}

}  // namespace geocalc
