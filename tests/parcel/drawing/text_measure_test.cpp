#include "parcel/drawing/text_measure.h"

#include <gtest/gtest.h>

#include <string>

#include "charset/code_page.h"

namespace geocalc {
namespace {

// A table's cells are measured as they are kept, in the code page: each
// must come out exactly as wide as its UTF-8 form, which is what is drawn
// (a control, or a byte the code page leaves undefined, as "?" or the
// widest letters, as the UTF-8 measure takes them).
TEST(TextMeasureTest, ACodePageTextIsAsWideAsItsUtf8Form) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string ansi(1, char(byte));
        EXPECT_EQ(ansiTextWidth(ansi, 2.5), textWidth(utf8FromAnsi(ansi), 2.5)) << byte;
        EXPECT_EQ(ansiTextWidth(ansi, 2, true), textWidth(utf8FromAnsi(ansi), 2, true)) << byte;
    }
    for (const std::string ansi : {"", "6174010.25", "\xD2\xEE\xF7\xEA\xE0 12",  // "Точка 12"
                                   "123\xB0"
                                   "45'06\"",
                                   "A\x98\t\xB9 7"}) {
        EXPECT_EQ(ansiTextWidth(ansi, 2.5), textWidth(utf8FromAnsi(ansi), 2.5)) << ansi;
    }
}

}  // namespace
}  // namespace geocalc
