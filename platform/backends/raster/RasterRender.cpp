// Form rendering into a raster device: full, partial (the invalid rectangles) and to PNG, and the
// screen composed of several windows at their positions.
#include "platform/backends/raster/RasterRender.h"

#include <algorithm>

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

TPoint RenderScreen(const std::vector<TWinControl*>& Windows, TRasterDevice& Device) {
  std::vector<TWinControl*> shown;
  for (TWinControl* w : Windows)
    if (w) shown.push_back(w);
  if (shown.empty()) {
    Device.Resize(0, 0);
    return TPoint{};
  }
  TRect box{shown[0]->Left(), shown[0]->Top(), shown[0]->Left() + shown[0]->Width(), shown[0]->Top() + shown[0]->Height()};
  for (TWinControl* w : shown) {
    box.Left = std::min(box.Left, w->Left());
    box.Top = std::min(box.Top, w->Top());
    box.Right = std::max(box.Right, w->Left() + w->Width());
    box.Bottom = std::max(box.Bottom, w->Top() + w->Height());
  }
  Device.Resize(box.Width(), box.Height());
  Device.Clear(clAppWorkSpace);
  for (TWinControl* w : shown) {
    TRasterDevice window(w->Width(), w->Height(), Device.Scale());
    RenderToRaster(w, window);
    Device.CopyFrom(window, Device.ToDevice(w->Left() - box.Left), Device.ToDevice(w->Top() - box.Top));
  }
  return TPoint{box.Left, box.Top};
}

bool WriteScreenPng(const std::vector<TWinControl*>& Windows, const std::string& Path, double Scale,
                    std::string* Error) {
  if (std::none_of(Windows.begin(), Windows.end(), [](TWinControl* w) { return w != nullptr; })) {
    if (Error) *Error = "no window to render";
    return false;
  }
  TRasterDevice device(1, 1, Scale);
  RenderScreen(Windows, device);
  return device.WritePng(Path, Error);
}

} // namespace vcl
