// A point text's lines split into their fields, and the separator that
// splits them, chosen from every line.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace geocalc {

// Splits a point text's lines into their fields (see PointText).
class LineSplitter {
public:
    // The line's fields, views of it or of the texts of its quoted fields
    // kept here, valid until the next split.
    const std::vector<std::string_view>& split(std::size_t number, std::string_view line,
                                               char separator);

private:
    bool splitUnquoted(std::string_view text, char separator);

    std::vector<std::string_view> fields_;
    std::deque<std::string> unquoted_;  // where a text stays put as more are added
};

// Chooses a point text's separator from its lines, as the file writes them:
// the first of ";", a tab and "," that every line holding a digit holds
// outside quotes (a heading without digits on the first two lines is asked
// only where no line holds a digit), "," only unless every such line also
// splits at blanks into three fields or more with "," as a decimal mark;
// else blanks (' ', tabs among blanks are blanks). Once kLinesAsked lines
// have kept one of the three, the rest are not asked: the reader refuses a
// later line without it.
class SeparatorChoice {
public:
    static constexpr std::size_t kLinesAsked = 1000;

    void look(std::size_t number, std::string_view line);
    char separator() const;
    // The fewest fields a line holding a digit splits into at blanks, over
    // every line where the separator is blanks.
    std::size_t fewestBlankFields() const { return fewestBlankFields_; }

private:
    void countBlankFields(std::size_t fields);

    static constexpr char kCandidates[] = {';', '\t', ','};
    // Which candidates every line of a kind holds.
    struct Tally {
        bool splits[3] = {true, true, true};
        bool any = false;
    };
    Tally points_, headings_;
    std::size_t pointLines_ = 0;
    bool commaMarksEverywhere_ = true;
    std::size_t fewestBlankFields_ = 0;
    LineSplitter splitter_;
};

}  // namespace geocalc
