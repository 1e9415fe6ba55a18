// Painting a top-level window (a form) into a raster device: in full, or only what was invalidated
// since the last paint, and straight to a PNG file; and a few windows composed as on the screen.
//
// While one of these runs, window DCs draw on the given device instead of the screen device; the
// device is sized to the window (a resized window gets a new image and a full repaint). A window
// backend keeps one device per form, calls RepaintInvalid after each batch of input and copies the
// device rectangles it returns from Surface() to the screen. Some controls also paint straight
// away outside WM_PAINT (a flat edit's border on mouse enter): a window keeps its device installed
// with TScreenDeviceScope while it is shown, so that such painting lands in the image too, and
// presents the device's TakeDirtyRect() as well. Lay forms out with the Pango metrics
// (TRasterMetricsScope) before rendering them, so that measured and drawn text agree.
#pragma once

#include "platform/backends/raster/RasterDevice.h"
#include "platform/controls/Controls.h"

#include <string>
#include <vector>

namespace vcl {

/// Makes Device the screen device until the object dies (the previous one comes back).
class TScreenDeviceScope {
public:
  explicit TScreenDeviceScope(TPaintDevice& Device);
  ~TScreenDeviceScope();
  TScreenDeviceScope(const TScreenDeviceScope&) = delete;
  TScreenDeviceScope& operator=(const TScreenDeviceScope&) = delete;

private:
  TPaintDevice* FPrevious;
};

/// Sizes the device to Top and paints all of it: every window WM_NCPAINT then WM_PAINT, parents
/// first, each clipped to its window. Nothing is invalid afterwards.
void RenderToRaster(TWinControl* Top, TRasterDevice& Device);
/// Repaints only the rectangles invalidated in Top since the last paint and returns them in device
/// pixels (the areas a window must present). When Top's size no longer matches the device, the
/// device is resized and everything is repainted (one rectangle: the whole image).
std::vector<TRect> RepaintInvalid(TWinControl* Top, TRasterDevice& Device);
/// Renders Top at a scale into a new image and writes it as PNG; False with a message in Error
/// when the file cannot be written.
bool WritePng(TWinControl* Top, const std::string& Path, double Scale = 1.0, std::string* Error = nullptr);

/// The screen as the user sees a few windows: each is rendered at its screen position (Left,
/// Top), later ones on top of earlier ones (a pop-up after the form that opened it). The device is
/// sized to the rectangle enclosing them all, the area no window covers filled with the desktop
/// colour (clAppWorkSpace); the result is the screen point of the device's top left.
TPoint RenderScreen(const std::vector<TWinControl*>& Windows, TRasterDevice& Device);
/// RenderScreen at a scale into a new image, written as PNG; False with a message in Error when
/// there is no window or the file cannot be written.
bool WriteScreenPng(const std::vector<TWinControl*>& Windows, const std::string& Path, double Scale = 1.0,
                    std::string* Error = nullptr);

} // namespace vcl
