#pragma once
// Google Benchmark's console output, plus each benchmark's real time per
// iteration by function name, for the ratio line a benchmark program prints.
// Every run is kept (repetitions, interleaved runs), so a program can compare
// medians; `times` and Ratio give the last run, as they always did.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const double time = run.GetAdjustedRealTime();
            times[run.run_name.function_name] = time;
            allTimes[run.run_name.function_name].push_back(time);
        }
    }

    // numerator / denominator of the last runs, when both ran and the denominator is not zero.
    std::optional<double> Ratio(const std::string& numerator, const std::string& denominator) const {
        return Quotient(Find(times, numerator), Find(times, denominator));
    }

    // The median of every run of a benchmark (the mean of the middle two for an even count).
    std::optional<double> Median(const std::string& name) const {
        auto it = allTimes.find(name);
        if (it == allTimes.end() || it->second.empty()) return std::nullopt;
        std::vector<double> sorted = it->second;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t middle = sorted.size() / 2;
        return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    }

    // median numerator / median denominator, over every run of each.
    std::optional<double> MedianRatio(const std::string& numerator, const std::string& denominator) const {
        return Quotient(Median(numerator), Median(denominator));
    }

    std::map<std::string, double> times;                  // the last run of each benchmark
    std::map<std::string, std::vector<double>> allTimes;  // every run, in the order they ran

private:
    static std::optional<double> Find(const std::map<std::string, double>& map, const std::string& name) {
        auto it = map.find(name);
        if (it == map.end()) return std::nullopt;
        return it->second;
    }
    static std::optional<double> Quotient(std::optional<double> top, std::optional<double> bottom) {
        if (!top || !bottom || *bottom <= 0) return std::nullopt;
        return *top / *bottom;
    }
};
