#pragma once
#include <functional>

namespace desktop {

// The end the system asks of the window's program (SIGTERM, SIGINT, SIGHUP), heard on a thread
// of its own while the watch lives: `onRequest` runs there (the window pushes its quit event,
// so the frame loop ends as with the close button), and a dialog that holds the frame loop is
// ended first. One watch at a time.
class TerminationWatch {
  public:
    explicit TerminationWatch(std::function<void()> onRequest);
    ~TerminationWatch();
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

    // The end was asked for.
    static bool requested();
};

// Held while a dialog blocks the frame loop. When the end is asked for meanwhile, the dialog's
// own processes are ended, so the dialog returns as dismissed; should it not return within a
// few seconds, the store is flushed and the program ends there.
class BlockingDialog {
  public:
    BlockingDialog();
    ~BlockingDialog();
    BlockingDialog(const BlockingDialog&) = delete;
    BlockingDialog& operator=(const BlockingDialog&) = delete;
};

}  // namespace desktop
