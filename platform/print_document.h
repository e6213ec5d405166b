// A document for paper or PDF, described without the window system: a title, lines
// of text, tables of fixed-width lines, pie charts and a bar graph, in reading
// order. The layer lays it out on pages with page numbers and draws it as real text,
// so a PDF of it can be searched. Needs no display to be described.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace owezap::platform {

struct DocumentColour {
    uint8_t red = 0, green = 0, blue = 0;
};

struct DocumentPieSlice {
    double startDegrees = 0.0;   // counterclockwise from 3 o'clock
    double spanDegrees = 0.0;
    DocumentColour colour;
};

struct DocumentPie {
    std::string label;
    std::vector<DocumentPieSlice> slices;
};

struct DocumentBar {
    double value = 0.0;
    DocumentColour colour;
};

struct DocumentLegendItem {
    DocumentColour colour;
    std::string text;
};

struct DocumentBlock {
    enum class Kind { Heading, Text, Table, Pies, BarGraph };
    Kind kind = Kind::Text;
    std::vector<std::string> lines;   // Heading: one; Text: paragraphs; Table: fixed-width lines
    std::vector<DocumentPie> pies;
    // Each entry a bar of the graph drawn largest first; heights are value / scale.
    std::vector<std::vector<DocumentBar>> bars;
    double scale = 0.0;
    std::vector<DocumentLegendItem> legend;
};

struct PrintDocument {
    std::string title;
    std::vector<std::string> subtitle;   // under the title on the first page
    std::vector<DocumentBlock> blocks;
};

}
