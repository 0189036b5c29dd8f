// What the outputs of a cross-check call each log: its file's base name,
// or, where base names collide, the fewest trailing parts of its path that
// tell it from every other ("d1/log.edi" and "d2/log.edi"); never an
// absolute path, since the reports go to entrants and are published.
#ifndef ZMK_CROSS_LOG_NAMES_H_
#define ZMK_CROSS_LOG_NAMES_H_

#include <string>
#include <vector>

namespace zmk {

// The names of the files `paths` (each a different file, its path as
// absolute as the caller can make it, so that two paths never end alike),
// by path.
std::vector<std::string> DistinctLogNames(const std::vector<std::string>& paths);

}  // namespace zmk

#endif  // ZMK_CROSS_LOG_NAMES_H_
