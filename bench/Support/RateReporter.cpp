/*
 * Prints runs as the console reporter does and files the chosen counter's value under each run's
 * name.
 */
#include "bench/Support/RateReporter.h"

void RateReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
    {
        auto rate = run.counters.find(m_Counter);
        // A repeated name overwrites, so the last value reported stays.
        if (rate != run.counters.end())
            m_Rates[run.benchmark_name()] = rate->second;
    }
}

double RateReporter::Rate(const std::string& benchmarkName) const
{
    auto found = m_Rates.find(benchmarkName);
    return found == m_Rates.end() ? 0.0 : found->second;
}

double RateReporter::RateStartingWith(const std::string& prefix) const
{
    // The map is sorted, so entries are tried in name order, not running order.
    for (const auto& entry : m_Rates)
        if (entry.first.compare(0, prefix.size(), prefix) == 0)
            return entry.second;
    return 0.0;
}
