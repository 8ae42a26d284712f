#pragma once
// Google Benchmark's console output, plus each benchmark's real time per
// iteration by function name, for the ratio line a benchmark program prints.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    // numerator / denominator, when both ran and the denominator is not zero.
    std::optional<double> Ratio(const std::string& numerator, const std::string& denominator) const {
        auto top = times.find(numerator);
        auto bottom = times.find(denominator);
        if (top == times.end() || bottom == times.end() || bottom->second <= 0) return std::nullopt;
        return top->second / bottom->second;
    }

    std::map<std::string, double> times;
};
