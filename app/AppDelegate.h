#pragma once
#include <memory>

// The application object: one per process, created by the native entry point. It starts the
// game when the host has launched and follows the background / foreground lifecycle.
class AppDelegate {
  public:
    AppDelegate() = default;
    // Ends the audio engine.
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
};

// The native entry point the engine glue calls when the library is loaded. A second call
// replaces the application object.
__attribute__((visibility("default"))) void nativeEntryPoint();
// Runs the native entry point and launches the application it made, as a host's glue does once
// the window exists; false when the launch failed.
bool launchApplication();
// The current application object, or null before the entry point ran.
AppDelegate* currentApplication();
// Destroys the application object (process end).
void destroyApplication();
