#include "desktop/SoundSystemMessages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "engine/Log.h"

namespace desktop {
namespace {

// The error handler of libasound, as its interface declares it.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void toDebugLog(const char* file, int line, const char* function, int, const char* format, ...) {
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    engine::logf(engine::LogLevel::Debug, "sound system: %s:%d (%s) %s", file ? file : "?", line,
                 function ? function : "?", message);
}

}  // namespace

void routeSoundSystemMessages() {
    // SDL loads the library itself when it looks for a device; loaded here first, it keeps the
    // handler. It stays loaded to the end, as it would anyway. Without the library, nothing
    // speaks.
    void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return;
    auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
    if (set) set(toDebugLog);
}

}  // namespace desktop
