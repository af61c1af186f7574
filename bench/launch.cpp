// Times a window program from outside, as a player meets it: from the moment it is started to
// its first presented frame (which it reports on standard output as "first_frame_ns N", the
// steady clock's time), then the CPU it uses over a stretch with nothing happening, and its
// peak resident memory.
//   bench_launch startup RUNS -- PROGRAM [ARGS...]   median milliseconds to the first frame
//   bench_launch idle SECONDS -- PROGRAM [ARGS...]   CPU share of one core (%), peak RSS (kB)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "figure.hpp"

namespace {

struct Child {
  pid_t pid = -1;
  FILE* out = nullptr;
};

Child start(char** argv) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execv(argv[0], argv);
    std::perror("exec");
    std::_Exit(127);
  }
  close(fds[1]);
  return {pid, fdopen(fds[0], "r")};
}

// The steady-clock time the child reports for its first frame, or 0.
long long first_frame(Child& c) {
  char line[256];
  while (std::fgets(line, sizeof line, c.out) != nullptr) {
    long long ns = 0;
    if (std::sscanf(line, "first_frame_ns %lld", &ns) == 1) return ns;
  }
  return 0;
}

void stop(Child& c) {
  kill(c.pid, SIGKILL);
  waitpid(c.pid, nullptr, 0);
  std::fclose(c.out);
}

// CPU seconds of a process, every thread's, from the scheduler's nanosecond counts (the
// clock-tick counts of /proc/PID/stat are too coarse for a process that barely runs).
double cpu_of(pid_t pid) {
  double total = 0;
  std::error_code ec;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
    std::ifstream in(task.path() / "schedstat");
    double ns = 0;
    if (in >> ns) total += ns;
  }
  return total * 1e-9;
}

long long steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
    std::fprintf(stderr, "usage: bench_launch startup|idle N -- PROGRAM [ARGS...]\n");
    return 2;
  }
  const std::string mode = argv[1];
  const double n = std::atof(argv[2]);
  char** program = argv + 4;
  if (mode == "startup") {
    std::vector<double> ms;
    for (int i = 0; i < static_cast<int>(n); ++i) {
      const long long t0 = steady_ns();
      Child c = start(program);
      const long long t1 = first_frame(c);
      stop(c);
      if (t1 == 0) {
        std::fprintf(stderr, "bench_launch: %s showed no frame\n", program[0]);
        return 1;
      }
      ms.push_back(static_cast<double>(t1 - t0) * 1e-6);
    }
    std::printf("startup_ms %.2f\n", bench::median(ms));
    return 0;
  }
  if (mode == "idle") {
    Child c = start(program);
    if (first_frame(c) == 0) {
      std::fprintf(stderr, "bench_launch: %s showed no frame\n", program[0]);
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));  // let start-up's work settle
    const double cpu0 = cpu_of(c.pid);
    const double wall0 = bench::wall_seconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(n));
    const double cpu1 = cpu_of(c.pid);
    const double wall1 = bench::wall_seconds();
    const double peak = bench::status_kb("VmHWM", "/proc/" + std::to_string(c.pid) + "/status");
    stop(c);
    std::printf("idle_cpu_percent %.3f\npeak_rss_kb %.0f\n", 100 * (cpu1 - cpu0) / (wall1 - wall0),
                peak);
    return 0;
  }
  std::fprintf(stderr, "bench_launch: unknown mode %s\n", mode.c_str());
  return 2;
}
