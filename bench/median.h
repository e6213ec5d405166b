// The median of the benchmarks' samples.
#pragma once

#include <algorithm>
#include <vector>

namespace owezap::bench {

inline double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}
