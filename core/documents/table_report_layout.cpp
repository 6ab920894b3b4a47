/*
 * Decides page size, type sizes, column widths and the fixed text lines of a table report without
 * drawing anything. The functions share no state and depend on their arguments alone. Widths are
 * settled in two passes: column_widths shares the page out by counting characters, and
 * widen_to_minimums then corrects that estimate with minimum widths supplied by the caller. The
 * labels from column_label have to exist before the first pass, because they are weighed against
 * the values.
 */
#include "core/documents/table_report_layout.hpp"

#include <algorithm>
#include <array>
#include <numeric>

namespace roomvale::documents {
namespace {

constexpr double kA4ShortMm = 210;
constexpr double kA4LongMm = 297;
constexpr std::size_t kLongValueLength = 40;
constexpr double kMinimumWeight = 4;
constexpr double kLabelWeightFactor = 0.6;
constexpr std::string_view kSeparator = "  \u2022  ";

// Characters, not bytes: UTF-8 continuation bytes are not counted.
std::size_t character_count(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // Continuation bytes have the form 10xxxxxx, which the mask reduces to 0x80. "•" is E2 80 A2
    // in UTF-8, so only its first byte counts and the result is 1.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower_or_digit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

std::string trim_spaces(std::string text) {
  const auto first = text.find_first_not_of(' ');
  // Text made up of spaces alone becomes empty; without this check the substr below would start at
  // npos and throw.
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string single_line(std::string_view text) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // Skips the second half of a CR LF pair, so "A\r\nB" becomes "A, B" with one comma and not
      // two.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      line += ", ";
    } else {
      line += c;
    }
  }
  return trim_spaces(std::move(line));
}

}  // namespace

ReportPage report_page(std::size_t column_count) {
  const bool landscape = column_count > 6;
  return landscape ? ReportPage{kA4LongMm, kA4ShortMm, true}
                   : ReportPage{kA4ShortMm, kA4LongMm, false};
}

ReportSizes report_sizes(std::size_t column_count) {
  // Six columns give 9 pt, seven to ten 8 pt, eleven to fifteen 7 pt, more 6 pt. The header is one
  // point smaller but stops at 6: twelve columns give 7 and 6, twenty give 6 and 6.
  const double body = column_count <= 6 ? 9 : column_count <= 10 ? 8 : column_count <= 15 ? 7 : 6;
  return ReportSizes{body, std::max(body - 1, 6.0), column_count <= 10 ? 2.0 : 1.5};
}

std::string column_label(std::string_view column_name) {
  std::string label;
  for (std::size_t i = 0; i < column_name.size(); ++i) {
    const char c = column_name[i];
    // A space goes in only where a capital follows a lower-case letter or digit. "roomTypeId"
    // becomes "room Type Id", while the capitals of "GSTN" stay together.
    if (i > 0 && is_upper(c) && is_lower_or_digit(column_name[i - 1])) label += ' ';
    label += c;
  }
  label = trim_spaces(std::move(label));
  // Only ASCII letters are raised; a label starting with a multi-byte character is left as it is.
  if (!label.empty() && label.front() >= 'a' && label.front() <= 'z') label.front() -= 'a' - 'A';
  return label;
}

std::vector<double> column_widths(const ExportTable& table, const std::vector<std::string>& labels,
                                  double usable_width_mm) {
  std::vector<double> weights;
  for (std::size_t column = 0; column < table.columns.size(); ++column) {
    std::size_t longest = 0;
    for (const auto& row : table.rows) {
      // Needs a cell in every row and a label for every column, as neither index is checked.
      longest = std::max(longest, character_count(row[column]));
      // Longer values are capped at the same length below, so further rows could not change the
      // weight.
      if (longest >= kLongValueLength) break;
    }
    const double label_weight =
        kLabelWeightFactor * static_cast<double>(character_count(labels[column]));
    const double value_weight = static_cast<double>(std::min(longest, kLongValueLength));
    // A ten-character label weighs 6, so it outweighs values of up to five characters. The floor
    // of 4 keeps a column with short texts from vanishing, and keeps the total above zero for the
    // division below.
    weights.push_back(std::max({label_weight, value_weight, kMinimumWeight}));
  }
  double total = 0;
  for (double weight : weights) total += weight;
  // Weights 4, 40 and 36 on 190 mm become 9.5, 95 and 85.5 mm.
  for (double& weight : weights) weight = weight / total * usable_width_mm;
  return weights;
}

std::vector<double> widen_to_minimums(const std::vector<double>& widths,
                                      const std::vector<double>& minimums) {
  const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
  if (std::accumulate(minimums.begin(), minimums.end(), 0.0) > total) return widths;

  // Columns pinned at their minimum; the rest share what is left. Pinning
  // one column shrinks the others, which may pin more, so repeat until none.
  std::vector<bool> pinned(widths.size(), false);
  std::vector<double> fitted = widths;
  // Widths 10, 50, 40 with minimums 20, 10, 38: the first pass pins column one, the second shares
  // 80 as 44.4 and 35.6 and pins column three, the third gives 20, 42, 38. The sum stays 100. Each
  // repeat needs a newly pinned column, so the loop ends.
  for (bool pinned_more = true; pinned_more;) {
    pinned_more = false;
    double left = total, free_width = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
      if (pinned[i])
        left -= minimums[i];
      else
        free_width += widths[i];
    }
    for (std::size_t i = 0; i < widths.size(); ++i) {
      fitted[i] = pinned[i] ? minimums[i] : widths[i] / free_width * left;
      if (!pinned[i] && fitted[i] < minimums[i]) pinned[i] = pinned_more = true;
    }
  }
  return fitted;
}

std::string report_title(const std::optional<std::string>& title, std::string_view base_name) {
  // An empty title counts as missing, so the base name is used.
  if (title && !title->empty()) return *title;
  std::string text(base_name);
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

std::string report_date_text(const LocalDateTime& day) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  // The clamp keeps the index inside the array for a month out of range: 0 reads as January, 13 as
  // December.
  const std::string_view month = kMonths[std::clamp(day.month, 1, 12) - 1];
  std::string text = (day.day < 10 ? "0" : "") + std::to_string(day.day);
  return text + ' ' + std::string(month) + ' ' + std::to_string(day.year);
}

std::string report_company_name(const std::optional<store::CompanyDetails>& company) {
  return company && !company->name.empty() ? company->name : "Roomvale";
}

std::string company_info_line(const std::optional<store::CompanyDetails>& company) {
  if (!company) return {};
  std::vector<std::string> parts;
  if (!company->address.empty()) parts.push_back(single_line(company->address));
  if (!company->phone.empty()) parts.push_back(company->phone);
  if (!company->gstn.empty()) parts.push_back("GSTN: " + company->gstn);
  std::string line;
  for (const auto& part : parts) {
    // An address of nothing but spaces is trimmed to empty by single_line and would otherwise
    // leave a stray separator.
    if (part.empty()) continue;
    if (!line.empty()) line += kSeparator;
    line += part;
  }
  return line;
}

std::string page_foot_text(int page, int page_count, std::string_view company_name) {
  return "Page " + std::to_string(page) + " of " + std::to_string(page_count) +
         std::string(kSeparator) + std::string(company_name);
}

}  // namespace roomvale::documents
