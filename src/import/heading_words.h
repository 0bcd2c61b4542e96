// The words a point text's heading names its columns with, in the words
// surveyors, instruments, spreadsheets and catalogues use, and the roles
// they give the columns.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace geocalc {

// What a column of a point text holds.
enum class ColumnRole {
    Name,    // the point's name or number
    X,       // northing
    Y,       // easting
    Height,  // H
    Code,    // a code or description
    Number,  // a running number ("№ п/п"): not the point's name
    Skip,    // left out of the table
    Other,   // a further column, kept as text
};

// What a heading's cell says, as written: a role, or a word whose role
// depends on the others (a bare "N" is a point number beside X or Y, else
// the northing; a bare "E" the easting), or geographic coordinates, which
// are no plane coordinates. Letter case, blanks, punctuation, units ("X, м",
// "Y (m)") and a leading "координата"/"coordinate" are ignored. The text is
// in Windows-1251.
enum class HeadingWord {
    Name,
    X,
    Y,
    Height,
    Code,
    Number,
    BareN,
    BareE,
    Latitude,
    Longitude,
    Unit,
    None
};
HeadingWord headingWordOf(std::string_view cell);

// The roles a heading's cells give their columns, with the bare "N" and "E"
// resolved; nothing where the heading places no X and Y. Fails for a
// heading of latitudes and longitudes.
std::optional<std::vector<ColumnRole>> rolesOfHeading(const std::vector<std::string_view>& cells);

// The cells of a heading split at blanks, as a blank-separated file writes
// it: words that make one heading together ("Point ID", "№ п/п") joined, a
// unit standing alone ("X м") joined to the word before it.
std::vector<std::string> headingCellsOfWords(const std::vector<std::string_view>& words);

// A role as --columns and the import preview name it: name, x, y, h, code,
// number, - (skip), or other; nothing for another word.
std::optional<ColumnRole> columnRoleNamed(std::string_view name);
std::string_view columnRoleName(ColumnRole role);

// "name,x,y" as roles; fails naming the word that is no role, and for a list
// without exactly one x and one y.
std::vector<ColumnRole> columnRolesOf(std::string_view list);

}  // namespace geocalc
