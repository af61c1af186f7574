// What every benchmark here prints: one line per figure, its value beside a floor measured in
// the same run, as "NAME ratio=R value=V UNIT floor=F UNIT".
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

inline void print_figure(const char* name, double value, double floor, const char* unit) {
  std::printf("%s ratio=%.2f value=%.3f %s floor=%.3f %s\n", name, floor > 0 ? value / floor : 0,
              value, unit, floor, unit);
  std::fflush(stdout);
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Seconds on the wall clock and of this process's CPU (every thread).
inline double wall_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
inline double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM"); 0 when unknown.
inline double status_kb(const std::string& key, const std::string& file = "/proc/self/status") {
  std::ifstream in(file);
  std::string k;
  double v = 0;
  while (in >> k) {
    if (k == key + ":") {
      in >> v;
      return v;
    }
  }
  return 0;
}

}  // namespace bench
