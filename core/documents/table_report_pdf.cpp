/*
 * Renders a table report to PDF bytes in memory. render_table_report_pdf opens a cairo surface
 * that writes into a string and runs a ReportPainter on it. The painter's constructor measures all
 * the rows and assigns them to pages; paint then draws from those results, since the foot of page
 * one already needs the page count. One ReportText serves both phases and holds a single text at a
 * time, so each measurement or drawing has to follow its own call of set.
 */
#include "core/documents/table_report_pdf.hpp"

#include <cairo-pdf.h>
#include <cairo.h>
#include <glib.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/documents/report_text.hpp"
#include "core/documents/table_report_layout.hpp"

namespace roomvale::documents {
namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
double pt(double mm) { return mm * kPointsPerMm; }

struct Rgb {
  double r, g, b;
};
// Scales 0 to 255 onto the 0 to 1 range cairo expects.
constexpr Rgb rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

constexpr Rgb kHeaderFill = rgb(15, 23, 42);
constexpr Rgb kStripeFill = rgb(248, 250, 252);
constexpr Rgb kInk = rgb(30, 41, 59);
constexpr Rgb kHeadingInk = rgb(15, 23, 42);
constexpr Rgb kMutedInk = rgb(100, 116, 139);
constexpr Rgb kWhite = rgb(255, 255, 255);
constexpr Rgb kRuleInk = rgb(203, 213, 225);

constexpr double kHeaderMinHeightMm = 6;
constexpr double kFootFromBottomMm = 6;
constexpr double kHeadingGapMm = 6;

// The colour stays in the context until it is replaced. fill_rect and rule leave theirs behind, so
// text drawn after them needs its ink set again.
void set_colour(cairo_t* cr, const Rgb& colour) {
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
}

void fill_rect(cairo_t* cr, double x, double y, double w, double h, const Rgb& colour) {
  set_colour(cr, colour);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void rule(cairo_t* cr, double x1, double x2, double y, double width) {
  set_colour(cr, kRuleInk);
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x1, y);
  cairo_line_to(cr, x2, y);
  cairo_stroke(cr);
}

// cairo hands over the file in pieces and in order, so each piece is appended. The closure is the
// output string, which has to live as long as the surface may write.
cairo_status_t append_to_string(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string upper_case(const std::string& text) {
  // Works on UTF-8, so accented letters are raised too, and the result may differ in byte length.
  // GLib allocates it, hence g_free.
  std::unique_ptr<gchar, decltype(&g_free)> upper(g_utf8_strup(text.c_str(), -1), &g_free);
  return upper ? std::string(upper.get()) : text;
}

// Page geometry and type sizes in points, fixed for one report.
struct Geometry {
  double page_width, page_height;
  double left, right, usable_width;
  double first_table_top, later_table_top, table_bottom;
  double padding;
  ReportSizes sizes;
  std::vector<double> column_widths;
};

Geometry geometry_for(const ExportTable& table, const std::vector<std::string>& labels) {
  // The surface is sized from the same call with the same column count, which keeps this geometry
  // and the real page in step.
  const ReportPage page = report_page(table.columns.size());
  const double usable_mm = page.width_mm - 2 * kReportMarginMm;
  Geometry g{};
  g.page_width = pt(page.width_mm);
  g.page_height = pt(page.height_mm);
  g.left = pt(kReportMarginMm);
  g.usable_width = pt(usable_mm);
  g.right = g.left + g.usable_width;
  g.first_table_top = pt(kReportTableTopMm);
  // Pages after the first have no heading, so their table starts at the margin, 10 mm down instead
  // of 32.
  g.later_table_top = pt(kReportMarginMm);
  g.table_bottom = g.page_height - pt(kReportMarginMm);
  g.sizes = report_sizes(table.columns.size());
  g.padding = pt(g.sizes.cell_padding_mm);
  for (double width_mm : column_widths(table, labels, usable_mm))
    g.column_widths.push_back(pt(width_mm));
  return g;
}

class ReportPainter {
 public:
  // The order of steps matters: labels feed the geometry, its padding and font sizes feed the word
  // minimums, the final widths decide how texts wrap, and the header height limits the cells. Rows
  // can be measured only after all of that, and paged only once measured.
  ReportPainter(cairo_t* cr, const TableReport& report)
      : cr_(cr), report_(report), text_(cr), company_name_(report_company_name(report.company)) {
    for (const auto& column : report.table.columns) labels_.push_back(column_label(column));
    g_ = geometry_for(report.table, labels_);
    g_.column_widths = widen_to_minimums(g_.column_widths, label_word_minimums());
    header_height_ = measure_header();
    // No row may be taller than the first page's room below the header, so
    // that every row fits on a page; longer texts end with "…".
    max_cell_text_height_ = g_.table_bottom - g_.first_table_top - header_height_ - 2 * g_.padding;
    for (const auto& row : report.table.rows) row_heights_.push_back(measure_row(row));
    paginate();
  }

  void paint() {
    const int page_count = static_cast<int>(pages_.size());
    // There is at least one page even without rows, so an empty table still prints its heading,
    // header row and foot.
    for (int page = 0; page < page_count; ++page) {
      if (page == 0) paint_heading();
      // These starting points must match the ones paginate counts from, or rows would run past the
      // bottom it allowed for.
      double y = page == 0 ? g_.first_table_top : g_.later_table_top;
      paint_header_row(y);
      y += header_height_;
      for (std::size_t index : pages_[page]) {
        paint_body_row(index, y);
        y += row_heights_[index];
      }
      rule(cr_, g_.left, g_.right, y, 0.5);
      paint_foot(page + 1, page_count);
      // Emits the finished page and leaves a blank one for the next round.
      cairo_show_page(cr_);
    }
  }

 private:
  // Measuring and painting both take their style from here; if they differed, the stored row
  // heights would no longer fit the drawn text.
  ReportText::Style cell_style(std::size_t column, bool header) const {
    ReportText::Style style;
    style.size_pt = header ? g_.sizes.header_font_pt : g_.sizes.body_font_pt;
    style.bold = header;
    // A wrap width of 0 means no wrapping, so a column narrower than its padding falls back to 1
    // point instead of printing one long line.
    style.wrap_width = std::max(g_.column_widths[column] - 2 * g_.padding, 1.0);
    if (!header) style.max_height = max_cell_text_height_;
    return style;
  }

  // Room for the widest word of each label, so that labels break between
  // words only.
  std::vector<double> label_word_minimums() {
    std::vector<double> minimums;
    for (const auto& label : labels_) {
      double widest = 0;
      std::size_t start = 0;
      while (start < label.size()) {
        std::size_t end = label.find(' ', start);
        if (end == std::string::npos) end = label.size();
        // Set in the header's size and weight but without a wrap width, so the word is measured
        // whole on one line.
        text_.set(std::string_view(label).substr(start, end - start),
                  {g_.sizes.header_font_pt, true});
        widest = std::max(widest, text_.width());
        start = end + 1;
      }
      // The padding is added back because cell_style takes it off again before wrapping.
      minimums.push_back(widest + 2 * g_.padding);
    }
    return minimums;
  }

  double measure_header() {
    double tallest = 0;
    for (std::size_t c = 0; c < labels_.size(); ++c) {
      text_.set(labels_[c], cell_style(c, true));
      tallest = std::max(tallest, text_.height());
    }
    // A header with short labels is still 6 mm high, about 17 points.
    return std::max(tallest + 2 * g_.padding, pt(kHeaderMinHeightMm));
  }

  // Takes the tallest cell, so the other cells of the row get spare height, which paint_cells
  // splits above and below.
  double measure_row(const std::vector<std::string>& cells) {
    double tallest = 0;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      text_.set(cells[c], cell_style(c, false));
      tallest = std::max(tallest, text_.height());
    }
    return tallest + 2 * g_.padding;
  }

  // Rows are never split: a row that does not fit goes to the next page.
  void paginate() {
    pages_.emplace_back();
    double y = g_.first_table_top + header_height_;
    for (std::size_t index = 0; index < row_heights_.size(); ++index) {
      // The second condition keeps a row on a page that is still empty, so no page is left without
      // rows. On portrait A4 with a 6 mm header the first page has 287 - 38 = 249 mm for rows and
      // later ones 271 mm: rows of 8 mm fall 31 on the first page and 33 on each full one after
      // it.
      if (y + row_heights_[index] > g_.table_bottom && !pages_.back().empty()) {
        pages_.emplace_back();
        y = g_.later_table_top + header_height_;
      }
      pages_.back().push_back(index);
      y += row_heights_[index];
    }
  }

  void paint_cells(const std::vector<std::string>& cells, double y, double height, bool header) {
    double x = g_.left;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      text_.set(cells[c], cell_style(c, header));
      // Centres the text vertically in the row; the height belongs to the text set just before.
      text_.draw_at(x + g_.padding, y + (height - text_.height()) / 2);
      x += g_.column_widths[c];
    }
  }

  void paint_header_row(double y) {
    fill_rect(cr_, g_.left, y, g_.usable_width, header_height_, kHeaderFill);
    set_colour(cr_, kWhite);
    paint_cells(labels_, y, header_height_, true);
  }

  void paint_body_row(std::size_t index, double y) {
    // Goes by the row's place in the table, not on the page, so the stripes carry on across page
    // breaks. The first row is shaded.
    if (index % 2 == 0)
      fill_rect(cr_, g_.left, y, g_.usable_width, row_heights_[index], kStripeFill);
    set_colour(cr_, kInk);
    paint_cells(report_.table.rows[index], y, row_heights_[index], false);
  }

  // One line of text whose baseline sits at `baseline`; answers its width.
  double line_at(const std::string& text, const ReportText::Style& style, double x, double baseline,
                 bool right_aligned = false) {
    text_.set(text, style);
    // The width is known only after set, which is why right alignment is worked out here and not
    // by the caller.
    const double left = right_aligned ? x - text_.width() : x;
    text_.draw_at(left, baseline - text_.baseline());
    return text_.width();
  }

  void paint_heading() {
    const std::string generated = "Generated: " + report_.generated_on;
    const std::string records = "Records: " + std::to_string(report_.table.rows.size());
    set_colour(cr_, kMutedInk);
    // The right-hand texts are drawn first because their widths decide how much room the name and
    // the title have on the left.
    const double generated_width = line_at(generated, {8}, g_.right, pt(14), true);
    const double records_width = line_at(records, {8}, g_.right, pt(19), true);

    set_colour(cr_, kHeadingInk);
    ReportText::Style name_style{14, true};
    // Portrait pages have about 538.6 points to use; less the 17-point gap and the date's width,
    // that is what the name gets before it is cut with "…".
    name_style.wrap_width = g_.usable_width - generated_width - pt(kHeadingGapMm);
    name_style.ellipsize = true;
    line_at(upper_case(company_name_), name_style, g_.left, pt(14));

    ReportText::Style title_style{9};
    title_style.wrap_width = g_.usable_width - records_width - pt(kHeadingGapMm);
    title_style.ellipsize = true;
    line_at(report_.title, title_style, g_.left, pt(20));

    const std::string info = company_info_line(report_.company);
    if (!info.empty()) {
      set_colour(cr_, kMutedInk);
      ReportText::Style info_style{7.5};
      info_style.wrap_width = g_.usable_width;
      info_style.ellipsize = true;
      line_at(info, info_style, g_.left, pt(25));
    }
    rule(cr_, g_.left, g_.right, pt(28), 0.6);
  }

  void paint_foot(int page, int page_count) {
    set_colour(cr_, kMutedInk);
    text_.set(page_foot_text(page, page_count, company_name_), {7});
    // Centred on the page, with the baseline 6 mm above the bottom edge. The table ends at 10 mm,
    // so the foot sits inside the margin.
    text_.draw_at((g_.page_width - text_.width()) / 2,
                  g_.page_height - pt(kFootFromBottomMm) - text_.baseline());
  }

  cairo_t* cr_;
  // Held by reference: the report has to outlive the painter.
  const TableReport& report_;
  ReportText text_;
  std::string company_name_;
  std::vector<std::string> labels_;
  Geometry g_;
  double header_height_ = 0;
  double max_cell_text_height_ = 0;
  std::vector<double> row_heights_;
  // Row indices by page, in table order; paint looks up both the cells and the heights with them.
  std::vector<std::vector<std::size_t>> pages_;
};

struct SurfaceFree {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextFree {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// cairo objects remember an error and ignore later calls, so checking after a run of drawing
// catches a failure anywhere in it.
void check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
}

}  // namespace

std::string render_table_report_pdf(const TableReport& report) {
  const ReportPage page = report_page(report.table.columns.size());
  // Declared before the surface so that it is destroyed after it; the surface writes into this
  // string.
  std::string bytes;
  std::unique_ptr<cairo_surface_t, SurfaceFree> surface(cairo_pdf_surface_create_for_stream(
      append_to_string, &bytes, pt(page.width_mm), pt(page.height_mm)));
  check(cairo_surface_status(surface.get()));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, report.title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Roomvale");
  {
    std::unique_ptr<cairo_t, ContextFree> cr(cairo_create(surface.get()));
    ReportPainter(cr.get(), report).paint();
    check(cairo_status(cr.get()));
  }
  // The end of the file is written only here, through append_to_string. Returning before this call
  // would give an incomplete PDF, and the status is checked again because this last write can fail
  // too.
  cairo_surface_finish(surface.get());
  check(cairo_surface_status(surface.get()));
  return bytes;
}

}  // namespace roomvale::documents
