/*
 * Lays out one text at a time with Pango and draws it through cairo. set loads a text and its
 * style into a single shared layout, after which the size queries and draw_at refer to that text
 * until the next set.
 */
#include "core/documents/report_text.hpp"

#include <string>

namespace roomvale::documents {
namespace {

constexpr const char* kFontFamily = "DejaVu Sans";

// Pango counts 1024 units to one length unit, so 10.5 becomes 10752; a finer fraction is cut off.
int pango_units(double length) { return static_cast<int>(length * PANGO_SCALE); }

}  // namespace

void ReportText::GObjectFree::operator()(void* object) const { g_object_unref(object); }

ReportText::ReportText(cairo_t* cr) : cr_(cr), context_(pango_cairo_create_context(cr)) {
  cairo_font_options_t* options = cairo_font_options_create();
  // Without hinting, glyphs and advances are not fitted to a pixel grid, so measured widths do not
  // depend on the output's resolution.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context_.get(), options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context_.get(), FALSE);
  layout_.reset(pango_layout_new(context_.get()));
}

void ReportText::set(std::string_view text, const Style& style) {
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, kFontFamily);
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(font, style.size_pt * PANGO_SCALE);
  pango_layout_set_font_description(layout_.get(), font);
  pango_font_description_free(font);

  const std::string owned(text);
  pango_layout_set_text(layout_.get(), owned.c_str(), static_cast<int>(owned.size()));
  pango_layout_set_width(layout_.get(), style.wrap_width > 0 ? pango_units(style.wrap_width) : -1);
  pango_layout_set_wrap(layout_.get(), PANGO_WRAP_WORD_CHAR);
  // With ellipsis on, a height of -1 means one line per paragraph, while a positive one limits the
  // whole layout.
  pango_layout_set_height(layout_.get(), style.ellipsize        ? -1
                                         : style.max_height > 0 ? pango_units(style.max_height)
                                                                : -1);
  // A maximum height needs ellipsis too, since Pango ignores the height without it.
  const bool cut = style.ellipsize || style.max_height > 0;
  pango_layout_set_ellipsize(layout_.get(), cut ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
}

double ReportText::width() const {
  int width = 0;
  pango_layout_get_size(layout_.get(), &width, nullptr);
  return static_cast<double>(width) / PANGO_SCALE;
}

double ReportText::height() const {
  int height = 0;
  pango_layout_get_size(layout_.get(), nullptr, &height);
  return static_cast<double>(height) / PANGO_SCALE;
}

double ReportText::baseline() const {
  return static_cast<double>(pango_layout_get_baseline(layout_.get())) / PANGO_SCALE;
}

// The point is the layout's top left corner, so a text whose first line should rest on y is drawn
// at y - baseline().
void ReportText::draw_at(double left, double top) const {
  cairo_move_to(cr_, left, top);
  pango_cairo_show_layout(cr_, layout_.get());
}

}  // namespace roomvale::documents
