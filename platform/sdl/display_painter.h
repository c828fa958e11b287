// Draws one frame's display list with an SDL renderer: pictures (tinted, rotated, clipped),
// stand-in fields, labels, fills, hint outlines and the overlay textures, in list order.
// The list is the engine's; nothing here looks at the scene graph.
#pragma once

#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/display_list.h"
#include "host/log.h"
#include "platform/sdl/canvas_view.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/text_painter.h"

namespace platform {

class DisplayPainter {
 public:
  DisplayPainter(SDL_Renderer* renderer, PictureCache& pictures, TextPainter& text)
      : renderer_(renderer), pictures_(pictures), text_(text) {}
  ~DisplayPainter();
  DisplayPainter(const DisplayPainter&) = delete;
  DisplayPainter& operator=(const DisplayPainter&) = delete;

  // `face` is the font face of the player's language; `log` hears of unreadable pictures
  // and font files, once each.
  // A list item that will certainly cover `rect` with opaque paint (a fill, a background,
  // an opaque picture or the core of one already made at its size, as a texture or packed):
  // what need not be cleared before drawing it, and what hides the items before it there.
  struct Cover {
    std::size_t item;  // its place in the list
    SDL_Rect rect;     // the pixels it covers
  };
  [[nodiscard]] std::vector<Cover> Covers(const host::DisplayList& list, const CanvasView& view) const;
  // With `limit`, only pixels inside it are drawn (the part of the window that changed).
  // `covers`: the list's, when the caller worked them out for this frame already.
  void Draw(const host::DisplayList& list, const CanvasView& view, int face, host::ErrorLog* log,
            const PixelRect* limit = nullptr, const std::vector<Cover>* covers = nullptr);
  // The pixels the last Draw may have painted, as rectangles that can overlap: what it left
  // alone is as it was before.
  [[nodiscard]] const std::vector<SDL_Rect>& drawn() const { return drawn_; }
  // A "standin:CAPTION" picture: a field the painter draws itself, not a file.
  static bool IsStandIn(const std::string& picture);
  // What a label of `text` in the rectangle `px` asks the text painter for, at the view's
  // scale and in the font face `face`.
  static TextPainter::Request LabelRequest(const std::string& text, int font_size, host::Align align, bool bold,
                                           host::Color color, const PixelRect& px, float scale, int face);

 private:
  // Whether item `i`, showing in `shown`, is hidden whole by a later opaque one.
  static bool Hidden(const std::vector<Cover>& covers, std::size_t i, const SDL_Rect& shown);
  // Tells the picture cache, before anything is drawn, what is on screen this frame, though
  // a frame that redraws only what changed may not draw it.
  void SayWhatIsShown(const host::DisplayList& list, const CanvasView& view, const std::vector<Cover>& covers);
  void DrawPicture(const host::DrawItem& it, const PixelRect& px);
  // `core_apart`: blended, and at full alpha, so its opaque core is copied on its own.
  void CopyExact(const PictureCache::Picture& p, SDL_Rect dst, bool core_apart);
  // Copies rows `src` of the full picture (in its own pixels) onto `dst`, from what its
  // texture holds; turned by `angle` degrees (clockwise) about `centre` when angle is not 0.
  void CopyHeld(const PictureCache::Picture& p, SDL_Rect src, SDL_Rect dst, double angle = 0, SDL_Point centre = {});
  // `src` of `p` to `dst` of the same size, its opaque core without blending.
  void CopyAroundCore(const PictureCache::Picture& p, SDL_Rect src, SDL_Rect dst);
  // The full picture's size in pixels.
  static SDL_Point FullSize(const PictureCache::Picture& p);
  // The radius of a stand-in's rounded corners (none for a background), and the rows such
  // corners take at each end of a field drawn upright.
  static float StandInRadius(const host::DrawItem& it, const PixelRect& px, float scale);
  static int CornerRows(const PixelRect& px, float radius);
  void DrawStandIn(const host::DrawItem& it, const PixelRect& px, const std::string& caption);
  void DrawLabel(const host::DrawItem& it, const PixelRect& px, const std::string& text, int font_size,
                 host::Align align, bool bold, host::Color color);
  void DrawFill(const PixelRect& px, host::Color c);
  void DrawOutline(const PixelRect& px, host::Color c);
  void DrawTexture(const host::DrawItem& it, const PixelRect& px);
  // A field with rounded corners; upright, with `sides_only`, of its straight middle only
  // that many pixels at either side (what another field drawn over it leaves showing).
  void RoundedField(const PixelRect& px, float radius, float rotation, host::Color c, int sides_only = 0);

  SDL_Renderer* renderer_;
  PictureCache& pictures_;
  TextPainter& text_;
  const CanvasView* view_ = nullptr;
  int face_ = 0;
  host::ErrorLog* log_ = nullptr;
  // Notes that `r`, turned by `degrees` about `centre`, is painted (within the clip).
  void Painted(const SDL_Rect& r, SDL_Point centre, float degrees);
  SDL_Rect clip_{};              // the item being drawn is clipped to this
  std::vector<SDL_Rect> drawn_;  // what this Draw painted so far
  struct Uploaded {
    SDL_Texture* texture = nullptr;
    int version = -1, w = 0, h = 0;
  };
  std::map<const host::Texture*, Uploaded> uploaded_;
  std::set<std::string> reported_;  // pictures already logged as unreadable
};

}  // namespace platform
