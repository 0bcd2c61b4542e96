#include "parcel/documents/document_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "core/error.h"
#include "test_support.h"

namespace geocalc {
namespace {

// Cells of every length from 0 to 40 bytes in the code page, Cyrillic ones
// twice as long in UTF-8: "Т" is 0xD2 in Windows-1251.
std::string ansiCell(std::size_t row, std::size_t column) {
    return std::string((row * 7 + column) % 41, column % 2 == 0 ? 'a' : '\xD2');
}
std::string utf8Cell(std::size_t row, std::size_t column) {
    std::string utf8;
    for (std::size_t k = 0; k < (row * 7 + column) % 41; ++k)
        utf8 += column % 2 == 0 ? "a" : "\xD0\xA2";
    return utf8;
}

// Over several megabytes of cells every cell reads back as it was added,
// also where far more rows come than were reserved (the pieces outgrow the
// room made for them).
TEST(DocumentTableTest, EveryCellReadsBackAcrossItsPieces) {
    constexpr std::size_t kRows = 100000, kColumns = 3;
    for (const std::size_t reserved : {kRows, std::size_t(2)}) {
        DocumentTable table("caption", {"a", "b", "c"}, {false, true, false});
        table.reserveRows(reserved);
        for (std::size_t r = 0; r < kRows; ++r) {
            for (std::size_t c = 0; c < kColumns; ++c) table.addAnsiCell(ansiCell(r, c));
        }
        ASSERT_EQ(table.rowCount(), kRows);
        for (std::size_t r = 0; r < kRows; ++r) {
            for (std::size_t c = 0; c < kColumns; ++c)
                ASSERT_EQ(table.cell(r, c), utf8Cell(r, c)) << reserved << ": " << r << ", " << c;
        }
    }
}

TEST(DocumentTableTest, ACellTooLongToCountIsRefused) {
    DocumentTable table("caption", {"a"}, {false});
    table.addAnsiCell(std::string(65535, 'x'));
    try {
        table.addAnsiCell(std::string(40000, '\xD2'));
        FAIL() << "a cell of 80,000 bytes was taken";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "A text of 80000 bytes is too long for a table's cell");
    }
    EXPECT_EQ(table.cell(0, 0).size(), 65535u);
}

// The catalogue prints each coordinate with the handover's decimals, from a
// figure described as printed with those decimals or with others.
TEST(RowCellsTest, CoordinatesComeWithTheHandoversDecimals) {
    SeparatorGuard fullStop('.');
    const Parcel printed = describePrintedParcel({{"1", "6000000.004", "500000"},
                                                  {"2", "6000000", "500100.1"},
                                                  {"3", "6000100.5", "500100.1"}},
                                                 2);
    for (const auto& [decimals, x, y] :
         {std::tuple{2, "6000000.00", "500000.00"}, std::tuple{3, "6000000.000", "500000.000"},
          std::tuple{0, "6000000", "500000"}}) {
        Handover handover;
        handover.decimals = decimals;
        RowCells cells(printed, handover, ParcelTable::Catalogue);
        const std::vector<std::string>& row = cells.of(0);
        EXPECT_EQ(row[2], x) << decimals;
        EXPECT_EQ(row[3], y) << decimals;
    }
}

}  // namespace
}  // namespace geocalc
