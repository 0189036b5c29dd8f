// The file names of the results site's pages. A page's name is made from
// the log's name as the outputs give it (or the band's), kept to lower-case
// ASCII letters, digits, ".", "_" and "-": no name taken from a log can
// leave the site's folder, hide a file or differ from another by case
// alone. Names alike after that are told apart by "-2", "-3", ... in the
// order of the logs' names.
#ifndef ZMK_SITE_NAMES_H_
#define ZMK_SITE_NAMES_H_

#include <string>
#include <string_view>
#include <vector>

namespace zmk {

// `text` as part of a file name: each other character (each byte of a
// character beyond ASCII) "-", letters in lower case; "x" when empty.
std::string FileNamePart(std::string_view text);

// The page of each log, by log, from the logs' names: "log-s51a.edi.html".
std::vector<std::string> LogPageNames(const std::vector<std::string>& log_names);

}  // namespace zmk

#endif  // ZMK_SITE_NAMES_H_
