#pragma once
// Mistakes found in content files. Each names the file, the entry inside it
// and what is wrong, so a designer can fix it without reading code.
#include <string>
#include <vector>

namespace game {

struct ContentError {
  std::string file;
  std::string entry;  // e.g. "pieces[3].value"; empty for the whole file
  std::string message;
  std::string ToString() const;
};

class ContentErrors {
 public:
  void Add(std::string file, std::string entry, std::string message);
  bool Empty() const { return errors_.empty(); }
  size_t Count() const { return errors_.size(); }
  const std::vector<ContentError>& All() const { return errors_; }
  // One line per mistake.
  std::string Format() const;

 private:
  std::vector<ContentError> errors_;
};

}  // namespace game
