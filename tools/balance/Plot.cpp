/*
 * Draws a line chart with Cairo and saves it as a PNG. The ranges are taken from all the series
 * first, and Chart then maps data to pixels with them. The order of drawing matters: background,
 * grid, frame and titles come first, then the lines clipped to the plot area, then the legend in
 * the right margin. Colour, line width and dash are state of the shared Cairo context, so a helper
 * that sets them affects whatever is drawn next.
 */
#include "tools/balance/Plot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace lab {
namespace {

constexpr int kWidth = 960, kHeight = 600;
// Margins around the plot area, which is left with 660 x 480 pixels; the wide right one holds the
// legend.
constexpr double kLeft = 90, kRight = 210, kTop = 50, kBottom = 70;
constexpr double kPalette[][3] = {
    {0.12, 0.47, 0.71}, {0.84, 0.15, 0.16}, {0.17, 0.63, 0.17}, {0.58, 0.40, 0.74}};

struct Range {
    double low = 0, high = 1;
};

// A step of 1, 2 or 5 times a power of ten that gives about five ticks.
double tickStep(Range r) {
    // For a range of 0 to 105 raw is 21 and power 10; 10 and 20 are too small, so the step is 50
    // and the ticks fall at 0, 50 and 100. With raw at 80 even 50 is too small and the last line
    // gives 100. The range must not be empty, as the logarithm of 0 has no finite value.
    const double raw = (r.high - r.low) / 5;
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0}) {
        if (m * power >= raw) return m * power;
    }
    return 10 * power;
}

// Both axes start at 0, so negative values fall outside the plot. A largest value of 0, or no
// points at all, gives a high of 1, which keeps px, py and tickStep from working with an empty
// range. The extra 5 % keeps the highest line off the top of the frame.
void rangesOf(const std::vector<PlotSeries>& series, Range& x, Range& y) {
    x = {0, 0};
    y = {0, 0};
    for (const PlotSeries& s : series) {
        for (const PlotPoint& p : s.points) {
            x.high = std::max(x.high, p.x);
            y.high = std::max(y.high, p.y);
        }
    }
    if (x.high <= 0) x.high = 1;
    if (y.high <= 0) y.high = 1;
    y.high *= 1.05;
}

class Chart {
  public:
    Chart(cairo_t* cr, Range x, Range y) : cr_(cr), x_(x), y_(y) {}

    double px(double x) const { return kLeft + (x - x_.low) / (x_.high - x_.low) * plotW(); }
    // Cairo's y grows downwards, so the value is subtracted: the low end lands at pixel 530, the
    // high end at 50.
    double py(double y) const {
        return kHeight - kBottom - (y - y_.low) / (y_.high - y_.low) * plotH();
    }

    void axes(const PlotFrame& frame) {
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
        cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        // The grid goes first so that the black frame is drawn over its ends.
        ticks();
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_set_line_width(cr_, 1.5);
        cairo_rectangle(cr_, kLeft, kTop, plotW(), plotH());
        cairo_stroke(cr_);
        cairo_set_font_size(cr_, 20);
        text(frame.title, kLeft + plotW() / 2, kTop - 18, 0.5);
        cairo_set_font_size(cr_, 15);
        text(frame.xLabel, kLeft + plotW() / 2, kHeight - 22, 0.5);
        cairo_save(cr_);
        // The origin moves to the label's place before the quarter turn, so the text can be
        // centred at 0, 0 and reads upwards. The restore undoes both for later drawing.
        cairo_translate(cr_, 24, kTop + plotH() / 2);
        cairo_rotate(cr_, -std::numbers::pi / 2);
        text(frame.yLabel, 0, 0, 0.5);
        cairo_restore(cr_);
    }

    void line(const PlotSeries& s) {
        if (s.points.empty()) return;
        setColour(s);
        cairo_move_to(cr_, px(s.points[0].x), py(s.points[0].y));
        for (const PlotPoint& p : s.points) cairo_line_to(cr_, px(p.x), py(p.y));
        cairo_stroke(cr_);
        // setColour turns dashes on but not off, so they are cleared after the stroke, or the next
        // solid line would be dashed too.
        cairo_set_dash(cr_, nullptr, 0, 0);
    }

    void legendEntry(const PlotSeries& s, int row) {
        const double x = kWidth - kRight + 16, y = kTop + 14 + row * 24;
        setColour(s);
        cairo_move_to(cr_, x, y);
        cairo_line_to(cr_, x + 30, y);
        cairo_stroke(cr_);
        cairo_set_dash(cr_, nullptr, 0, 0);
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_set_font_size(cr_, 14);
        text(s.label, x + 38, y + 5, 0);
    }

  private:
    static double plotW() { return kWidth - kLeft - kRight; }
    static double plotH() { return kHeight - kTop - kBottom; }

    void setColour(const PlotSeries& s) {
        // Colours past the fourth wrap around to the start of the palette. The widths that go with
        // the four are 6, 4.8, 3.6 and 2.4, so a narrower line shows on a wider one when it is
        // drawn later.
        const double* c = kPalette[static_cast<size_t>(s.colour) % std::size(kPalette)];
        cairo_set_source_rgb(cr_, c[0], c[1], c[2]);
        // Each colour a little narrower than the one before: lines that coincide stay visible.
        cairo_set_line_width(cr_, 6.0 - 1.2 * static_cast<double>(static_cast<size_t>(s.colour) %
                                                                  std::size(kPalette)));
        const double dash[] = {10, 6};
        if (s.dashed) cairo_set_dash(cr_, dash, 2, 0);
    }

    // anchor: 0 left, 0.5 centre, 1 right of x.
    void text(const std::string& s, double x, double y, double anchor) {
        cairo_text_extents_t e;
        cairo_text_extents(cr_, s.c_str(), &e);
        cairo_move_to(cr_, x - anchor * e.x_advance, y);
        cairo_show_text(cr_, s.c_str());
    }

    void ticks() {
        cairo_set_font_size(cr_, 13);
        char label[32];
        const double xs = tickStep(x_), ys = tickStep(y_);
        // The small allowance keeps the last tick when repeated adding has pushed v slightly past
        // the end.
        for (double v = x_.low; v <= x_.high + 1e-9; v += xs) {
            grid(px(v), kTop, px(v), kHeight - kBottom);
            std::snprintf(label, sizeof label, "%g", v);
            text(label, px(v), kHeight - kBottom + 18, 0.5);
        }
        for (double v = y_.low; v <= y_.high + 1e-9; v += ys) {
            grid(kLeft, py(v), kWidth - kRight, py(v));
            std::snprintf(label, sizeof label, "%g", v);
            text(label, kLeft - 8, py(v) + 4, 1);
        }
    }

    void grid(double x0, double y0, double x1, double y1) {
        cairo_set_source_rgb(cr_, 0.88, 0.88, 0.88);
        cairo_set_line_width(cr_, 1);
        cairo_move_to(cr_, x0, y0);
        cairo_line_to(cr_, x1, y1);
        cairo_stroke(cr_);
        // Leaves dark grey set for the tick label that follows.
        cairo_set_source_rgb(cr_, 0.2, 0.2, 0.2);
    }

    cairo_t* cr_;
    Range x_, y_;
};

}  // namespace

bool writeLinePlot(const std::string& path, const PlotFrame& frame,
                   const std::vector<PlotSeries>& series, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    Range x, y;
    rangesOf(series, x, y);
    Chart chart(cr, x, y);
    chart.axes(frame);
    cairo_rectangle(cr, kLeft, kTop, kWidth - kLeft - kRight, kHeight - kTop - kBottom);
    cairo_save(cr);
    // Lines are confined to the plot area; the restore lifts the clip, without which the legend to
    // the right would not show.
    cairo_clip(cr);
    for (const PlotSeries& s : series) chart.line(s);
    cairo_restore(cr);
    for (size_t i = 0; i < series.size(); ++i) chart.legendEntry(series[i], static_cast<int>(i));
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    // Both are released before the status is looked at, so the failing path frees them as well.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace lab
