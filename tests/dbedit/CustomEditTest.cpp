// The data-link protocol of the custom edit, driven through key strokes and focus moves on a form
// over an in-memory dataset: when editing starts, how null is shown and produced, the special
// keys, MaxLength from the field, and the exit sequence with its retry.
#include "tests/dbedit/EditFixture.h"

#include "base/QORSettings.h"

using namespace vcl;
using namespace qor;
using qortest::TEditFixture;

namespace {

class CustomEdit : public TEditFixture {
protected:
  void SetUp() override {
    Name = Bind<TQORLIBDbEdit>("NameEdit", "name");
    City = Bind<TQORLIBDbEdit>("CityEdit", "city");
    Note = Bind<TQORLIBDbEdit>("NoteEdit", "note");
    Start();
  }
  TQORLIBDbEdit* Name = nullptr;
  TQORLIBDbEdit* City = nullptr;
  TQORLIBDbEdit* Note = nullptr;
};

TEST_F(CustomEdit, TypingWhileBrowsingStartsEditingBeforeTheCharacterIsInserted) {
  F.Focus("CityEdit");
  ASSERT_EQ(Data->State(), dsBrowse);
  ASSERT_TRUE(City->EditReadOnly());  // browsing: the window refuses changes
  F.Press(VK_END);
  F.Type("e");
  EXPECT_EQ(Data->State(), dsEdit);
  EXPECT_EQ(City->Text(), "Londone");
  EXPECT_EQ(FieldOf("city")->AsString(), "London") << "typing never writes the field";
  F.Tab();
  EXPECT_EQ(FieldOf("city")->AsString(), "Londone");
  EXPECT_EQ(F.FocusedName(), "NoteEdit");
}

TEST_F(CustomEdit, TheFirstCharacterTypedReplacesTheNullText) {
  Data->Next();  // the record without a name
  ASSERT_EQ(Name->Text(), "(null)");
  F.Focus("NameEdit");
  F.Press(VK_END);  // caret after the null text: nothing selected
  F.Type("Bo");
  EXPECT_EQ(Name->Text(), "Bo");
  F.Tab();
  EXPECT_EQ(FieldOf("name")->AsString(), "Bo");
}

TEST_F(CustomEdit, PastingOverTheNullTextReplacesIt) {
  Data->Next();
  F.Focus("NameEdit");
  F.Press(VK_END);
  F.SetClipboardText("42");
  F.Press('V', {ssCtrl});
  EXPECT_EQ(Name->Text(), "42");
}

struct CtrlNCase {
  const char* Name;
  const char* Edit;       // control that gets Ctrl+N
  int Record;             // 0-based record to stand on
  bool ReadOnlyData;
  bool ReadOnlyLink;
  const char* Shown;      // text after Ctrl+N
  bool FieldNull;         // field value after Ctrl+N (before leaving)
  TDataSetState State;
  bool OnNullFired;
  int Beeps;
};

class CtrlN : public CustomEdit, public ::testing::WithParamInterface<CtrlNCase> {};

TEST_P(CtrlN, MakesTheValueNullOnlyWhereThatIsAllowed) {
  const CtrlNCase& c = GetParam();
  Data->SetRecNo(c.Record + 1);
  if (c.ReadOnlyData) {
    Data->Close();
    Data->SetReadOnly(true);
    Data->Open();
  }
  auto* e = F.Get<TQORLIBDbEdit>(c.Edit);
  e->SetReadOnly(c.ReadOnlyLink);
  bool fired = false;
  e->SetOnNull([&](TObject*) { fired = true; });
  F.Focus(c.Edit);
  const int beeps = F.Beeps();
  F.Press('N', {ssCtrl});
  EXPECT_EQ(e->Text(), c.Shown);
  EXPECT_EQ(Data->FieldByName(e->DataField())->IsNull(), c.FieldNull);
  EXPECT_EQ(Data->State(), c.State);
  EXPECT_EQ(fired, c.OnNullFired);
  EXPECT_EQ(F.Beeps() - beeps, c.Beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CtrlN,
    ::testing::Values(
        CtrlNCase{"OnAFilledFieldClearsItAtOnce", "CityEdit", 0, false, false, "(null)", true, dsEdit, true, 0},
        CtrlNCase{"OnARequiredFieldKeepsTheValueButStillFiresOnNull", "NoteEdit", 0, false, false, "first", false,
                  dsBrowse, true, 0},
        CtrlNCase{"OnAnAlreadyNullFieldDoesNotStartEditing", "NameEdit", 1, false, false, "(null)", true, dsBrowse, true,
                  0},
        CtrlNCase{"OnAReadOnlyDatasetOnlyBeeps", "CityEdit", 0, true, false, "London", false, dsBrowse, false, 1},
        CtrlNCase{"OnAReadOnlyControlOnlyBeeps", "CityEdit", 0, false, true, "London", false, dsBrowse, false, 1}),
    [](const auto& I) { return std::string(I.param.Name); });

// Ctrl+Backspace takes the Backspace path of the data-aware edit (the link's Edit, Modified, the
// refusal of a read-only link, the null text) and deletes the word before the caret.
struct BackspaceCase {
  const char* Name;
  bool Ctrl;
  const char* Edit;
  int Record;
  bool ReadOnlyData;
  bool ReadOnlyLink;
  const char* Shown;
  TDataSetState State;
  bool Marked;
  int Beeps;
  const char* Written;   // the field after leaving ("<null>" for null)
};

class Backspace : public CustomEdit, public ::testing::WithParamInterface<BackspaceCase> {};

TEST_P(Backspace, TakesTheBackspacePathWithCtrlDeletingAWord) {
  const BackspaceCase& c = GetParam();
  Data->SetRecNo(c.Record + 1);
  if (c.Record == 0) {
    Data->Edit();
    FieldOf("city")->SetAsString("Rio de Janeiro");
    Data->Post();
  }
  if (c.ReadOnlyData) {
    Data->Close();
    Data->SetReadOnly(true);
    Data->Open();
    Data->SetRecNo(c.Record + 1);
  }
  auto* e = F.Get<TQORLIBDbEdit>(c.Edit);
  e->SetReadOnly(c.ReadOnlyLink);
  F.Focus(c.Edit);
  F.Press(VK_END);
  const int beeps = F.Beeps();
  F.Press(VK_BACK, c.Ctrl ? TShiftState{ssCtrl} : TShiftState{});
  EXPECT_EQ(e->Text(), c.Shown);
  EXPECT_EQ(Data->State(), c.State);
  EXPECT_EQ(e->DataLink()->IsModified(), c.Marked);
  EXPECT_EQ(F.Beeps() - beeps, c.Beeps);
  F.Tab();
  TField* f = Data->FieldByName(e->DataField());
  EXPECT_EQ(f->IsNull() ? std::string("<null>") : f->AsString(), c.Written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Backspace,
    ::testing::Values(
        BackspaceCase{"BrowsingStartsEditing", false, "CityEdit", 0, false, false, "Rio de Janeir", dsEdit, true, 0,
                      "Rio de Janeir"},
        BackspaceCase{"CtrlBrowsingStartsEditing", true, "CityEdit", 0, false, false, "Rio de ", dsEdit, true, 0,
                      "Rio de"},
        BackspaceCase{"ReadOnlyDataset", false, "CityEdit", 0, true, false, "Rio de Janeiro", dsBrowse, false, 0,
                      "Rio de Janeiro"},
        BackspaceCase{"CtrlReadOnlyDataset", true, "CityEdit", 0, true, false, "Rio de Janeiro", dsBrowse, false, 0,
                      "Rio de Janeiro"},
        BackspaceCase{"ReadOnlyControl", false, "CityEdit", 0, false, true, "Rio de Janeiro", dsBrowse, false, 0,
                      "Rio de Janeiro"},
        BackspaceCase{"CtrlReadOnlyControl", true, "CityEdit", 0, false, true, "Rio de Janeiro", dsBrowse, false, 0,
                      "Rio de Janeiro"},
        // The null text goes as a whole and the value is no longer null.
        BackspaceCase{"NullText", false, "NameEdit", 1, false, false, "", dsEdit, true, 0, ""},
        BackspaceCase{"CtrlNullText", true, "NameEdit", 1, false, false, "", dsEdit, true, 0, ""},
        BackspaceCase{"NullTextOfAReadOnlyDataset", false, "NameEdit", 1, true, false, "(null)", dsBrowse, false, 0,
                      "<null>"},
        BackspaceCase{"CtrlNullTextOfAReadOnlyDataset", true, "NameEdit", 1, true, false, "(null)", dsBrowse, false, 0,
                      "<null>"}),
    [](const auto& I) { return std::string(I.param.Name); });

struct EscCase {
  const char* Name;
  bool EscAsUndo;
  const char* Shown;
  bool AllSelected;
};

class Esc : public CustomEdit, public ::testing::WithParamInterface<EscCase> {};

TEST_P(Esc, ReloadsTheFieldOrUndoesTheTyping) {
  QORESCAsUndo = GetParam().EscAsUndo;
  F.Focus("CityEdit");
  F.Press(VK_END);
  F.Type("xy");
  F.Press(VK_ESCAPE);
  EXPECT_EQ(City->Text(), GetParam().Shown);
  EXPECT_EQ(City->SelLength() == static_cast<int>(Length(City->Text())), GetParam().AllSelected);
  F.Tab();
  EXPECT_EQ(FieldOf("city")->AsString(), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, Esc,
                         ::testing::Values(EscCase{"ReloadsTheFieldAndSelectsAll", false, "London", true},
                                           EscCase{"UndoesThePlatformEditWhenEscIsUndo", true, "London", false}),
                         [](const auto& I) { return std::string(I.param.Name); });

struct MoveKeyCase {
  const char* Name;
  bool EnterAsTab;
  bool ArrowsAsTab;
  Word Key;
  const char* Focused;
};

class MoveKeys : public CustomEdit, public ::testing::WithParamInterface<MoveKeyCase> {};

TEST_P(MoveKeys, MoveTheFocusOnlyWhenTheirSwitchIsOn) {
  QOREnterAsTab = GetParam().EnterAsTab;
  QORArrowsAsTab = GetParam().ArrowsAsTab;
  F.Focus("CityEdit");
  F.Press(GetParam().Key);
  EXPECT_EQ(F.FocusedName(), GetParam().Focused);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveKeys,
                         ::testing::Values(MoveKeyCase{"EnterAsTabMovesOn", true, false, VK_RETURN, "NoteEdit"},
                                           MoveKeyCase{"EnterStaysWithoutTheSwitch", false, false, VK_RETURN, "CityEdit"},
                                           MoveKeyCase{"DownMovesOn", false, true, VK_DOWN, "NoteEdit"},
                                           MoveKeyCase{"UpMovesBack", false, true, VK_UP, "NameEdit"},
                                           MoveKeyCase{"UpStaysWithoutTheSwitch", false, false, VK_UP, "CityEdit"}),
                         [](const auto& I) { return std::string(I.param.Name); });

TEST_F(CustomEdit, EnterAsTabWritesTheFieldOnTheWayOut) {
  QOREnterAsTab = true;
  F.Focus("CityEdit");
  F.Press(VK_END);
  F.Type("!\r");
  EXPECT_EQ(FieldOf("city")->AsString(), "London!");
}

TEST_F(CustomEdit, MaxLengthFollowsTheFieldAndIsResetOnRebinding) {
  EXPECT_EQ(Name->MaxLength(), 20);
  Name->SetDataField("city");
  EXPECT_EQ(Name->MaxLength(), 30);
  City->SetMaxLength(25);  // the user's own limit on a size-30 field
  City->SetDataField("name");
  EXPECT_EQ(City->MaxLength(), 25);
}

TEST_F(CustomEdit, MaxLengthLimitsTyping) {
  F.Focus("NameEdit");
  F.Type(std::string(25, 'x'));
  EXPECT_EQ(Name->Text(), std::string(20, 'x'));
}

TEST_F(CustomEdit, FocusedControlShowsTheEditTextAndUnfocusedTheDisplayText) {
  auto* price = static_cast<TFloatField*>(FieldOf("price"));
  price->SetDisplayFormat("0.00");
  price->SetEditFormat("0.####");
  auto* p = Bind<TQORLIBDbEdit>("PriceEdit", "price");
  Data->First();
  EXPECT_EQ(p->Text(), "1.50");
  F.Focus("PriceEdit");
  Data->Next();
  EXPECT_EQ(p->Text(), "2.25");
  Data->Last();
  EXPECT_EQ(p->Text(), "3");
}

TEST_F(CustomEdit, ReadOnlyControlDropsDeleteAndPaste) {
  City->SetReadOnly(true);
  F.Focus("CityEdit");
  F.SetClipboardText("zz");
  F.Press(VK_HOME);
  F.Press(VK_DELETE);
  F.Press(VK_INSERT, {ssShift});
  F.Press('X', {ssCtrl});
  EXPECT_EQ(City->Text(), "London");
  EXPECT_EQ(Data->State(), dsBrowse);
}

TEST_F(CustomEdit, ARefusedCharacterBeepsAndIsDropped) {
  City->SetValidChars(TCharSet::Of("abcdefghijklmnopqrstuvwxyz"));
  F.Focus("CityEdit");
  F.Press(VK_END);
  F.Type("a1b");
  EXPECT_EQ(City->Text(), "Londonab");
  EXPECT_EQ(F.Beeps(), 1);
}

// ---- leaving the control ---------------------------------------------------------------------

TEST_F(CustomEdit, LeavingRetriesAFailedUpdateOnce) {
  int calls = 0;
  FieldOf("city")->SetOnValidate([&](TField*) {
    if (++calls == 1) throw EDatabaseError("not yet");
  });
  F.Focus("CityEdit");
  F.Press(VK_END);
  F.Type("s");
  F.Tab();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(F.FocusedName(), "NoteEdit");
  EXPECT_EQ(FieldOf("city")->AsString(), "Londons");
  EXPECT_EQ(F.MessagesShown(), "");
}

TEST_F(CustomEdit, LeavingKeepsTheFocusWithTheTextSelectedWhenTheUpdateFailsTwice) {
  FieldOf("city")->SetOnValidate([](TField*) { throw EDatabaseError("City is not on the map"); });
  F.Focus("CityEdit");
  F.Press(VK_END);
  F.Type("s");
  F.Tab();
  EXPECT_EQ(F.FocusedName(), "CityEdit");
  EXPECT_EQ(City->SelLength(), 7);
  EXPECT_EQ(City->Text(), "Londons");
  EXPECT_NE(F.MessagesShown().find("City is not on the map"), std::string::npos) << F.MessagesShown();
  EXPECT_EQ(FieldOf("city")->AsString(), "London");
}

TEST_F(CustomEdit, HidingTheEditWhenItsValueIsRefusedKeepsItHiddenReportsAndKeepsTheValueToWrite) {
  FieldOf("city")->SetOnValidate([](TField*) { throw EDatabaseError("City is not on the map"); });
  F.Focus("CityEdit");
  F.Press(VK_END);
  F.Type("s");
  City->SetVisible(false);
  EXPECT_FALSE(City->Visible());
  EXPECT_NE(F.MessagesShown().find("City is not on the map"), std::string::npos) << F.MessagesShown();
  EXPECT_TRUE(City->DataLink()->IsModified());
  EXPECT_EQ(City->Text(), "Londons");
  EXPECT_EQ(FieldOf("city")->AsString(), "London");
}

TEST_F(CustomEdit, HidingTheEditWritesItsValueAndTheNextTabStopGetsTheFocus) {
  F.Focus("CityEdit");
  F.Press(VK_END);
  F.Type("s");
  City->SetVisible(false);
  EXPECT_EQ(F.FocusedName(), "NoteEdit");
  EXPECT_EQ(FieldOf("city")->AsString(), "Londons");
}

TEST_F(CustomEdit, ChangingTheNullTextShowsItWithoutEditingOrMarking) {
  Data->SetRecNo(2);
  ASSERT_EQ(Name->Text(), "(null)");
  Name->SetNullStr("<none>");
  EXPECT_EQ(Name->Text(), "<none>");
  Name->SetBlankWhenNull(true);
  EXPECT_EQ(Name->Text(), "");
  EXPECT_EQ(Data->State(), dsBrowse);
  EXPECT_FALSE(Name->DataLink()->IsModified());
}

TEST_F(CustomEdit, AValueSetInCodeWhileBrowsingSurvivesTheReloadThatEditingDoes) {
  City->SetStrValue("Oslo");
  EXPECT_EQ(City->Text(), "Oslo");
  EXPECT_EQ(Data->State(), dsEdit);
  Data->Post();
  EXPECT_EQ(FieldOf("city")->AsString(), "Oslo");
}

TEST_F(CustomEdit, EnterAndExitFireTheControlsOwnEventsInOrder) {
  qortest::TEventLog log;
  City->SetOnEnter([&](TObject*) { log.Add("enter"); });
  City->SetOnExit([&](TObject*) { log.Add("exit"); });
  F.Focus("CityEdit");
  F.Tab();
  EXPECT_EQ(log.Joined(), "enter, exit");
}

TEST_F(CustomEdit, PostingTheDatasetWritesWhatWasTyped) {
  F.Focus("CityEdit");
  F.Press(VK_END);
  F.Type("derry");
  Data->Post();
  EXPECT_EQ(FieldOf("city")->AsString(), "Londonderry");
  EXPECT_EQ(Data->State(), dsBrowse);
}

TEST_F(CustomEdit, MovingToAnotherRecordShowsItWithoutEditing) {
  Data->Next();
  EXPECT_EQ(City->Text(), "Paris");
  EXPECT_EQ(Name->Text(), "(null)");
  EXPECT_EQ(Data->State(), dsBrowse);
  Name->SetBlankWhenNull(true);
  EXPECT_EQ(Name->Text(), "");
}

TEST_F(CustomEdit, AnUnboundControlShowsNothingAndItsNameWhileDesigning) {
  auto* e = F.Add<TQORLIBDbEdit>("Loose");
  e->DataChange(e);
  EXPECT_EQ(e->Text(), "");
  e->SetDesigning(true);
  e->DataChange(e);
  EXPECT_EQ(e->Text(), "Loose");
}

TEST_F(CustomEdit, TheDataLinkIsFoundThroughItsMessage) {
  EXPECT_EQ(reinterpret_cast<TFieldDataLink*>(City->Perform(CM_GETDATALINK)), City->DataLink());
}

TEST_F(CustomEdit, FreeingTheDataSourceUnbindsTheControls) {
  Source->Free();
  EXPECT_EQ(City->DataSource(), nullptr);
  EXPECT_EQ(City->Field(), nullptr);
}

} // namespace
