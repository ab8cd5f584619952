#pragma once
// Mistakes found in content files, and warnings about sound content that is
// likely not what the designer meant. Each names the file, the entry inside
// it and what is wrong, so a designer can fix it without reading code.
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

  // Not a mistake: the content loads all the same.
  void Warn(std::string file, std::string entry, std::string message);
  const std::vector<ContentError>& Warnings() const { return warnings_; }

 private:
  std::vector<ContentError> errors_;
  std::vector<ContentError> warnings_;
};

}  // namespace game
