#include "engine/core/anchor.h"

#include <memory>
#include <vector>

namespace wb::detail {

namespace {

// Bytes per page: one page holds the flags of a few thousand objects and their components.
constexpr size_t k_page = 4096;

struct FlagTable {
  std::vector<std::unique_ptr<unsigned char[]>> pages;
  size_t used = k_page; // bytes handed out from the last page; a full page makes the first take a new one
  std::vector<unsigned char*> spare;
};

// Never destroyed: anchors held by handles with static storage may go after every other static.
FlagTable& table() {
  static FlagTable* const s_table = new FlagTable;
  return *s_table;
}

} // namespace

unsigned char* AnchorFlags::take() {
  FlagTable& t = table();
  unsigned char* flag;
  if (!t.spare.empty()) {
    flag = t.spare.back();
    t.spare.pop_back();
  } else {
    if (t.used == k_page) {
      t.pages.push_back(std::make_unique<unsigned char[]>(k_page));
      t.used = 0;
    }
    flag = &t.pages.back()[t.used++];
  }
  *flag = 1;
  return flag;
}

void AnchorFlags::give_back(unsigned char* flag) { table().spare.push_back(flag); }

Anchor::Anchor() : m_flag(AnchorFlags::take()) {}

Anchor::~Anchor() { AnchorFlags::give_back(m_flag); }

} // namespace wb::detail
