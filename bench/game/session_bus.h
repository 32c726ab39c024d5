// A private D-Bus session bus for the programs a benchmark starts, as a
// player's desktop session has one: without it, every start of an SDL
// program on a bare X server pays for libdbus launching a bus of its own.
#pragma once

#include <sys/types.h>

#include <string>

class SessionBus {
 public:
  // Starts dbus-daemon and sets DBUS_SESSION_BUS_ADDRESS for the programs
  // started from now on; throws std::runtime_error when it cannot.
  SessionBus();
  // Stops the daemon.
  ~SessionBus();
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

  const std::string& address() const { return address_; }

 private:
  pid_t pid_ = -1;
  std::string address_;
};
