// Form rendering into a raster device: full, partial (the invalid rectangles) and to PNG.
#include "platform/backends/raster/RasterRender.h"

namespace vcl {

namespace {
TPaintDevice* CurrentScreenDevice() { return &ScreenDevice(); }
} // namespace

TScreenDeviceScope::TScreenDeviceScope(TPaintDevice& Device) : FPrevious(CurrentScreenDevice()) {
  SetScreenDevice(&Device);
}
TScreenDeviceScope::~TScreenDeviceScope() { SetScreenDevice(FPrevious); }

void RenderToRaster(TWinControl* Top, TRasterDevice& Device) {
  if (!Top) return;
  Device.Resize(Top->Width(), Top->Height());
  Device.Clear(clBtnFace);
  TScreenDeviceScope scope(Device);
  RenderWindow(Top);
  ValidateWindow(Top);
}

std::vector<TRect> RepaintInvalid(TWinControl* Top, TRasterDevice& Device) {
  std::vector<TRect> out;
  if (!Top) return out;
  if (Device.LogicalWidth() != Top->Width() || Device.LogicalHeight() != Top->Height()) {
    RenderToRaster(Top, Device);
    const TRasterSurface s = Device.Surface();
    out.push_back(TRect{0, 0, s.Width, s.Height});
    return out;
  }
  TScreenDeviceScope scope(Device);
  const TRect image{0, 0, Device.Surface().Width, Device.Surface().Height};
  for (const TRect& r : UpdateInvalidRects(Top)) {
    const TRect d = IntersectRects(Device.ToDevice(r), image);
    if (!d.IsEmpty()) out.push_back(d);
  }
  return out;
}

bool WritePng(TWinControl* Top, const std::string& Path, double Scale, std::string* Error) {
  if (!Top) {
    if (Error) *Error = "no window to render";
    return false;
  }
  TRasterDevice device(Top->Width(), Top->Height(), Scale);
  RenderToRaster(Top, device);
  return device.WritePng(Path, Error);
}

} // namespace vcl
