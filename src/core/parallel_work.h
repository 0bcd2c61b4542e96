// Work shared among the machine's cores: a large parcel's independent
// parts computed side by side, and the sheets of a drawing of a thousand
// sheets made two or more at a time, written to their files at once or one
// after another into one file as a single thread would write them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace geocalc {

// Runs task(0) ... task(count - 1) on a few threads, the calling one among
// them, in no set order; returns when all are done. A failure is rethrown
// once the tasks under way are done: of several, the one first in order;
// tasks after it not yet begun are not begun. task() must be safe to call
// from several threads at once.
void inParallel(std::size_t count, const std::function<void(std::size_t)>& task);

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
