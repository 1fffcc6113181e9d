#pragma once
// What the benchmarks share: the console report of Google Benchmark that
// also remembers the median wall time of each benchmark, so that a benchmark
// can print the ratio of two of them (the medians of repeated rounds keep a
// busy machine from deciding the figure), and the check for the server.

#include "TestDatenbank.h"
#include "Wechselfolge.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

class Medianbericht : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.aggregate_name == "median")
                median_[r.run_name.function_name] = r.GetAdjustedRealTime();
    }

    double median(const std::string& benchmark) const
    {
        const auto it = median_.find(benchmark);
        return it == median_.end() ? 0 : it->second;
    }

    // Prints "text: a/b" when both ran.
    void druckeVerhaeltnis(const char* text, const std::string& a, const std::string& b) const
    {
        if (median(a) > 0 && median(b) > 0)
            std::printf("%s: %.3f\n", text, median(a) / median(b));
    }

private:
    std::map<std::string, double> median_;
};

// How many statements `arbeit` sends through `db`.
template <typename Arbeit>
int zaehleAnweisungen(TestDatenbank& db, Arbeit&& arbeit)
{
    int anzahl = 0;
    db.daten().setzeBeobachter([&](const Anweisung&) { ++anzahl; });
    arbeit();
    db.daten().setzeBeobachter(nullptr);
    return anzahl;
}

// The benchmarks with a database need the server scripts/bench starts.
inline bool BenchServerDa()
{
    if (TestDatenbank::verfuegbar())
        return true;
    std::fprintf(stderr, "Kein Server: Benchmarks laufen mit ./scripts/bench\n");
    return false;
}

