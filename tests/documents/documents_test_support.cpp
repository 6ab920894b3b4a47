/*
 * Gives the document tests a private folder, file readers and a way to look inside finished PDFs.
 * The PDF helpers run command-line tools through command_output and pick pages or the page size
 * out of the printed text. A tool that fails marks the running test as failed, and the helper
 * still returns what it has.
 */
#include "tests/documents/documents_test_support.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <boost/json/parse.hpp>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

// Fontconfig keeps its font cache for the life of the process and never
// frees it; that is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace roomvale::documents::testing {

TempFolder::TempFolder() {
  // The process id separates test programs running side by side, and the counter separates folders
  // within one process.
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() /
          ("roomvale_documents_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  // Clears what an earlier process with the same id may have left behind.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code form does not throw on a file system error; an exception leaving a destructor
  // would end the program.
  fs::remove_all(path_, ignored);
}

std::string read_file(const fs::path& path) {
  // Binary mode keeps CRLF and PDF bytes as they are. A file that cannot be opened reads as empty
  // text.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

boost::json::value read_json_file(const fs::path& path) {
  return boost::json::parse(read_file(path));
}

std::string command_output(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run: " << command;
    return output;
  }
  std::array<char, 4096> buffer{};
  std::size_t read = 0;
  while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    output.append(buffer.data(), read);
  // pclose waits for the command and gives its exit status, so it must follow the reading.
  const int status = ::pclose(pipe);
  EXPECT_EQ(status, 0) << command;
  return output;
}

std::vector<std::string> pdf_page_texts(const fs::path& pdf) {
  const std::string text = command_output("pdftotext -layout '" + pdf.string() + "' -");
  std::vector<std::string> pages;
  std::size_t start = 0;
  // pdftotext ends each page with a form feed. "A\fB\f" gives the pages "A" and "B", and text
  // after the last feed is not counted as a page.
  for (std::size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1) {
    pages.push_back(text.substr(start, feed - start));
  }
  return pages;
}

std::string pdf_page_size(const fs::path& pdf) {
  const std::string info = command_output("pdfinfo '" + pdf.string() + "'");
  std::smatch match;
  if (!std::regex_search(info, match, std::regex(R"(Page size:\s+([0-9.]+ x [0-9.]+))"))) return {};
  // The match points into info, so the group is copied out as a string before info goes away.
  return match[1];
}

std::string squeeze_spaces(const std::string& text) {
  return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

}  // namespace roomvale::documents::testing
