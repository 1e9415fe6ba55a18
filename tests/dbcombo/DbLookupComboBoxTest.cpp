// The library's lookup combo box: the state colours on entering, leaving and read-only, the flat
// border with its framed button and hover, Enter as Tab after the platform's keys, a form file
// that comes back as it was written, and the lookup over two SQLite tables reaching the file.
#include "base/QORSettings.h"
#include "dbcombo/DbLookupComboBox.h"
#include "platform/backends/raster/RasterRender.h"
#include "platform/classes/Streaming.h"
#include "platform/db/MemDataSet.h"
#include "sqlite/SQLiteFixture.h"
#include "support/FormFixture.h"

#include <gtest/gtest.h>

using namespace vcl;
using qor::TQORDBLookupComboBox;

namespace {

constexpr TColor kRW = 0x00FFFFFE;
constexpr TColor kRO = 0x00CCBDB5;
constexpr TColor kFocus = 0x0000FFFF;
constexpr TColor kBorderFocus = 0x000000FF;
constexpr TColor kBorderUnfocus = 0x00FF0000;

class LookupAppearance : public ::testing::Test {
protected:
  void SetUp() override {
    TForm* form = F.Form();
    Cats = new TMemDataSet(form);
    Cats->SetName("Cats");
    Cats->FieldDefs()->Add("id", ftInteger);
    Cats->FieldDefs()->Add("name", ftString, 20);
    Cats->LoadFromCSVText("id,name\n1,Tools\n2,Garden\n3,Kitchen\n");
    CatSource = new TDataSource(form);
    CatSource->SetName("CatSource");
    CatSource->SetDataSet(Cats);
    Items = new TMemDataSet(form);
    Items->SetName("Items");
    Items->FieldDefs()->Add("item", ftString, 20);
    Items->FieldDefs()->Add("cat", ftInteger);
    Items->LoadFromCSVText("item,cat\nhammer,1\nrake,2\n");
    Source = new TDataSource(form);
    Source->SetName("Source");
    Source->SetDataSet(Items);
    Combo = F.Add<TQORDBLookupComboBox>("Combo");
    Combo->SetListSource(CatSource);
    Combo->SetKeyField("id");
    Combo->SetListField("name");
    Combo->SetDataSource(Source);
    Combo->SetDataField("cat");
    Combo->SetColorRW(kRW);
    Combo->SetColorFocus(kFocus);
    Combo->SetColorBorderFocus(kBorderFocus);
    Combo->SetColorBorderUnfocus(kBorderUnfocus);
    F.Add<TEdit>("Other");
    Cats->Open();
    Items->Open();
    F.Show();
    F.Focus("Other");
  }
  std::vector<TPaintOp> Frames() {
    std::vector<TPaintOp> out;
    for (const TPaintOp& op : F.Paint().OpsFor("Combo"))
      if (op.Kind == TPaintOpKind::FrameRect) out.push_back(op);
    return out;
  }

  qor::TQORSettingsSaver Settings;
  qortest::TFormFixture F;
  TMemDataSet* Cats = nullptr;
  TMemDataSet* Items = nullptr;
  TDataSource* CatSource = nullptr;
  TDataSource* Source = nullptr;
  TQORDBLookupComboBox* Combo = nullptr;
};

TEST_F(LookupAppearance, EnteringPaintsTheFocusColourAndLeavingRestoresIt) {
  EXPECT_EQ(Combo->Color(), kRW);
  F.Focus("Combo");
  EXPECT_EQ(Combo->Color(), kFocus);
  F.Tab();
  EXPECT_EQ(Combo->Color(), kRW);
}

TEST_F(LookupAppearance, ReadOnlyPaintsItsColourAndLeavesTheTabOrder) {
  Combo->SetReadOnly(true);
  EXPECT_FALSE(Combo->TabStop());
  EXPECT_EQ(Combo->Color(), kRO);
  F.Focus("Other");
  F.Tab();
  EXPECT_EQ(F.FocusedName(), "Other");   // the combo is skipped
  Combo->SetReadOnly(false);
  EXPECT_TRUE(Combo->TabStop());
  EXPECT_EQ(Combo->Color(), kRW);
}

TEST_F(LookupAppearance, DisabledPaintsItsColourAndAnUnsetOneFallsBack) {
  Combo->SetEnabled(false);
  EXPECT_EQ(Combo->Color(), static_cast<TColor>(clBtnFace));
  Combo->SetColorDisabled(clNone);
  EXPECT_EQ(Combo->Color(), kRW) << "clNone is never painted";
}

TEST_F(LookupAppearance, SettingAColourClearsColorDefaultsAndSettingItBackRestoresTheGlobals) {
  auto* fresh = F.Add<TQORDBLookupComboBox>("Fresh");
  EXPECT_TRUE(fresh->Color_Defaults());
  fresh->SetColorRO(0x00123456);
  EXPECT_FALSE(fresh->Color_Defaults());
  fresh->SetColor_Defaults(true);
  EXPECT_EQ(fresh->ColorRO(), qor::QORROColor);
}

TEST_F(LookupAppearance, OwnEnterAndExitEventsFire) {
  std::vector<std::string> log;
  Combo->SetOnEnter([&](TObject*) { log.push_back("enter"); });
  Combo->SetOnExit([&](TObject*) { log.push_back("exit"); });
  F.Focus("Combo");
  F.Tab();
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(LookupAppearance, TheFlatBorderFramesTheButtonAndHoverTurnsItHot) {
  const int brushes = LiveBrushCount(), dcs = LiveDCCount();
  Combo->SetFlat(true);
  F.ClearPaint();
  Combo->FlattenControl();
  const int w = Combo->Width(), h = Combo->Height(), bw = Combo->FlatButtonWidth();
  auto ops = Frames();
  ASSERT_EQ(ops.size(), 7u);
  const TColor face = ColorToRGB(clBtnFace);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ops[static_cast<size_t>(i)].Color, face) << i;
    EXPECT_EQ(ops[static_cast<size_t>(i)].Rect, (TRect{w - bw - 2 + i, 2 + i, w - 2 - i, h - 2 - i})) << i;
  }
  EXPECT_EQ(ops[3].Rect, (TRect{0, 0, w, h}));
  EXPECT_EQ(ops[3].Color, kBorderUnfocus);
  EXPECT_EQ(ops[4].Color, kBorderUnfocus);
  EXPECT_EQ(ops[5].Color, kRW);
  EXPECT_EQ(ops[6].Rect, (TRect{0, 0, w - bw - 2, h})) << "the separator left of the button";
  EXPECT_EQ(ops[6].Color, kBorderUnfocus);

  F.ClearPaint();
  F.Hover("Combo");
  ops = Frames();
  ASSERT_GE(ops.size(), 7u);
  EXPECT_EQ(ops[3].Color, kBorderFocus);
  EXPECT_EQ(ops[5].Color, kFocus);
  EXPECT_EQ(Combo->Color(), kFocus);
  F.HoverNothing();
  EXPECT_EQ(Combo->Color(), kRW);
  EXPECT_EQ(LiveBrushCount(), brushes);
  EXPECT_EQ(LiveDCCount(), dcs);
}

TEST_F(LookupAppearance, FlatBorderIsClamped) {
  Combo->SetFlatBorder(0);
  EXPECT_EQ(Combo->FlatBorder(), 1);
  Combo->SetFlatBorder(7);
  EXPECT_EQ(Combo->FlatBorder(), 2);
}

struct TEnterCase {
  const char* Name;
  bool EnterAsTab;
  const char* Focused;
};

class LookupEnterTest : public LookupAppearance, public ::testing::WithParamInterface<TEnterCase> {};

TEST_P(LookupEnterTest, EnterMovesOnOnlyWhenEnterAsTabIsOn) {
  qor::QOREnterAsTab = GetParam().EnterAsTab;
  F.Focus("Combo");
  F.Press(VK_F4);
  F.Press(VK_DOWN);
  F.Press(VK_RETURN);   // the open list takes this one: it chooses the row
  EXPECT_EQ(F.FocusedName(), "Combo");
  EXPECT_EQ(Combo->Text(), "Garden");
  F.Press(VK_RETURN);
  EXPECT_EQ(F.FocusedName(), GetParam().Focused);
}

INSTANTIATE_TEST_SUITE_P(Table, LookupEnterTest,
                         ::testing::Values(TEnterCase{"On", true, "Other"}, TEnterCase{"Off", false, "Combo"}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(LookupAppearance, TheLookupWorksUnderTheLibrarysAppearance) {
  F.Focus("Combo");
  F.Type("k");
  EXPECT_EQ(Combo->Text(), "Kitchen");
  F.Tab();
  EXPECT_EQ(Items->FieldByName("cat")->AsInteger(), 3);
}

TEST_F(LookupAppearance, AFormFileComesBackAsItWasWritten) {
  Combo->SetFlat(true);
  Combo->SetFlatBorder(1);
  Combo->SetListField("name;id");
  Combo->SetListFieldIndex(1);
  Combo->SetDropDownRows(4);
  Combo->SetDropDownWidth(200);
  Combo->SetDropDownAlign(taRightJustify);
  Combo->SetNullValueKey(ShortCut(VK_DELETE, TShiftState{ssCtrl}));
  const std::string saved = WriteComponentText(F.Form());
  for (const char* line : {"ListSource = CatSource", "KeyField = 'id'", "ListField = 'name;id'", "ListFieldIndex = 1",
                           "DataSource = Source", "DataField = 'cat'", "DropDownRows = 4", "DropDownWidth = 200",
                           "DropDownAlign = taRightJustify", "Flat = True", "FlatBorder = 1"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << "\n" << saved;
  EXPECT_EQ(saved.find("Version"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("Color_Defaults"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("ReadOnly"), std::string::npos) << saved;
  TComponent* root = ReadComponentText(saved, nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(WriteComponentText(root)), saved);
  auto* back = dynamic_cast<TQORDBLookupComboBox*>(root->FindComponent("Combo"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->NullValueKey(), Combo->NullValueKey());
  EXPECT_EQ(back->Version(), "2.3.2");
  root->Free();
}

// ---- over SQLite ---------------------------------------------------------------------------------

class SQLiteLookup : public ::testing::Test {
protected:
  void SetUp() override {
    Conn = sqltest::NewDatabase(F.Form(), Db);
    Conn->ExecSQL("CREATE TABLE categories (id INTEGER PRIMARY KEY, name VARCHAR(20))");
    Conn->ExecSQL("INSERT INTO categories VALUES (1, 'Tools'), (2, 'Garden'), (3, 'Kitchen')");
    Conn->ExecSQL("CREATE TABLE products (id INTEGER PRIMARY KEY, name VARCHAR(20), category INT)");
    Conn->ExecSQL("INSERT INTO products VALUES (1, 'hammer', 1), (2, 'rake', NULL)");
    Cats = Table("categories");
    Products = Table("products");
    auto* catSource = new TDataSource(F.Form());
    catSource->SetDataSet(Cats);
    auto* source = new TDataSource(F.Form());
    source->SetDataSet(Products);
    Combo = F.Add<TQORDBLookupComboBox>("Combo");
    Combo->SetListSource(catSource);
    Combo->SetKeyField("id");
    Combo->SetListField("name");
    Combo->SetDataSource(source);
    Combo->SetDataField("category");
    F.Add<TEdit>("Other");
    Cats->Open();
    Products->Open();
    F.Show();
  }
  TSQLiteTable* Table(const String& Name) {
    auto* t = new TSQLiteTable(F.Form());
    t->SetConnection(Conn);
    t->SetTableName(Name);
    return t;
  }
  String Stored(const String& Sql) {
    TSQLiteConnection other(nullptr);
    other.SetDatabaseName(Db.Path());
    TSQLiteQuery q(nullptr);
    q.SetConnection(&other);
    q.SQL()->SetText(Sql);
    q.Open();
    return q.Fields(0)->IsNull() ? String("NULL") : q.Fields(0)->AsString();
  }

  qor::TQORSettingsSaver Settings;
  qortest::TFormFixture F;
  sqltest::TempDb Db;
  TSQLiteConnection* Conn = nullptr;
  TSQLiteTable* Cats = nullptr;
  TSQLiteTable* Products = nullptr;
  TQORDBLookupComboBox* Combo = nullptr;
};

TEST_F(SQLiteLookup, AChosenCategoryReachesTheFileAndANullOneShowsNothing) {
  EXPECT_EQ(Combo->Text(), "Tools");
  F.Focus("Combo");
  F.Press(VK_F4);
  F.Press(VK_END);
  F.Press(VK_RETURN);
  F.Tab();
  Products->Post();
  EXPECT_EQ(Stored("SELECT category FROM products WHERE id = 1"), "3");
  Products->Next();
  EXPECT_EQ(Combo->Text(), "");
  EXPECT_TRUE(Combo->KeyValue().IsNull());
  F.Focus("Combo");
  F.Type("g");
  F.Tab();
  Products->Post();
  EXPECT_EQ(Stored("SELECT category FROM products WHERE id = 2"), "2");
  EXPECT_EQ(Stored("SELECT count(*) FROM categories"), "3");   // the list is only read
}

// ---- pixels --------------------------------------------------------------------------------------

bool Dark(TColor C) { return (C & 0xFF) < 128 && ((C >> 8) & 0xFF) < 128 && ((C >> 16) & 0xFF) < 128; }

int Count(const TRasterDevice& Image, TRect R, const std::function<bool(TColor)>& Match) {
  int n = 0;
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x) n += Match(Image.PixelColor(x, y)) ? 1 : 0;
  return n;
}

TEST_F(LookupAppearance, TheTextAndTheListRowsReachThePixels) {
  TRasterMetricsScope metrics;
  TRasterDevice image(1, 1, 1.0);
  RenderToRaster(F.Form(), image);
  const TRect c = image.ToDevice(VisibleWindowClip(Combo, true));
  const int bw = Combo->ButtonWidth();
  EXPECT_GT(Count(image, TRect{c.Left, c.Top, c.Right - bw, c.Bottom}, Dark), 0) << "the text Tools";
  EXPECT_GT(Count(image, TRect{c.Right - bw, c.Top, c.Right, c.Bottom}, Dark), 3) << "the arrow";

  F.Focus("Combo");
  F.Press(VK_F4);
  TRasterDevice drop(1, 1, 1.0);
  RenderToRaster(Combo->DropDownHost()->Form(), drop);
  const int h = Combo->RowHeight();
  const TColor highlight = ColorToRGB(clHighlight);
  auto isHighlight = [&](TColor C) { return C == highlight; };
  EXPECT_GT(Count(drop, TRect{0, 0, drop.LogicalWidth(), h}, isHighlight), 50) << "the current row";
  EXPECT_EQ(Count(drop, TRect{0, h, drop.LogicalWidth(), 2 * h}, isHighlight), 0);
  EXPECT_GT(Count(drop, TRect{0, h, drop.LogicalWidth(), 2 * h}, Dark), 0) << "Garden";
  EXPECT_GT(Count(drop, TRect{0, 2 * h, drop.LogicalWidth(), 3 * h}, Dark), 0) << "Kitchen";
}

} // namespace
