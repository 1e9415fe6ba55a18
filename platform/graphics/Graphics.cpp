// Colours, fonts, pens, brushes, bitmaps, device contexts and the canvas.
#include "platform/graphics/Graphics.h"

#include "platform/classes/IdentMaps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace vcl {

// ---- geometry ------------------------------------------------------------------------------------

bool OffsetRect(TRect& R, int DX, int DY) {
  R.Left += DX;
  R.Right += DX;
  R.Top += DY;
  R.Bottom += DY;
  return true;
}

bool InflateRect(TRect& R, int DX, int DY) {
  R.Left -= DX;
  R.Right += DX;
  R.Top -= DY;
  R.Bottom += DY;
  return true;
}

// ---- colours -------------------------------------------------------------------------------------

namespace {

// A light theme; values are $00BBGGRR.
constexpr int32_t DefaultSystemColors[SystemColorCount] = {
    0xC8C8C8, // scroll bar
    0x000000, // background
    0xD1B499, // active caption
    0xDBCDBF, // inactive caption
    0xF0F0F0, // menu
    0xFFFFFF, // window
    0x646464, // window frame
    0x000000, // menu text
    0x000000, // window text
    0x000000, // caption text
    0xB4B4B4, // active border
    0xFCF7F4, // inactive border
    0xABABAB, // application work space
    0xD77800, // highlight
    0xFFFFFF, // highlight text
    0xF0F0F0, // button face
    0xA0A0A0, // button shadow
    0x6D6D6D, // grey text
    0x000000, // button text
    0x000000, // inactive caption text
    0xFFFFFF, // button highlight
    0x696969, // 3D dark shadow
    0xE3E3E3, // 3D light
    0x000000, // info text
    0xE1FFFF, // info background
};

int32_t gSystemColors[SystemColorCount] = {};
bool gSystemColorsReady = false;

void EnsureSystemColors() {
  if (gSystemColorsReady) return;
  std::copy(std::begin(DefaultSystemColors), std::end(DefaultSystemColors), gSystemColors);
  gSystemColorsReady = true;
}

const std::vector<std::pair<String, int64_t>>& ColorIdents() {
  static const std::vector<std::pair<String, int64_t>> idents = {
      {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
      {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
      {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
      {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
      {"clNone", clNone}, {"clDefault", clDefault},
      {"clScrollBar", clScrollBar}, {"clBackground", clBackground},
      {"clActiveCaption", clActiveCaption}, {"clInactiveCaption", clInactiveCaption},
      {"clMenu", clMenu}, {"clWindow", clWindow}, {"clWindowFrame", clWindowFrame},
      {"clMenuText", clMenuText}, {"clWindowText", clWindowText}, {"clCaptionText", clCaptionText},
      {"clActiveBorder", clActiveBorder}, {"clInactiveBorder", clInactiveBorder},
      {"clAppWorkSpace", clAppWorkSpace}, {"clHighlight", clHighlight},
      {"clHighlightText", clHighlightText}, {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow},
      {"clGrayText", clGrayText}, {"clBtnText", clBtnText},
      {"clInactiveCaptionText", clInactiveCaptionText}, {"clBtnHighlight", clBtnHighlight},
      {"cl3DDkShadow", cl3DDkShadow}, {"cl3DLight", cl3DLight}, {"clInfoText", clInfoText},
      {"clInfoBk", clInfoBk},
  };
  return idents;
}

const std::vector<std::pair<String, int64_t>>& CursorIdents() {
  static const std::vector<std::pair<String, int64_t>> idents = {
      {"crDefault", crDefault}, {"crNone", crNone}, {"crArrow", crArrow}, {"crCross", crCross},
      {"crIBeam", crIBeam}, {"crSizeNESW", crSizeNESW}, {"crSizeNS", crSizeNS},
      {"crSizeNWSE", crSizeNWSE}, {"crSizeWE", crSizeWE}, {"crUpArrow", crUpArrow},
      {"crHourGlass", crHourGlass}, {"crDrag", crDrag}, {"crNoDrop", crNoDrop},
      {"crHSplit", crHSplit}, {"crVSplit", crVSplit}, {"crMultiDrag", crMultiDrag},
      {"crSQLWait", crSQLWait}, {"crNo", crNo}, {"crAppStart", crAppStart}, {"crHelp", crHelp},
      {"crHandPoint", crHandPoint}, {"crSizeAll", crSizeAll}, {"crSize", crSize},
  };
  return idents;
}

// Registers the identifier tables before any form can be read.
struct TIdentRegistration {
  TIdentRegistration() {
    RegisterIntegerIdents(tiColor(), ColorIdents());
    RegisterIntegerIdents(tiCursor(), CursorIdents());
  }
};
const TIdentRegistration gIdentRegistration;

} // namespace

const TTypeInfo* tiCursor() {
  static const TTypeInfo* t = MakeOrdinalTypeInfo("TCursor", TTypeKind::tkInteger, -32768, 32767);
  return t;
}

TColor ColorToRGB(TColor C) {
  if (IsSystemColor(C)) {
    EnsureSystemColors();
    const int index = C.Value & 0xFF;
    return index < SystemColorCount ? TColor(gSystemColors[index]) : TColor(0);
  }
  if (C == clNone || C == clDefault) return clBlack;
  return TColor(C.Value & 0xFFFFFF);
}

void SetSystemColor(int Index, TColor Value) {
  EnsureSystemColors();
  if (Index < 0 || Index >= SystemColorCount)
    throw EInvalidOperation("System colour index " + std::to_string(Index) + " out of range");
  gSystemColors[Index] = Value.Value & 0xFFFFFF;
}

void ResetSystemColors() { gSystemColorsReady = false; }

String ColorToString(TColor C) {
  if (auto ident = IntToIdent(tiColor(), C.Value)) return *ident;
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(C.Value));
  return buf;
}

TColor StringToColor(const String& S) {
  if (auto v = IdentToInt(tiColor(), S)) return TColor(static_cast<int32_t>(*v));
  const String t = Trim(S);
  if (!t.empty()) {
    const bool hex = t[0] == '$';
    const char* begin = t.c_str() + (hex ? 1 : 0);
    char* end = nullptr;
    const long long v = std::strtoll(begin, &end, hex ? 16 : 10);
    if (end && *end == 0 && end != begin && v >= INT32_MIN && v <= static_cast<long long>(UINT32_MAX))
      return TColor(static_cast<int32_t>(static_cast<uint32_t>(v)));
  }
  throw EConvertError("'" + S + "' is not a valid colour");
}

// ---- graphics objects ----------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TGraphicsObject, TPersistent)
VCL_NO_PROPERTIES(TGraphicsObject)

void TGraphicsObject::Changed() {
  if (OnChange) OnChange(this);
}

VCL_IMPLEMENT_CLASS(TFont, TGraphicsObject)
void TFont::DeclareProperties(TPropertyTable<TFont>& P) {
  P.Add("Charset", &TFont::Charset, &TFont::SetCharset).Default(1);
  P.Add("Color", &TFont::Color, &TFont::SetColor).Default(clWindowText);
  P.Add("Height", &TFont::Height, &TFont::SetHeight).Default(-11);
  P.Add("Name", &TFont::Name, &TFont::SetName).Default(String(TFont::DefaultName()));
  P.Add("Pitch", &TFont::Pitch, &TFont::SetPitch).Default(fpDefault);
  P.Add("Size", &TFont::Size, &TFont::SetSize).Stored(false);
  P.Add("Style", &TFont::Style, &TFont::SetStyle).Default(TFontStyles{});
}

TFont::TFont() : FName(DefaultName()) {}

void TFont::Assign(const TPersistent* Source) {
  if (const auto* f = dynamic_cast<const TFont*>(Source)) {
    if (*f == *this) return;
    FName = f->FName;
    FHeight = f->FHeight;
    FColor = f->FColor;
    FStyle = f->FStyle;
    FPitch = f->FPitch;
    FCharset = f->FCharset;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

bool TFont::operator==(const TFont& O) const {
  return FName == O.FName && FHeight == O.FHeight && FColor == O.FColor && FStyle == O.FStyle &&
         FPitch == O.FPitch && FCharset == O.FCharset;
}

void TFont::SetName(const String& V) {
  if (V == FName || V.empty()) return;
  FName = V;
  Changed();
}

void TFont::SetHeight(int V) {
  if (V == FHeight) return;
  FHeight = V;
  Changed();
}

int TFont::Size() const {
  const int h = FHeight < 0 ? -FHeight : FHeight;
  return (h * 72 + ScreenPixelsPerInch / 2) / ScreenPixelsPerInch;
}

void TFont::SetSize(int V) {
  SetHeight(-((V * ScreenPixelsPerInch + 36) / 72));
}

void TFont::SetColor(TColor V) {
  if (V == FColor) return;
  FColor = V;
  Changed();
}

void TFont::SetStyle(TFontStyles V) {
  if (V == FStyle) return;
  FStyle = V;
  Changed();
}

void TFont::SetPitch(TFontPitch V) {
  if (V == FPitch) return;
  FPitch = V;
  Changed();
}

void TFont::SetCharset(int V) {
  if (V == FCharset) return;
  FCharset = V;
  Changed();
}

VCL_IMPLEMENT_CLASS(TPen, TGraphicsObject)
void TPen::DeclareProperties(TPropertyTable<TPen>& P) {
  P.Add("Color", &TPen::Color, &TPen::SetColor).Default(clBlack);
  P.Add("Style", &TPen::Style, &TPen::SetStyle).Default(psSolid);
  P.Add("Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

void TPen::Assign(const TPersistent* Source) {
  if (const auto* p = dynamic_cast<const TPen*>(Source)) {
    if (p->FColor == FColor && p->FWidth == FWidth && p->FStyle == FStyle) return;
    FColor = p->FColor;
    FWidth = p->FWidth;
    FStyle = p->FStyle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

void TPen::SetColor(TColor V) {
  if (V == FColor) return;
  FColor = V;
  Changed();
}

void TPen::SetWidth(int V) {
  if (V < 1) V = 1;
  if (V == FWidth) return;
  FWidth = V;
  Changed();
}

void TPen::SetStyle(TPenStyle V) {
  if (V == FStyle) return;
  FStyle = V;
  Changed();
}

VCL_IMPLEMENT_CLASS(TBrush, TGraphicsObject)
void TBrush::DeclareProperties(TPropertyTable<TBrush>& P) {
  P.Add("Color", &TBrush::Color, &TBrush::SetColor).Default(clWhite);
  P.Add("Style", &TBrush::Style, &TBrush::SetStyle).Default(bsSolid);
}

void TBrush::Assign(const TPersistent* Source) {
  if (const auto* b = dynamic_cast<const TBrush*>(Source)) {
    if (b->FColor == FColor && b->FStyle == FStyle) return;
    FColor = b->FColor;
    FStyle = b->FStyle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

void TBrush::SetColor(TColor V) {
  if (V == FColor) return;
  FColor = V;
  if (FStyle == bsClear) FStyle = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle V) {
  if (V == FStyle) return;
  FStyle = V;
  Changed();
}

VCL_IMPLEMENT_CLASS(TBitmap, TGraphicsObject)
VCL_NO_PROPERTIES(TBitmap)

void TBitmap::Assign(const TPersistent* Source) {
  if (Source == nullptr) {
    if (Empty()) return;
    SetSize(0, 0);
    return;
  }
  if (const auto* b = dynamic_cast<const TBitmap*>(Source)) {
    if (b == this || *b == *this) return;
    FWidth = b->FWidth;
    FHeight = b->FHeight;
    FPixels = b->FPixels;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

void TBitmap::SetSize(int W, int H) {
  if (W < 0 || H < 0)
    throw EInvalidOperation("Invalid bitmap size " + std::to_string(W) + "x" + std::to_string(H));
  if (W == FWidth && H == FHeight) return;
  std::vector<uint32_t> pixels(static_cast<size_t>(W) * static_cast<size_t>(H), 0xFFFFFFFFu);
  for (int y = 0; y < std::min(H, FHeight); ++y)
    for (int x = 0; x < std::min(W, FWidth); ++x)
      pixels[static_cast<size_t>(y) * W + x] = FPixels[static_cast<size_t>(y) * FWidth + x];
  FPixels = std::move(pixels);
  FWidth = W;
  FHeight = H;
  Changed();
}

uint32_t TBitmap::Pixel(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
    throw EInvalidOperation("Pixel (" + std::to_string(X) + ", " + std::to_string(Y) + ") outside the bitmap");
  return FPixels[static_cast<size_t>(Y) * FWidth + X];
}

void TBitmap::SetPixel(int X, int Y, uint32_t ARGB) {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
    throw EInvalidOperation("Pixel (" + std::to_string(X) + ", " + std::to_string(Y) + ") outside the bitmap");
  uint32_t& p = FPixels[static_cast<size_t>(Y) * FWidth + X];
  if (p == ARGB) return;
  p = ARGB;
  Changed();
}

// ---- font metrics --------------------------------------------------------------------------------

namespace {
int PixelHeight(const TFont& F) { return F.Height() < 0 ? -F.Height() : F.Height(); }
TFontMetricsService gDefaultMetrics;
TFontMetricsService* gMetrics = nullptr;
} // namespace

int TFontMetricsService::TextHeight(const TFont& Font) {
  // The default font (11-pixel characters) has 13-pixel lines, as on the reference screens.
  return std::max(1, (PixelHeight(Font) * 13 + 5) / 11);
}

int TFontMetricsService::TextWidth(const TFont& Font, std::string_view Text) {
  const int perChar = std::max(1, (PixelHeight(Font) * 6 + 5) / 11) + (Font.Style().Contains(fsBold) ? 1 : 0);
  return perChar * static_cast<int>(Length(Text));
}

TFontMetricsService& FontMetrics() { return gMetrics ? *gMetrics : gDefaultMetrics; }
void SetFontMetrics(TFontMetricsService* M) { gMetrics = M; }

// ---- devices and device contexts -----------------------------------------------------------------

std::vector<TPaintOp> TRecordingDevice::OpsFor(const String& Target) const {
  std::vector<TPaintOp> out;
  for (const auto& op : FOps)
    if (op.Target == Target) out.push_back(op);
  return out;
}

namespace {
TRecordingDevice& DefaultRecorder() {
  static TRecordingDevice r;
  return r;
}
TPaintDevice* gScreenDevice = nullptr;
} // namespace

TPaintDevice& ScreenDevice() { return gScreenDevice ? *gScreenDevice : DefaultRecorder(); }
void SetScreenDevice(TPaintDevice* D) { gScreenDevice = D; }
TRecordingDevice& ScreenRecorder() { return DefaultRecorder(); }

enum class TGdiKind { Brush, Pen };

struct TGdiObject {
  TGdiKind Kind;
  TColor Color;   // RGB
  int Width = 1;
  int Style = PS_SOLID;
  int SelectedIn = 0;   // number of live DCs that hold it
};

struct TDeviceContext {
  TPaintDevice* Device = nullptr;
  TPoint Origin;
  TRect Clip = NoClip();  // device coordinates
  String Target;
  HBRUSH Brush = nullptr;
  HPEN Pen = nullptr;
  TPoint Pos;
};

namespace {

std::set<TGdiObject*>& LiveObjects() {
  static std::set<TGdiObject*> s;
  return s;
}
std::set<TDeviceContext*>& LiveDCs() {
  static std::set<TDeviceContext*> s;
  return s;
}

// Stock objects every new DC starts with; never counted, never deleted.
TGdiObject* StockBrush() {
  static TGdiObject b{TGdiKind::Brush, clWhite, 1, PS_SOLID, 0};
  return &b;
}
TGdiObject* StockPen() {
  static TGdiObject p{TGdiKind::Pen, clBlack, 1, PS_SOLID, 0};
  return &p;
}

bool IsLiveDC(HDC DC) { return DC && LiveDCs().count(DC) != 0; }

TDeviceContext& NeedDC(HDC DC, const char* Op) {
  if (!IsLiveDC(DC)) throw EInvalidOperation(String(Op) + ": not a valid device context");
  return *DC;
}

TGdiObject& NeedBrush(HBRUSH B, const char* Op) {
  if (!B || (B != StockBrush() && LiveObjects().count(B) == 0) || B->Kind != TGdiKind::Brush)
    throw EInvalidOperation(String(Op) + ": not a valid brush");
  return *B;
}

TPaintOp MakeOp(const TDeviceContext& DC, TPaintOpKind Kind) {
  TPaintOp op;
  op.Kind = Kind;
  op.Target = DC.Target;
  op.Origin = DC.Origin;
  op.Clip = DC.Clip;
  return op;
}

} // namespace

TRect IntersectRects(const TRect& A, const TRect& B) {
  TRect r{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
  if (r.IsEmpty()) return TRect{};
  return r;
}

HDC CreateDeviceContext(TPaintDevice& Device, TPoint Origin, const String& Target, const TRect& Clip) {
  auto* dc = new TDeviceContext;
  dc->Device = &Device;
  dc->Origin = Origin;
  dc->Clip = Clip;
  dc->Target = Target;
  dc->Brush = StockBrush();
  dc->Pen = StockPen();
  LiveDCs().insert(dc);
  return dc;
}

bool IntersectClipRect(HDC DC, const TRect& R) {
  if (!IsLiveDC(DC)) return false;
  TRect r = R;
  OffsetRect(r, DC->Origin.X, DC->Origin.Y);
  DC->Clip = IntersectRects(DC->Clip, r);
  return true;
}

TRect GetClipBox(HDC DC) {
  if (!IsLiveDC(DC)) return TRect{};
  TRect r = DC->Clip;
  if (r == NoClip()) return r;
  OffsetRect(r, -DC->Origin.X, -DC->Origin.Y);
  return r;
}

int DeleteDC(HDC DC) {
  if (!IsLiveDC(DC)) return 0;
  if (DC->Brush != StockBrush()) DC->Brush->SelectedIn--;
  if (DC->Pen != StockPen()) DC->Pen->SelectedIn--;
  LiveDCs().erase(DC);
  delete DC;
  return 1;
}

HBRUSH CreateSolidBrush(TColor Color) {
  auto* b = new TGdiObject{TGdiKind::Brush, ColorToRGB(Color), 1, PS_SOLID, 0};
  LiveObjects().insert(b);
  return b;
}

HPEN CreatePen(int Style, int Width, TColor Color) {
  auto* p = new TGdiObject{TGdiKind::Pen, ColorToRGB(Color), Width < 1 ? 1 : Width, Style, 0};
  LiveObjects().insert(p);
  return p;
}

HGDIOBJ SelectObject(HDC DC, HGDIOBJ Obj) {
  TDeviceContext& dc = NeedDC(DC, "SelectObject");
  if (!Obj || (Obj != StockBrush() && Obj != StockPen() && LiveObjects().count(Obj) == 0))
    throw EInvalidOperation("SelectObject: not a valid brush or pen");
  HGDIOBJ& slot = Obj->Kind == TGdiKind::Brush ? dc.Brush : dc.Pen;
  HGDIOBJ prev = slot;
  if (prev != StockBrush() && prev != StockPen()) prev->SelectedIn--;
  slot = Obj;
  if (Obj != StockBrush() && Obj != StockPen()) Obj->SelectedIn++;
  return prev;
}

bool DeleteObject(HGDIOBJ Obj) {
  if (!Obj || LiveObjects().count(Obj) == 0 || Obj->SelectedIn > 0) return false;
  LiveObjects().erase(Obj);
  delete Obj;
  return true;
}

int FrameRect(HDC DC, const TRect& R, HBRUSH Brush) {
  TDeviceContext& dc = NeedDC(DC, "FrameRect");
  const TGdiObject& b = NeedBrush(Brush, "FrameRect");
  if (R.IsEmpty()) return 1;
  TPaintOp op = MakeOp(dc, TPaintOpKind::FrameRect);
  op.Rect = R;
  op.Color = b.Color;
  dc.Device->Paint(op);
  return 1;
}

int FillRect(HDC DC, const TRect& R, HBRUSH Brush) {
  TDeviceContext& dc = NeedDC(DC, "FillRect");
  const TGdiObject& b = NeedBrush(Brush, "FillRect");
  if (R.IsEmpty()) return 1;
  TPaintOp op = MakeOp(dc, TPaintOpKind::FillRect);
  op.Rect = R;
  op.Color = b.Color;
  dc.Device->Paint(op);
  return 1;
}

bool MoveToEx(HDC DC, int X, int Y, TPoint* Prev) {
  TDeviceContext& dc = NeedDC(DC, "MoveToEx");
  if (Prev) *Prev = dc.Pos;
  dc.Pos = TPoint{X, Y};
  return true;
}

bool LineTo(HDC DC, int X, int Y) {
  TDeviceContext& dc = NeedDC(DC, "LineTo");
  const TGdiObject& pen = *dc.Pen;
  if (pen.Style != PS_NULL) {
    TPaintOp op = MakeOp(dc, TPaintOpKind::Line);
    op.From = dc.Pos;
    op.To = TPoint{X, Y};
    op.Color = pen.Color;
    op.Width = pen.Width;
    dc.Device->Paint(op);
  }
  dc.Pos = TPoint{X, Y};
  return true;
}

int LiveBrushCount() {
  return static_cast<int>(std::count_if(LiveObjects().begin(), LiveObjects().end(),
                                        [](const TGdiObject* o) { return o->Kind == TGdiKind::Brush; }));
}
int LivePenCount() {
  return static_cast<int>(std::count_if(LiveObjects().begin(), LiveObjects().end(),
                                        [](const TGdiObject* o) { return o->Kind == TGdiKind::Pen; }));
}
int LiveDCCount() { return static_cast<int>(LiveDCs().size()); }

// ---- canvas --------------------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TCanvas, TPersistent)
VCL_NO_PROPERTIES(TCanvas)

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

HDC TCanvas::Need(const char* What) const {
  if (!IsLiveDC(FHandle)) throw EInvalidOperation(String("Canvas does not allow drawing (") + What + ")");
  return FHandle;
}

TPoint TCanvas::PenPos() const { return IsLiveDC(FHandle) ? FHandle->Pos : TPoint{}; }

void TCanvas::FillRect(const TRect& R) {
  HDC dc = Need("FillRect");
  if (FBrush.Style() == bsClear || R.IsEmpty()) return;
  TPaintOp op = MakeOp(*dc, TPaintOpKind::FillRect);
  op.Rect = R;
  op.Color = ColorToRGB(FBrush.Color());
  dc->Device->Paint(op);
}

void TCanvas::FrameRect(const TRect& R) {
  HDC dc = Need("FrameRect");
  if (R.IsEmpty()) return;
  TPaintOp op = MakeOp(*dc, TPaintOpKind::FrameRect);
  op.Rect = R;
  op.Color = ColorToRGB(FBrush.Color());
  dc->Device->Paint(op);
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  HDC dc = Need("Rectangle");
  const TRect r{X1, Y1, X2, Y2};
  if (r.IsEmpty()) return;
  if (FBrush.Style() != bsClear) FillRect(r);
  if (FPen.Style() != psClear) {
    TPaintOp op = MakeOp(*dc, TPaintOpKind::FrameRect);
    op.Rect = r;
    op.Color = ColorToRGB(FPen.Color());
    op.Width = FPen.Width();
    dc->Device->Paint(op);
  }
}

void TCanvas::MoveTo(int X, int Y) {
  HDC dc = Need("MoveTo");
  dc->Pos = TPoint{X, Y};
}

void TCanvas::LineTo(int X, int Y) {
  HDC dc = Need("LineTo");
  if (FPen.Style() != psClear) {
    TPaintOp op = MakeOp(*dc, TPaintOpKind::Line);
    op.From = dc->Pos;
    op.To = TPoint{X, Y};
    op.Color = ColorToRGB(FPen.Color());
    op.Width = FPen.Width();
    dc->Device->Paint(op);
  }
  dc->Pos = TPoint{X, Y};
}

void TCanvas::TextOut(int X, int Y, const String& Text) {
  TextRect(TRect{X, Y, X + TextWidth(Text), Y + TextHeight(Text)}, X, Y, Text);
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const String& Text) {
  HDC dc = Need("TextRect");
  TPaintOp op = MakeOp(*dc, TPaintOpKind::Text);
  op.Rect = R;
  op.From = TPoint{X, Y};
  op.Text = Text;
  op.Color = ColorToRGB(FFont.Color());
  op.BackColor = FBrush.Style() == bsClear ? clNone : ColorToRGB(FBrush.Color());
  op.FontName = FFont.Name();
  op.FontHeight = FFont.Height();
  op.FontStyle = FFont.Style();
  dc->Device->Paint(op);
}

int TCanvas::TextWidth(const String& Text) const { return FontMetrics().TextWidth(FFont, Text); }
int TCanvas::TextHeight(const String&) const { return FontMetrics().TextHeight(FFont); }

void TCanvas::Draw(int X, int Y, const TBitmap* Bitmap) {
  HDC dc = Need("Draw");
  if (!Bitmap || Bitmap->Empty()) return;
  TPaintOp op = MakeOp(*dc, TPaintOpKind::Bitmap);
  op.Rect = Bounds(X, Y, Bitmap->Width(), Bitmap->Height());
  op.Bitmap = Bitmap;
  op.Source = TRect{0, 0, Bitmap->Width(), Bitmap->Height()};
  dc->Device->Paint(op);
}

void TCanvas::DrawPart(int X, int Y, const TBitmap* Bitmap, const TRect& Source, bool Transparent) {
  HDC dc = Need("Draw");
  if (!Bitmap || Bitmap->Empty()) return;
  const TRect src = IntersectRects(Source, TRect{0, 0, Bitmap->Width(), Bitmap->Height()});
  if (src.IsEmpty()) return;
  TPaintOp op = MakeOp(*dc, TPaintOpKind::Bitmap);
  op.Rect = Bounds(X, Y, src.Width(), src.Height());
  op.Bitmap = Bitmap;
  op.Source = src;
  op.Transparent = Transparent;
  dc->Device->Paint(op);
}

} // namespace vcl
