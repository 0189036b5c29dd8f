// Pieces rendered on many threads and written in order.
#include "render/ordered_render.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "testing/refusing_threads.h"

namespace zmk {
namespace {

// Piece k: its number, and a length that varies, so that pieces end out
// of order.
std::string Piece(std::size_t k) {
  std::string text = std::to_string(k) + ":";
  text.append((k * 7919) % 5000, 'x');
  return text + "\n";
}

TEST(RenderInOrder, ThePiecesInOrderOnAnyNumberOfThreads) {
  constexpr std::size_t kPieces = 600;
  std::string expected;
  for (std::size_t k = 0; k < kPieces; ++k) expected += Piece(k);
  ThreadStarter starter;
  for (unsigned threads : {0u, 1u, 2u, 7u, 64u}) {
    std::string written;
    RenderInOrder(starter, kPieces, threads, Piece,
                  [&](std::string_view text) { written.append(text); });
    EXPECT_EQ(written, expected) << threads << " threads";
  }
  // A system that starts no thread, or fewer than asked for: the same text.
  for (int starts : {0, 1, 3}) {
    RefusingThreads refusing(starts, 8);
    std::string written;
    RenderInOrder(refusing, kPieces, 0, Piece,
                  [&](std::string_view text) { written.append(text); });
    EXPECT_EQ(written, expected) << starts << " threads started";
    EXPECT_EQ(refusing.shortfall().ran, static_cast<unsigned>(starts) + 1);
    EXPECT_EQ(refusing.shortfall().asked, 9u);  // the writer and 8 renderers
  }
  std::size_t calls = 0;
  RenderInOrder(starter, 0, 4, Piece, [&](std::string_view) { ++calls; });
  EXPECT_EQ(calls, 0u);
}

// A failure while rendering or writing ends every thread and comes back
// to the caller; nothing after the failed piece is written.
TEST(RenderInOrder, AFailureEndsTheThreadsAndIsThrownAgain) {
  ThreadStarter starter;
  for (unsigned threads : {1u, 8u}) {
    std::size_t written = 0;
    auto render = [](std::size_t k) {
      if (k == 300) throw std::runtime_error("render");
      return Piece(k);
    };
    EXPECT_THROW(
        RenderInOrder(starter, 1000, threads, render, [&](std::string_view) { ++written; }),
        std::runtime_error);
    EXPECT_LE(written, 300u);
    written = 0;
    auto write = [&](std::string_view) {
      if (++written == 5) throw std::runtime_error("write");
    };
    EXPECT_THROW(RenderInOrder(starter, 1000, threads, Piece, write), std::runtime_error);
    EXPECT_EQ(written, 5u);
  }
}

}  // namespace
}  // namespace zmk
