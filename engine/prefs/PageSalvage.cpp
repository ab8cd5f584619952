/*
 * Recovers rows from the raw bytes of a SQLite database and its write-ahead log, without opening
 * either through SQLite. Committed log pages are laid over the file's pages, and the index tree is
 * walked from its root, each cell being joined with its overflow pages and decoded into a row. If
 * the walk meets a page that doesn't fit, its rows are dropped and every known page is scanned on
 * its own instead. Pages are views into the caller's buffers, so both must stay alive during the
 * call.
 */
#include "engine/prefs/PageSalvage.h"

#include <algorithm>
#include <bit>
#include <map>
#include <optional>
#include <set>

// The layout below is SQLite's documented file format (database header, b-tree
// pages, records, WAL frames); nothing here writes.
namespace engine {
namespace {

// Only index pages are read; a page with another type byte is refused by Cells.
constexpr uint8_t kInteriorIndexPage = 0x02;
constexpr uint8_t kLeafIndexPage = 0x0a;
constexpr size_t kDatabaseHeaderBytes = 100;
constexpr size_t kWalHeaderBytes = 32;
constexpr size_t kWalFrameHeaderBytes = 24;
// A store is a few pages; deeper trees or longer chains are damage.
constexpr int kMaxTreeDepth = 20;

// No bounds check here: callers make sure the bytes exist. The casts to uint8_t keep a byte of
// 0x80 or more from being sign-extended into the upper bits.
uint32_t Be16(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at]) << 8 | static_cast<uint8_t>(b[at + 1]));
}
uint32_t Be32(std::string_view b, size_t at) { return Be16(b, at) << 16 | Be16(b, at + 2); }

bool ValidPageSize(uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

// SQLite's variable-length integer: up to nine bytes, big-endian.
std::optional<uint64_t> Varint(std::string_view b, size_t& at) {
  // Seven bits per byte, high bit set while more follow: 0x81 0x00 gives 1 << 7 | 0 = 128. `at`
  // ends up just past the number.
  uint64_t v = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= b.size()) return std::nullopt;
    const auto byte = static_cast<uint8_t>(b[at++]);
    // The ninth byte gives all eight of its bits: 8 * 7 + 8 = 64.
    if (i == 8) return v << 8 | byte;
    v = v << 7 | (byte & 0x7f);
    if (!(byte & 0x80)) return v;
  }
  return v;
}

class Wal {
 public:
  // The pages of the frames up to the last commit whose checksums hold.
  static std::map<uint32_t, std::string_view> CommittedPages(std::string_view wal, uint32_t& pageSize) {
    // Frames wait in `pending` until a commit frame arrives; those still waiting when the loop
    // ends are dropped.
    std::map<uint32_t, std::string_view> pages, pending;
    if (wal.size() < kWalHeaderBytes) return pages;
    const uint32_t magic = Be32(wal, 0);
    if (magic != 0x377f0682 && magic != 0x377f0683) return pages;
    const uint32_t size = Be32(wal, 8);
    if (!ValidPageSize(size)) return pages;
    // The magic's lowest bit tells which byte order the checksum reads its words in; the stored
    // fields are big-endian either way.
    Wal sum(magic & 1);
    // The sums run on from the header through every frame, so one bad frame makes all later ones
    // unverifiable and the scan stops there.
    sum.Add(wal.substr(0, 24));
    if (sum.s1_ != Be32(wal, 24) || sum.s2_ != Be32(wal, 28)) return pages;
    const uint32_t salt1 = Be32(wal, 16), salt2 = Be32(wal, 20);
    // With 4096-byte pages the frames start at 32, 4152 and so on; a last frame cut short is not
    // read.
    for (size_t at = kWalHeaderBytes; at + kWalFrameHeaderBytes + size <= wal.size();
         at += kWalFrameHeaderBytes + size) {
      const std::string_view frame = wal.substr(at, kWalFrameHeaderBytes + size);
      // Other salts mean a frame left over from an earlier use of the log.
      if (Be32(frame, 8) != salt1 || Be32(frame, 12) != salt2) break;
      // Of the frame header only the page number and commit field are summed, not the salts or the
      // checksum itself.
      sum.Add(frame.substr(0, 8));
      sum.Add(frame.substr(kWalFrameHeaderBytes));
      if (sum.s1_ != Be32(frame, 16) || sum.s2_ != Be32(frame, 20)) break;
      pending[Be32(frame, 0)] = frame.substr(kWalFrameHeaderBytes);
      if (Be32(frame, 4) != 0) {  // a commit: what came before it is the database now
        for (const auto& [number, page] : pending) pages[number] = page;
        pending.clear();
      }
    }
    // A log with committed pages overrides the page size from the database header; otherwise the
    // caller's value stays.
    if (!pages.empty()) pageSize = size;
    return pages;
  }

 private:
  explicit Wal(bool bigEndian) : bigEndian_(bigEndian) {}
  void Add(std::string_view bytes) {
    // The order matters: s2_ takes in the s1_ just updated. From zero, the words 1 and 2 give s1_
    // = 1, s2_ = 3. Wrapping at 32 bits is part of the checksum.
    for (size_t i = 0; i + 8 <= bytes.size(); i += 8) {
      s1_ += Word(bytes, i) + s2_;
      s2_ += Word(bytes, i + 4) + s1_;
    }
  }
  uint32_t Word(std::string_view b, size_t at) const {
    const uint32_t be = Be32(b, at);
    return bigEndian_ ? be : __builtin_bswap32(be);
  }
  bool bigEndian_;
  uint32_t s1_ = 0, s2_ = 0;
};

class Pages {
 public:
  Pages(std::string_view db, std::string_view wal) : db_(db) {
    // The explicit length keeps the terminating zero, which is the sixteenth byte of the
    // signature.
    if (db.size() >= kDatabaseHeaderBytes && db.substr(0, 16) == std::string_view("SQLite format 3\0", 16)) {
      // 65536 does not fit in two bytes, so the header stores it as 1.
      const uint32_t stated = Be16(db, 16) == 1 ? 65536 : Be16(db, 16);
      if (ValidPageSize(stated)) size_ = stated;
      reserved_ = static_cast<uint8_t>(db[20]);
    }
    // May change size_, so it has to come before the check of reserved_ below.
    frames_ = Wal::CommittedPages(wal, size_);
    // Keeps Usable() above 480, so the subtractions in Payload cannot go below zero. ValidPageSize
    // guarantees at least 512, so size_ - 480 cannot wrap either.
    if (reserved_ >= size_ - 480) reserved_ = 0;
  }

  // The numbers of the pages the file or its journal holds.
  std::set<uint32_t> Numbers() const {
    std::set<uint32_t> numbers;
    for (uint32_t n = 1; n <= db_.size() / size_; ++n) numbers.insert(n);
    for (const auto& [n, page] : frames_) numbers.insert(n);
    return numbers;
  }
  uint32_t Usable() const { return size_ - reserved_; }

  // Empty when the page is beyond the file.
  std::string_view Page(uint32_t number) const {
    if (number == 0) return {};
    // The log's copy is newer than the file's and wins.
    if (auto it = frames_.find(number); it != frames_.end()) return it->second;
    const size_t at = static_cast<size_t>(number - 1) * size_;
    if (at + size_ > db_.size()) return {};
    return db_.substr(at, size_);
  }

 private:
  std::string_view db_;
  uint32_t size_ = 4096;  // SQLite's default, for a file whose header is gone
  uint32_t reserved_ = 0;
  std::map<uint32_t, std::string_view> frames_;
};

class TreeReader {
 public:
  explicit TreeReader(const Pages& pages) : pages_(pages) {}

  // Every row of the tree under `root`; false when a page of it is not a
  // page of an index tree.
  bool ReadTree(uint32_t root, std::vector<PageRow>& rows) {
    std::set<uint32_t> visited;
    return Walk(root, 0, visited, rows);
  }

  // The rows of one page, without following its children.
  void ReadPage(uint32_t number, std::vector<PageRow>& rows) {
    // Children are collected but ignored: the scan visits every page anyway, and following them
    // would read rows twice.
    std::vector<uint32_t> children;
    Cells(number, rows, children);
  }

 private:
  bool Walk(uint32_t number, int depth, std::set<uint32_t>& visited, std::vector<PageRow>& rows) {
    // A page reached twice means a loop or a shared child, and fails the whole tree.
    if (depth > kMaxTreeDepth || !visited.insert(number).second) return false;
    std::vector<uint32_t> children;
    // On failure, rows already added stay in `rows`; the caller has to clear them.
    if (!Cells(number, rows, children)) return false;
    for (uint32_t child : children)
      if (!Walk(child, depth + 1, visited, rows)) return false;
    return true;
  }

  // The rows in the cells of index page `number`, and its children if it is
  // an inner page (each inner cell holds a row of its own too).
  bool Cells(uint32_t number, std::vector<PageRow>& rows, std::vector<uint32_t>& children) {
    const std::string_view page = pages_.Page(number);
    // Page 1 starts with the database header, but cell pointers still count from the start of the
    // page.
    const size_t header = number == 1 ? kDatabaseHeaderBytes : 0;
    if (page.size() < header + 12) return false;
    const auto kind = static_cast<uint8_t>(page[header]);
    if (kind != kLeafIndexPage && kind != kInteriorIndexPage) return false;
    const bool inner = kind == kInteriorIndexPage;
    const uint32_t cells = Be16(page, header + 3);
    const size_t pointers = header + (inner ? 12 : 8);
    if (pointers + 2 * cells > page.size()) return false;
    for (uint32_t i = 0; i < cells; ++i) {
      size_t at = Be16(page, pointers + 2 * i);
      // A bad pointer costs only its own cell, not the page.
      if (at >= page.size()) continue;
      if (inner) {
        if (at + 4 > page.size()) continue;
        children.push_back(Be32(page, at));
        at += 4;
      }
      if (auto payload = Payload(page, at)) Record(*payload, rows);
    }
    // An inner page has one child more than it has cells; the last is in its header.
    if (inner) children.push_back(Be32(page, header + 8));
    return true;
  }

  // The cell's payload, with what spilled onto overflow pages.
  std::optional<std::string> Payload(std::string_view page, size_t at) {
    const auto total = Varint(page, at);
    const uint32_t usable = pages_.Usable();
    // The 16 MiB cap keeps a damaged length from causing a huge read.
    if (!total || *total > 16u << 20) return std::nullopt;
    // How much stays in the cell, for 4096 usable bytes: maxLocal is 1002 and minLocal 489. A
    // total of 5000 keeps 489 + 4511 % 4092 = 908, leaving exactly one overflow page of 4092. A
    // total of 2000 would give 2000, over the limit, so 489 stay.
    const uint64_t maxLocal = (usable - 12) * 64 / 255 - 23, minLocal = (usable - 12) * 32 / 255 - 23;
    uint64_t local = *total;
    if (local > maxLocal) {
      local = minLocal + (*total - minLocal) % (usable - 4);
      if (local > maxLocal) local = minLocal;
    }
    if (at + local > page.size()) return std::nullopt;
    std::string payload(page.substr(at, local));
    if (local == *total) return payload;
    if (at + local + 4 > page.size()) return std::nullopt;
    uint32_t next = Be32(page, at + local);
    std::set<uint32_t> seen;
    while (payload.size() < *total) {
      // Each overflow page starts with the next page's number. A chain that ends early leads to
      // page 0, whose empty view fails the size check; `seen` stops loops.
      const std::string_view overflow = pages_.Page(next);
      if (overflow.size() < usable || !seen.insert(next).second) return std::nullopt;
      payload.append(overflow.substr(4, std::min<uint64_t>(usable - 4, *total - payload.size())));
      next = Be32(overflow, 0);
    }
    return payload;
  }

  static std::optional<StoredColumn> Column(uint64_t serial, std::string_view body, size_t& at) {
    StoredColumn c;
    static constexpr int kIntBytes[] = {0, 1, 2, 3, 4, 6, 8};
    if (serial == 0) {
      c.storage = SQLITE_NULL;
    } else if (serial <= 6) {
      const int bytes = kIntBytes[serial];
      if (at + bytes > body.size()) return std::nullopt;
      uint64_t v = 0;
      for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<uint8_t>(body[at + i]);
      const int unused = 64 - 8 * bytes;
      c.storage = SQLITE_INTEGER;
      // Shifting up and back copies the sign bit: the single byte 0xff becomes -1.
      c.integer = unused == 0 ? static_cast<int64_t>(v) : static_cast<int64_t>(v << unused) >> unused;
      at += bytes;
    } else if (serial == 7) {
      if (at + 8 > body.size()) return std::nullopt;
      const uint64_t bits = static_cast<uint64_t>(Be32(body, at)) << 32 | Be32(body, at + 4);
      c.storage = SQLITE_FLOAT;
      c.real = std::bit_cast<double>(bits);
      at += 8;
    } else if (serial == 8 || serial == 9) {
      // The serial itself is the value, 0 or 1, and takes no bytes from the body.
      c.storage = SQLITE_INTEGER;
      c.integer = serial == 9;
    } else if (serial >= 12) {
      // Serial 17 is text of two bytes, 16 a blob of two bytes.
      const uint64_t bytes = (serial - 12) / 2;
      if (at + bytes > body.size()) return std::nullopt;
      c.storage = serial % 2 ? SQLITE_TEXT : SQLITE_BLOB;
      c.text = std::string(body.substr(at, bytes));
      at += bytes;
    } else {
      return std::nullopt;  // 10 and 11 are reserved
    }
    return c;
  }

  static void Record(std::string_view payload, std::vector<PageRow>& rows) {
    size_t at = 0;
    // The header length counts its own bytes too, so the serials end exactly at *headerBytes and
    // the values follow.
    const auto headerBytes = Varint(payload, at);
    if (!headerBytes || *headerBytes > payload.size()) return;
    std::vector<uint64_t> serials;
    // Stops after a fifth serial, which is enough to know the record is not one of ours.
    while (at < *headerBytes && serials.size() <= 4)
      if (auto serial = Varint(payload, at)) serials.push_back(*serial);
      else return;
    if (serials.size() != 4 || at != *headerBytes) return;
    std::vector<StoredColumn> columns;
    for (uint64_t serial : serials)
      if (auto c = Column(serial, payload, at)) columns.push_back(std::move(*c));
      else return;
    // A scan also meets pages of other indexes; this shape of text, integer, anything, integer
    // sorts out records that do not match.
    if (columns[0].storage != SQLITE_TEXT || columns[1].storage != SQLITE_INTEGER ||
        columns[3].storage != SQLITE_INTEGER)
      return;
    rows.push_back({std::move(columns[0].text), columns[1].integer, std::move(columns[2]), columns[3].integer});
  }

  const Pages& pages_;
};

}  // namespace

std::vector<PageRow> ReadPageRows(std::string_view db, std::string_view wal, uint32_t rootPage) {
  const Pages pages(db, wal);
  TreeReader reader(pages);
  std::vector<PageRow> rows;
  if (reader.ReadTree(rootPage, rows)) return rows;
  // The scan reads the same pages again, so rows from the failed walk would come out twice. It
  // also reads pages the tree no longer uses, so callers must expect old or repeated rows.
  rows.clear();
  for (uint32_t n : pages.Numbers()) reader.ReadPage(n, rows);
  return rows;
}

}  // namespace engine
