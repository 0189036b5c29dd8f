#include "platform/buffered_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/run_error.h"

namespace zmk {
namespace {

// A file whose writes take what `script` says, one entry per write: a
// number of bytes (short when below what is offered), or -1 for a failure.
class ScriptedSink : public ByteSink {
 public:
  ScriptedSink(std::string& written, std::vector<int> script, bool& committed)
      : written_(written), script_(std::move(script)), committed_(committed) {}
  std::size_t WriteSome(const char* data, std::size_t size) override {
    int take = next_ < script_.size() ? script_[next_++] : static_cast<int>(size);
    if (take < 0) FailRun(kErrDiskWrite, "Test");
    std::size_t n = std::min(size, static_cast<std::size_t>(take));
    written_.append(data, n);
    return n;
  }
  void Flush() override {}
  void Close() override {}
  void Commit() override { committed_ = true; }

 private:
  std::string& written_;
  std::vector<int> script_;
  std::size_t next_ = 0;
  bool& committed_;
};

std::string Bytes(std::size_t size) {
  std::string bytes;
  for (std::size_t k = 0; k < size; ++k) bytes.push_back(static_cast<char>('a' + k % 26));
  return bytes;
}

TEST(BufferedWriterTest, ShortWritesGoOnWhereTheyStopped) {
  const std::string text = Bytes(3 * kWriteBufferSize + 17);
  std::string written;
  bool committed = false;
  {
    BufferedWriter writer(std::make_unique<ScriptedSink>(
        written, std::vector<int>{1, 100, 2193}, committed));
    for (std::size_t k = 0; k < text.size(); k += 1000)
      writer.Write(&text[k], std::min<std::size_t>(1000, text.size() - k));
    writer.Commit();
  }
  EXPECT_EQ(written, text);
  EXPECT_TRUE(committed);
}

// A short write, then a failing one: the run ends, and neither the failed
// bytes nor the buffer are written again, not even when the writer goes.
TEST(BufferedWriterTest, NothingIsWrittenAfterAFailure) {
  const std::string text = Bytes(kWriteBufferSize + 5000);
  std::string written;
  bool committed = false;
  try {
    BufferedWriter writer(std::make_unique<ScriptedSink>(
        written, std::vector<int>{2193, -1, 1 << 30}, committed));
    writer.Write(text.data(), 5000);
    writer.Write(text.data() + 5000, kWriteBufferSize);
    writer.Commit();
    ADD_FAILURE() << "the failing write did not end the run";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code, kErrDiskWrite);
  }
  EXPECT_EQ(written, text.substr(0, 2193));
  EXPECT_FALSE(committed);
}

}  // namespace
}  // namespace zmk
