/*
 * Holds an image in memory and turns it into SDL device textures for a renderer, or premultiplied
 * pixman images for the compositor, when a draw asks for them. An image comes in through
 * setSurface, which gives it a new imageId_; a deferred sheet gets there at its first whole use.
 * deviceTexture and compositorPart both work from surface_, and premultiplied_ says which kind of
 * colours it holds. Device copies belong to one renderer at a time, textureOwner_, and a draw with
 * another one drops them. An upload ahead runs through beginUploadAhead and then stepUploadAhead
 * until that returns false. forgetRenderer has to run while the renderer still exists.
 */
#include "engine/Texture2D.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <vector>

#include "engine/Assets.h"
#include "engine/ImageDecoder.h"
#include "engine/ImageHeader.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Every live texture, so a renderer that goes away can take its device copies along. Never
// destroyed: caches that outlive main() still release textures during static destruction.
std::vector<Texture2D*>& liveTextures() {
    static auto* textures = new std::vector<Texture2D*>();
    return *textures;
}

// Returned by reference so that setDrawingRenderer can assign through it; null until a renderer is
// set, and uploads ahead are refused until then.
SDL_Renderer*& drawing() {
    static SDL_Renderer* renderer = nullptr;
    return renderer;
}

// The format of the offscreen target: copies between equal formats are the fast ones.
SDL_Surface* toArgb8888(SDL_Surface* surface) {
    // Consumes its argument: the source is freed even when the conversion fails, and the caller
    // then gets null.
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

bool& compositorOnly() {
    static bool only = false;
    return only;
}

// Image ids are never reused, so a copy keyed by one can never show another image.
uint64_t nextImageId() {
    // Counting starts at 1, so the 0 a new texture holds stands for no image. Device parts draw
    // their ids from the same counter, so a part and a whole image cannot share one.
    static uint64_t next = 0;
    return ++next;
}

}  // namespace

Texture2D::Texture2D() {
    liveTextures().push_back(this);
}

// The compositor's image may point into surface_'s pixels, and a pending upload borrows surface_,
// so both go before the surface is freed.
Texture2D::~Texture2D() {
    finishUploadAhead();
    dropDeviceTexture();
    dropCompositorImage();
    if (surface_) SDL_FreeSurface(surface_);
    auto& live = liveTextures();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Texture2D* Texture2D::createWithFile(const std::string& path) {
    std::string bytes;
    if (!readAsset(path, bytes)) {
        logf("texture: image file '%s' not found", path.c_str());
        return nullptr;
    }
    SDL_Surface* surface = decodeImage(bytes, path);
    if (!surface) return nullptr;
    return createWithSurface(surface, path);
}

// Takes the surface over through setSurface. The texture comes back autoreleased, so whoever keeps
// it must retain it.
Texture2D* Texture2D::createWithSurface(SDL_Surface* surface, std::string path,
                                        bool premultiplied) {
    if (!surface) return nullptr;
    auto* texture = new Texture2D();
    texture->path_ = std::move(path);
    texture->setSurface(surface, premultiplied);
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createDeferred(const std::string& path) {
    std::string bytes;
    if (!readAsset(path, bytes)) {
        logf("texture: image file '%s' not found", path.c_str());
        return nullptr;
    }
    // Only the size is kept from these bytes; decodeDeferred reads the asset again when the pixels
    // are needed.
    ImageHeader header = readImageHeader(bytes);
    if (!header.hasSize() || !header.fitsTheLimit()) {
        logf("texture: '%s' is no image of a size to draw", path.c_str());
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->path_ = path;
    texture->width_ = header.width;
    texture->height_ = header.height;
    // An id is given out before any pixels exist; decoding goes through setSurface and so changes
    // it.
    texture->imageId_ = nextImageId();
    texture->deferred_ = true;
    texture->autorelease();
    return texture;
}

void Texture2D::decodeDeferred() {
    if (!deferred_) return;
    // Cleared before the attempt, so a sheet that fails to decode is tried and logged once, not at
    // each draw.
    deferred_ = false;
    std::string bytes;
    SDL_Surface* image = readAsset(path_, bytes) ? decodeImage(bytes, path_) : nullptr;
    // Sprites may already be laid out by the size from the header, so an image of another size is
    // refused.
    if (!image || image->w != width_ || image->h != height_) {
        logf("texture: '%s' cannot be read now; its sprites stay empty", path_.c_str());
        SDL_FreeSurface(image);
        return;
    }
    // With the compositor as the only backend the pixels are converted here, once, and no straight
    // copy is held beside them.
    if (compositorOnly()) premultiplyInPlace(image);
    setSurface(image, compositorOnly());
}

void Texture2D::setSurface(SDL_Surface* surface, bool premultiplied) {
    // A pending upload borrows the old surface_ and holds mirrored images of the old picture, so
    // it ends before either is replaced.
    finishUploadAhead();
    // The compositor's copy may be the old image's own pixels.
    dropCompositorImage();
    // The same surface may be handed in again after its pixels were changed; it must not be freed
    // then.
    if (surface_ && surface_ != surface) SDL_FreeSurface(surface_);
    surface_ = toArgb8888(surface);
    premultiplied_ = premultiplied && surface_;
    imageGiven_ = false;
    // A new id even at an unchanged size, since the pixels may differ and copies keyed by the old
    // id must not be used for them.
    imageId_ = nextImageId();
    int width = surface_ ? surface_->w : 0, height = surface_ ? surface_->h : 0;
    // A label re-rendered at the same size refreshes its device copy in place.
    if (width == width_ && height == height_ && textures_[kUnmirrored]) {
        stale_ = true;
    } else {
        // Also the way out for a sheet just decoded whole: it has no unmirrored copy yet, so its
        // separately uploaded parts are released here.
        dropDeviceTexture();
    }
    width_ = width;
    height_ = height;
    if (surface_) SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_BLEND);
}

// The order matters: pixels first, then any upload under way, then the owner, and the refresh
// last, so that a stale copy of another renderer is dropped instead of updated. The result is null
// when there is neither a finished copy nor an image to make one from.
SDL_Texture* Texture2D::deviceTexture(SDL_Renderer* renderer, int mirror) {
    decodeDeferred();
    // A draw with the drawing renderer runs the remaining shares at once; for any other renderer
    // the upload is abandoned below and the image stays in memory.
    while (pending_ && renderer == drawing() && stepUploadAhead()) {
    }
    finishUploadAhead();
    if (textureOwner_ != renderer) dropDeviceTexture();
    if (stale_) refresh();
    // The mask keeps the index within the four slots, 0 to 3.
    SDL_Texture*& slot = textures_[mirror & kMirrorXY];
    if (slot || !surface_ || !renderer) return slot;
    if (mirror & kMirrorXY || premultiplied_) {
        // SDL blends straight colours: a premultiplied image goes up as a straight copy.
        SDL_Surface* copy = mirroredImage(surface_, mirror & kMirrorXY);
        if (copy && premultiplied_) unpremultiplyInPlace(copy);
        if (copy) slot = upload(renderer, copy);
        SDL_FreeSurface(copy);
    } else {
        slot = upload(renderer, surface_);
    }
    if (slot) textureOwner_ = renderer;
    return slot;
}

void Texture2D::setDrawingRenderer(SDL_Renderer* renderer) {
    drawing() = renderer;
}

SDL_Renderer* Texture2D::drawingRenderer() {
    return drawing();
}

// The mirrored images are taken out of the caller's array whatever the result: on a refusal they
// are freed here, so the caller must not free or reuse them. Slot 0 of the array is not read.
bool Texture2D::beginUploadAhead(SDL_Surface* mirrored[4]) {
    auto pending = std::make_unique<PendingUpload>();
    for (int mirror = kMirrorX; mirror <= kMirrorXY; ++mirror) {
        pending->images[mirror] = mirrored[mirror];
        mirrored[mirror] = nullptr;
    }
    if (!drawing() || !surface_ || pending_) {
        for (SDL_Surface* image : pending->images) SDL_FreeSurface(image);
        return false;
    }
    // Borrowed, not owned: surface_ remains the owner, which is why the clean-up paths skip this
    // slot.
    pending->images[kUnmirrored] = surface_;
    pending_ = std::move(pending);
    return true;
}

// Each call does one piece of work, creating a texture or filling one band of rows, so that a
// caller can spread a big sheet over several frames.
bool Texture2D::stepUploadAhead() {
    if (!pending_) return false;
    SDL_Renderer* renderer = drawing();
    PendingUpload& p = *pending_;
    while (p.mirror <= kMirrorXY && !p.images[p.mirror]) ++p.mirror;
    // Also ends the upload when the renderer has gone or the existing copies belong to another
    // one; what is incomplete is then made at the first draw.
    if (p.mirror > kMirrorXY || !renderer || (textureOwner_ && textureOwner_ != renderer)) {
        finishUploadAhead();
        return false;
    }
    SDL_Texture*& slot = textures_[p.mirror];
    if (!slot) {
        // Making the copy costs about what filling it does (fresh memory): a share of its own.
        slot = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                 width_, height_);
        if (!slot) {
            logf("texture: cannot create device texture for '%s': %s", path_.c_str(),
                 SDL_GetError());
            finishUploadAhead();
            return false;
        }
        SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
        textureOwner_ = renderer;
        p.row = 0;
        return true;
    }
    constexpr int kShareBytes = 4 << 20;
    SDL_Surface* image = p.images[p.mirror];
    // A 2048 x 2048 image has a pitch of 8192 bytes, so a share is 4194304 / 8192 = 512 rows: one
    // call creates the copy and four fill it. At least one row is sent however wide the image is,
    // so the upload moves on.
    int rows = std::max(1, std::min(height_ - p.row, kShareBytes / std::max(1, image->pitch)));
    SDL_Rect band{0, p.row, width_, rows};
    SDL_UpdateTexture(slot, &band, static_cast<uint8_t*>(image->pixels) + p.row * image->pitch,
                      image->pitch);
    p.row += rows;
    if (p.row < height_) return true;
    if (p.mirror != kUnmirrored) SDL_FreeSurface(image);
    // Cleared so that finishUploadAhead cannot free this image a second time.
    p.images[p.mirror] = nullptr;
    ++p.mirror;
    while (p.mirror <= kMirrorXY && !p.images[p.mirror]) ++p.mirror;
    if (p.mirror <= kMirrorXY) return true;
    // Every copy is on the device: the image in memory goes.
    pending_.reset();
    // From here getSurface() returns null, and the pixels cannot be uploaded again if the device
    // copies are lost.
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    imageGiven_ = true;
    return false;
}

// Ends an upload that cannot go on (no renderer, or another one): copies not complete are
// dropped, and the image stays for uploads at the first draw.
void Texture2D::finishUploadAhead() {
    if (!pending_) return;
    for (int mirror = kUnmirrored; mirror <= kMirrorXY; ++mirror) {
        // The mirrors below the current one are done: with the upload at kMirrorY (2), copies 0
        // and 1 stay and 2 and 3 are destroyed, to be made again from surface_ when drawn.
        bool complete = mirror < pending_->mirror;
        if (!complete && textures_[mirror]) {
            SDL_DestroyTexture(textures_[mirror]);
            textures_[mirror] = nullptr;
        }
        if (mirror != kUnmirrored) SDL_FreeSurface(pending_->images[mirror]);
    }
    pending_.reset();
}

// The image must be width_ by height_, since the whole texture is filled from it. It stays the
// caller's to free.
SDL_Texture* Texture2D::upload(SDL_Renderer* renderer, const SDL_Surface* image) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!texture) {
        logf("texture: cannot create device texture for '%s': %s", path_.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, image->pixels, image->pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void Texture2D::refresh() {
    stale_ = false;
    // The conversion is done on a copy because surface_ has to stay premultiplied for the
    // compositor.
    SDL_Surface* straight = premultiplied_ ? mirroredImage(surface_, kUnmirrored) : nullptr;
    if (straight) unpremultiplyInPlace(straight);
    SDL_Surface* image = straight ? straight : surface_;
    SDL_UpdateTexture(textures_[kUnmirrored], nullptr, image->pixels, image->pitch);
    SDL_FreeSurface(straight);
    // Mirrored copies still show the old image; they are dropped here, and deviceTexture makes
    // them anew when one is asked for.
    for (int mirror = kMirrorX; mirror <= kMirrorXY; ++mirror) {
        if (textures_[mirror]) SDL_DestroyTexture(textures_[mirror]);
        textures_[mirror] = nullptr;
    }
}

void Texture2D::dropDeviceTexture() {
    finishUploadAhead();
    // With the copies gone there is nothing to refresh; the next upload takes the current image
    // anyway.
    stale_ = false;
    for (SDL_Texture*& texture : textures_) {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    for (DevicePart& part : deviceParts_) SDL_DestroyTexture(part.texture);
    deviceParts_.clear();
    // Without an owner the texture can be uploaded to whichever renderer draws it next.
    textureOwner_ = nullptr;
}

void Texture2D::setCompositorOnly(bool only) {
    compositorOnly() = only;
}

bool Texture2D::isCompositorOnly() {
    return compositorOnly();
}

namespace {

// A premultiplied image for pixman that frees its pixels with it.
pixman_image_t* imageOwning(SDL_Surface* pixels) {
    // pixman uses the surface's pixels in place, so the surface must live as long as the image:
    // the destroy function frees it with the last reference. When no image can be made it is freed
    // here, so callers hand it over in either case.
    pixman_image_t* image =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, pixels->w, pixels->h,
                                 static_cast<uint32_t*>(pixels->pixels), pixels->pitch);
    if (!image) {
        SDL_FreeSurface(pixels);
        return nullptr;
    }
    pixman_image_set_destroy_function(
        image,
        [](pixman_image_t*, void* data) { SDL_FreeSurface(static_cast<SDL_Surface*>(data)); },
        pixels);
    return image;
}

}  // namespace

pixman_image_t* Texture2D::compositorPart(int x, int y, int width, int height) {
    // A part decoded on its own owns its pixels, unlike the view made below.
    if (deferred_ && isSmallPart(width, height)) {
        SDL_Surface* part = decodePart(x, y, width, height);
        if (!part) return nullptr;
        premultiplyInPlace(part);
        return imageOwning(part);
    }
    pixman_image_t* whole = compositorImage();
    if (!whole) return nullptr;
    const int stride = pixman_image_get_stride(whole);
    // The stride is in bytes and the pixels are 32-bit words: with a stride of 1024, texel (10, 3)
    // lies 3 * 256 + 10 = 778 words in. The rectangle is not checked against the image here.
    uint32_t* bits = pixman_image_get_data(whole) + y * (stride / 4) + x;
    // The view holds no reference to the whole image, so it must not be read once the texture gets
    // another image or is destroyed.
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, bits, stride);
}

SDL_Texture* Texture2D::devicePart(SDL_Renderer* renderer, int x, int y, int width, int height,
                                   int mirror, uint64_t& partId) {
    if (!deferred_ || !renderer) return nullptr;
    // Empties deviceParts_ too, so the search below finds only parts made with this renderer.
    if (textureOwner_ && textureOwner_ != renderer) dropDeviceTexture();
    // Searched before the size and count test, so a part already made is still served once the
    // limit on decodes is reached. Each mirroring of a rectangle is an entry of its own and costs
    // its own decode.
    for (const DevicePart& part : deviceParts_) {
        if (part.x == x && part.y == y && part.width == width && part.height == height &&
            part.mirror == mirror) {
            partId = part.id;
            return part.texture;
        }
    }
    if (!isSmallPart(width, height)) return nullptr;
    SDL_Surface* image = decodePart(x, y, width, height);
    if (image && mirror != kUnmirrored) {
        SDL_Surface* mirrored = mirroredImage(image, mirror);
        SDL_FreeSurface(image);
        image = mirrored;
    }
    SDL_Texture* texture = nullptr;
    if (image) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    width, height);
        if (texture) SDL_UpdateTexture(texture, nullptr, image->pixels, image->pitch);
        SDL_FreeSurface(image);
    }
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textureOwner_ = renderer;
    // The part gets its own id, since copies made from it show one rectangle and not the sheet
    // that imageId_ stands for.
    deviceParts_.push_back({x, y, width, height, mirror, texture, nextImageId()});
    partId = deviceParts_.back().id;
    return texture;
}

SDL_Surface* Texture2D::decodePart(int x, int y, int width, int height) {
    // Counted before the read, so failed attempts use up the allowance as well, and a part that
    // cannot be decoded soon leads to decoding the whole sheet.
    ++partsDecoded_;
    std::string bytes;
    return readAsset(path_, bytes) ? decodeImagePart(bytes, path_, x, y, width, height) : nullptr;
}

// A few small parts of a sheet are cheaper decoded on their own than the whole sheet is held;
// a sheet asked for many parts (or for the same ones again and again: the compositor lets a
// part go once it is not drawn for a while) is decoded whole.
bool Texture2D::isSmallPart(int width, int height) const {
    constexpr int kSmallShare = 16, kMostParts = 8;
    // In a sheet of 2048 x 2048 a part of 512 x 512 is just small enough (512 * 512 * 16 =
    // 4194304), and one of 513 x 512 is not. The products are taken in 64 bits so that large sizes
    // do not overflow an int.
    return partsDecoded_ < kMostParts &&
           int64_t(width) * height * kSmallShare <= int64_t(width_) * height_;
}

pixman_image_t* Texture2D::compositorImage() {
    // The id check makes a compositor image kept from an earlier picture count as missing.
    if (compositor_ && compositorImageId_ == imageId_) return compositor_;
    decodeDeferred();
    dropCompositorImage();
    if (!surface_ || width_ <= 0 || height_ <= 0) return nullptr;
    if (!premultiplied_ && compositorOnly()) {
        // Changes surface_ for good; deviceTexture and refresh then undo it on a copy of their
        // own. The id stays, as the picture is the same.
        premultiplyInPlace(surface_);
        premultiplied_ = true;
    }
    if (premultiplied_) {
        // A view into surface_'s own pixels, so surface_ may not be freed while this image is in
        // use.
        compositor_ =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_,
                                     static_cast<uint32_t*>(surface_->pixels), surface_->pitch);
    } else {
        // Device uploads still need the straight colours in surface_, so the compositor gets a
        // second, premultiplied copy that its image owns.
        SDL_Surface* copy = mirroredImage(surface_, kUnmirrored);
        if (!copy) return nullptr;
        premultiplyInPlace(copy);
        compositor_ = imageOwning(copy);
    }
    compositorImageId_ = imageId_;
    return compositor_;
}

void Texture2D::dropCompositorImage() {
    if (compositor_) pixman_image_unref(compositor_);
    compositor_ = nullptr;
}

// Destroying an SDL renderer frees its textures, so the pointers to them must be cleared
// beforehand. A texture that still has its image in memory is uploaded again by the next renderer
// that draws it.
void Texture2D::forgetRenderer(SDL_Renderer* renderer) {
    for (Texture2D* texture : liveTextures()) {
        if (texture->textureOwner_ != renderer) continue;
        // A texture that goes itself loses nothing; one that stays has no image from now on.
        if (texture->imageGiven_ && texture->textures_[kUnmirrored]) {
            logf("texture: '%s' leaves its renderer, and with it the only copy of its image",
                 texture->path_.c_str());
        }
        texture->dropDeviceTexture();
    }
}

}  // namespace engine
