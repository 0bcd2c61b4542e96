// The handover's details as people give them, by the command line's option
// names: --decimals, --mt, --title (a line each), --surveyor, --date,
// --crs, and the drawing's --paper (a4, a3, auto) and --scale (N for 1:N). The command line and the
// window's parcel dialog take them alike.
#pragma once

#include <string>
#include <string_view>

#include "parcel/documents/handover.h"

namespace geocalc {

// Takes one option's value (UTF-8); a value it cannot take fails saying
// what the option wants: "--decimals takes a whole number from 0 to 9".
void setHandoverOption(Handover& handover, std::string_view option, const std::string& value);

// What the run decides where the options said nothing: the user's language,
// and today's date in the local time zone.
void completeHandover(Handover& handover);
// Today in the local time zone, YYYY-MM-DD.
std::string today();

}  // namespace geocalc
