// Text labels as textures: one Noto Sans CJK face per language (so Han characters take the
// forms Japanese, Korean, Traditional or Simplified Chinese readers expect), lines broken
// to the label's width, shrunk when they would overflow its height or a word its width
// (the player's large text among them), and a box in place of
// any character the font lacks. Blocks are rendered in their label's colour.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <compare>
#include <list>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host/system.h"
#include "host/ui.h"

namespace platform {

// The Noto Sans CJK collections of the fonts-noto-cjk package.
inline constexpr const char* kFontRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline constexpr const char* kFontBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

// The face inside the collection for a language: 0 Japanese, 1 Korean, 2 Simplified and
// 3 Traditional Chinese; Japanese for every other language.
int FaceIndexFor(host::Language language);

class TextPainter {
 public:
  struct Block {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;  // pixels
  };
  struct Request {
    std::string text;
    int pixel_size = 0;
    bool bold = false;
    int face = 0;
    int box_w = 0, box_h = 0;  // the label's rectangle in pixels
    host::Align align = host::Align::Center;
    SDL_Color ink{255, 255, 255, 255};  // baked in: tinting when drawn is a slow blit
    auto operator<=>(const Request& o) const {
      return std::tie(text, pixel_size, bold, face, box_w, box_h, align, ink.r, ink.g, ink.b) <=>
             std::tie(o.text, o.pixel_size, o.bold, o.face, o.box_w, o.box_h, o.align, o.ink.r, o.ink.g, o.ink.b);
    }
    bool operator==(const Request& o) const { return std::is_eq(*this <=> o); }
  };

  // `regular` and `bold` are the font collections (the Noto CJK ones unless a test says).
  TextPainter(SDL_Renderer* renderer, std::size_t budget_bytes, std::string regular = kFontRegular,
              std::string bold = kFontBold);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // Checks the font files are there; the reason otherwise.
  static bool FontsPresent(std::string* error);

  // The laid-out block for a label; its lines are aligned inside the block as asked.
  const Block* Get(const Request& r);
  [[nodiscard]] bool Holds(const Request& r) const { return entries_.count(r) != 0; }
  void EndFrame();
  void Clear();
  // Lines about font files that would not open (garbage, cut short, unreadable), each file
  // once; taken by the caller, who logs them.
  std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }
  [[nodiscard]] std::size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    Block block;
    std::size_t bytes = 0;
    std::list<Request>::iterator lru;
    long stamp = 0;
  };
  TTF_Font* Font(bool bold, int face, int pixel_size);
  SDL_Surface* Render(const Request& r);

  SDL_Renderer* renderer_;
  std::size_t budget_;
  struct OpenFace {
    TTF_Font* font = nullptr;
    int size = 0;         // the pixel size it is set to now
    bool failed = false;  // the file would not open: not tried again
  };
  std::string regular_path_, bold_path_;
  std::set<std::string> reported_;  // font files already named in errors_
  std::vector<std::string> errors_;
  std::map<std::pair<bool, int>, OpenFace> fonts_;
  std::map<Request, Entry> entries_;
  std::list<Request> lru_;
  std::size_t bytes_ = 0;
  long frame_ = 0;
};

}  // namespace platform
