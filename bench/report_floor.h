// The floor of the report benchmarks: the lines of amort.dat and plan.dat formatted
// with std::to_chars into one buffer per file and written, and nothing else. It
// shares no code with the program, so its cost is what any writer of the same
// bytes must pay.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace floor_bench {

// One line of the listing or the plan with the numbers it shows.
struct Line {
    enum Kind : int32_t { Before, Accelerated, Separator, Plan } kind = Separator;
    int32_t month = 0, day = 0, year = 0;
    double values[5] = {};
    std::string label;
};

class Writer {
public:
    // Formats every line into the two buffers, then writes each to its file.
    bool write(const std::vector<Line>& lines, const std::string& amortPath, const std::string& planPath)
    {
        amort_.clear();
        plan_.clear();
        for (const Line& line : lines) {
            switch (line.kind) {
            case Line::Separator: break;
            case Line::Before:
                date(line.month, line.day, line.year);
                columns(line);
                amort_ += line.label;
                break;
            case Line::Accelerated:
                amort_ += "Accelerated ";
                columns(line);
                amort_ += "    accelerated";
                break;
            case Line::Plan:
                whole(plan_, line.month);
                plan_ += ' ';
                whole(plan_, line.day);
                plan_ += ' ';
                whole(plan_, line.year);
                plan_ += " pay $";
                money(plan_, line.values[0]);
                plan_ += " to ";
                plan_ += line.label;
                plan_ += "\r\n";
                continue;
            }
            amort_ += "\r\n";
        }
        return save(amortPath, amort_) && save(planPath, plan_);
    }

private:
    static void whole(std::string& out, int value)
    {
        char digits[16];
        auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, end);
    }
    static void money(std::string& out, double value)
    {
        char digits[400];
        auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
        out.append(digits, end);
    }
    // "%s%2d/%s%2d/%4d  ": a value below 10 takes two blanks before it.
    void date(int month, int day, int year)
    {
        amort_ += month < 10 ? "  " : "";
        whole(amort_, month);
        amort_ += day < 10 ? "/  " : "/";
        whole(amort_, day);
        amort_ += '/';
        if (year < 1000)
            amort_.append(year < 10 ? 3 : year < 100 ? 2 : 1, ' ');
        whole(amort_, year);
        amort_ += "  ";
    }
    // A money column: blanks for a width of 92 pixels (digits 8, '.' and '-' 4, a
    // blank 4 each), the value and one blank.
    void columns(const Line& line)
    {
        for (double value : line.values) {
            char digits[400];
            char* end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
            int width = 0;
            for (const char* c = digits; c != end; ++c)
                width += *c == '.' || *c == '-' ? 4 : 8;
            if (width < 92)
                amort_.append(std::size_t((92 - width) / 4), ' ');
            amort_.append(digits, end);
            amort_ += ' ';
        }
    }
    static bool save(const std::string& path, const std::string& text)
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
            return false;
        bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        return std::fclose(file) == 0 && written;
    }

    std::string amort_, plan_;
};

// The lines as the benchmark hands them to the floor's own process: a count, then
// per line its kind, date, values, label length and label bytes.
inline bool saveLines(const std::vector<Line>& lines, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const uint64_t count = lines.size();
    bool ok = std::fwrite(&count, sizeof count, 1, file) == 1;
    for (const Line& line : lines) {
        const uint32_t length = static_cast<uint32_t>(line.label.size());
        ok = ok && std::fwrite(&line.kind, sizeof line.kind, 1, file) == 1 &&
             std::fwrite(&line.month, sizeof(int32_t), 3, file) == 3 &&
             std::fwrite(line.values, sizeof(double), 5, file) == 5 &&
             std::fwrite(&length, sizeof length, 1, file) == 1 &&
             std::fwrite(line.label.data(), 1, length, file) == length;
    }
    return std::fclose(file) == 0 && ok;
}

inline bool loadLines(const std::string& path, std::vector<Line>& lines)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    uint64_t count = 0;
    bool ok = std::fread(&count, sizeof count, 1, file) == 1;
    lines.clear();
    lines.reserve(ok ? count : 0);
    for (uint64_t i = 0; ok && i < count; ++i) {
        Line line;
        uint32_t length = 0;
        ok = std::fread(&line.kind, sizeof line.kind, 1, file) == 1 &&
             std::fread(&line.month, sizeof(int32_t), 3, file) == 3 &&
             std::fread(line.values, sizeof(double), 5, file) == 5 &&
             std::fread(&length, sizeof length, 1, file) == 1;
        if (ok) {
            line.label.resize(length);
            ok = std::fread(line.label.data(), 1, length, file) == length;
        }
        lines.push_back(std::move(line));
    }
    std::fclose(file);
    return ok;
}

}
