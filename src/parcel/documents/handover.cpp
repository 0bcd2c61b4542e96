/*
 * Derives the area's decimals and permitted error from the handover's settings.
 */
#include "parcel/documents/handover.h"

#include <algorithm>
#include <cmath>

namespace geocalc {

namespace {

constexpr int kCoordinateDecimalsForWholeMetres = 2;
constexpr int kHectareDecimalsBeyond = 4;
constexpr double kAreaErrorFactor = 3.5;

}  // namespace

int areaDecimals(const Handover& handover) {
    // Decimals 3 yield 1 decimal in m² and 5 in ha; fewer than two clamp to 0.
    return std::max(handover.decimals - kCoordinateDecimalsForWholeMetres, 0);
}

int hectareDecimals(const Handover& handover) {
    return areaDecimals(handover) + kHectareDecimalsBeyond;
}

std::optional<double> permittedAreaError(const Parcel& parcel, const Handover& handover) {
    if (!handover.mt) return std::nullopt;
    // With Mt 0.1 m and an area of 10,000 m², this gives 3.5 × 0.1 × 100 = 35 m².
    return kAreaErrorFactor * *handover.mt * std::sqrt(parcel.area);
}

}  // namespace geocalc
