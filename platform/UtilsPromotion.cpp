// The cross-promotion download: the description, then its icon when it changed.
#include <SDL.h>

#include <future>
#include <optional>
#include <string>
#include <utility>

#include "data/PersistedKeys.h"
#include "data/Utils.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/ImageFitting.h"
#include "engine/ImageHeader.h"
#include "engine/PngEncoder.h"
#include "engine/TaskQueue.h"

namespace {

constexpr const char* kDescriptionTag = "cmd_json";
constexpr const char* kIconTag = "cmd_icon";
constexpr const char* kIconUpdated = "notif_update_zup_icon";

void request(const std::string& url, const char* tag) {
    engine::HttpClient::shared().get(url, tag, [](const engine::HttpResponse& response) {
        // The instance of the moment: the one that asked may have been purged meanwhile.
        Utils::sharedUtils()->onHttpRequestCompleted(response);
    });
}

void storeDescription(const PromotionDescription& description) {
    writeKey(keys::zupUrl, description.url);
    writeKey(keys::zupIcon, description.icon);
    if (description.game) writeKey(keys::zupGame, *description.game);
}

// The downloaded picture as it is kept: as it came when it fits the size it is shown at, else
// shrunk to that size (as a PNG); empty when it is no image. Any thread.
std::string iconAsSaved(const std::string& body, const std::string& name) {
    SDL_Surface* picture = engine::decodeImageFitting(body, name, kPromotionIconMaxSide);
    if (!picture) return {};
    const engine::ImageHeader header = engine::readImageHeader(body);
    const bool fits = picture->w == header.width && picture->h == header.height;
    std::string saved = fits ? body : engine::encodePng(picture);
    SDL_FreeSurface(picture);
    return saved;
}

void confirmIcon(Utils& utils) {
    writeKey(keys::zupLastUpdate, static_cast<int>(utils.lowresTime()));
    flushKeys();
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(kIconUpdated);
}

}  // namespace

std::string Utils::promotionIconPath() {
    std::string folder = engine::FileUtils::shared().writablePath();
    return folder.empty() ? std::string() : folder + "icon.png";
}

void Utils::handleJson(const std::string& url) {
    if (url.empty()) {
        DebugFile("promotion: no address to fetch from; nothing asked");
        return;
    }
    if (promotionFetching) {
        DebugFile("promotion: a fetch is under way; %s not asked again", url.c_str());
        return;
    }
    promotionFetching = true;
    request(url, kDescriptionTag);
}

void Utils::onHttpRequestCompleted(const engine::HttpResponse& response) {
    if (response.tag != kDescriptionTag && response.tag != kIconTag) return;
    const bool description = response.tag == kDescriptionTag;
    if (!response.ok || response.status != 200) {
        DebugFile("promotion: %s failed (%s); nothing changes", response.tag.c_str(),
                  response.error.empty() ? "no answer" : response.error.c_str());
        promotionFetching = false;
        return;
    }
    if (description) {
        onPromotionDescription(response.body);
    } else {
        onPromotionIcon(response.body);
    }
}

void Utils::onPromotionDescription(const std::string& body) {
    DebugFile("TAG: %s", kDescriptionTag);
    DebugFile("Response message: %s", body.c_str());
    std::string whyNot;
    std::optional<PromotionDescription> parsed = parsePromotion(body, &whyNot);
    if (!parsed) {
        DebugFile("promotion: description refused (%s); nothing changes", whyNot.c_str());
        promotionFetching = false;
        return;
    }
    DebugFile("url %s icon %s", parsed->url.c_str(), parsed->icon.c_str());
    const std::string oldIcon = readKey(keys::zupIcon);
    const std::string oldPath = readKey(keys::zupIconUrl);
    if (!oldIcon.empty() && !oldPath.empty() && oldIcon == parsed->icon) {
        storeDescription(*parsed);
        promotionFetching = false;
        confirmIcon(*this);
        return;
    }
    // The new description is kept only with its icon: stored alone, it would pair the new
    // game's link with the old game's picture.
    promotionPending = std::move(*parsed);
    request(promotionPending.icon, kIconTag);
}

void Utils::onPromotionIcon(const std::string& body) {
    PromotionDescription description = std::exchange(promotionPending, {});
    if (description.icon.empty()) {
        promotionFetching = false;
        DebugFile("promotion: an icon that no description asked for; ignored");
        return;
    }
    const bool nowhere = promotionIconPath().empty();
    if (nowhere || body.empty()) {
        promotionFetching = false;
        DebugFile("promotion: %s; the icon in use stays",
                  nowhere ? "nowhere to save the icon" : "an empty icon");
        return;
    }
    // Decoded on a worker, shrunk to its shown size as it is decoded, so that neither the
    // frames nor the memory feel a large picture; the fetch ends when the main thread saves it.
    promotionDecoding = std::async(std::launch::async, [body, description] {
        std::string picture = iconAsSaved(body, description.icon);
        engine::mainThreadQueue().post([description, picture = std::move(picture)] {
            Utils::sharedUtils()->savePromotionIcon(description, picture);
        });
    });
}

void Utils::savePromotionIcon(const PromotionDescription& description, const std::string& picture) {
    promotionFetching = false;
    const std::string path = promotionIconPath();
    if (picture.empty()) {
        DebugFile("promotion: the icon is no image; the icon in use stays");
        return;
    }
    if (path.empty()) return;
    DebugFile("Save %s", path.c_str());
    // Written beside the icon in use and renamed over it once complete.
    if (!engine::FileUtils::shared().writeFile(path, picture)) return;
    storeDescription(description);
    writeKey(keys::zupIconUrl, path);
    confirmIcon(*this);
}
