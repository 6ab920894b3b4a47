#pragma once
#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string_view>

namespace roomvale::documents {

// Sets and measures text for a cairo page with Pango, in the context's user
// units (points here). Metrics are not hinted, so what is measured is what
// a PDF prints. The font is DejaVu Sans, which carries the rupee sign.
class ReportText {
 public:
  explicit ReportText(cairo_t* cr);

  struct Style {
    double size_pt = 9;
    bool bold = false;
    double wrap_width = 0;   // 0: one line, never wrapped
    double max_height = 0;   // 0: unlimited; else cut with "…"
    bool ellipsize = false;  // one line cut with "…" at wrap_width instead of wrapping
  };

  // Lays out `text`; the measurements and draw_at below refer to it.
  void set(std::string_view text, const Style& style);
  double width() const;
  double height() const;
  double baseline() const;  // from the top of the text
  void draw_at(double left, double top) const;

 private:
  struct GObjectFree {
    void operator()(void* object) const;
  };
  cairo_t* cr_;
  std::unique_ptr<PangoContext, GObjectFree> context_;
  std::unique_ptr<PangoLayout, GObjectFree> layout_;
};

}  // namespace roomvale::documents
