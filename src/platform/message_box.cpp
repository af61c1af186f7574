#include "platform/message_box.hpp"

#include <SDL.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace platform {

namespace {

void show(const std::string& title, const std::string& message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace

#if defined(__linux__) && !defined(__ANDROID__)

// SDL shows its box on X11 from a process of its own and waits for it with its signal handlers
// in place, so a SIGTERM would only queue a quit event nobody reads. The box runs here in a
// child of ours instead, in a process group of its own that SDL's helper joins, so the whole
// group can be ended at once; meanwhile the signals are watched through a pipe.
namespace {

// Where a signal handler may write: the pipe the waiting loop polls.
volatile std::sig_atomic_t signal_pipe = -1;

extern "C" void on_stop_signal(int sig) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(sig);
  if (signal_pipe >= 0) (void)!::write(signal_pipe, &byte, 1);
  errno = saved;
}

// In the box's process: its group is the box and SDL's helper.
extern "C" void end_box_group(int /*sig*/) {
  ::kill(0, SIGKILL);
}

[[noreturn]] void run_box(pid_t game, const std::string& title, const std::string& message) {
  ::setpgid(0, 0);
  struct sigaction end = {};
  end.sa_handler = end_box_group;
  sigemptyset(&end.sa_mask);
  ::sigaction(SIGTERM, &end, nullptr);
  ::signal(SIGINT, SIG_DFL);
  // The game's death, SIGKILL included, ends the box.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != game) ::_exit(0);
  show(title, message);
  ::_exit(0);  // nothing of the game's to tidy up here: that is its own process's work
}

}  // namespace

void show_error_box(const std::string& title, const std::string& message) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    show(title, message);
    return;
  }
  struct sigaction watch = {};
  struct sigaction old_term = {};
  struct sigaction old_int = {};
  watch.sa_handler = on_stop_signal;
  sigemptyset(&watch.sa_mask);
  signal_pipe = fds[1];
  ::sigaction(SIGTERM, &watch, &old_term);
  ::sigaction(SIGINT, &watch, &old_int);
  // A SIGINT ignored from the start (a job in the background) stays ignored.
  if (old_int.sa_handler == SIG_IGN) ::sigaction(SIGINT, &old_int, nullptr);
  const pid_t game = ::getpid();
  const pid_t box = ::fork();
  if (box == 0) run_box(game, title, message);
  int stop = 0;
  if (box < 0) {
    show(title, message);
  } else {
    ::setpgid(box, box);  // on both sides, so the group is there before either uses it
    for (;;) {
      int status = 0;
      if (::waitpid(box, &status, WNOHANG) != 0) break;
      pollfd p{fds[0], POLLIN, 0};
      if (::poll(&p, 1, 100) > 0) {
        unsigned char byte = 0;
        if (::read(fds[0], &byte, 1) == 1) stop = byte;
        ::kill(-box, SIGKILL);
        ::kill(box, SIGKILL);
        while (::waitpid(box, &status, 0) < 0 && errno == EINTR) {
        }
        break;
      }
    }
  }
  ::sigaction(SIGTERM, &old_term, nullptr);
  ::sigaction(SIGINT, &old_int, nullptr);
  signal_pipe = -1;
  ::close(fds[0]);
  ::close(fds[1]);
  if (stop != 0) {
    // Ends as the signal asked, as if no box had been up.
    ::signal(stop, SIG_DFL);
    ::raise(stop);
  }
}

#else

void show_error_box(const std::string& title, const std::string& message) {
  show(title, message);
}

#endif

}  // namespace platform
