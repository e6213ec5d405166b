#include "acceleration/pie_chart.h"

#include <cmath>

#include "debts/debt_list.h"

namespace owezap {

namespace {

// Not quite 2 pi: a whole pie ends a hair before 3 o'clock, which truncates to the
// starting point, so a single slice covers the whole disc.
constexpr double fullTurn = 6.28318;
constexpr double smallestPart = 0.01;

// Walks the parts of the total around the pie, each from where the last one ended.
class SliceWalk {
public:
    SliceWalk(double radius, std::vector<PieSlice>& slices) : radius_(radius), slices_(slices) {}

    void add(double part, PieColour colour)
    {
        cumulative_ += part;
        if (cumulative_ - previous_ > smallestPart)
            slices_.push_back({colour, x(previous_), y(previous_), x(cumulative_), y(cumulative_)});
        previous_ = cumulative_;
    }

private:
    int32_t x(double part) const { return static_cast<int32_t>(radius_ * std::cos(fullTurn * part)); }
    int32_t y(double part) const { return static_cast<int32_t>(radius_ * std::sin(fullTurn * part)); }

    double radius_;
    std::vector<PieSlice>& slices_;
    double previous_ = 0.0;
    double cumulative_ = 0.0;
};

double totalInterestOf(const Debt& debt) { return debt.Total_Interest_on_Debt.valueOr(0.0); }

// Parts of a total that is not positive (or not a number) have no angle to draw.
bool hasInterestToSplit(const DebtList& list) { return std::isfinite(list.totalInterest) && list.totalInterest > 0; }

}

int32_t pieLabelX(int32_t width, std::string_view label)
{
    return width / 2 - 4 * static_cast<int32_t>(label.size());
}

PieFrame pieFrame(int32_t width, int32_t height, int32_t labelHeight)
{
    return {width / 2, (labelHeight + height) / 2 + 1, (height - labelHeight) / 2 - 10};
}

std::vector<PieSlice> beforePieSlices(const DebtList& list, int32_t radius)
{
    std::vector<PieSlice> slices;
    if (!hasInterestToSplit(list))
        return slices;
    SliceWalk walk(radius, slices);
    list.forEach([&](const Debt* debt) { walk.add(totalInterestOf(*debt) / list.totalInterest, PieColour::Interest); });
    return slices;
}

std::vector<PieSlice> afterPieSlices(const DebtList& list, int32_t radius)
{
    std::vector<PieSlice> slices;
    if (!hasInterestToSplit(list))
        return slices;
    SliceWalk walk(radius, slices);
    list.forEach([&](const Debt* debt) {
        const double interest = totalInterestOf(*debt);
        double paid = debt->acceleratedInterest.valueOr(0.0);
        if (paid > interest)
            paid = interest;
        const double saved = interest - paid;
        walk.add(paid / list.totalInterest, PieColour::Interest);
        if (saved > 0)
            walk.add(saved / list.totalInterest, PieColour::Savings);
    });
    return slices;
}

}
