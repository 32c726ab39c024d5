/*
 * Runs dbus-daemon as a child whose standard output is a pipe, and takes the first line it prints
 * as the bus address.
 */
#include "bench/game/session_bus.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

SessionBus::SessionBus() {
  int address_pipe[2];
  if (pipe(address_pipe) != 0) throw std::runtime_error("no pipe for dbus-daemon");
  pid_ = fork();
  if (pid_ == 0) {
    dup2(address_pipe[1], STDOUT_FILENO);
    // It complains of limits it may not raise, which is harmless here.
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDERR_FILENO);
    close(address_pipe[0]);
    close(address_pipe[1]);
    execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile",
           "--print-address=1", static_cast<char*>(nullptr));
    // Reached only when execlp fails; the empty pipe then tells the parent.
    _exit(127);
  }
  // Were this write end left open, the read below would never meet end-of-file after a daemon that
  // printed nothing.
  close(address_pipe[1]);
  char c = 0;
  while (read(address_pipe[0], &c, 1) == 1 && c != '\n') address_ += c;
  close(address_pipe[0]);
  if (pid_ < 0 || address_.empty()) throw std::runtime_error("dbus-daemon gave no address");
  setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
}

SessionBus::~SessionBus() {
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Reaps the child, which would otherwise stay a zombie.
  waitpid(pid_, nullptr, 0);
}
