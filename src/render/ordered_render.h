// Text made in pieces on several threads and written in order: piece k of
// n is rendered by whichever thread is free, and handed to the writer on
// the calling thread once pieces 0..k-1 have been. Only a few pieces are
// held at once, so memory follows the size of a piece, not of the output.
#ifndef ZMK_RENDER_ORDERED_RENDER_H_
#define ZMK_RENDER_ORDERED_RENDER_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/thread_starter.h"

namespace zmk {

// Renders pieces 0..count-1 by `render(k)`, which gives piece k, on `threads`
// threads (0: as many as the machine has; 1: all on the calling thread),
// as many of them as `starter` starts, and calls `write` with each piece in
// order on the calling thread, which renders them too when no thread
// starts. An exception from `render` or `write` stops the rendering and is
// thrown again, once every thread has ended.
void RenderInOrder(ThreadStarter& starter, std::size_t count, unsigned threads,
                   const std::function<std::string(std::size_t)>& render,
                   const std::function<void(std::string_view)>& write);

}  // namespace zmk

#endif  // ZMK_RENDER_ORDERED_RENDER_H_
