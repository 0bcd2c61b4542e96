/*
 * Reads a point file's lines as GSI words and turns each block's point number and coordinates into
 * a point row. wordsOf splits a line into words of one fixed length. forEachBlockPoint gathers the
 * words into blocks that a word 11 or 41 starts, and pointOf checks a finished block and formats
 * its coordinates through metresOf. The constructor runs that pass once to tally widths and fix
 * the columns, and forEachPoint runs it again for the rows, so each pass reads the lines anew.
 */
#include "import/gsi_points.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/error.h"

namespace geocalc {

namespace {

constexpr std::size_t kHeadLength = 7;  // word index, further information, sign
constexpr std::size_t kGsi8Data = 8, kGsi16Data = 16;
// Only these five indices are looked at; words with other indices are read and checked, then
// passed over.
enum WordIndex { kPointNumber = 11, kCode = 41, kEasting = 81, kNorthing = 82, kHeight = 83 };

bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct Word {
    int index;
    char unit;
    bool negative;
    std::string_view data;
};

// The word at `at` with `dataLength` data characters, or nothing where the
// text there is no such word.
std::optional<Word> wordAt(std::string_view line, std::size_t at, std::size_t dataLength) {
    const std::size_t end = at + kHeadLength + dataLength;
    // A word must end at the line's end or at a blank, so a GSI-8 reading of a GSI-16 line fails
    // on its first word, where a data character stands in place of the blank.
    if (end > line.size() || (end < line.size() && line[end] != ' ')) return std::nullopt;
    const std::string_view word = line.substr(at, end - at);
    const std::string_view info = word.substr(2, 4);
    if (!isDigit(word[0]) || !isDigit(word[1]) || (word[6] != '+' && word[6] != '-') ||
        !std::all_of(info.begin(), info.end(), [](char c) { return isDigit(c) || c == '.'; }))
        return std::nullopt;
    // For "81..10+00012345" the index is 81, the information "..10" with unit '0', the sign '+'
    // and the data "00012345".
    return Word{(word[0] - '0') * 10 + (word[1] - '0'), info[3], word[6] == '-',
                word.substr(kHeadLength)};
}

// The line's words, all of one length: GSI-16 where the line starts with
// "*" or its words are not GSI-8's; or the character where no word stands.
struct LineWords {
    std::vector<Word> words;
    std::size_t failedAt = 0;  // from 1; 0 where every word was read
};

// GSI-8 is tried before GSI-16, and the first reading that covers the whole line wins. Where
// neither does, the one with more words is kept, GSI-8 on a tie, and its failedAt is reported. An
// empty line, or one holding only "*", gives no words and no failure.
LineWords wordsOf(std::string_view line) {
    const bool marked = line.starts_with('*');
    const std::size_t start = marked ? 1 : 0;
    LineWords best;
    for (const std::size_t dataLength : {kGsi8Data, kGsi16Data}) {
        if (marked && dataLength == kGsi8Data) continue;
        LineWords read;
        // Each step passes a word and the blank after it; one trailing blank ends the loop at the
        // line's end, but a second is read as a word and fails.
        for (std::size_t at = start; at < line.size(); at += kHeadLength + dataLength + 1) {
            const std::optional<Word> word = wordAt(line, at, dataLength);
            if (!word) {
                read.failedAt = at + 1;
                break;
            }
            read.words.push_back(*word);
        }
        if (read.failedAt == 0) return read;
        if (best.words.empty() || read.words.size() > best.words.size()) best = read;
    }
    return best;
}

// A point number as the name: blanks and leading zeros left off ("0" stays).
std::string_view pointNameOf(std::string_view data) {
    const std::size_t first = data.find_first_not_of(" 0");
    // Blanks and zeros are both skipped at the front, so "00012 " gives "12"; a datum of only
    // blanks gives an empty name, and one of zeros and blanks gives "0".
    if (first == std::string_view::npos) return data.find('0') == std::string_view::npos ? "" : "0";
    const std::size_t last = data.find_last_not_of(' ');
    return data.substr(first, last + 1 - first);
}

std::string_view withoutLeadingZeros(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    // All zeros keep the last one, so "000" gives "0" and "0012" gives "12".
    return first == std::string_view::npos ? digits.substr(digits.size() - 1)
                                           : digits.substr(first);
}

std::string wordName(int index) { return std::string("word ").append(std::to_string(index)); }

// A coordinate word's value in metres, as a decimal.
std::string metresOf(std::size_t number, const Word& word) {
    // The unit fixes how many trailing data characters are the fraction: with unit '0', "00012345"
    // gives "12.345"; with unit '8' the same data gives "0.12345".
    std::size_t decimals = 0;
    switch (word.unit) {
        case '0':
            decimals = 3;
            break;
        case '6':
            decimals = 4;
            break;
        case '8':
            decimals = 5;
            break;
        case '1':
        case '7':
            failAtLine(number,
                       wordName(word.index).append(" is in feet; coordinates are read in metres"));
        default:
            failAtLine(number, wordName(word.index)
                                   .append(" gives no length unit ('")
                                   .append(1, word.unit)
                                   .append("')"));
    }
    if (!std::all_of(word.data.begin(), word.data.end(), isDigit)) {
        failAtLine(number, wordName(word.index)
                               .append("'s value '")
                               .append(word.data)
                               .append("' is not a number"));
    }
    const std::string_view whole =
        withoutLeadingZeros(word.data.substr(0, word.data.size() - decimals));
    const std::string_view fraction = word.data.substr(word.data.size() - decimals);
    // A value of all zeros is written without a sign, so "-00000000" with unit '0' reads "0.000".
    const bool zero = word.data.find_first_not_of('0') == std::string_view::npos;
    std::string metres = word.negative && !zero ? "-" : "";
    return metres.append(whole).append(".").append(fraction);
}

// A block's words that make its point, each with the line it stands on.
struct Block {
    // A word kept with its data, for the lines read after it.
    struct Placed {
        // The data is copied into an owned string because a block may go on past the line whose
        // text the read Word views; word.data keeps that view, while view() gives a Word over the
        // copy.
        Placed(const Word& read, std::size_t on) : word(read), data(read.data), line(on) {}
        Word view() const { return Word{word.index, word.unit, word.negative, data}; }
        Word word;
        std::string data;
        std::size_t line;
    };
    // Stays 0 only for the words before the file's first 11 or 41; every other block takes the
    // line of the word that starts it.
    std::size_t line = 0;  // where it starts
    std::optional<Placed> name, easting, northing, height;
};

// The block's point, where it holds coordinates; `metres` keeps the
// coordinates' texts the row points into.
bool pointOf(const Block& block, std::array<std::string, 3>& metres, PointRow& row) {
    // A block with neither coordinate, such as a measurement or a code, is skipped without error;
    // one with only one of them fails at the line of the one present.
    if (!block.easting && !block.northing) return false;
    if (!block.easting || !block.northing) {
        failAtLine(block.easting ? block.easting->line : block.northing->line,
                   block.easting ? "the northing (word 82) is missing"
                                 : "the easting (word 81) is missing");
    }
    if (!block.name) {
        failAtLine(block.easting->line, "the point number (word 11) is missing");
    }
    // The row views `metres` and the block's copy of the name, so both must stay unchanged while
    // the row is used; the order is northing as X, easting as Y, then the height, left empty where
    // the block has none.
    metres[1] = metresOf(block.easting->line, block.easting->view());
    metres[0] = metresOf(block.northing->line, block.northing->view());
    metres[2] = block.height ? metresOf(block.height->line, block.height->view()) : std::string();
    row = {pointNameOf(block.name->data), metres[0], metres[1], metres[2]};
    return true;
}

}  // namespace

// True where the line's first word reads in either format, even if a later word fails.
bool startsWithGsiWord(std::string_view line) {
    const LineWords read = wordsOf(line);
    return !read.words.empty();
}

GsiPoints::GsiPoints(TextLines lines) : lines_(std::move(lines)) {
    forEachBlockPoint([&](std::size_t line, const PointRow& row) {
        // tally gets each row, its X and Y as PointNumber values, and the line the block starts
        // on.
        tally(row, PointNumber::of(row[1]), PointNumber::of(row[2]), line);
    });
    finishShape("The file holds no coordinates (GSI words 81 and 82)");
    shape_.columns = {"NAME", "X", "Y"};
    // The fourth width belongs to the height; H becomes a column only when that width is above
    // zero, and widths is cut to the columns kept.
    if (shape_.widths[3] > 0) shape_.columns.push_back("H");
    shape_.widths.resize(shape_.columns.size());
}

void GsiPoints::forEachBlockPoint(
    const std::function<void(std::size_t line, const PointRow&)>& take) const {
    std::array<std::string, 3> metres;
    PointRow row;
    Block block;
    bool first = true;
    // Hands over the block's point, if it has one, while `metres` and `block` still hold the texts
    // the row views, and only then clears the block.
    auto finish = [&] {
        if (pointOf(block, metres, row)) take(block.line, row);
        block = Block();
    };
    lines_.forEach([&](const TextLine& line) {
        const LineWords read = wordsOf(line.text);
        // A first line that is no GSI at all is a title.
        if (std::exchange(first, false) && read.words.empty()) return;
        if (read.failedAt != 0) {
            failAtLine(
                line.number,
                std::string("no GSI word at character ").append(std::to_string(read.failedAt)));
        }
        for (const Word& word : read.words) {
            // Word 41 starts a block without a point number, so coordinates that follow a code
            // before the next word 11 fail for the missing point number.
            if (word.index == kPointNumber || word.index == kCode) {
                finish();
                block.line = line.number;
            }
            if (block.line == 0) block.line = line.number;
            const Block::Placed placed{word, line.number};
            // A repeated word within one block replaces the earlier one.
            if (word.index == kPointNumber) block.name = placed;
            if (word.index == kEasting) block.easting = placed;
            if (word.index == kNorthing) block.northing = placed;
            if (word.index == kHeight) block.height = placed;
        }
    });
    // The last block has no following 11 or 41 to end it.
    finish();
}

void GsiPoints::forEachPoint(const std::function<void(const PointRow&)>& take) const {
    forEachBlockPoint([&](std::size_t, const PointRow& row) {
        // pointOf makes four entries; resizing to the column count drops the height entry where
        // there is no H column.
        PointRow padded = row;
        padded.resize(shape_.columns.size());
        take(padded);
    });
}

}  // namespace geocalc
