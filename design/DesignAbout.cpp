// The About/Config dialog and the design options' load and save steps.
#include "design/DesignAbout.h"

#include "base/QORLabels.h"
#include "design/DesignGen.h"
#include "platform/registry/Registry.h"

#include <memory>

namespace qor {

using namespace vcl;

namespace {

struct TOption {
  const char* Name;
  bool* Variable;
};

const TOption Options[] = {{"ThousSep", &DesignThousandSeparators},
                           {"CurrSymbol", &DesignCurrencySymbol},
                           {"CalcInFloats", &DesignCalcInFloats}};

} // namespace

std::vector<String> LoadDesignOptions() {
  std::vector<String> problems;
  try {
    TRegistryIniFile store(DesignOptionsKey);
    problems = store.Warnings();
    for (const TOption& o : Options) {
      try {
        *o.Variable = store.ReadBool(DesignOptionsSection, o.Name, *o.Variable);
      } catch (const Exception& e) {
        problems.push_back(String("Design option ") + o.Name + ": " + e.Message());
      }
    }
  } catch (const Exception& e) {
    problems.push_back("Design options: " + e.Message());
  }
  return problems;
}

void SaveDesignOptions() {
  TRegistryIniFile store(DesignOptionsKey);
  for (const TOption& o : Options) store.WriteBool(DesignOptionsSection, o.Name, *o.Variable);
}

// ---- the dialog ----------------------------------------------------------------------------------------

namespace {

template <typename T> T* Make(TComponent* Owner, TWinControl* Parent, int L, int T_, int W, int H) {
  auto* c = new T(Owner);
  c->SetParent(Parent);
  c->SetBounds(L, T_, W, H);
  return c;
}

void Bold(TFont* F) { F->SetStyle(TFontStyles{fsBold}); }

} // namespace

TDesAboutForm::TDesAboutForm(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsDialog);
  SetClientWidth(426);
  SetClientHeight(261);
  SetColor(clBtnFace);
  Font()->SetName("DejaVu Sans");
  Font()->SetHeight(-11);
  SetPosition(poScreenCenter);
  SetShowHint(true);
  SetCaption("About QORLIB");

  auto* top = Make<TPanel>(this, this, 0, 0, 426, 41);
  top->SetAlign(alTop);
  auto* banner = Make<TQORLIBLabel>(this, top, 1, 1, 424, 39);
  banner->SetEffectStyle(elsSunken);
  banner->SetAlign(alClient);
  banner->SetCaption("QORLIB\nData-aware form components");
  banner->SetAlignment(taCenter);
  banner->SetLayout(tlCenter);
  banner->SetWordWrap(true);
  banner->SetColor(clInfoBk);
  banner->Font()->SetName("DejaVu Sans");
  banner->Font()->SetHeight(-16);
  banner->Font()->SetColor(clInfoText);
  Bold(banner->Font());

  PC = Make<TPageControl>(this, this, 0, 41, 426, 183);
  PC->SetAlign(alClient);
  Bold(PC->Font());
  AboutTS = new TTabSheet(this);
  AboutTS->SetCaption("About");
  AboutTS->SetPageControl(PC);
  auto* description = Make<TQORLIBLabel>(this, AboutTS, 3, 5, 411, 51);
  description->SetEffectStyle(elsRaised);
  description->SetAutoSize(false);
  description->SetWordWrap(true);
  description->SetCaption("QORLIB is a collection of Routines & Components aimed at making Data Entry & "
                          "Manipulation easier for Developers & their users.");
  description->SetShowAccelChar(false);
  description->Font()->SetHeight(-13);
  description->Font()->SetColor(clHighlight);
  Bold(description->Font());
  auto* notice = Make<TQORLIBLabel>(this, AboutTS, 5, 69, 201, 16);
  notice->SetEffectStyle(elsSunken);
  notice->SetCaption("Made by the QORLIB developers");
  notice->Font()->SetHeight(-13);
  notice->Font()->SetColor(clHighlight);
  Bold(notice->Font());

  auto* props = new TTabSheet(this);
  props->SetCaption("Properties");
  props->SetPageControl(PC);
  auto* heading = Make<TQORLIBLabel>(this, props, 10, 8, 145, 13);
  heading->SetEffectStyle(elsSunken);
  heading->SetCaption("Currency Property Editors");
  heading->Font()->SetColor(clHighlight);
  Bold(heading->Font());
  ThousandsCB = Make<TCheckBox>(this, props, 10, 28, 200, 17);
  ThousandsCB->SetCaption("Show Thousands Separators?");
  ThousandsCB->SetHint("Display Thousands Separators in Object Inspector for Currency Types");
  ThousandsCB->SetTabOrder(0);
  CurrSymbolCB = Make<TCheckBox>(this, props, 10, 53, 200, 17);
  CurrSymbolCB->SetCaption("Show Currency Symbol?");
  CurrSymbolCB->SetHint("Show local Currency Symbol  in Object Inspector for Currency Types");
  CurrSymbolCB->SetTabOrder(1);
  Make<TQORHLine>(this, props, 5, 76, 406, 2);
  AllowCalcCB = Make<TCheckBox>(this, props, 10, 81, 236, 17);
  AllowCalcCB->SetCaption("Allow Calculator in Float Properties?");
  AllowCalcCB->SetHint("Float types will have an optional Calculator Dialog");
  AllowCalcCB->SetTabOrder(2);
  auto* note = Make<TLabel>(this, props, 30, 99, 215, 13);
  note->SetCaption("(takes effect the next time the designer starts)");

  auto* bottom = Make<TPanel>(this, this, 0, 224, 426, 37);
  bottom->SetAlign(alBottom);
  LangLbl = Make<TQORLIBLabel>(this, bottom, 10, 10, 46, 13);
  Bold(LangLbl->Font());
  OKBtn = Make<TBitBtn>(this, bottom, 270, 6, 75, 25);
  OKBtn->SetKind(bkOK);
  Bold(OKBtn->Font());
  CancelBtn = Make<TBitBtn>(this, bottom, 345, 6, 75, 25);
  CancelBtn->SetKind(bkCancel);
  Bold(CancelBtn->Font());

  ThousandsCB->SetOnClick([this](TObject* S) { ThousandsCBClick(S); });
  CurrSymbolCB->SetOnClick([this](TObject* S) { CurrSymbolCBClick(S); });
  AllowCalcCB->SetOnClick([this](TObject* S) { AllowCalcCBClick(S); });
  PC->SetName("PC");
  AboutTS->SetName("AboutTS");
  ThousandsCB->SetName("ThousandsCB");
  CurrSymbolCB->SetName("CurrSymbolCB");
  AllowCalcCB->SetName("AllowCalcCB");
  LangLbl->SetName("LangLbl");
  FormCreate(this);
}

void TDesAboutForm::FormCreate(TObject*) {
  ThousandsCB->SetChecked(DesignThousandSeparators);
  CurrSymbolCB->SetChecked(DesignCurrencySymbol);
  AllowCalcCB->SetChecked(DesignCalcInFloats);
  PC->SetActivePage(AboutTS);
  LangLbl->SetCaption("English International");
}

void TDesAboutForm::ThousandsCBClick(TObject*) { DesignThousandSeparators = ThousandsCB->Checked(); }
void TDesAboutForm::CurrSymbolCBClick(TObject*) { DesignCurrencySymbol = CurrSymbolCB->Checked(); }
void TDesAboutForm::AllowCalcCBClick(TObject*) { DesignCalcInFloats = AllowCalcCB->Checked(); }

VCL_IMPLEMENT_CLASS(TDesAboutForm, TForm)
VCL_NO_PROPERTIES(TDesAboutForm)

void QORDoAbout() {
  const bool thousands = DesignThousandSeparators, symbol = DesignCurrencySymbol, calc = DesignCalcInFloats;
  std::unique_ptr<TDesAboutForm> form(new TDesAboutForm(Application));
  const TModalResult result = form->ShowModal();
  form.reset();
  if (result == mrOk) {
    SaveDesignOptions();
  } else {
    DesignThousandSeparators = thousands;
    DesignCurrencySymbol = symbol;
    DesignCalcInFloats = calc;
  }
}

String TQORAboutEditor::GetVerb(int) { return "Abo&ut/Config QORLIB"; }

void TQORAboutEditor::ExecuteVerb(int) {
  // The designer hears of the change however the dialog closed, also when saving failed.
  struct TMarkModified {
    IDesigner* D;
    ~TMarkModified() {
      if (D) D->Modified();
    }
  } mark{Designer()};
  QORDoAbout();
}

} // namespace qor
