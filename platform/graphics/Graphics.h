// Colours, fonts, pens, brushes, bitmaps and the canvas, over device contexts.
//
// Controls paint only through TCanvas or the Windows-style GDI functions below (CreateSolidBrush,
// CreatePen, SelectObject, FrameRect, MoveToEx, LineTo, DeleteObject). Both end in a device
// context (HDC), which translates DC coordinates by its origin and hands every operation, with
// colours already resolved to RGB, to a paint device: the recording device (which logs each
// operation so a test can check exactly what was painted) or a raster backend. Live brushes, pens
// and DCs are counted, so a test can check that every path released what it took.
//
// Text metrics come from the font-metrics service: the default is deterministic (the default font,
// 8 points, is 13 pixels high and 6 pixels per character), so layout never depends on the machine.
#pragma once

#include "platform/classes/Classes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vcl {

// ---- geometry ------------------------------------------------------------------------------------

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

/// A rectangle; Right and Bottom are exclusive.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool Contains(TPoint P) const { return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool operator==(const TRect&) const = default;
};

inline TPoint Point(int X, int Y) { return TPoint{X, Y}; }
inline TRect Rect(int Left, int Top, int Right, int Bottom) { return TRect{Left, Top, Right, Bottom}; }
inline TRect Bounds(int Left, int Top, int Width, int Height) { return TRect{Left, Top, Left + Width, Top + Height}; }
/// Moves the rectangle; returns True (the Windows function's contract).
bool OffsetRect(TRect& R, int DX, int DY);
/// Grows the rectangle by DX on the left and right and DY on the top and bottom (negative shrinks).
bool InflateRect(TRect& R, int DX, int DY);

// ---- colours -------------------------------------------------------------------------------------

/// A colour: $00BBGGRR for RGB values, $FF0000nn for system colour nn, clNone and clDefault as
/// special values. Converts implicitly to and from its 32-bit value.
struct TColor {
  int32_t Value = 0;
  constexpr TColor() = default;
  constexpr TColor(int32_t V) : Value(V) {}
  constexpr operator int32_t() const { return Value; }
};

constexpr int32_t SystemColorBase = static_cast<int32_t>(0xFF000000u);

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clScrollBar = SystemColorBase | 0;
constexpr TColor clBackground = SystemColorBase | 1;
constexpr TColor clActiveCaption = SystemColorBase | 2;
constexpr TColor clInactiveCaption = SystemColorBase | 3;
constexpr TColor clMenu = SystemColorBase | 4;
constexpr TColor clWindow = SystemColorBase | 5;
constexpr TColor clWindowFrame = SystemColorBase | 6;
constexpr TColor clMenuText = SystemColorBase | 7;
constexpr TColor clWindowText = SystemColorBase | 8;
constexpr TColor clCaptionText = SystemColorBase | 9;
constexpr TColor clActiveBorder = SystemColorBase | 10;
constexpr TColor clInactiveBorder = SystemColorBase | 11;
constexpr TColor clAppWorkSpace = SystemColorBase | 12;
constexpr TColor clHighlight = SystemColorBase | 13;
constexpr TColor clHighlightText = SystemColorBase | 14;
constexpr TColor clBtnFace = SystemColorBase | 15;
constexpr TColor clBtnShadow = SystemColorBase | 16;
constexpr TColor clGrayText = SystemColorBase | 17;
constexpr TColor clBtnText = SystemColorBase | 18;
constexpr TColor clInactiveCaptionText = SystemColorBase | 19;
constexpr TColor clBtnHighlight = SystemColorBase | 20;
constexpr TColor cl3DDkShadow = SystemColorBase | 21;
constexpr TColor cl3DLight = SystemColorBase | 22;
constexpr TColor clInfoText = SystemColorBase | 23;
constexpr TColor clInfoBk = SystemColorBase | 24;
constexpr int SystemColorCount = 25;

/// True for the encoded system colours.
constexpr bool IsSystemColor(TColor C) { return (static_cast<uint32_t>(C.Value) & 0xFF000000u) == 0xFF000000u; }
/// The RGB value of a colour: system colours through the system-colour table; clNone and
/// clDefault resolve to black, RGB values to themselves.
TColor ColorToRGB(TColor C);
/// Replaces an entry of the system-colour table (tests; the raster backend's theme).
void SetSystemColor(int Index, TColor RGB);
/// Restores the default system-colour table.
void ResetSystemColors();
constexpr TColor RGB(int R, int G, int B) { return TColor((R & 0xFF) | ((G & 0xFF) << 8) | ((B & 0xFF) << 16)); }
/// The identifier of a colour ("clRed") or its number in the form files' hex style ("$00CCBDB5").
String ColorToString(TColor C);
/// A colour identifier or a number ("$CCBDB5", "255"); EConvertError for anything else.
TColor StringToColor(const String& S);

enum TCursor : int {
  crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSize = -22,
  crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10,
  crHourGlass = -11, crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15,
  crMultiDrag = -16, crSQLWait = -17, crNo = -18, crAppStart = -19, crHelp = -20,
  crHandPoint = -21, crSizeAll = -22
};
/// The cursor type's descriptor (an integer streamed with cursor identifiers).
const TTypeInfo* tiCursor();

template <> struct TPropTraits<TColor> {
  static const TTypeInfo* Type() { return tiColor(); }
  static TPropValue To(TColor V) { return int64_t(V.Value); }
  static TColor From(const TPropValue& V, const String& N) { return TColor(static_cast<int32_t>(PropValueAsOrdinal(V, N))); }
};
template <> struct TPropTraits<TCursor> {
  static const TTypeInfo* Type() { return tiCursor(); }
  static TPropValue To(TCursor V) { return int64_t(V); }
  static TCursor From(const TPropValue& V, const String& N) { return static_cast<TCursor>(PropValueAsOrdinal(V, N)); }
};

// ---- fonts, pens, brushes ------------------------------------------------------------------------

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

/// Screen resolution used to turn points into pixels.
constexpr int ScreenPixelsPerInch = 96;

/// Base of the font, pen and brush: a persistent with a change notification.
class TGraphicsObject : public TPersistent {
  VCL_CLASS(TGraphicsObject, TPersistent)
public:
  /// Fired after every effective change.
  TNotifyEvent OnChange;

protected:
  void Changed();
};

/// A font: name, height in pixels (negative: character height) or size in points, colour, style.
class TFont : public TGraphicsObject {
  VCL_CLASS(TFont, TGraphicsObject)
public:
  TFont();
  void Assign(const TPersistent* Source) override;

  const String& Name() const { return FName; }
  void SetName(const String& V);
  /// Pixel height; negative values give the character height (the platform's convention).
  int Height() const { return FHeight; }
  void SetHeight(int V);
  /// Size in points, derived from Height at 96 pixels per inch.
  int Size() const;
  void SetSize(int V);
  TColor Color() const { return FColor; }
  void SetColor(TColor V);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles V);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch V);
  int Charset() const { return FCharset; }
  void SetCharset(int V);
  bool operator==(const TFont& O) const;

  /// The default font name of new fonts.
  static const char* DefaultName() { return "DejaVu Sans"; }

private:
  String FName;
  int FHeight = -11;
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  TFontPitch FPitch = fpDefault;
  int FCharset = 1;
};

class TPen : public TGraphicsObject {
  VCL_CLASS(TPen, TGraphicsObject)
public:
  TPen() = default;
  void Assign(const TPersistent* Source) override;
  TColor Color() const { return FColor; }
  void SetColor(TColor V);
  int Width() const { return FWidth; }
  void SetWidth(int V);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle V);

private:
  TColor FColor = clBlack;
  int FWidth = 1;
  TPenStyle FStyle = psSolid;
};

class TBrush : public TGraphicsObject {
  VCL_CLASS(TBrush, TGraphicsObject)
public:
  TBrush() = default;
  void Assign(const TPersistent* Source) override;
  TColor Color() const { return FColor; }
  void SetColor(TColor V);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle V);

private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

/// An ARGB pixel buffer ($AARRGGBB per pixel). New pixels are opaque white.
class TBitmap : public TGraphicsObject {
  VCL_CLASS(TBitmap, TGraphicsObject)
public:
  TBitmap() = default;
  TBitmap(int W, int H) { SetSize(W, H); }
  void Assign(const TPersistent* Source) override;
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetWidth(int V) { SetSize(V, FHeight); }
  void SetHeight(int V) { SetSize(FWidth, V); }
  /// Resizes, keeping the pixels that still fit; EInvalidOperation for negative sizes.
  void SetSize(int W, int H);
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  /// The pixel at (X, Y); ERangeError-style EInvalidOperation outside the bitmap.
  uint32_t Pixel(int X, int Y) const;
  void SetPixel(int X, int Y, uint32_t ARGB);
  const std::vector<uint32_t>& Pixels() const { return FPixels; }
  bool operator==(const TBitmap& O) const { return FWidth == O.FWidth && FHeight == O.FHeight && FPixels == O.FPixels; }

private:
  int FWidth = 0;
  int FHeight = 0;
  std::vector<uint32_t> FPixels;
};

// ---- font metrics --------------------------------------------------------------------------------

/// Measures text. Backends with real fonts replace it; the default is deterministic.
class TFontMetricsService {
public:
  virtual ~TFontMetricsService() = default;
  /// Line height in pixels (13 for the default font).
  virtual int TextHeight(const TFont& Font);
  /// Width of the text in pixels (6 per character for the default font, one more when bold).
  virtual int TextWidth(const TFont& Font, std::string_view Text);
};

TFontMetricsService& FontMetrics();
void SetFontMetrics(TFontMetricsService* M);

// ---- paint devices and device contexts -----------------------------------------------------------

enum class TPaintOpKind { FillRect, FrameRect, Line, Text, Bitmap };

/// The clip of a DC that clips nothing.
constexpr TRect NoClip() { return TRect{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28}; }
/// The common part of two rectangles (empty when they do not meet).
TRect IntersectRects(const TRect& A, const TRect& B);

/// One painting operation as a device receives it: coordinates are the DC's own, Origin is where
/// the DC's (0, 0) lies on the device, colours are RGB. Clip is in device coordinates: nothing is
/// painted outside it (a window DC clips to the window's visible part and to the area being
/// repainted). Text is further clipped to Rect.
struct TPaintOp {
  TPaintOpKind Kind = TPaintOpKind::FillRect;
  String Target;            // the window the DC belongs to (its Name), empty for memory DCs
  TPoint Origin;
  TRect Rect;               // FillRect, FrameRect, Text (clip), Bitmap (destination)
  TPoint From, To;          // Line: To is excluded
  TColor Color = clBlack;   // brush, pen or text colour (RGB)
  TColor BackColor = clNone;// text background when opaque (RGB), else clNone
  int Width = 1;            // pen width
  String Text;
  String FontName;
  int FontHeight = 0;
  TFontStyles FontStyle;
  TRect Clip = NoClip();
  const TBitmap* Bitmap = nullptr;  // Bitmap: the picture, valid while Paint runs
  TRect Source;                     // Bitmap: the part of the picture drawn (its size is Rect's)
  bool Transparent = false;         // Bitmap: the part's bottom-left colour is not painted
};

/// Where device contexts put their output.
class TPaintDevice {
public:
  virtual ~TPaintDevice() = default;
  virtual void Paint(const TPaintOp& Op) = 0;
};

/// Keeps every operation, in order.
class TRecordingDevice : public TPaintDevice {
public:
  void Paint(const TPaintOp& Op) override { FOps.push_back(Op); }
  const std::vector<TPaintOp>& Ops() const { return FOps; }
  /// The operations painted for one window, in order.
  std::vector<TPaintOp> OpsFor(const String& Target) const;
  void Clear() { FOps.clear(); }

private:
  std::vector<TPaintOp> FOps;
};

/// The device that window DCs paint on; the default is a process-wide recording device.
TPaintDevice& ScreenDevice();
void SetScreenDevice(TPaintDevice* D);
/// The default recording device (also when another device is installed).
TRecordingDevice& ScreenRecorder();

struct TGdiObject;
struct TDeviceContext;
using HDC = TDeviceContext*;
using HGDIOBJ = TGdiObject*;
using HBRUSH = TGdiObject*;
using HPEN = TGdiObject*;

/// Opens a device context on a device (DC coordinates start at Origin on the device; Clip, in
/// device coordinates, bounds everything it paints). Counted as live until ReleaseDC / DeleteDC.
HDC CreateDeviceContext(TPaintDevice& Device, TPoint Origin, const String& Target, const TRect& Clip = NoClip());
/// Narrows the DC's clip to R (in DC coordinates); returns False for a handle that is not a live DC.
bool IntersectClipRect(HDC DC, const TRect& R);
/// The DC's clip in DC coordinates.
TRect GetClipBox(HDC DC);
/// Releases a device context made by CreateDeviceContext; returns 1, or 0 for a handle that is not
/// a live DC.
int DeleteDC(HDC DC);

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

HBRUSH CreateSolidBrush(TColor Color);
HPEN CreatePen(int Style, int Width, TColor Color);
/// Selects a brush or pen into the DC and returns the previously selected one of that kind.
HGDIOBJ SelectObject(HDC DC, HGDIOBJ Obj);
/// Deletes a brush or pen; returns False for nil or an object selected into a live DC.
bool DeleteObject(HGDIOBJ Obj);
/// Paints a 1-pixel ring with the brush along the inside of R (right and bottom exclusive).
int FrameRect(HDC DC, const TRect& R, HBRUSH Brush);
int FillRect(HDC DC, const TRect& R, HBRUSH Brush);
/// Moves the current position; the previous one goes to Prev when given.
bool MoveToEx(HDC DC, int X, int Y, TPoint* Prev = nullptr);
/// Draws from the current position to (X, Y) with the selected pen, excluding the end point; the
/// current position becomes (X, Y).
bool LineTo(HDC DC, int X, int Y);

/// Live counts, for tests that check every path released what it took.
int LiveBrushCount();
int LivePenCount();
int LiveDCCount();

// ---- the canvas -----------------------------------------------------------------------------------

/// Drawing surface of a control or bitmap over a device context.
class TCanvas : public TPersistent {
  VCL_CLASS(TCanvas, TPersistent)
public:
  TCanvas();
  ~TCanvas() override;

  /// The DC drawn on (nil: painting is not possible and raises EInvalidOperation).
  HDC Handle() const { return FHandle; }
  void SetHandle(HDC DC) { FHandle = DC; }
  bool HandleAllocated() const { return FHandle != nullptr; }

  TFont* Font() { return &FFont; }
  TPen* Pen() { return &FPen; }
  TBrush* Brush() { return &FBrush; }
  TPoint PenPos() const;
  void SetPenPos(TPoint P) { MoveTo(P.X, P.Y); }

  void FillRect(const TRect& R);
  void FrameRect(const TRect& R);
  /// Fills with the brush and outlines with the pen.
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void MoveTo(int X, int Y);
  void LineTo(int X, int Y);
  /// Text with its top left at (X, Y), on the brush colour unless the brush is bsClear.
  void TextOut(int X, int Y, const String& Text);
  /// Text clipped to R.
  void TextRect(const TRect& R, int X, int Y, const String& Text);
  int TextWidth(const String& Text) const;
  int TextHeight(const String& Text) const;
  void Draw(int X, int Y, const TBitmap* Bitmap);
  /// Draws the part Source of the bitmap with its top left at (X, Y); with Transparent, the pixels
  /// of the part's bottom-left colour are left unpainted (the convention of button glyphs).
  void DrawPart(int X, int Y, const TBitmap* Bitmap, const TRect& Source, bool Transparent);

private:
  HDC Need(const char* What) const;
  HDC FHandle = nullptr;
  TFont FFont;
  TPen FPen;
  TBrush FBrush;
};

} // namespace vcl

VCL_ENUM_TYPEINFO(vcl::TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")
VCL_SET_TYPEINFO("TFontStyles", vcl::TFontStyle)
VCL_ENUM_TYPEINFO(vcl::TFontPitch, "fpDefault", "fpVariable", "fpFixed")
VCL_ENUM_TYPEINFO(vcl::TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame")
VCL_ENUM_TYPEINFO(vcl::TBrushStyle, "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal",
                  "bsCross", "bsDiagCross")
