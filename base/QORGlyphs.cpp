// The built-in glyphs as character pictures, one character per pixel.
#include "base/QORGlyphs.h"

#include "platform/rtl/Exceptions.h"

#include <cstring>

namespace qor {

namespace {

// '.' transparent, '#' black, 'w' white, 'g' grey, 'r' red, 'b' navy ($AARRGGBB).
uint32_t PixelOf(char C) {
  switch (C) {
    case '#': return 0xFF000000u;
    case 'w': return 0xFFFFFFFFu;
    case 'g': return 0xFF808080u;
    case 'r': return 0xFFFF0000u;
    case 'b': return 0xFF000080u;
    default: return 0x00000000u;
  }
}

template <size_t H> void Paint(vcl::TBitmap* Bitmap, const char* const (&Rows)[H], bool Flip = false) {
  if (!Bitmap) throw vcl::EInvalidOperation("A glyph cannot be loaded into a nil bitmap");
  const int w = static_cast<int>(std::strlen(Rows[0]));
  const int h = static_cast<int>(H);
  Bitmap->SetSize(w, h);
  for (int y = 0; y < h; ++y) {
    const char* row = Rows[Flip ? h - 1 - y : y];
    for (int x = 0; x < w; ++x) Bitmap->SetPixel(x, y, PixelOf(row[x]));
  }
}

const char* const Arrow[] = {
    "...#...",
    "..###..",
    ".#####.",
    "#######",
};

const char* const Calculator[] = {
    "..############..",
    "..#gggggggggg#..",
    "..#g########g#..",
    "..#g#wwwwww#g#..",
    "..#g########g#..",
    "..#gggggggggg#..",
    "..#g##g##g##g#..",
    "..#g##g##g##g#..",
    "..#gggggggggg#..",
    "..#g##g##g##g#..",
    "..#g##g##g##g#..",
    "..#gggggggggg#..",
    "..#g##g##g##g#..",
    "..#g##g##g##g#..",
    "..#gggggggggg#..",
    "..############..",
};

const char* const Operators[] = {
    "................",
    "...#.......#...#",
    "...#........#.#.",
    ".#####.......#..",
    "...#........#.#.",
    "...#.......#...#",
    "................",
    "................",
    "................",
    "............#...",
    ".#####..........",
    ".........#######",
    ".#####..........",
    "............#...",
    "................",
    "................",
};

// The corners are transparent: a button draws its glyph without the bottom-left pixel's colour,
// which would otherwise take the black outline and the day grid with it.
const char* const Calendar[] = {
    ".##############.",
    "#rrrrrrrrrrrrrr#",
    "#rrwrrrrrrrrwrr#",
    "#rrrrrrrrrrrrrr#",
    "################",
    "#wwwwwwwwwwwwww#",
    "#w#w#w#w#w#w#ww#",
    "#wwwwwwwwwwwwww#",
    "#w#w#w#w#w#w#ww#",
    "#wwwwwwwwwwwwww#",
    "#w#w#w#wbbw#w#w#",
    "#wwwwwwwbbwwwww#",
    "#w#w#w#w#w#w#ww#",
    "#wwwwwwwwwwwwww#",
    "#wwwwwwwwwwwwww#",
    ".##############.",
};

} // namespace

void LoadUpBtn(vcl::TBitmap* Bitmap) { Paint(Bitmap, Arrow); }
void LoadDownBtn(vcl::TBitmap* Bitmap) { Paint(Bitmap, Arrow, true); }
void LoadCalc1Btn(vcl::TBitmap* Bitmap) { Paint(Bitmap, Calculator); }
void LoadCalc2Btn(vcl::TBitmap* Bitmap) { Paint(Bitmap, Operators); }
void LoadCalendarBtn(vcl::TBitmap* Bitmap) { Paint(Bitmap, Calendar); }

} // namespace qor
