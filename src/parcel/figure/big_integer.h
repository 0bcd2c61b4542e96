// The arbitrary-precision integers the exact figure is decided in, for the
// figure's own sources: kept out of the public headers, whose readers would
// otherwise all parse them.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

namespace geocalc {

using BigInteger = boost::multiprecision::cpp_int;

// 10^n, for n >= 0.
BigInteger powerOfTen(int n);

// The double nearest num / den, for num >= 0 and den > 0.
double nearestDouble(const BigInteger& num, const BigInteger& den);

}  // namespace geocalc
