#pragma once
#include <boost/json/value.hpp>
#include <filesystem>
#include <string>
#include <vector>

namespace roomvale::documents::testing {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string read_file(const fs::path& path);
boost::json::value read_json_file(const fs::path& path);

// Standard output of a shell command; a test failure when it exits non-zero.
std::string command_output(const std::string& command);

// The text of each page of a PDF, laid out as printed (pdftotext -layout).
std::vector<std::string> pdf_page_texts(const fs::path& pdf);
// "595.276 x 841.89" for portrait A4 (pdfinfo's page size).
std::string pdf_page_size(const fs::path& pdf);

// The text with every run of white space made one space, for finding
// phrases whatever the layout's spacing.
std::string squeeze_spaces(const std::string& text);

}  // namespace roomvale::documents::testing
