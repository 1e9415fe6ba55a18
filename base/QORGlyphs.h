// Built-in button glyphs: the spin arrows, two calculator glyphs and a calendar.
//
// Each loader replaces the bitmap's size and pixels with its glyph: one image (so NumGlyphs,
// width div height, is 1 for the square glyphs), drawn in opaque colours on a fully transparent
// background (alpha 0), so a button paints it over any face colour.
#pragma once

#include "platform/graphics/Graphics.h"

namespace qor {

/// The spin button's up arrow (7 x 4).
void LoadUpBtn(vcl::TBitmap* Bitmap);
/// The spin button's down arrow (7 x 4), the up arrow upside down.
void LoadDownBtn(vcl::TBitmap* Bitmap);
/// The first calculator glyph: a pocket calculator (16 x 16).
void LoadCalc1Btn(vcl::TBitmap* Bitmap);
/// The second calculator glyph: the four operator signs (16 x 16).
void LoadCalc2Btn(vcl::TBitmap* Bitmap);
/// The calendar glyph: a page with a red header and a day grid (16 x 16).
void LoadCalendarBtn(vcl::TBitmap* Bitmap);

} // namespace qor
