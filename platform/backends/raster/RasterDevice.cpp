// The raster paint device (Cairo image, pixel-exact rectangles and lines, Pango text) and the
// Pango font-metrics service.
#include "platform/backends/raster/RasterDevice.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace vcl {

namespace {

// ---- fonts ---------------------------------------------------------------------------------------

// The em size in pixels of a font height. A negative height is the character height of a size in
// whole points (-11 is 8 points), and the em is that size exactly: 8 points at 96 dpi are 10.67
// pixels, which gives DejaVu Sans its 13-pixel line. A positive height is the cell height, of
// which DejaVu's em is 2048/2384.
double EmPixels(int Height) {
  if (Height == 0) Height = -11;
  if (Height < 0) {
    const long points = std::lround(-Height * 72.0 / ScreenPixelsPerInch);
    return std::max(1L, points) * static_cast<double>(ScreenPixelsPerInch) / 72.0;
  }
  return Height * 2048.0 / 2384.0;
}

using TFontKey = std::tuple<std::string, int, int, int>;  // name, height, style bits, scale x 100

int StyleBits(TFontStyles S) {
  return (S.Contains(fsBold) ? 1 : 0) | (S.Contains(fsItalic) ? 2 : 0) | (S.Contains(fsUnderline) ? 4 : 0) |
         (S.Contains(fsStrikeOut) ? 8 : 0);
}

// Font descriptions by key, kept for the life of their owner.
class TFontCache {
public:
  TFontCache() = default;
  TFontCache(const TFontCache&) = delete;
  TFontCache& operator=(const TFontCache&) = delete;
  ~TFontCache() {
    for (auto& [k, d] : FDescs) pango_font_description_free(d);
    for (auto& [k, a] : FAttrs)
      if (a) pango_attr_list_unref(a);
  }
  const PangoFontDescription* Get(const String& Name, int Height, TFontStyles Style, double Scale) {
    const TFontKey key{Name, Height, StyleBits(Style), static_cast<int>(std::lround(Scale * 100))};
    auto it = FDescs.find(key);
    if (it != FDescs.end()) return it->second;
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, Name.empty() ? TFont::DefaultName() : Name.c_str());
    pango_font_description_set_absolute_size(d, EmPixels(Height) * Scale * PANGO_SCALE);
    pango_font_description_set_weight(d, Style.Contains(fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, Style.Contains(fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    FDescs.emplace(key, d);
    return d;
  }
  // The attributes for underline and strike-out (nullptr when the style has neither).
  PangoAttrList* Attrs(TFontStyles Style) {
    const int bits = StyleBits(Style) & 12;
    auto it = FAttrs.find(bits);
    if (it != FAttrs.end()) return it->second;
    PangoAttrList* a = nullptr;
    if (bits) {
      a = pango_attr_list_new();
      if (bits & 4) pango_attr_list_insert(a, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
      if (bits & 8) pango_attr_list_insert(a, pango_attr_strikethrough_new(TRUE));
    }
    FAttrs.emplace(bits, a);
    return a;
  }

private:
  std::map<TFontKey, PangoFontDescription*> FDescs;
  std::map<int, PangoAttrList*> FAttrs;
};

// Text rendering options shared by the device and the metrics, so that measured and drawn text
// agree: grey anti-aliasing, slight hinting, metrics rounded to whole pixels.
cairo_font_options_t* TextOptions() {
  static cairo_font_options_t* o = [] {
    cairo_font_options_t* f = cairo_font_options_create();
    cairo_font_options_set_antialias(f, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(f, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(f, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_subpixel_order(f, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    return f;
  }();
  return o;
}

void SetLayoutText(PangoLayout* L, TFontCache& Fonts, const String& Name, int Height, TFontStyles Style,
                   double Scale, std::string_view Text) {
  pango_layout_set_font_description(L, Fonts.Get(Name, Height, Style, Scale));
  pango_layout_set_attributes(L, Fonts.Attrs(Style));
  pango_layout_set_text(L, Text.data(), static_cast<int>(Text.size()));
}

void SetSource(cairo_t* Cr, TColor C) {
  const int32_t v = ColorToRGB(C).Value;
  cairo_set_source_rgb(Cr, (v & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, ((v >> 16) & 0xFF) / 255.0);
}

TRect Offset(TRect R, TPoint P) {
  OffsetRect(R, P.X, P.Y);
  return R;
}

} // namespace

// ---- the device ----------------------------------------------------------------------------------

struct TRasterDevice::TImpl {
  cairo_surface_t* Surface = nullptr;
  cairo_t* Cr = nullptr;
  PangoLayout* Layout = nullptr;
  TFontCache Fonts;
  ~TImpl() { Release(); }
  void Release() {
    if (Layout) g_object_unref(Layout);
    if (Cr) cairo_destroy(Cr);
    if (Surface) cairo_surface_destroy(Surface);
    Layout = nullptr;
    Cr = nullptr;
    Surface = nullptr;
  }
};

TRasterDevice::TRasterDevice(int LogicalWidth, int LogicalHeight, double Scale)
    : FLogicalWidth(std::max(0, LogicalWidth)), FLogicalHeight(std::max(0, LogicalHeight)),
      FScale(Scale > 0 ? Scale : 1.0), FImpl(std::make_unique<TImpl>()) {
  Create();
}

TRasterDevice::~TRasterDevice() = default;

void TRasterDevice::Create() {
  FImpl->Release();
  // Cairo refuses 0-sized images' drawing calls gracefully, but a 1-pixel minimum keeps every
  // pointer valid for a window resized to nothing.
  const int w = std::max(1, ToDevice(FLogicalWidth)), h = std::max(1, ToDevice(FLogicalHeight));
  FImpl->Surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  FImpl->Cr = cairo_create(FImpl->Surface);
  cairo_set_antialias(FImpl->Cr, CAIRO_ANTIALIAS_NONE);
  FImpl->Layout = pango_cairo_create_layout(FImpl->Cr);
  PangoContext* ctx = pango_layout_get_context(FImpl->Layout);
  pango_cairo_context_set_font_options(ctx, TextOptions());
  pango_cairo_context_set_resolution(ctx, ScreenPixelsPerInch);
  pango_layout_context_changed(FImpl->Layout);
  Clear(clBtnFace);
}

void TRasterDevice::Resize(int LogicalWidth, int LogicalHeight) {
  LogicalWidth = std::max(0, LogicalWidth);
  LogicalHeight = std::max(0, LogicalHeight);
  if (LogicalWidth == FLogicalWidth && LogicalHeight == FLogicalHeight) return;
  FLogicalWidth = LogicalWidth;
  FLogicalHeight = LogicalHeight;
  Create();
}

TRasterSurface TRasterDevice::Surface() const {
  TRasterSurface s;
  cairo_surface_flush(FImpl->Surface);
  s.Width = cairo_image_surface_get_width(FImpl->Surface);
  s.Height = cairo_image_surface_get_height(FImpl->Surface);
  s.Stride = cairo_image_surface_get_stride(FImpl->Surface);
  s.Data = cairo_image_surface_get_data(FImpl->Surface);
  return s;
}

int TRasterDevice::ToDevice(int X) const { return static_cast<int>(std::lround(X * FScale)); }

TRect TRasterDevice::ToDevice(const TRect& R) const {
  return TRect{ToDevice(R.Left), ToDevice(R.Top), ToDevice(R.Right), ToDevice(R.Bottom)};
}

int TRasterDevice::LineWidth(int Width) const {
  return std::max(1, static_cast<int>(std::lround(std::max(1, Width) * FScale)));
}

void TRasterDevice::Touch(const TRect& R) {
  if (R.IsEmpty()) return;
  if (FDirty.IsEmpty()) FDirty = R;
  else
    FDirty = TRect{std::min(FDirty.Left, R.Left), std::min(FDirty.Top, R.Top), std::max(FDirty.Right, R.Right),
                   std::max(FDirty.Bottom, R.Bottom)};
}

TRect TRasterDevice::TakeDirtyRect() {
  const TRect r = FDirty;
  FDirty = TRect{};
  return r;
}

void TRasterDevice::Clear(TColor Color) {
  const TRasterSurface s = Surface();
  Touch(TRect{0, 0, s.Width, s.Height});
  cairo_t* cr = FImpl->Cr;
  cairo_save(cr);
  cairo_reset_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  SetSource(cr, Color);
  cairo_paint(cr);
  cairo_restore(cr);
}

bool TRasterDevice::WritePng(const std::string& Path, std::string* Error) const {
  cairo_surface_flush(FImpl->Surface);
  const cairo_status_t st = cairo_surface_write_to_png(FImpl->Surface, Path.c_str());
  if (st == CAIRO_STATUS_SUCCESS) return true;
  if (Error) *Error = Path + ": " + cairo_status_to_string(st);
  return false;
}

void TRasterDevice::CopyFrom(const TRasterDevice& Source, int X, int Y) {
  const TRasterSurface from = Source.Surface();
  const TRasterSurface to = Surface();
  const TRect box = IntersectRects(TRect{0, 0, to.Width, to.Height}, TRect{X, Y, X + from.Width, Y + from.Height});
  if (box.IsEmpty()) return;
  cairo_surface_flush(Source.FImpl->Surface);
  cairo_surface_flush(FImpl->Surface);
  for (int y = box.Top; y < box.Bottom; ++y) {
    const uint32_t* src = from.Row(y - Y) + (box.Left - X);
    std::copy(src, src + box.Width(), to.Row(y) + box.Left);
  }
  Touch(box);
  cairo_surface_mark_dirty_rectangle(FImpl->Surface, box.Left, box.Top, box.Width(), box.Height());
}

TRect TRasterDevice::DeviceClip(const TPaintOp& Op) const {
  const TRect image{0, 0, ToDevice(FLogicalWidth), ToDevice(FLogicalHeight)};
  if (Op.Clip == NoClip()) return image;
  return IntersectRects(image, ToDevice(Op.Clip));
}

void TRasterDevice::FillDevice(const TRect& R, TColor Color) {
  if (R.IsEmpty()) return;
  Touch(R);
  cairo_t* cr = FImpl->Cr;
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  SetSource(cr, Color);
  cairo_rectangle(cr, R.Left, R.Top, R.Width(), R.Height());
  cairo_fill(cr);
}

void TRasterDevice::Paint(const TPaintOp& Op) {
  switch (Op.Kind) {
    case TPaintOpKind::FillRect:
      FillDevice(IntersectRects(DeviceClip(Op), ToDevice(Offset(Op.Rect, Op.Origin))), Op.Color);
      break;
    case TPaintOpKind::FrameRect: PaintFrame(Op); break;
    case TPaintOpKind::Line: PaintLine(Op); break;
    case TPaintOpKind::Text: PaintText(Op); break;
    case TPaintOpKind::Bitmap: PaintBitmap(Op); break;
  }
}

void TRasterDevice::PaintFrame(const TPaintOp& Op) {
  // A ring along the inside of the rectangle, right and bottom exclusive.
  const TRect clip = DeviceClip(Op);
  const TRect r = ToDevice(Offset(Op.Rect, Op.Origin));
  const int t = LineWidth(Op.Width);
  const int tv = std::min(t, r.Height()), th = std::min(t, r.Width());
  FillDevice(IntersectRects(clip, TRect{r.Left, r.Top, r.Right, r.Top + tv}), Op.Color);
  FillDevice(IntersectRects(clip, TRect{r.Left, r.Bottom - tv, r.Right, r.Bottom}), Op.Color);
  FillDevice(IntersectRects(clip, TRect{r.Left, r.Top, r.Left + th, r.Bottom}), Op.Color);
  FillDevice(IntersectRects(clip, TRect{r.Right - th, r.Top, r.Right, r.Bottom}), Op.Color);
}

void TRasterDevice::PaintLine(const TPaintOp& Op) {
  // The pixels a 1-pixel pen covers from From up to, but not including, To; each logical pixel
  // becomes a square of the scaled pen width.
  const TRect clip = DeviceClip(Op);
  const int t = LineWidth(Op.Width);
  // A pen w pixels wide covers w / 2 pixels above (left of) the line and the rest below (right),
  // as a Windows pen does: a 2-pixel pen on row y paints rows y - 1 and y.
  const int shift = static_cast<int>(std::lround((std::max(1, Op.Width) / 2) * FScale));
  const int x0 = Op.From.X + Op.Origin.X, y0 = Op.From.Y + Op.Origin.Y;
  const int x1 = Op.To.X + Op.Origin.X, y1 = Op.To.Y + Op.Origin.Y;
  if (y0 == y1 && x0 != x1) {
    const int a = x1 > x0 ? x0 : x1 + 1, b = x1 > x0 ? x1 : x0 + 1;
    const int top = ToDevice(y0) - shift;
    FillDevice(IntersectRects(clip, TRect{ToDevice(a), top, ToDevice(b), top + t}), Op.Color);
    return;
  }
  if (x0 == x1 && y0 != y1) {
    const int a = y1 > y0 ? y0 : y1 + 1, b = y1 > y0 ? y1 : y0 + 1;
    const int left = ToDevice(x0) - shift;
    FillDevice(IntersectRects(clip, TRect{left, ToDevice(a), left + t, ToDevice(b)}), Op.Color);
    return;
  }
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy, x = x0, y = y0;
  while (x != x1 || y != y1) {
    const int px = ToDevice(x) - shift, py = ToDevice(y) - shift;
    FillDevice(IntersectRects(clip, TRect{px, py, px + t, py + t}), Op.Color);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void TRasterDevice::PaintText(const TPaintOp& Op) {
  const TRect box = IntersectRects(DeviceClip(Op), ToDevice(Offset(Op.Rect, Op.Origin)));
  if (box.IsEmpty()) return;
  if (Op.BackColor != clNone) FillDevice(box, Op.BackColor);
  if (Op.Text.empty()) return;
  Touch(box);
  cairo_t* cr = FImpl->Cr;
  cairo_save(cr);
  cairo_rectangle(cr, box.Left, box.Top, box.Width(), box.Height());
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  SetSource(cr, Op.Color);
  SetLayoutText(FImpl->Layout, FImpl->Fonts, Op.FontName, Op.FontHeight, Op.FontStyle, FScale, Op.Text);
  cairo_move_to(cr, ToDevice(Op.From.X + Op.Origin.X), ToDevice(Op.From.Y + Op.Origin.Y));
  pango_cairo_show_layout(cr, FImpl->Layout);
  cairo_restore(cr);
}

void TRasterDevice::PaintBitmap(const TPaintOp& Op) {
  if (!Op.Bitmap || Op.Bitmap->Empty()) return;
  const TBitmap& bmp = *Op.Bitmap;
  const TRect src = Op.Source.IsEmpty() ? TRect{0, 0, bmp.Width(), bmp.Height()} : Op.Source;
  const TRect dest = Offset(Op.Rect, Op.Origin);
  const TRect box = IntersectRects(DeviceClip(Op), ToDevice(dest));
  if (box.IsEmpty() || src.IsEmpty()) return;
  // A transparent draw keys out the colour of the bottom-left pixel, as an opaque glyph strip
  // wants. A bitmap with see-through pixels (alpha 0) already marks what is transparent; keying
  // out a colour there would drop opaque pixels of the corner's colour (a black arrow whose tip
  // row reaches the corner).
  bool colourKey = Op.Transparent;
  for (int y = src.Top; colourKey && y < src.Bottom; ++y)
    for (int x = src.Left; colourKey && x < src.Right; ++x)
      if ((bmp.Pixel(x, y) >> 24) == 0) colourKey = false;
  const uint32_t transparent = bmp.Pixel(src.Left, src.Bottom - 1) & 0xFFFFFFu;
  const TRasterSurface s = Surface();
  // Nearest neighbour: device pixel d shows the logical pixel under its centre.
  for (int dy = box.Top; dy < box.Bottom; ++dy) {
    const int ly = std::clamp(static_cast<int>(std::floor((dy + 0.5) / FScale)) - dest.Top, 0, src.Height() - 1);
    uint32_t* row = s.Row(dy);
    for (int dx = box.Left; dx < box.Right; ++dx) {
      const int lx = std::clamp(static_cast<int>(std::floor((dx + 0.5) / FScale)) - dest.Left, 0, src.Width() - 1);
      const uint32_t p = bmp.Pixel(src.Left + lx, src.Top + ly);
      if ((p >> 24) == 0) continue;
      if (colourKey && (p & 0xFFFFFFu) == transparent) continue;
      row[dx] = p | 0xFF000000u;
    }
  }
  Touch(box);
  cairo_surface_mark_dirty_rectangle(FImpl->Surface, box.Left, box.Top, box.Width(), box.Height());
}

// ---- metrics -------------------------------------------------------------------------------------

struct TPangoFontMetrics::TImpl {
  PangoContext* Context = nullptr;
  PangoLayout* Layout = nullptr;
  TFontCache Fonts;
  std::map<TFontKey, int> Heights;
  ~TImpl() {
    if (Layout) g_object_unref(Layout);
    if (Context) g_object_unref(Context);
  }
};

TPangoFontMetrics::TPangoFontMetrics() : FImpl(std::make_unique<TImpl>()) {
  FImpl->Context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  pango_cairo_context_set_font_options(FImpl->Context, TextOptions());
  pango_cairo_context_set_resolution(FImpl->Context, ScreenPixelsPerInch);
  FImpl->Layout = pango_layout_new(FImpl->Context);
}

TPangoFontMetrics::~TPangoFontMetrics() = default;

int TPangoFontMetrics::TextHeight(const TFont& Font) {
  const TFontKey key{Font.Name(), Font.Height(), StyleBits(Font.Style()), 100};
  auto it = FImpl->Heights.find(key);
  if (it != FImpl->Heights.end()) return it->second;
  SetLayoutText(FImpl->Layout, FImpl->Fonts, Font.Name(), Font.Height(), Font.Style(), 1.0, "Ag");
  PangoRectangle logical;
  pango_layout_get_pixel_extents(FImpl->Layout, nullptr, &logical);
  FImpl->Heights.emplace(key, logical.height);
  return logical.height;
}

int TPangoFontMetrics::TextWidth(const TFont& Font, std::string_view Text) {
  if (Text.empty()) return 0;
  SetLayoutText(FImpl->Layout, FImpl->Fonts, Font.Name(), Font.Height(), Font.Style(), 1.0, Text);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(FImpl->Layout, nullptr, &logical);
  return logical.width;
}

TPangoFontMetrics& PangoFontMetrics() {
  static TPangoFontMetrics m;
  return m;
}

TRasterMetricsScope::TRasterMetricsScope() : FPrevious(&FontMetrics()) { SetFontMetrics(&PangoFontMetrics()); }
TRasterMetricsScope::~TRasterMetricsScope() { SetFontMetrics(FPrevious); }

} // namespace vcl
