// Maps DOS file names onto this system's case-sensitive file system.
//
// A name is first taken as written. When no such path exists it is read as
// a DOS name: "\" (and "/") separate the components, a leading "\" or a
// drive letter with ":\" means the root of the drive, and each component is
// taken as written when it exists and otherwise matched without regard to
// ASCII case (the first match in byte order of the directory's names).
#ifndef ZMK_PLATFORM_DOS_NAMES_H_
#define ZMK_PLATFORM_DOS_NAMES_H_

#include <functional>
#include <string>
#include <vector>

namespace zmk {

// Reads the names in the directory `path` of this system into `names`, in
// any order; false when it cannot be read.
using DirectoryReader =
    std::function<bool(const std::string& path, std::vector<std::string>& names)>;

// The system's own reading of a directory (without "." and "..").
bool ReadDirectoryNames(const std::string& path, std::vector<std::string>& names);

// The path on this system for the DOS name `name`; `drive_root` is the
// directory that stands for the root of the drive. A component that matches
// nothing is kept as written, so that opening the path fails as it should.
// The directories a component is looked for in are read by `read`.
std::string MapDosName(const std::string& name, const std::string& drive_root,
                       const DirectoryReader& read = ReadDirectoryNames);

}  // namespace zmk

#endif  // ZMK_PLATFORM_DOS_NAMES_H_
