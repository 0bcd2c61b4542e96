/*
 * Turns an exact area, a digit string of units over a power of ten, into a rounded decimal text or
 * a double, using big-integer arithmetic. fixed rescales the units to the requested decimals;
 * nearest hands units and 10^decimals to nearestDouble, which rounds their quotient to a 53-bit
 * significand.
 */
#include "parcel/figure/exact_area.h"

#include <cmath>
#include <limits>

#include "parcel/figure/big_integer.h"

namespace geocalc {

namespace {

constexpr int kSignificandBits = 53;

}  // namespace

BigInteger powerOfTen(int n) { return boost::multiprecision::pow(BigInteger(10), unsigned(n)); }

std::string ExactArea::fixed(int digits, char separator) const {
    const BigInteger whole(units);
    BigInteger scaled;
    if (digits >= decimals) {
        scaled = whole * powerOfTen(digits - decimals);
    } else {
        const BigInteger divisor = powerOfTen(decimals - digits);
        BigInteger remainder;
        boost::multiprecision::divide_qr(whole, divisor, scaled, remainder);
        // Rounds half up on the dropped part, which is half away from zero because units is never
        // negative. For example, 10720385 with 3 decimals, taken to 2, gives 1072038 remainder 5;
        // since 2·5 ≥ 10, the result is 1072039.
        if (2 * remainder >= divisor) ++scaled;
    }
    std::string text = scaled.str();
    if (digits == 0) return text;
    // Pads so that a digit stands before the separator: 5 at 2 digits becomes 005, then 0.05.
    if (text.size() <= std::size_t(digits))
        text.insert(0, std::size_t(digits) + 1 - text.size(), '0');
    text.insert(text.size() - std::size_t(digits), 1, separator);
    return text;
}

double ExactArea::nearest() const { return nearestDouble(BigInteger(units), powerOfTen(decimals)); }

// The quotient is scaled by a power of two until it holds the significand and
// two more bits; those and whether anything remained decide the rounding.
double nearestDouble(const BigInteger& num, const BigInteger& den) {
    if (num == 0) return 0;
    // The bit lengths of numerator and denominator put the quotient within a bit of the 55 wanted;
    // the loop adds a shift when it falls short.
    int shift = kSignificandBits + 1 - int(boost::multiprecision::msb(num)) +
                int(boost::multiprecision::msb(den));
    BigInteger quotient, remainder;
    for (;;) {
        const BigInteger scaledNum =
            shift >= 0 ? BigInteger(num << shift) : BigInteger(num >> -shift);
        const BigInteger lost =
            shift >= 0 ? BigInteger(0) : BigInteger(num - (scaledNum << -shift));
        boost::multiprecision::divide_qr(scaledNum, den, quotient, remainder);
        remainder += lost;  // anything shifted out counts as a remainder
        if (boost::multiprecision::msb(quotient) >= unsigned(kSignificandBits + 1)) break;
        ++shift;
    }
    const bool sticky = remainder != 0 || (quotient & 1) != 0;
    BigInteger significand = quotient >> 2;
    const bool half = ((quotient >> 1) & 1) != 0;
    if (half && (sticky || (significand & 1) != 0)) ++significand;
    // The exponent 2 - shift undoes both the scaling and the two rounding bits dropped.
    const double value = std::ldexp(significand.convert_to<double>(), 2 - shift);
    return std::isfinite(value) ? value : std::numeric_limits<double>::infinity();
}

}  // namespace geocalc
