#include "platform/window/Presenter.h"

#include "engine/Log.h"

#include <SDL_syswm.h>

#include <cstring>

namespace torvane {
namespace {

class SwapPresenter final : public Presenter {
  public:
    explicit SwapPresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
    bool KeepsOutput() const override { return false; }
    void Present(const std::vector<SDL_Rect>&) override { SDL_RenderPresent(renderer_); }
    const char* Name() const override { return "swap"; }

  private:
    SDL_Renderer* renderer_;
};

// The software renderer draws straight into the window surface, which stays as it is between updates.
class WindowSurfacePresenter final : public Presenter {
  public:
    WindowSurfacePresenter(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    bool KeepsOutput() const override { return true; }
    void Present(const std::vector<SDL_Rect>& regions) override {
        SDL_RenderFlush(renderer_);
        if (!regions.empty() &&
            SDL_UpdateWindowSurfaceRects(window_, regions.data(), static_cast<int>(regions.size())) != 0)
            SDL_RenderPresent(renderer_);
    }
    const char* Name() const override { return "window surface"; }

  private:
    SDL_Window* window_;
    SDL_Renderer* renderer_;
};

#if defined(SDL_VIDEO_DRIVER_X11)
// GLX entry points, fetched through SDL so the game links no GL library of its own.
using GetCurrentDrawableFn = unsigned long (*)();
using QueryExtensionsStringFn = const char* (*)(Display*, int);
using CopySubBufferFn = void (*)(Display*, unsigned long, int, int, int, int);
using GetGeometryFn = int (*)(Display*, Drawable, Window*, int*, int*, unsigned int*, unsigned int*,
                              unsigned int*, unsigned int*);

class GlxSubBufferPresenter final : public Presenter {
  public:
    static std::unique_ptr<Presenter> Probe(SDL_Window* window, SDL_Renderer* renderer) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0) return nullptr;
        SDL_SysWMinfo wm;
        SDL_VERSION(&wm.version);
        if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 || !SDL_GL_GetCurrentContext())
            return nullptr;
        auto drawable = reinterpret_cast<GetCurrentDrawableFn>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
        auto extensions =
            reinterpret_cast<QueryExtensionsStringFn>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
        auto copy = reinterpret_cast<CopySubBufferFn>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
        if (!drawable || !extensions || !copy) return nullptr;
        Display* display = wm.info.x11.display;
        const char* names = extensions(display, DefaultScreen(display));
        unsigned long current = drawable();
        if (!names || !HasExtension(names, "GLX_MESA_copy_sub_buffer") || current == 0) return nullptr;
        // SDL's X11 driver has loaded Xlib already.
        void* xlib = SDL_LoadObject("libX11.so.6");
        auto geometry =
            xlib ? reinterpret_cast<GetGeometryFn>(SDL_LoadFunction(xlib, "XGetGeometry")) : nullptr;
        if (!geometry) {
            if (xlib) SDL_UnloadObject(xlib);
            return nullptr;
        }
        return std::unique_ptr<Presenter>(
            new GlxSubBufferPresenter(renderer, display, current, copy, xlib, geometry));
    }

    bool KeepsOutput() const override { return true; }
    // Mesa's software GLX takes the window's size at the server only at the first drawing after a
    // swap, and keeps its back buffer at that size until the next swap; copying a region beyond it
    // is an X error that ends the game. So a window whose size changed is swapped before it is drawn,
    // and its buffer's size is known once the server's size stayed the same across that drawing;
    // until then frames are shown by swapping, which is safe at any size.
    bool BeginFrame() override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (w == swapped_.w && h == swapped_.h && buffer_.w > 0) return false;
        SDL_RenderPresent(renderer_);
        swapped_ = {0, 0, w, h};
        buffer_ = {};
        beforeDrawing_ = ServerSize();
        return true;
    }
    void Present(const std::vector<SDL_Rect>& regions) override {
        SDL_RenderFlush(renderer_);  // the drawing happens here
        if (beforeDrawing_.w > 0) {
            SDL_Rect after = ServerSize();
            if (after.w == beforeDrawing_.w && after.h == beforeDrawing_.h) buffer_ = after;
            beforeDrawing_ = {};
        }
        if (buffer_.w <= 0) {
            SDL_RenderPresent(renderer_);
            return;
        }
        int h = swapped_.h;
        for (const SDL_Rect& r : regions) {
            // GL counts rows from the bottom of the output, which lies on the bottom of the buffer.
            int left = std::max(r.x, 0), right = std::min(r.x + r.w, buffer_.w);
            int bottom = std::max(h - r.y - r.h, 0), top = std::min(h - r.y, buffer_.h);
            if (right > left && top > bottom)
                copy_(display_, drawable_, left, bottom, right - left, top - bottom);
        }
    }
    const char* Name() const override { return "GLX sub-buffer copy"; }
    ~GlxSubBufferPresenter() override { SDL_UnloadObject(xlib_); }

  private:
    SDL_Rect ServerSize() const {
        Window root = 0;
        int x = 0, y = 0;
        unsigned int w = 0, h = 0, border = 0, depth = 0;
        if (!geometry_(display_, drawable_, &root, &x, &y, &w, &h, &border, &depth)) return {};
        return {0, 0, static_cast<int>(w), static_cast<int>(h)};
    }

    GlxSubBufferPresenter(SDL_Renderer* renderer, Display* display, unsigned long drawable,
                          CopySubBufferFn copy, void* xlib, GetGeometryFn geometry)
        : renderer_(renderer),
          display_(display),
          drawable_(drawable),
          copy_(copy),
          xlib_(xlib),
          geometry_(geometry) {}

    static bool HasExtension(const char* names, const char* wanted) {
        std::size_t n = std::strlen(wanted);
        for (const char* at = std::strstr(names, wanted); at; at = std::strstr(at + 1, wanted))
            if ((at == names || at[-1] == ' ') && (at[n] == ' ' || at[n] == '\0')) return true;
        return false;
    }

    SDL_Renderer* renderer_;
    Display* display_;
    unsigned long drawable_;
    CopySubBufferFn copy_;
    void* xlib_;
    GetGeometryFn geometry_;
    SDL_Rect swapped_{};        // the output's size at the last swap
    SDL_Rect buffer_{};         // the back buffer's size since, once known
    SDL_Rect beforeDrawing_{};  // the server's size before the first drawing after the swap
};
#endif

}  // namespace

std::unique_ptr<Presenter> Presenter::For(SDL_Window* window, SDL_Renderer* renderer, bool partial) {
    std::unique_ptr<Presenter> chosen;
    SDL_RendererInfo info{};
    bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (partial && software) chosen = std::make_unique<WindowSurfacePresenter>(window, renderer);
#if defined(SDL_VIDEO_DRIVER_X11)
    if (partial && !chosen) chosen = GlxSubBufferPresenter::Probe(window, renderer);
#endif
    if (!chosen) chosen = std::make_unique<SwapPresenter>(renderer);
    Log::Info("window", "presenting by {}", chosen->Name());
    return chosen;
}

}  // namespace torvane
