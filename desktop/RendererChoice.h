#pragma once
#include <string>
#include <string_view>

namespace desktop {

// What draws the window: the compositor into the window's own surface, or SDL's renderer on
// the GPU's OpenGL.
enum class WindowRenderer { Compositor, OpenGl };

// The names --renderer takes: "software" (the compositor), "opengl"; empty or "auto" leaves
// the choice to chooseWindowRenderer.
bool isRendererName(std::string_view name);

// As asked, else by what OpenGL is here: where it runs in software (Mesa's llvmpipe or
// softpipe, a software rasterizer) or is missing, the compositor draws faster; a GPU's OpenGL
// otherwise. glRenderer: the OpenGL renderer's name (GL_RENDERER), empty for none.
WindowRenderer chooseWindowRenderer(std::string_view asked, std::string_view glRenderer);
bool runsInSoftware(std::string_view glRenderer);

// The name the OpenGL driver gives itself, asked in a child process so that no driver (and
// no software GL with its compiler) is loaded into this one; empty when there is no OpenGL.
std::string openGlRendererName();

}  // namespace desktop
