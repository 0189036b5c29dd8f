// Pieces rendered on many threads and written in order.
#include "report/ordered_render.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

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
  for (unsigned threads : {0u, 1u, 2u, 7u, 64u}) {
    std::string written;
    RenderInOrder(kPieces, threads, Piece, [&](std::string_view text) { written.append(text); });
    EXPECT_EQ(written, expected) << threads << " threads";
  }
  std::size_t calls = 0;
  RenderInOrder(0, 4, Piece, [&](std::string_view) { ++calls; });
  EXPECT_EQ(calls, 0u);
}

// A failure while rendering or writing ends every thread and comes back
// to the caller; nothing after the failed piece is written.
TEST(RenderInOrder, AFailureEndsTheThreadsAndIsThrownAgain) {
  for (unsigned threads : {1u, 8u}) {
    std::size_t written = 0;
    auto render = [](std::size_t k) {
      if (k == 300) throw std::runtime_error("render");
      return Piece(k);
    };
    EXPECT_THROW(RenderInOrder(1000, threads, render, [&](std::string_view) { ++written; }),
                 std::runtime_error);
    EXPECT_LE(written, 300u);
    written = 0;
    auto write = [&](std::string_view) {
      if (++written == 5) throw std::runtime_error("write");
    };
    EXPECT_THROW(RenderInOrder(1000, threads, Piece, write), std::runtime_error);
    EXPECT_EQ(written, 5u);
  }
}

}  // namespace
}  // namespace zmk
