// The raster backend: a paint device that draws into an ARGB image with Cairo (rectangles and
// lines, pixel-exact and not anti-aliased) and Pango (anti-aliased text), and the font-metrics
// service that measures text with the same fonts.
//
// Coordinates arriving in paint operations are logical pixels (layout never changes with the
// screen density). The device has a scale factor S: a logical coordinate x lands on device pixel
// round(x * S), a 1-pixel line or ring is max(1, round(S)) device pixels wide, and text is laid out
// at S times its size. Screen.PixelsPerInch stays 96 whatever S is.
//
// A window backend presents the device's Surface(): Width x Height device pixels, Stride bytes per
// row, each pixel a native-endian 32-bit $AARRGGBB value (always opaque). RasterRender.h paints a
// whole form into the device or only its invalid rectangles and reports which device rectangles
// changed, so a window can copy just those.
#pragma once

#include "platform/graphics/Graphics.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vcl {

/// A view of an ARGB image in memory (owned by the device; valid until the device is resized or
/// destroyed).
struct TRasterSurface {
  int Width = 0;    // device pixels
  int Height = 0;   // device pixels
  int Stride = 0;   // bytes from one row to the next
  uint8_t* Data = nullptr;
  /// The pixel at device (X, Y) as $AARRGGBB; 0 outside the image.
  uint32_t Pixel(int X, int Y) const {
    if (X < 0 || Y < 0 || X >= Width || Y >= Height) return 0;
    return reinterpret_cast<const uint32_t*>(Data + static_cast<std::ptrdiff_t>(Y) * Stride)[X];
  }
  /// The row Y as 32-bit pixels.
  uint32_t* Row(int Y) const { return reinterpret_cast<uint32_t*>(Data + static_cast<std::ptrdiff_t>(Y) * Stride); }
};

/// The colour of a pixel ($AARRGGBB, alpha ignored) as a TColor ($00BBGGRR).
constexpr TColor PixelToColor(uint32_t P) {
  return TColor(static_cast<int32_t>(((P >> 16) & 0xFF) | (P & 0xFF00) | ((P & 0xFF) << 16)));
}

/// Draws paint operations into an ARGB image of LogicalWidth x LogicalHeight logical pixels at a
/// scale factor (1, 1.5, 2 ...). A new or resized image is filled with the face colour.
class TRasterDevice : public TPaintDevice {
public:
  TRasterDevice(int LogicalWidth, int LogicalHeight, double Scale = 1.0);
  ~TRasterDevice() override;
  TRasterDevice(const TRasterDevice&) = delete;
  TRasterDevice& operator=(const TRasterDevice&) = delete;

  void Paint(const TPaintOp& Op) override;

  /// Changes the image size (logical pixels); the content is lost and refilled.
  void Resize(int LogicalWidth, int LogicalHeight);
  int LogicalWidth() const { return FLogicalWidth; }
  int LogicalHeight() const { return FLogicalHeight; }
  double Scale() const { return FScale; }

  /// The image in device pixels.
  TRasterSurface Surface() const;
  /// Device pixel of a logical coordinate: round(X * Scale).
  int ToDevice(int X) const;
  /// Device rectangle of a logical rectangle (each edge mapped by ToDevice).
  TRect ToDevice(const TRect& R) const;
  /// Width in device pixels of a line Width logical pixels wide: max(1, round(Width * Scale)).
  int LineWidth(int Width = 1) const;
  /// The colour at device pixel (X, Y).
  TColor PixelColor(int X, int Y) const { return PixelToColor(Surface().Pixel(X, Y)); }

  /// Fills the whole image with a colour.
  void Clear(TColor Color);
  /// The device rectangle enclosing everything painted since the last call (empty when nothing
  /// was), then starts afresh. A window presents it after input that painted outside WM_PAINT (a
  /// flat edit redraws its border on mouse enter straight away).
  TRect TakeDirtyRect();
  /// Writes the image as PNG; False with a message in Error when the file cannot be written.
  bool WritePng(const std::string& Path, std::string* Error = nullptr) const;
  /// Copies another device's image with its top left at device pixel (X, Y), clipped to this
  /// image (a screen composed of several windows). Both devices should have the same scale.
  void CopyFrom(const TRasterDevice& Source, int X, int Y);

private:
  struct TImpl;
  void Create();
  void FillDevice(const TRect& R, TColor Color);
  void PaintFrame(const TPaintOp& Op);
  void PaintLine(const TPaintOp& Op);
  void PaintText(const TPaintOp& Op);
  void PaintBitmap(const TPaintOp& Op);
  TRect DeviceClip(const TPaintOp& Op) const;
  void Touch(const TRect& R);

  int FLogicalWidth = 0;
  int FLogicalHeight = 0;
  double FScale = 1.0;
  TRect FDirty;
  std::unique_ptr<TImpl> FImpl;
};

/// Text metrics from Pango with the fonts the raster device draws (the default "DejaVu Sans",
/// 8 points at 96 dpi, gives 13-pixel lines). Measures at scale 1: layout is logical.
class TPangoFontMetrics : public TFontMetricsService {
public:
  TPangoFontMetrics();
  ~TPangoFontMetrics() override;
  TPangoFontMetrics(const TPangoFontMetrics&) = delete;
  TPangoFontMetrics& operator=(const TPangoFontMetrics&) = delete;
  int TextHeight(const TFont& Font) override;
  int TextWidth(const TFont& Font, std::string_view Text) override;

private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

/// The process-wide Pango metrics (created on first use).
TPangoFontMetrics& PangoFontMetrics();

/// Makes the Pango metrics the font-metrics service until the object dies (then the previous
/// service comes back). Programs that paint for real install it before loading a form, so that
/// AutoSize and alignment use the fonts that are drawn.
class TRasterMetricsScope {
public:
  TRasterMetricsScope();
  ~TRasterMetricsScope();
  TRasterMetricsScope(const TRasterMetricsScope&) = delete;
  TRasterMetricsScope& operator=(const TRasterMetricsScope&) = delete;

private:
  TFontMetricsService* FPrevious;
};

} // namespace vcl
