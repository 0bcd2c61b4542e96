#include "parcel/documents/parcel_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace geocalc {
namespace {

std::string rounded(double value, int decimals) {
    char text[kRoundedRoom];
    return std::string(text, writeRounded(text, value, decimals));
}

TEST(WriteRounded, WritesTheRoundedValueInItsShortestPlainForm) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } const cases[] = {
        {12.5, 2, "12.5"},
        {12.004, 2, "12"},
        {12.005, 2, "12.01"},
        {-12.345, 1, "-12.3"},
        {-0.004, 2, "0"},
        {-0.0, 2, "0"},
        {0.05, 1, "0.1"},
        {0.0001, 4, "0.0001"},
        {6171234.12345, 4, "6171234.1235"},
        {-2310456.00004, 4, "-2310456"},
        {7, 0, "7"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.49999999999999994, 0, "0"},                // the double below a half
        {4503599627370495.5, 0, "4503599627370496"},  // a half at 2^52
        {0.123456789, 9, "0.123456789"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rounded(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
    // Beyond whole numbers a double holds exactly: the rounded double's form.
    for (const double huge : {1e300, -9.1e15, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(rounded(huge, 2), machineNumber(std::round(huge * 100) / 100)) << huge;
}

// Values that recur among others, as a table's places do, and values
// whose bits differ only a little: always the text writeRounded writes.
TEST(RoundedWriter, WritesWhatWriteRoundedWritesAsValuesRecur) {
    std::mt19937_64 random(7);
    std::vector<double> values = {0.0, -0.0, 12.345, 12.345000000000001, -12.345, 1e300};
    for (int i = 0; i < 40; ++i)
        values.push_back(std::uniform_real_distribution(-500.0, 500.0)(random));
    for (const int decimals : {2, 4}) {
        RoundedWriter writer(decimals);
        for (int i = 0; i < 5000; ++i) {
            const double value = values[random() % values.size()];
            char kept[kRoundedRoom], fresh[kRoundedRoom];
            const std::string_view written(kept, std::size_t(writer.write(kept, value) - kept));
            const std::string_view expected(
                fresh, std::size_t(writeRounded(fresh, value, decimals) - fresh));
            ASSERT_EQ(written, expected) << value << " to " << decimals;
        }
    }
}

// Over the range a sheet's millimetres and a DXF's metres take, the same
// text as rounding the double and writing its shortest form.
TEST(WriteRounded, AgreesWithTheShortestFormOfTheRoundedDouble) {
    std::mt19937_64 random(12);
    std::uniform_real_distribution<double> magnitude(-2, 7);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::copysign(std::pow(10.0, magnitude(random)), double(i % 2) - 0.5);
        for (const int decimals : {2, 4}) {
            const double scale = std::pow(10.0, decimals);
            std::string expected = machineNumber(std::round(value * scale) / scale);
            if (expected == "-0") expected = "0";
            ASSERT_EQ(rounded(value, decimals), expected) << value << " to " << decimals;
        }
    }
}

}  // namespace
}  // namespace geocalc
