// Packs named assets into a content bundle (a zip archive whose entry names are the asset names).
//
//   bundle_pack OUTPUT LIST_FILE...
//
// Each line of a list file is "asset name<TAB>file". The bundle is written beside OUTPUT first and
// renamed into place, so a failed run never leaves a truncated bundle that looks complete.

#include "tools/bundle_pack/bundle_writer.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: bundle_pack OUTPUT LIST_FILE...\n", stderr);
    return 2;
  }
  try {
    std::vector<wb::tools::BundleEntry> entries;
    for (int i = 2; i < argc; ++i) {
      auto listed = wb::tools::read_bundle_list(argv[i]);
      entries.insert(entries.end(), listed.begin(), listed.end());
    }
    wb::tools::write_bundle(argv[1], entries);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bundle_pack: error: %s\n", error.what());
    return 1;
  }
  return 0;
}
