// A file's bytes mapped into memory, read-only, for the cross-check's
// benchmark, which reads files of gigabytes once from end to end.
#ifndef ZMK_BENCH_MAPPED_FILE_H_
#define ZMK_BENCH_MAPPED_FILE_H_

#include <string>
#include <string_view>

namespace zmk {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // False, with `error`, when the file cannot be opened or mapped.
  bool Open(const std::string& path, std::string& error);
  std::string_view bytes() const { return {data_, size_}; }

 private:
  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace zmk

#endif  // ZMK_BENCH_MAPPED_FILE_H_
