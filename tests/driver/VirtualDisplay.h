#pragma once
#include <sys/types.h>

#include <string>

// A virtual X server for one test, on a display number the server picks itself.
class VirtualDisplay {
  public:
    explicit VirtualDisplay(const std::string& screen = "1600x1400x24");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    static bool available();
    // ":N", or empty when the server did not start.
    const std::string& name() const { return name_; }

  private:
    pid_t server_ = -1;
    std::string name_;
};
