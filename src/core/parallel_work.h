// Work shared among the machine's cores: a large parcel's independent
// parts computed side by side, and the sheets of a drawing of a thousand
// sheets made two or more at a time, written to their files at once or one
// after another into one file as a single thread would write them.
#pragma once

#include <cstddef>
#include <functional>

namespace geocalc {

// Runs task(0) ... task(count - 1) on a few threads, the calling one among
// them, in no set order; returns when all are done. A failure is rethrown
// once the tasks under way are done: of several, the one first in order;
// tasks after it not yet begun are not begun. task() must be safe to call
// from several threads at once.
void inParallel(std::size_t count, const std::function<void(std::size_t)>& task);

// Calls make(0) ... make(count - 1) on a few threads of its own, and
// take(0) ... take(count - 1) on the calling thread, in order, each as soon
// as its item and all before it are made. make(k) leaves its result where
// take(k) finds it, in one of `slots` places the caller keeps (k modulo
// slots): make(k) is not called before take(k - slots) has returned, so the
// memory held stays that of `slots` results whatever the count. make()
// must be safe to call from several threads at once.
//
// A failure (of make or take) stops the work not yet begun, waits for the
// work under way and is rethrown; of several failures, the one first in
// order. With one item, or one core, all is done on the calling thread.
void makeInOrder(std::size_t count, std::size_t slots, const std::function<void(std::size_t)>& make,
                 const std::function<void(std::size_t)>& take);

}  // namespace geocalc
