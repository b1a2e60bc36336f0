// One line of `make bench`'s table: a figure of the game measured against its floor in the same
// run. scripts/bench.sh collects the FIGURE lines every benchmark program prints and lays them out.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Figure {
    std::string name;       // what is measured, e.g. "idle main menu, CPU"
    std::string floorLabel; // what it is measured against, e.g. "bare SDL window at vsync"
    double floorValue = 0;  // the floor's reading, in unit
    double tinctValue = 0;  // the game's reading, in unit
    std::string unit;       // "ms", "us", "KB", "% of a core"...
    double goalRatio = 1;   // met when tinctValue / floorValue <= goalRatio
};

inline double ratioOf(const Figure& f) {
    return f.floorValue > 0 ? f.tinctValue / f.floorValue : 0;
}

inline bool met(const Figure& f) {
    return f.floorValue > 0 && ratioOf(f) <= f.goalRatio;
}

// The reading below which a share `p` of the readings lie (the nearest one; 0 for none).
inline double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

inline double median(std::vector<double> values) {
    return percentile(std::move(values), 0.5);
}

// Tab-separated so that names may hold spaces; one line, flushed, so a later crash keeps it.
inline void report(const Figure& f) {
    std::printf("FIGURE\t%s\t%s\t%.4g %s\t%.4g %s\t%.3gx\t<= %gx\t%s\n", f.name.c_str(), f.floorLabel.c_str(),
                f.floorValue, f.unit.c_str(), f.tinctValue, f.unit.c_str(), ratioOf(f), f.goalRatio,
                met(f) ? "met" : "NOT met");
    std::fflush(stdout);
}

} // namespace bench
