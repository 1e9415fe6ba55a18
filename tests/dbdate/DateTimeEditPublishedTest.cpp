// The date-time edit publishes the whole list a form designer offers for it, and a form written
// with its events bound comes back with them.
#include "dbdate/DbDateTimeEdit.h"
#include "platform/classes/Streaming.h"
#include "platform/controls/Forms.h"

#include <gtest/gtest.h>

namespace {

using namespace vcl;

TEST(DateTimeEditPublished, EveryPropertyAndEventOfItsListIsPublished) {
  const char* names[] = {"DataSource",     "DataField",    "ReadOnly",     "Color",        "ParentColor",
                         "FullRepaint",    "Font",         "ParentFont",   "ParentBiDiMode", "ParentCtl3D",
                         "ParentShowHint", "DragCursor",   "DragKind",     "DragMode",     "OnCanResize",
                         "OnConstrainedResize", "OnClick", "OnDblClick",   "OnDragDrop",   "OnEnter",
                         "OnExit",         "OnKeyDown",    "OnKeyPress",   "OnKeyUp",      "OnMouseDown",
                         "OnMouseMove",    "OnMouseUp",    "OnResize",     "Version"};
  for (const char* n : names) {
    SCOPED_TRACE(n);
    EXPECT_NE(GetPropInfo(&qor::TQORDbDateTimeEdit::StaticClass(), n), nullptr);
  }
}

TEST(DateTimeEditPublished, BoundEventsSurviveAFormFile) {
  const char* text =
      "object Form1: TForm\n"
      "  object Stamp: TQORDbDateTimeEdit\n"
      "    OnKeyDown = StampKeyDown\n"
      "    OnResize = StampResize\n"
      "  end\n"
      "end\n";
  TReaderOptions opt;
  opt.SkipMissingMethods = true;
  TComponent* root = ReadComponentText(text, nullptr, opt);
  const String written = WriteComponentText(root);
  root->Free();
  EXPECT_NE(written.find("OnKeyDown = StampKeyDown"), String::npos) << written;
  EXPECT_NE(written.find("OnResize = StampResize"), String::npos) << written;
}

} // namespace
