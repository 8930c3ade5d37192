/*
 * Decides between the two window renderers, from the user's wish or from the name OpenGL reports.
 * openGlRendererName forks a child that creates a context and sends the name through a pipe, while
 * the parent reads until the pipe closes or stays silent too long. That name then goes to
 * chooseWindowRenderer, where an empty one counts as no OpenGL.
 */
#include "desktop/RendererChoice.h"

#include <SDL.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>

namespace desktop {
namespace {

// Applies to each wait for data, not to the whole probe: every poll starts it afresh.
constexpr int kProbeMilliseconds = 5000;
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// In the child: a hidden OpenGL window, its context and the renderer's name on the pipe.
[[noreturn]] void probe(int out) {
    std::string name;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* window =
            SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        using GetString = const unsigned char* (*)(unsigned);
        auto getString =
            context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
        const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
        if (text) name = reinterpret_cast<const char*>(text);
    }
    // When any step above failed, the name is empty and nothing is sent; the parent then sees only
    // the pipe's end.
    ssize_t written = write(out, name.data(), name.size());
    (void)written;
    // Leaves without running the exit handlers and static destructors inherited from the parent,
    // or flushing its copied stdio buffers a second time.
    _exit(0);
}

}  // namespace

bool isRendererName(std::string_view name) {
    return name == "auto" || name == "software" || name == "opengl";
}

bool runsInSoftware(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // tolower is undefined for negative values other than EOF, hence the unsigned char parameter.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (lower.find(software) != std::string::npos) return true;
    }
    return false;
}

WindowRenderer chooseWindowRenderer(std::string_view asked, std::string_view glRenderer) {
    if (asked == "software") return WindowRenderer::Compositor;
    if (asked == "opengl") return WindowRenderer::OpenGl;
    // Reached for "auto", an empty wish and any other word alike.
    if (glRenderer.empty() || runsInSoftware(glRenderer)) return WindowRenderer::Compositor;
    return WindowRenderer::OpenGl;
}

std::string openGlRendererName() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        probe(pipeEnds[1]);
    }
    // While the parent held this end open, the read below would never see the end of the pipe, and
    // each probe would last until the poll timed out.
    close(pipeEnds[1]);
    std::string name;
    if (child > 0) {
        pollfd wait{pipeEnds[0], POLLIN, 0};
        char buffer[256];
        while (poll(&wait, 1, kProbeMilliseconds) > 0) {
            ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
            if (got <= 0) break;
            name.append(buffer, size_t(got));
        }
        // A driver that hangs does not hold the game up.
        kill(child, SIGKILL);
        // Collects the ended child, so that it does not stay behind as a zombie.
        waitpid(child, nullptr, 0);
    }
    close(pipeEnds[0]);
    return name;
}

}  // namespace desktop
