#pragma once
#include <sys/types.h>

#include <string>

// A virtual X server for one test, on a display it picks itself (so parallel runs never meet),
// ready for clients once it has said its display number.
class VirtualDisplay {
  public:
    explicit VirtualDisplay(const std::string& screen = "1600x1400x24");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    static bool available();
    // ":N", or empty when the server did not come up.
    const std::string& name() const { return name_; }
    // True once the display shows a window of exactly that title (within a few seconds).
    bool showsWindow(const std::string& title) const;

  private:
    void start(const std::string& screen);
    void stop();
    bool answers() const;

    pid_t server_ = -1;
    std::string name_;
};
