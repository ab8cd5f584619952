/*
 * Turns a recorded session into JSON-lines text and back, and moves that text to and from disk.
 * Saving runs the checks first, then encodes and writes through a temporary file. Loading bounds
 * the size, reads the whole text, then walks it line by line: the header first, because its
 * version, frame count and event count govern how the event lines are judged. Reading problems
 * travel inside as thrown Failure values and leave as messages in a ReplayLoad. Phase names, frame
 * rules and the digest limit are shared by both directions, so a change to one applies to both.
 */
#include "engine/replay/ReplayFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

constexpr size_t kMaxHeaderLine = 64 << 10;
constexpr size_t kMaxEventLine = 512;
// Counted in bytes, and applied when saving as well as when loading.
constexpr size_t kMaxSaveDataDigest = 64;
// No event line can be shorter, which bounds how many events a file of a given size holds.
constexpr std::string_view kShortestEventLine = R"({"frame":1,"id":0,"phase":"up","x":0,"y":0})";

const char* PhaseName(PointerPhase phase) {
  switch (phase) {
    case PointerPhase::Down:
      return "down";
    case PointerPhase::Move:
      return "move";
    case PointerPhase::Up:
      return "up";
  }
  // Reached when the enum holds a value outside its three names. CheckReplay reads the null as a
  // bad phase and EncodeReplay writes "?" for it.
  return nullptr;
}

// Compares against PhaseName's own results, so the spellings live in one place. The match is
// exact: "Down" is refused.
std::optional<PointerPhase> ParsePhase(std::string_view name) {
  for (PointerPhase p : {PointerPhase::Down, PointerPhase::Move, PointerPhase::Up})
    if (name == PhaseName(p)) return p;
  return std::nullopt;
}

// Text from the file goes into messages; keep it short and free of control bytes.
std::string Printable(std::string_view text) {
  constexpr size_t kMax = 40;
  std::string out;
  for (char c : text.substr(0, kMax)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (text.size() > kMax) out += "...";
  return out;
}

// Lets the JSON library judge: dump in its default strict mode throws type_error on a string that
// is not valid UTF-8. The dumped text itself is thrown away.
bool IsUtf8(const std::string& text) {
  try {
    (void)Json(text).dump();
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

// Shared by writing and reading, so that whatever is saved loads again; empty when the frame is sound.
std::string FrameProblem(int64_t frame, int64_t previousFrame, int64_t frames) {
  // Equal frames pass, since one frame can read several events. Callers start previousFrame at 1.
  // With frames at 0 no event can pass: frame 1 is already after the last one.
  if (frame < 1) return fmt::format("frame {} is before the first frame, 1", frame);
  if (frame < previousFrame)
    return fmt::format("frame {} comes after frame {}: events must be in frame order", frame, previousFrame);
  if (frame > frames) return fmt::format("frame {} is after the session's last frame, {}", frame, frames);
  return {};
}

// ---- reading ----

class Lines {
 public:
  // Holds a view, as do the lines it hands out, so the text must outlive both.
  explicit Lines(std::string_view text) : rest_(text) {}
  // The next line without its end of line; false at the end of the text.
  bool Next(std::string_view& line) {
    if (done_) return false;
    const size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
    // The last piece has no '\n' after it. Text ending in '\n' therefore yields one more, empty
    // line: "a\n" gives "a" and then "". Callers recognise that one by an empty line with
    // BytesLeft() at 0.
    if (end == std::string_view::npos) {
      done_ = true;
      rest_ = {};
    } else {
      rest_.remove_prefix(end + 1);
    }
    // Accepts files whose line ends were turned into "\r\n".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number_;
    return true;
  }
  int Number() const { return number_; }
  size_t BytesLeft() const { return rest_.size(); }

 private:
  std::string_view rest_;
  int number_ = 0;
  bool done_ = false;
};

// Not derived from std::exception, so DecodeReplay can tell its finished messages from errors
// raised by libraries.
struct Failure {
  std::string message;
};

// Gives nullopt for a missing key and a wrong type alike; 10.0 counts as a wrong type, being
// stored as a float.
std::optional<int64_t> WholeNumber(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  // The parser stores non-negative integers as unsigned 64-bit. Without this test
  // 9223372036854775808 would turn negative in the conversion below.
  if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return std::nullopt;
  return it->get<int64_t>();
}

// Covers the full unsigned range, which a seed may use. A negative number is stored as signed and
// so is refused.
std::optional<uint64_t> Count(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_unsigned()) return std::nullopt;
  return it->get<uint64_t>();
}

Json ParseEvent(std::string_view line, int number) {
  try {
    return Json::parse(line);
  } catch (const Json::parse_error& e) {
    // A number such as 1e999 does not fit a double; the library reports that as out_of_range, not
    // as a parse_error.
    throw Failure{fmt::format("line {}: the event is not valid JSON (at column {})", number, e.byte)};
  } catch (const Json::out_of_range&) {
    throw Failure{fmt::format("line {}: the event holds a number too large to read", number)};
  }
}

float Coordinate(const Json& event, const char* key, int line) {
  const auto it = event.find(key);
  if (it == event.end() || !it->is_number() || !std::isfinite(it->get<double>()))
    throw Failure{fmt::format("line {}: \"{}\" is missing or not a finite number", line, key)};
  const double v = it->get<double>();
  // Checked while still a double, because converting a value outside float's range is undefined:
  // 1e39 is finite here but too large for a float.
  if (std::abs(v) > std::numeric_limits<float>::max())
    throw Failure{fmt::format("line {}: {} {} is beyond any screen position", line, key, v)};
  return static_cast<float>(v);
}

struct Header {
  ReplayData replay;
  uint64_t eventCount = 0;
};

// Settles format and version before looking at the other fields, so a replay from another version
// gets the version message even if its remaining fields differ.
Header ReadHeader(Lines& lines, std::string_view expectedVersion) {
  std::string_view line;
  if (!lines.Next(line) || (line.empty() && lines.BytesLeft() == 0))
    throw Failure{"the file is empty; not a Voltchain replay"};
  // Must come before the parse, as the limit is what bounds the parser's work.
  if (line.size() > kMaxHeaderLine)
    throw Failure{fmt::format("not a Voltchain replay: the first line is over {} KiB", kMaxHeaderLine >> 10)};
  Json header;
  try {
    header = Json::parse(line);
  } catch (const Json::exception&) {
    throw Failure{"not a Voltchain replay: the first line is not JSON"};
  }
  const auto format = header.is_object() ? header.find("format") : header.end();
  if (!header.is_object() || format == header.end() || !format->is_string() ||
      format->get<std::string>() != kReplayFormat)
    throw Failure{fmt::format("not a Voltchain replay: the first line lacks \"format\": \"{}\"", kReplayFormat)};

  Header h;
  const auto version = header.find("version");
  if (version == header.end() || !version->is_string()) throw Failure{"line 1: \"version\" is missing or not text"};
  h.replay.version = version->get<std::string>();
  if (h.replay.version != expectedVersion)
    throw Failure{fmt::format("this replay was made by Voltchain {}; this is {}, which plays only its own replays",
                              Printable(h.replay.version), expectedVersion)};

  const auto seed = Count(header, "seed");
  if (!seed) throw Failure{"line 1: \"seed\" is missing or not a whole number of 0 or more"};
  h.replay.seed = *seed;
  const auto frames = WholeNumber(header, "frames");
  if (!frames || *frames < 0) throw Failure{"line 1: \"frames\" is missing or not a whole number of 0 or more"};
  h.replay.frames = *frames;

  const auto options = header.find("options");
  if (options == header.end() || !options->is_object())
    throw Failure{"line 1: \"options\" is missing or not an object"};
  // The ordered JSON type iterates in file order, so the options keep the order in which they were
  // set.
  for (const auto& [name, value] : options->items()) {
    if (name.empty()) throw Failure{"line 1: an option has an empty name"};
    if (!value.is_string()) throw Failure{fmt::format("line 1: option {} is not text", Printable(name))};
    h.replay.options.Set(name, value.get<std::string>());
  }

  // Optional: when absent the digest stays empty, which means it was not recorded.
  if (const auto saveData = header.find("saveData"); saveData != header.end()) {
    if (!saveData->is_string() || saveData->get<std::string>().size() > kMaxSaveDataDigest)
      throw Failure{fmt::format("line 1: \"saveData\" is not text of at most {} characters", kMaxSaveDataDigest)};
    h.replay.saveData = saveData->get<std::string>();
  }

  const auto count = Count(header, "events");
  if (!count) throw Failure{"line 1: \"events\" is missing or not a count"};
  h.eventCount = *count;
  return h;
}

ReplayEvent ReadEvent(std::string_view line, int number, int64_t previousFrame, int64_t frames) {
  if (line.size() > kMaxEventLine)
    throw Failure{fmt::format("line {}: {} bytes is too long for an event", number, line.size())};
  const Json event = ParseEvent(line, number);
  if (!event.is_object()) throw Failure{fmt::format("line {}: the event is not a JSON object", number)};

  ReplayEvent e;
  const auto frame = WholeNumber(event, "frame");
  if (!frame) throw Failure{fmt::format("line {}: \"frame\" is missing or not a whole number", number)};
  e.frame = *frame;
  if (auto problem = FrameProblem(e.frame, previousFrame, frames); !problem.empty())
    throw Failure{fmt::format("line {}: {}", number, problem)};
  const auto id = WholeNumber(event, "id");
  if (!id) throw Failure{fmt::format("line {}: \"id\" is missing or not a whole number", number)};
  e.event.id = *id;

  const auto phase = event.find("phase");
  if (phase == event.end() || !phase->is_string())
    throw Failure{fmt::format("line {}: \"phase\" is missing or not text", number)};
  const auto parsed = ParsePhase(phase->get<std::string>());
  if (!parsed)
    throw Failure{fmt::format("line {}: unknown phase \"{}\" (expected down, move or up)", number,
                              Printable(phase->get<std::string>()))};
  e.event.phase = *parsed;
  // Braces evaluate left to right, so a line with both coordinates bad always reports x.
  e.event.position = {Coordinate(event, "x", number), Coordinate(event, "y", number)};
  return e;
}

ReplayData Decode(std::string_view text, std::string_view expectedVersion) {
  Lines lines(text);
  Header header = ReadHeader(lines, expectedVersion);
  ReplayData& replay = header.replay;
  // A damaged count must not decide the allocation: no more events fit than the rest of the file holds.
  const uint64_t room = (lines.BytesLeft() + 1) / (kShortestEventLine.size() + 1);
  replay.events.reserve(std::min(header.eventCount, room));
  std::string_view line;
  int64_t previousFrame = 1;
  for (uint64_t i = 0; i < header.eventCount; ++i) {
    // A blank line with text still after it is not the end; it goes on to ReadEvent and fails
    // there as invalid JSON.
    if (!lines.Next(line) || (line.empty() && lines.BytesLeft() == 0))
      throw Failure{fmt::format("the file ends after {} of its {} events (cut short?)", i, header.eventCount)};
    replay.events.push_back(ReadEvent(line, lines.Number(), previousFrame, replay.frames));
    previousFrame = replay.events.back().frame;
  }
  // Blank lines after the last event are allowed; anything else contradicts the header's count.
  while (lines.Next(line))
    if (!line.empty())
      throw Failure{
          fmt::format("line {}: more events than the {} the header lists", lines.Number(), header.eventCount)};
  // `replay` is a reference into `header`, so a plain return would copy all the events.
  return std::move(replay);
}

}  // namespace

// Keep these checks in step with ReadHeader and ReadEvent: a rule added only there would let a
// session be saved that cannot be loaded.
std::string CheckReplay(const ReplayData& replay) {
  if (replay.version.empty()) return "it has no version";
  if (!IsUtf8(replay.version)) return "its version is not UTF-8 text";
  if (replay.frames < 0) return fmt::format("its frame count {} is negative", replay.frames);
  if (replay.saveData.size() > kMaxSaveDataDigest || !IsUtf8(replay.saveData))
    return "its save data digest is not short UTF-8 text";
  for (const auto& [name, value] : replay.options.Entries()) {
    if (name.empty()) return "an option has an empty name";
    if (!IsUtf8(name) || !IsUtf8(value)) return fmt::format("option {} is not UTF-8 text", Printable(name));
  }
  int64_t previousFrame = 1;
  for (size_t i = 0; i < replay.events.size(); ++i) {
    const ReplayEvent& e = replay.events[i];
    std::string problem = FrameProblem(e.frame, previousFrame, replay.frames);
    // Each later test runs only while `problem` is empty, so the first one found is reported.
    if (problem.empty() && !PhaseName(e.event.phase)) problem = "its phase is none of down, move or up";
    if (problem.empty() && !(std::isfinite(e.event.position.x) && std::isfinite(e.event.position.y)))
      problem = "its position is not finite";
    if (!problem.empty()) return fmt::format("event {}: {}", i + 1, problem);
    previousFrame = e.frame;
  }
  return {};
}

std::string EncodeReplay(const ReplayData& replay) {
  constexpr auto kReplace = Json::error_handler_t::replace;
  // Starts as an object so that a session without options writes {}; a default Json would write
  // null, which ReadHeader refuses.
  Json options = Json::object();
  for (const auto& [name, value] : replay.options.Entries()) options[name] = value;
  Json header = {{"format", kReplayFormat}, {"version", replay.version}, {"seed", replay.seed},
                 {"frames", replay.frames},   {"options", options}};
  if (!replay.saveData.empty()) header["saveData"] = replay.saveData;
  header["events"] = replay.events.size();
  // Indent -1 keeps the header on one line, as the format needs. The replace handler puts U+FFFD
  // in place of invalid UTF-8 where the default would throw.
  std::string text = header.dump(-1, ' ', false, kReplace);
  text += '\n';
  for (const ReplayEvent& e : replay.events) {
    const char* phase = PhaseName(e.event.phase);
    // Widening a float to double is exact, so narrowing on reading restores the same float. A
    // non-finite position is dumped as null, which Coordinate refuses.
    const Json line = {{"frame", e.frame},
                       {"id", e.event.id},
                       {"phase", phase ? phase : "?"},
                       {"x", static_cast<double>(e.event.position.x)},
                       {"y", static_cast<double>(e.event.position.y)}};
    text += line.dump();
    text += '\n';
  }
  return text;
}

std::string SaveReplay(const ReplayData& replay, const std::filesystem::path& path) {
  try {
    // Checked before anything is written, so a refused replay leaves an existing file at `path`
    // untouched.
    if (std::string problem = CheckReplay(replay); !problem.empty())
      return fmt::format("cannot save the replay to {}: {}", path.string(), problem);
    return WriteFileAtomically(path, EncodeReplay(replay));
  } catch (const std::exception& e) {
    return fmt::format("cannot save the replay to {}: {}", path.string(), e.what());
  }
}

ReplayLoad DecodeReplay(std::string_view text, std::string_view expectedVersion) {
  try {
    return {Decode(text, expectedVersion), {}};
  } catch (const Failure& f) {
    return {std::nullopt, f.message};
  } catch (const std::exception& e) {
    return {std::nullopt, fmt::format("could not read the replay: {}", e.what())};
  }
}

ReplayLoad LoadReplay(const std::filesystem::path& path, std::string_view expectedVersion) {
  const std::string name = path.string();
  // Declared outside the try, together with `name`, so that the handler at the end can use it too.
  const auto fail = [&](const std::string& message) { return ReplayLoad{std::nullopt, name + ": " + message}; };
  try {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Tested before `ec`, which may also be set for a missing path and would give the system's
    // wording instead.
    if (status.type() == std::filesystem::file_type::not_found) return fail("no such file");
    if (ec) return fail(ec.message());
    if (std::filesystem::is_directory(status)) return fail("a folder, not a replay file");
    if (!std::filesystem::is_regular_file(status)) return fail("not a regular file");
    const auto tooBig = [&] {
      return fail(fmt::format("bigger than the {} MiB a replay may take", kMaxReplayBytes >> 20));
    };
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return fail(ec.message());
    if (size > kMaxReplayBytes) return tooBig();

    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be opened for reading");
    std::string text;
    text.reserve(size);
    // The file may have grown since its size was taken: stop at the limit all the same.
    char chunk[1 << 16];
    // The last, partly filled chunk makes read() fail yet still delivers bytes, which gcount()
    // shows. A file of 100000 bytes arrives as 65536 and then 34464; the next read gets 0 and ends
    // the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
      text.append(chunk, static_cast<size_t>(in.gcount()));
      if (text.size() > kMaxReplayBytes) return tooBig();
    }
    // Reaching the end sets the fail and eof bits as a matter of course; only the bad bit marks a
    // real read error.
    if (in.bad()) return fail("could not be read to the end");

    ReplayLoad load = DecodeReplay(text, expectedVersion);
    // DecodeReplay knows no path, so it is added here.
    if (!load) load.error = name + ": " + load.error;
    return load;
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

}  // namespace engine
