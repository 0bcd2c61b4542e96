// Where a document's bytes go as they are made: a file, standard output or
// a string. A large document is handed over in pieces, so that it is never
// held whole.
#pragma once

#include <functional>
#include <string_view>

namespace geocalc {

using DocumentSink = std::function<void(std::string_view bytes)>;

}  // namespace geocalc
