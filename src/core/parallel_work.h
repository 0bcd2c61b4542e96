// Work shared among the machine's cores: a large parcel's independent
// parts computed side by side, the sheets of a drawing of a thousand sheets
// made two or more at a time and still written one after another as a
// single thread would write them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace geocalc {

// Runs first() on the calling thread and second() on a thread of its own at
// the same time, where `worthAThread` (else one after the other); returns
// when both are done. A failure of either is rethrown, first()'s if both
// fail.
void doBoth(const std::function<void()>& first, const std::function<void()>& second,
            bool worthAThread);

// Calls make(0) ... make(count - 1) on a few threads of its own, and hands
// each result to take() on the calling thread, in order, as soon as it and
// all before it are made; a few results at most wait to be taken, so that
// the memory held stays that of a few results whatever the count. make()
// must be safe to call from several threads at once.
//
// A failure (of make or take) stops the work not yet begun, waits for the
// work under way and is rethrown; of several failures, the one first in
// order. With one item, or one core, all is done on the calling thread.
void makeInOrder(std::size_t count, const std::function<std::string(std::size_t)>& make,
                 const std::function<void(std::string&&)>& take);

}  // namespace geocalc
