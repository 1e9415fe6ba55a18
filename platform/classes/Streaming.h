// Form files: the platform's text form format, read into components and written back.
//
//   object Form1: TForm
//     Caption = 'Products'
//     Font.Name = 'DejaVu Sans'
//     object Edit1: TEdit
//       DataSource = DataSource1
//       OnChange = Edit1Change
//     end
//   end
//
// Reading: each object is created through the class registry (constructor, then csLoading),
// its properties are applied through the setters in file order, component references are
// resolved after the whole form was read (forward references and references to other loaded
// roots, "OtherForm.DataSource1", included), event properties are bound by name through the
// root's method table (TComponent::RegisterMethod), then Loaded runs on each streamed component
// in reading order. A malformed file raises EParserError with line and column; an unknown class,
// property or identifier raises EReadError naming it and its line; whatever was created is freed.
//
// Writing: the stored properties of each component (IsStoredProp) in declaration order, base
// class first; owned components nested as objects. Output reads back to the same objects and
// writes out byte for byte the same.
#pragma once

#include "platform/classes/Classes.h"

namespace vcl {

struct TReaderOptions {
  /// Loaded does not open datasets streamed with Active = True; the program calls
  /// TComponent::ActivateDeferredTree(Root) after setting connection details.
  bool DeferActivation = false;
  /// Roots already loaded, for references of the form "Form2.DataSource1".
  std::vector<TComponent*> OtherRoots;
};

/// Creates the root object of a form text (its class comes from the text) with the given owner.
TComponent* ReadComponentText(std::string_view Text, TComponent* Owner = nullptr,
                              const TReaderOptions& Options = {});
/// Reads a form text into an existing root (its class must match or be an ancestor in the text).
void ReadComponentTextInto(std::string_view Text, TComponent* Root, const TReaderOptions& Options = {});
/// The same from a file; EFilerError naming the file when it cannot be read.
TComponent* ReadComponentFile(const String& Path, TComponent* Owner = nullptr,
                              const TReaderOptions& Options = {});

/// The form text of Root and everything it owns.
String WriteComponentText(const TComponent* Root);
void WriteComponentFile(const String& Path, const TComponent* Root);

} // namespace vcl
