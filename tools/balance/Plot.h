#pragma once
#include <string>
#include <vector>

namespace lab {

struct PlotPoint {
    double x, y;
};

struct PlotSeries {
    std::string label;
    std::vector<PlotPoint> points;
    int colour = 0;       // index into the plot's palette: one colour per policy
    bool dashed = false;  // a second family of lines in the same colours
};

struct PlotFrame {
    std::string title, xLabel, yLabel;
};

// A line chart as a PNG of 960 x 600 pixels with labelled axes and a legend; false with a
// message when the file cannot be written.
bool writeLinePlot(const std::string& path, const PlotFrame& frame,
                   const std::vector<PlotSeries>& series, std::string& error);

}  // namespace lab
