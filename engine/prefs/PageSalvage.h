#pragma once
// Reads the rows of a damaged store straight from the bytes of its file and
// of its journal, for when SQLite no longer can: a damaged first page (the
// schema) makes every query fail although the rows on the other pages are
// intact. Only the layout of the pages is trusted here; whether a row is
// really one of ours is for its checksum to say.
#include "engine/prefs/StoredValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A four-column row (key, type, value, checksum) as found on a page.
struct PageRow {
  std::string key;
  int64_t type = 0;
  StoredColumn value;
  int64_t checksum = 0;
};

// The file's pages, with the committed frames of `wal` laid over them as
// SQLite would read them. Rows are those of the tree rooted at `rootPage`
// when it reads as one; otherwise every row on any page that looks like a
// leaf or inner page of such a tree, stale copies on freed pages included.
std::vector<PageRow> ReadPageRows(std::string_view db, std::string_view wal, uint32_t rootPage);

}  // namespace engine
