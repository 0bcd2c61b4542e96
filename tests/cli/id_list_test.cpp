// The ID list read from a file or standard input: its lines, and the bounds
// that keep a source without end from taking all memory.
#include "cli/id_list.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace geocalc::cli {
namespace {

std::vector<std::string> idsOf(const std::string& input, std::size_t mostIds = kMostIds) {
    std::istringstream in(input);
    std::vector<std::string> ids{"table.dbf"};  // what the command line gave before them
    appendIdsFrom("-", in, ids, mostIds);
    return ids;
}

TEST(IdListTest, OneIdALineBlankLinesAndCarriageReturnsLeftOut) {
    EXPECT_EQ(idsOf("1\r\n\n3-5\nТочка 1\r\n7"),
              (std::vector<std::string>{"table.dbf", "1", "3-5", "Точка 1", "7"}));
}

TEST(IdListTest, ALineTooLongOrMoreIdsThanATableHoldsAreRefused) {
    EXPECT_ERROR(idsOf("1\n" + std::string((1 << 20) + 1, 'x') + "\n2\n"),
                 "Line 2 of the ID file is too long");
    EXPECT_EQ(idsOf("1\n\n2\n3\n", 3).size(), 4u);  // blank lines are no IDs
    EXPECT_ERROR(idsOf("1\n2\n3\n4\n", 3),
                 "The ID file holds more than 3 IDs, more than a table has records");
}

}  // namespace
}  // namespace geocalc::cli
