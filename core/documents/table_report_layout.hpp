#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/clock.hpp"
#include "core/documents/export_table.hpp"
#include "core/store/records/company_details.hpp"

// The look of a PDF table report, decided apart from drawing it. Lengths in
// millimetres, font sizes in points.
namespace roomvale::documents {

inline constexpr double kReportMarginMm = 10;
inline constexpr double kReportTableTopMm = 32;

// A4: portrait up to six columns, landscape for wider tables.
struct ReportPage {
  double width_mm = 0;
  double height_mm = 0;
  bool landscape = false;
};
ReportPage report_page(std::size_t column_count);

// Smaller type and tighter cells as the table gets wider.
struct ReportSizes {
  double body_font_pt = 0;
  double header_font_pt = 0;
  double cell_padding_mm = 0;
};
ReportSizes report_sizes(std::size_t column_count);

// "typeId" → "Type Id": camel-case names are split into words and the first
// letter is capitalised. Names already written as words ("Guest Name",
// "GSTN") stand as they are.
std::string column_label(std::string_view column_name);

// Each column's share of `usable_width_mm`, weighed by the longer of its
// label and its longest value (values count up to 40 characters).
std::vector<double> column_widths(const ExportTable& table, const std::vector<std::string>& labels,
                                  double usable_width_mm);

// Widens columns narrower than their minimum (so that no word of a column
// label has to be broken), taking the room from the other columns in
// proportion to their widths. Unchanged when the minimums cannot all fit.
std::vector<double> widen_to_minimums(const std::vector<double>& widths,
                                      const std::vector<double>& minimums);

// The given title, else the base name with "_" read as spaces.
std::string report_title(const std::optional<std::string>& title, std::string_view base_name);

// "05 March 2026".
std::string report_date_text(const LocalDateTime& day);

// The company name, or "Roomvale" when there is none.
std::string report_company_name(const std::optional<store::CompanyDetails>& company);

// Address, phone and "GSTN: …", those present, joined by "  •  "; line
// breaks inside the address become ", " so that the line stays one line.
std::string company_info_line(const std::optional<store::CompanyDetails>& company);

// "Page 2 of 5  •  Hotel Name".
std::string page_foot_text(int page, int page_count, std::string_view company_name);

}  // namespace roomvale::documents
