// The syntax tree of a form text, its parser and its printer (private to the form streaming).
//
// Reading a form is done in two steps: the text is parsed into this tree first, so that a
// malformed file raises EParserError before any component exists; then Streaming.cpp builds the
// components from the tree. Writing goes the other way: the components become a tree, and
// PrintForm turns it into text. Parsing what PrintForm printed gives back the same tree, which is
// what makes written files re-read and re-write byte for byte the same.
#pragma once

#include "platform/classes/Streaming.h"

#include <cstdint>
#include <vector>

namespace vcl::formfile {

struct TItem;

/// One value: a number, string, identifier, set, list, collection or binary block.
struct TValue {
  TValueType Type = TValueType::vaNull;
  int Line = 0, Col = 0;
  int64_t Int = 0;              // vaInteger
  String Text;                  // vaString (UTF-8), vaIdent (maybe dotted), vaFloat (literal)
  std::vector<String> Names;    // vaSet
  std::vector<TValue> List;     // vaList
  std::vector<TItem> Items;     // vaCollection
  std::vector<uint8_t> Bytes;   // vaBinary
};

/// `Name = Value`; Name may be dotted (Font.Name).
struct TProperty {
  String Name;
  int Line = 0, Col = 0;
  TValue Value;
};

/// `item ... end` of a collection.
struct TItem {
  int Line = 0, Col = 0;
  std::vector<TProperty> Props;
};

enum class THeaderKind { hkObject, hkInherited, hkInline };

/// `object Name: TClass ... end` with its properties and nested objects in file order.
struct TObjectNode {
  THeaderKind Kind = THeaderKind::hkObject;
  String Name, ClassName;
  int Line = 0, Col = 0;
  std::vector<TProperty> Props;
  std::vector<TObjectNode> Children;
  /// File order of the entries: i >= 0 is Props[i], i < 0 is Children[-i - 1].
  std::vector<int> Order;

  void AddProp(TProperty P) { Order.push_back(static_cast<int>(Props.size())); Props.push_back(std::move(P)); }
  void AddChild(TObjectNode C) { Children.push_back(std::move(C)); Order.push_back(-static_cast<int>(Children.size())); }
};

/// Parses a whole form text; EParserError with line and column for anything malformed, or for
/// nesting deeper than MaxDepth.
TObjectNode ParseForm(std::string_view Text, int MaxDepth);
/// The text of a tree, two spaces of indentation per level, lines ending in "\n".
String PrintForm(const TObjectNode& Root);
/// A string value as the form text writes it ('it''s', #13#10 for control characters, split
/// with + into pieces of about 64 characters; Indent is put before continuation lines).
String QuoteString(std::string_view S, std::string_view Indent);

} // namespace vcl::formfile
