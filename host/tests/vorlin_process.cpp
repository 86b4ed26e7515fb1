/*
 * Runs the real executable as a child process for end-to-end tests. The constructor forks and
 * execs it with stdout and stderr joined into one pipe, and puts the XDG folders and the script
 * path in its environment. readMore appends whatever the pipe holds to output_, and waitForLine
 * scans that buffer from where the last returned line ended. requestClose finds the child's
 * visible X window through _NET_WM_PID and sends it WM_DELETE_WINDOW. waitForExit reaps the child
 * and drains its remaining output, and the destructor kills and reaps a child that is still
 * running.
 */
#include "vorlin_process.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace vorlin::testing {

namespace {

using Clock = std::chrono::steady_clock;

std::chrono::milliseconds left(Clock::time_point deadline) {
  // The result turns negative once the deadline has passed, and callers treat anything at or below
  // zero as expired.
  return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
}

/**
 * The process's visible top-level X window, found by its _NET_WM_PID (GTK also keeps an unmapped
 * leader window with the same marks).
 */
Window findWindow(Display* display, pid_t pid) {
  // With only_if_exists set, an atom that nobody has created yet comes back as None, so no window
  // can carry it.
  Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  if (pidAtom == None) return None;
  Window root = DefaultRootWindow(display);
  Window parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  Window found = None;
  // XQueryTree lists only the root's direct children, the top-level windows.
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return None;
  for (unsigned i = 0; i < count && found == None; ++i) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // This asks for one CARDINAL item. Xlib hands 32-bit format data back as an array of long,
    // hence the unsigned long read.
    if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data) {
      XWindowAttributes attributes{};
      // The viewable check skips GTK's unmapped leader window, which carries the same PID.
      if (items == 1 && *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid) &&
          XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable) {
        found = children[i];
      }
      XFree(data);
    }
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

VorlinProcess::VorlinProcess(const std::filesystem::path& executable, const std::filesystem::path& home,
                             const std::filesystem::path& script) {
  int pipeEnds[2];
  // With O_CLOEXEC the original pipe ends close on exec, while the dup2 copies on stdout and
  // stderr survive. If the pipe fails, pid_ and out_ stay -1.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return;
  pid_ = ::fork();
  // The child execs the program, or leaves with status 127 through _exit, which skips the parent's
  // destructors and exit handlers.
  if (pid_ == 0) {
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    ::dup2(pipeEnds[1], STDERR_FILENO);
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("VORLIN_TEST_SCRIPT", script.c_str(), 1);
    ::setenv("GDK_BACKEND", "x11", 1);
    ::setenv("NO_AT_BRIDGE", "1", 1);
    ::execl(executable.c_str(), executable.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  // Because the parent's write end is closed just above, reads hit end of file once the child's
  // side of the pipe is closed.
  out_ = pipeEnds[0];
}

VorlinProcess::~VorlinProcess() {
  if (pid_ > 0 && !exited_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) ::close(out_);
}

bool VorlinProcess::readMore(std::chrono::milliseconds timeout) {
  pollfd entry{out_, POLLIN, 0};
  // A negative timeout is clamped to zero, so poll only checks for output without waiting. A
  // timeout or a poll error returns false.
  if (::poll(&entry, 1, static_cast<int>(std::max<long>(0, timeout.count()))) <= 0) return false;
  char buffer[4096];
  ssize_t count = ::read(out_, buffer, sizeof buffer);
  // A read of zero bytes is end of file, meaning the child closed its side.
  if (count <= 0) return false;
  output_.append(buffer, static_cast<std::size_t>(count));
  return true;
}

// scanned_ makes each matching line come back only once. A match counts only once its newline has
// arrived. For "a\nvorlin-test: x\n", the match is at 2, the line runs from 2 to the newline at
// 16, and scanned_ becomes 17.
std::optional<std::string> VorlinProcess::waitForLine(const std::string& marker, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    std::size_t found = output_.find(marker, scanned_);
    if (found != std::string::npos) {
      std::size_t end = output_.find('\n', found);
      if (end != std::string::npos) {
        std::size_t start = output_.rfind('\n', found);
        start = start == std::string::npos ? 0 : start + 1;
        scanned_ = end + 1;
        return output_.substr(start, end - start);
      }
    }
    if (left(deadline).count() <= 0) return std::nullopt;
    // If no more output came while time remains, the pipe has ended or failed, so check at once
    // whether the child has exited.
    if (!readMore(left(deadline)) && left(deadline).count() > 0) {
      // End of output: the process is gone.
      if (waitForExit(std::chrono::milliseconds(0))) return std::nullopt;
    }
  }
}

bool VorlinProcess::requestClose(std::chrono::milliseconds timeout) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const auto deadline = Clock::now() + timeout;
  Window window = None;
  // The window may not be mapped yet, so the lookup is retried every 10 ms until the deadline.
  while ((window = findWindow(display, pid_)) == None && left(deadline).count() > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (window != None) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask, the client message goes to the client that created the window.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
  }
  XCloseDisplay(display);
  return window != None;
}

std::optional<int> VorlinProcess::waitForExit(std::chrono::milliseconds timeout) {
  // A child can be reaped only once, so later calls return the stored status.
  if (exited_) return status_;
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    int status = 0;
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      exited_ = true;
      // Death by a signal is stored as 128 plus the signal number, as shells report it, so SIGKILL
      // gives 137.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      // Output written before the exit is drained with zero-timeout reads until nothing is left.
      while (readMore(std::chrono::milliseconds(0))) {
      }
      return status_;
    }
    if (left(deadline).count() <= 0) return std::nullopt;
    // Reading while waiting keeps the pipe from filling up, which would otherwise block the
    // child's writes.
    readMore(std::chrono::milliseconds(20));
  }
}

void VorlinProcess::kill() {
  // This only sends the signal. waitForExit or the destructor reaps the child afterwards.
  if (pid_ > 0 && !exited_) ::kill(pid_, SIGKILL);
}

}  // namespace vorlin::testing
