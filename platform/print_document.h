// A document for paper or PDF, described without the window system: a title, lines
// of text, tables of fixed-width lines, pie charts and a bar graph, in reading
// order. The layer lays it out on pages with page numbers and draws it as real text,
// so a PDF of it can be searched. Needs no display to be described.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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

// Hands each line of a long table to the sink in turn. A table of a large debt list
// is too long to keep in memory: the layer walks it once to lay the pages out and
// once to draw them, so every walk must give the same lines.
using DocumentLineSink = std::function<void(std::string_view line)>;
using DocumentLineWalk = std::function<void(const DocumentLineSink& sink)>;

struct DocumentBlock {
    enum class Kind { Heading, Text, Table, Pies, BarGraph };
    Kind kind = Kind::Text;
    std::vector<std::string> lines;   // Heading: one; Text: paragraphs; Table: fixed-width lines
    DocumentLineWalk walkLines;       // Table: when set, its lines instead of `lines`
    std::vector<DocumentPie> pies;
    // Each entry a bar of the graph drawn largest first; heights are value / scale.
    std::vector<std::vector<DocumentBar>> bars;
    double scale = 0.0;
    std::vector<DocumentLegendItem> legend;
};

// A moment in UTC.
struct DocumentMoment {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

struct PrintDocument {
    std::string title;
    DocumentMoment created;   // a PDF's creation date: the same moment gives the same file
    std::vector<std::string> subtitle;   // under the title on the first page
    std::vector<DocumentBlock> blocks;
};

}
