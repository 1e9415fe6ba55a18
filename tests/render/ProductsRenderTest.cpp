// The products form of the demo rendered into the raster device at scales 1 and 2 over a fresh
// copy of the demo database: the caption bar, every label's caption inside its bounds, every
// edit showing its value on its own background, the sunken frames, and the focused edit's caret.
#include "dbedit/DbEdit.h"
#include "dbnum/DbNumEdit.h"
#include "platform/backends/raster/RasterRender.h"
#include "platform/classes/Streaming.h"
#include "platform/controls/Forms.h"
#include "platform/sqlite/SQLite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace vcl;

namespace {

std::string ReadFile(const std::string& Path) {
  std::ifstream in(Path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ProductsForm : public ::testing::TestWithParam<double> {
protected:
  ProductsForm() {
    (void)qor::TQORLIBDbEdit::StaticClass();
    (void)qor::TQORDbIntEdit::StaticClass();
    Db = std::string(QOR_BINARY_DIR) + "/render-products-" + std::to_string(static_cast<int>(GetParam() * 10)) + ".db";
    std::filesystem::remove(Db);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(Db.c_str(), &db), SQLITE_OK);
    const std::string sql = ReadFile(std::string(QOR_SOURCE_DIR) + "/examples/demo.sql");
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    TReaderOptions options;
    options.DeferActivation = true;
    options.SkipMissingMethods = true;
    Root = ReadComponentFile(std::string(QOR_SOURCE_DIR) + "/examples/products.qfm", nullptr, options);
    for (int i = 0; i < Root->ComponentCount(); ++i)
      if (auto* c = dynamic_cast<TSQLiteConnection*>(Root->Components(i))) c->SetDatabaseName(Db);
    TComponent::ActivateDeferredTree(Root);
    Form = dynamic_cast<TCustomForm*>(Root);
    Form->Show();
    Image = std::make_unique<TRasterDevice>(1, 1, GetParam());
    RenderToRaster(Form, *Image);
  }
  ~ProductsForm() override {
    Root->Free();
    std::filesystem::remove(Db);
  }

  TColor At(int X, int Y) const { return Image->PixelColor(X, Y); }
  int CountNot(TRect R, TColor C) const {
    int n = 0;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x) n += At(x, y) != ColorToRGB(C) ? 1 : 0;
    return n;
  }

  TRasterMetricsScope Metrics;
  std::string Db;
  TComponent* Root = nullptr;
  TCustomForm* Form = nullptr;
  std::unique_ptr<TRasterDevice> Image;
};

TEST_P(ProductsForm, TheCaptionBarShowsTheCaption) {
  const TRect f = Form->FrameWidths();
  const TRect bar = Image->ToDevice(TRect{f.Left, f.Left, Form->Width() - f.Right, f.Top});
  const TColor caption = ColorToRGB(clActiveCaption);
  EXPECT_EQ(At(bar.Right - 2, bar.Top + 1), caption);
  EXPECT_GT(CountNot(bar, clActiveCaption), 20) << "the caption text";
  EXPECT_EQ(CountNot(TRect{bar.Left + bar.Width() / 2, bar.Top, bar.Right, bar.Bottom}, clActiveCaption), 0)
      << "'Products' ends in the left half";
}

TEST_P(ProductsForm, EveryLabelAndEditShowsItsText) {
  int labels = 0, edits = 0;
  for (int i = 0; i < Form->ControlCount(); ++i) {
    TControl* c = Form->Controls(i);
    SCOPED_TRACE(c->Name());
    if (auto* label = dynamic_cast<TLabel*>(c)) {
      ++labels;
      EXPECT_GT(CountNot(Image->ToDevice(ControlRectInForm(label)), clBtnFace), 10);
    } else if (auto* edit = dynamic_cast<TCustomEdit*>(c)) {
      ++edits;
      ASSERT_FALSE(edit->Text().empty());
      const TRect client = Image->ToDevice(VisibleWindowClip(edit, true));
      const TColor back = edit->Focused() ? clHighlight : edit->Color();  // the focused edit's text is selected
      EXPECT_GT(CountNot(client, back), 10);
      // The background shows at the right end, past the text (left-aligned) or before it (right-aligned).
      EXPECT_EQ(At(client.Right - 1, client.Top + client.Height() / 2), ColorToRGB(edit->Color()));
      // The sunken frame: shadow at the top left, highlight at the bottom right.
      const TRect r = Image->ToDevice(ControlRectInForm(edit));
      EXPECT_EQ(At(r.Left, r.Top), ColorToRGB(clBtnShadow));
      EXPECT_EQ(At(r.Right - 1, r.Bottom - 1), ColorToRGB(clBtnHighlight));
      EXPECT_EQ(edit->Height(), 21);
    }
  }
  EXPECT_GE(labels, 5);
  EXPECT_EQ(edits, labels);
}

TEST_P(ProductsForm, ThePngFileIsWritten) {
  const std::string path = std::string(QOR_BINARY_DIR) + "/render-products-" +
                           std::to_string(static_cast<int>(GetParam() * 10)) + ".png";
  std::string error;
  ASSERT_TRUE(WritePng(Form, path, GetParam(), &error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

INSTANTIATE_TEST_SUITE_P(Scales, ProductsForm, ::testing::Values(1.0, 2.0),
                         [](const auto& I) { return I.param == 1.0 ? std::string("Scale1") : std::string("Scale2"); });

} // namespace
