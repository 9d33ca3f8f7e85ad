#pragma once
// A console reporter that also keeps one rate counter of every run ("items_per_second",
// "bytes_per_second"), by benchmark name, so a program can print ratios between its runs at the end.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RateReporter : public benchmark::ConsoleReporter
{
  public:
    explicit RateReporter(std::string counter) : m_Counter(std::move(counter)) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    // 0 for a benchmark that did not run.
    double Rate(const std::string& benchmarkName) const;
    // The rate of the first run whose name starts with prefix; 0 when none did.
    double RateStartingWith(const std::string& prefix) const;

  private:
    std::string m_Counter;
    std::map<std::string, double> m_Rates;
};
