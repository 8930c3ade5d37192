// What a downloaded promotion icon costs the running game: a large picture no more than a
// small one, since it is shrunk to its shown size as it is decoded.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "FishingProcess.h"
#include "engine/PngEncoder.h"
#include "tests/engine/LoopbackHttpServer.h"

namespace {

// A square icon of one colour, as a PNG.
std::string iconOf(int side) {
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, 0xff3080c0);
    std::string png = engine::encodePng(picture);
    SDL_FreeSurface(picture);
    return png;
}

// The most memory the process has held so far, in megabytes.
double peakMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    }
    return -1;
}

// The peak of a game that starts, fetches the promotion, saves its icon and shows it.
double peakWithAnIconOf(int side) {
    LoopbackHttpServer server;
    server.answer("/icon.png", HttpAnswer::ok(iconOf(side)));
    server.answer("/zup.json", HttpAnswer::ok(R"({"url": "https://store.example.com/new", )"
                                              R"("icon": ")" +
                                              server.url("/icon.png") + R"("})"));
    TempFolder temp;
    std::unique_ptr<FishingChild> started =
        promotedGame(temp.file("data"), server.url("/zup.json"));
    FishingChild& game = *started;
    EXPECT_TRUE(game.started());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string saved;
    while (saved.find('/') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        game.send("wait 0.1");
        game.send("store get saved_zup_icon_url");
        saved = game.readLine();
    }
    EXPECT_NE(saved.find("icon.png"), std::string::npos) << "the icon never came: " << saved;
    game.send("wait 0.5");  // the fishing screen shows it
    game.send("store get saved_zup_icon_url");
    game.readLine();
    const double peak = peakMegabytes(game.pid());
    std::string err;
    EXPECT_EQ(game.finish(err), 0) << err;
    return peak;
}

TEST(IconMemory, ALargeIconCostsAboutWhatASmallOneDoes) {
    const double small = peakWithAnIconOf(64);
    const double large = peakWithAnIconOf(4096);  // 64 MB as pixels
    ASSERT_GT(small, 0);
    EXPECT_LT(large - small, 32) << "peak " << small << " MB with a 64-pixel icon, " << large
                                 << " MB with a 4096-pixel one";
}

}  // namespace
