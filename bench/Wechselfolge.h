#pragma once
// Google Benchmark with the command line's flags, and the repetitions of all
// benchmarks run in a random order among one another: on a shared machine
// both sides of a ratio then meet the same load.

#include <benchmark/benchmark.h>

#include <vector>

class Benchmarkumgebung {
public:
    Benchmarkumgebung(int argc, char** argv) : m_argumente(argv, argv + argc)
    {
        m_argumente.push_back(const_cast<char*>("--benchmark_enable_random_interleaving=true"));
        int anzahl = int(m_argumente.size());
        benchmark::Initialize(&anzahl, m_argumente.data());
    }

private:
    std::vector<char*> m_argumente;
};
