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
//
// Data that is not a published property (a string list's lines, a bitmap's pixels) is streamed
// through TPersistent::DefineProperties: the object declares a named property on the TFiler it is
// given and reads or writes its value through TReader/TWriter (`Items.Strings = ( 'a' 'b' )`) or
// as bytes (`Glyph.Data = { 0A0B }`). TStrings objects stream their lines this way under the name
// Strings without further code.
#pragma once

#include "platform/classes/Classes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vcl {

class TReader;
class TWriter;

/// Kinds of values in a form file, as TReader::NextValue reports them.
enum class TValueType { vaNull, vaList, vaInteger, vaFloat, vaString, vaIdent, vaSet, vaCollection, vaBinary };

/// What DefineProperties receives: the reader or the writer, seen through one interface.
class TFiler {
public:
  virtual ~TFiler() = default;
  /// A property streamed by the object itself. ReadData is called when the file has the property;
  /// WriteData writes it when HasData. Either may be empty when that direction is not needed.
  virtual void DefineProperty(const String& Name, const std::function<void(TReader&)>& ReadData,
                              const std::function<void(TWriter&)>& WriteData, bool HasData) = 0;
  /// A property streamed as bytes, written as hexadecimal between braces.
  virtual void DefineBinaryProperty(const String& Name,
                                    const std::function<void(const std::vector<uint8_t>&)>& ReadData,
                                    const std::function<void(std::vector<uint8_t>&)>& WriteData,
                                    bool HasData) = 0;
};

/// Gives a defined property's ReadData its value. Each Read call consumes one value (inside a list,
/// the next item); a value of another kind raises EReadError naming the property and its line.
class TReader {
public:
  virtual ~TReader() = default;
  /// The kind of the next value (vaNull at the end of a list).
  virtual TValueType NextValue() const = 0;
  virtual int64_t ReadInteger() = 0;
  virtual long double ReadFloat() = 0;
  virtual String ReadString() = 0;
  virtual bool ReadBoolean() = 0;
  virtual String ReadIdent() = 0;
  virtual void ReadListBegin() = 0;
  /// True when the list being read has no more items.
  virtual bool EndOfList() const = 0;
  virtual void ReadListEnd() = 0;
};

/// Gives a defined property's WriteData the means to write its value (one value, or one list).
class TWriter {
public:
  virtual ~TWriter() = default;
  virtual void WriteInteger(int64_t Value) = 0;
  virtual void WriteFloat(long double Value) = 0;
  virtual void WriteString(const String& Value) = 0;
  virtual void WriteBoolean(bool Value) = 0;
  virtual void WriteIdent(const String& Value) = 0;
  virtual void WriteListBegin() = 0;
  virtual void WriteListEnd() = 0;
};

struct TReaderOptions {
  /// Loaded does not open datasets streamed with Active = True; the program calls
  /// TComponent::ActivateDeferredTree(Root) after setting connection details.
  bool DeferActivation = false;
  /// Roots already loaded, for references of the form "Form2.DataSource1".
  std::vector<TComponent*> OtherRoots;
  /// An event handler the root's method table does not have is skipped (its name is kept with
  /// the object, see MethodNameOf, and written back) instead of raising EReadError. For viewers
  /// and tools that load forms without their code.
  bool SkipMissingMethods = false;
  /// Deepest nesting of objects, lists, collections and their items accepted (EParserError
  /// beyond), so that hostile input cannot exhaust the stack.
  int MaxDepth = 64;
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
