#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
typedef union pixman_image pixman_image_t;

namespace engine {

// An image in memory (an ARGB8888 surface, made at load time) and its device copy, made on
// first draw with the renderer that draws it. Loading needs no display, so sheets and sprites
// can be built before a renderer exists (tests, start-up). A texture uploaded ahead of drawing
// gives its image in memory up: the device copies are then all there is of it.
class Texture2D : public Ref {
  public:
    // Reads an image asset (png, webp); null and one log line when missing
    // or unreadable. Most callers want TextureCache::addImage, which shares textures by path.
    static Texture2D* createWithFile(const std::string& path);
    // Takes ownership of the surface (converted to ARGB8888 if needed); null when surface is.
    // path: the file it was read from, if any.
    static Texture2D* createWithSurface(SDL_Surface* surface, std::string path = {},
                                        bool premultiplied = false);

    // A sheet no screen shows yet: its size is read from the file's header now, its pixels
    // when first drawn. Null and one log line when the file is missing or no image.
    static Texture2D* createDeferred(const std::string& path);
    bool isDeferred() const { return deferred_; }

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    const std::string& getPath() const { return path_; }
    // Unique to this texture and its current image: copies made from it (baked quads) are
    // valid while it is the same.
    uint64_t getImageId() const { return imageId_; }
    // The image in memory (ARGB8888), for pixel checks and re-uploads. Its colours are
    // premultiplied by alpha when isPremultiplied(); alpha is the same either way.
    SDL_Surface* getSurface() const { return surface_; }
    bool isPremultiplied() const { return premultiplied_; }
    // Replaces the image (labels re-render into the same texture); the device copy is remade.
    void setSurface(SDL_Surface* surface, bool premultiplied = false);

    // The texels [x, x + width) x [y, y + height) premultiplied, as the compositor blends them
    // (pixman's a8r8g8b8), as a new reference: a view into the image, premultiplied on first use
    // and kept while the image is the same, or, for a sheet not decoded yet, a small part of it
    // decoded on its own (a dialog's rope from the menus' sheet), so that the sheet takes no
    // memory until a screen shows much of it. Null for an empty texture or one whose image went
    // to a device. Where the compositor is the only backend, the image in memory is
    // premultiplied in place for it, so there is one copy of the pixels.
    pixman_image_t* compositorPart(int x, int y, int width, int height);
    static void setCompositorOnly(bool only);
    static bool isCompositorOnly();

    // Which way a device copy is mirrored: for renderers that copy an unflipped image much
    // faster than a flipped one. Mirrored left to right, texel x becomes width - x; top to
    // bottom, y becomes height - y.
    enum Mirror { kUnmirrored = 0, kMirrorX = 1, kMirrorY = 2, kMirrorXY = 3 };
    // The device copy for this renderer, made on first use; null for an empty texture.
    SDL_Texture* deviceTexture(SDL_Renderer* renderer, int mirror = kUnmirrored);
    // For a sheet not decoded yet, a small part of it (mirrored as deviceTexture mirrors) as a
    // device copy of its own, decoded on its own and kept until the sheet is decoded whole (see
    // compositorPart); partId: what copies made from it are keyed by. Null for a texture that
    // is not deferred or a part that is no small one: the sheet is then drawn from
    // deviceTexture, which decodes it whole.
    SDL_Texture* devicePart(SDL_Renderer* renderer, int x, int y, int width, int height, int mirror,
                            uint64_t& partId);
    // A renderer about to be destroyed takes its device copies with it.
    static void forgetRenderer(SDL_Renderer* renderer);

    // The renderer that draws the frames, for uploads ahead of the first draw; null for none.
    static void setDrawingRenderer(SDL_Renderer* renderer);
    static SDL_Renderer* drawingRenderer();
    // Makes the device copies ahead of the first draw with the drawing renderer, a frame's
    // share at a time: the unmirrored one from the image and one from each given mirrored image
    // (mirrored[kMirrorX] and so on, null where not wanted; taken over). When all are made the
    // image in memory is freed. False, keeping the image, when no renderer draws yet.
    bool beginUploadAhead(SDL_Surface* mirrored[4]);
    // One share: a device copy made, or a few megabytes of rows filled in. True while more
    // is left. A draw meanwhile finishes the upload first.
    bool stepUploadAhead();

  protected:
    Texture2D();
    ~Texture2D() override;

  private:
    void dropDeviceTexture();
    void dropCompositorImage();
    void decodeDeferred();
    pixman_image_t* compositorImage();
    bool isSmallPart(int width, int height) const;
    SDL_Surface* decodePart(int x, int y, int width, int height);
    // Brings the device copies up to a new image of the same size.
    void refresh();
    SDL_Texture* upload(SDL_Renderer* renderer, const SDL_Surface* image);

    SDL_Surface* surface_ = nullptr;
    SDL_Texture* textures_[4] = {};
    bool imageGiven_ = false;  // uploaded ahead: the device copies are the only image
    // An upload ahead under way: the images still to send, and the next row of the current one.
    struct PendingUpload {
        SDL_Surface* images[4] = {};
        int mirror = kUnmirrored;
        int row = 0;
    };
    std::unique_ptr<PendingUpload> pending_;
    void finishUploadAhead();
    bool stale_ = false;
    bool premultiplied_ = false;
    bool deferred_ = false;
    int partsDecoded_ = 0;  // of the sheet while deferred
    struct DevicePart {
        int x, y, width, height, mirror;
        SDL_Texture* texture;
        uint64_t id;
    };
    std::vector<DevicePart> deviceParts_;
    pixman_image_t* compositor_ = nullptr;
    uint64_t compositorImageId_ = 0;
    SDL_Renderer* textureOwner_ = nullptr;
    int width_ = 0, height_ = 0;
    uint64_t imageId_ = 0;
    std::string path_;
};

}  // namespace engine
