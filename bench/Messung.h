#pragma once
// Wall times measured by hand, for the benchmarks outside Google Benchmark:
// medians of rounds, and several pieces of work measured in turn within each
// round, so that on a shared machine each meets the same load.

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

inline double median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte.empty() ? 0 : werte[werte.size() / 2];
}

inline double msSeit(const QElapsedTimer& uhr)
{
    return double(uhr.nsecsElapsed()) / 1e6;
}

// The median milliseconds of each piece of work over `runden` rounds.
inline std::vector<double> abwechselnd(int runden, const std::vector<std::function<void()>>& arbeiten)
{
    std::vector<std::vector<double>> zeiten(arbeiten.size());
    for (int r = 0; r < runden; ++r) {
        for (std::size_t i = 0; i < arbeiten.size(); ++i) {
            // every other round the other way round
            const std::size_t j = r % 2 ? arbeiten.size() - 1 - i : i;
            QElapsedTimer uhr;
            uhr.start();
            arbeiten[j]();
            zeiten[j].push_back(msSeit(uhr));
        }
    }
    std::vector<double> mediane;
    for (const auto& z : zeiten)
        mediane.push_back(median(z));
    return mediane;
}
