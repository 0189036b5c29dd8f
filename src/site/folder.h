// The folder of a results site, replaced whole. The new site is written
// into a new folder beside it and put in its place at the end (the two
// exchanged, or the earlier one renamed aside first), its bytes on disk
// before; the earlier site is then removed. A folder of the site lists
// every file it holds in its marker file, ".zmk-site": a folder that holds
// any other file is not replaced. Should the run fail, the new folder is
// removed; should an ending signal arrive, its files and folders are
// removed as the signal ends the program; what a kill or a power cut leaves
// beside the folder (a new or an earlier site, by its marker) the next run
// removes.
#ifndef ZMK_SITE_FOLDER_H_
#define ZMK_SITE_FOLDER_H_

#include <set>
#include <string>
#include <string_view>

#include "platform/env.h"

namespace zmk {

// The marker file of a site's folder, and its first line.
inline constexpr const char* kSiteMarker = ".zmk-site";
inline constexpr const char* kSiteMarkerTitle = "zmk-report site 1";

class SiteFolder {
 public:
  // The site of the folder `dir` (this system's path).
  SiteFolder(Env& env, std::string dir);
  ~SiteFolder();
  SiteFolder(const SiteFolder&) = delete;
  SiteFolder& operator=(const SiteFolder&) = delete;

  // Sees that `dir` may be replaced (absent, empty, or a site whose marker
  // lists every file it holds), removes what earlier runs left beside it
  // and starts the new folder. False, with `failure` saying why (naming a
  // file it holds that no site wrote), when it may not or cannot be.
  bool Begin(std::string& failure);

  // Writes `bytes` as the file `name` of the new site: a relative path of
  // the site's own ("index.html", "downloads/results.csv"), its folders
  // made as needed. False, with `failure`, when it cannot be written.
  bool Add(const std::string& name, std::string_view bytes, std::string& failure);

  // Writes the marker, puts the new site's bytes on disk and the site in
  // place of the folder, flushes the folder that holds it, and removes the
  // earlier site. False, with `failure`, when the site could not be put in
  // place (the earlier one stays) or is in place but its folder could not
  // be flushed.
  bool Finish(std::string& failure);

 private:
  bool AddFile(const std::string& name, std::string_view bytes, std::string& failure);

  Env& env_;
  std::string dir_;
  std::string made_;  // the new folder; empty before Begin and once in place
  std::set<std::string> names_;        // the files written, by name
  std::set<std::string> directories_;  // the folders made in it
};

// Removes the entry `path` (this system's) and, for a folder, all it holds,
// never following a link; false, with the system's error number in
// `error`, at the first entry that cannot be removed.
bool RemoveTree(Env& env, const std::string& path, int& error);

}  // namespace zmk

#endif  // ZMK_SITE_FOLDER_H_
