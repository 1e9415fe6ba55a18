// Parser and printer of the form text (see FormParser.h for the grammar's place in streaming).
//
//   form      = object
//   object    = ("object" | "inherited" | "inline") [Name ":"] ClassName { property | object } "end"
//   property  = DottedName "=" value
//   value     = integer | float | string { "+" string } | DottedName | "-INF"
//             | "[" [Ident { "," Ident }] "]" | "(" { value } ")"
//             | "<" { "item" { property } "end" } ">" | "{" { hex digits } "}"
//   integer   = ["-"] digits | ["-"] "$" hex digits
//   float     = ["-"] digits "." digits [("E"|"e") ["+"|"-"] digits] | ["-"] digits ("E"|"e") ...
//   string    = { "'" chars "'" | "#" digits | "#$" hex digits }   (pieces written side by side)
//
// Columns count characters, not bytes. Keywords and identifiers are ASCII and compare without case.
#include "platform/classes/FormParser.h"

#include <cstring>

namespace vcl::formfile {

namespace {

bool IsIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class TParser {
public:
  TParser(std::string_view Text, int MaxDepth) : S(Text), FMaxDepth(MaxDepth) {
    if (S.size() >= 3 && std::memcmp(S.data(), "\xEF\xBB\xBF", 3) == 0) P = 3;  // byte-order mark
  }

  TObjectNode Form() {
    SkipBlanks();
    TObjectNode root = Object();
    SkipBlanks();
    if (P < S.size()) Fail("Text after the final end");
    return root;
  }

private:
  std::string_view S;
  size_t P = 0;
  int FLine = 1, FCol = 1;
  int FDepth = 0;
  int FMaxDepth;

  [[noreturn]] void Fail(const String& Msg) const { throw EParserError(Msg, FLine, FCol); }
  [[noreturn]] void FailAt(const String& Msg, int Line, int Col) const { throw EParserError(Msg, Line, Col); }

  bool AtEnd() const { return P >= S.size(); }
  char Peek(size_t Ahead = 0) const { return P + Ahead < S.size() ? S[P + Ahead] : '\0'; }
  void Advance() {
    const char c = S[P++];
    if (c == '\n') {
      ++FLine;
      FCol = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++FCol;
    }
  }
  void SkipBlanks() {
    while (!AtEnd()) {
      const char c = S[P];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') Advance();
      else break;
    }
  }

  struct TDepthGuard {
    TParser& Parser;
    explicit TDepthGuard(TParser& P) : Parser(P) {
      if (++Parser.FDepth > Parser.FMaxDepth)
        Parser.Fail("Nesting deeper than " + std::to_string(Parser.FMaxDepth) + " levels");
    }
    ~TDepthGuard() { --Parser.FDepth; }
  };

  String Describe() const {
    if (AtEnd()) return "end of file";
    if (const std::string_view word = PeekWord(); !word.empty()) return "'" + String(word) + "'";
    const unsigned char c = static_cast<unsigned char>(S[P]);
    if (c < 32 || c >= 127) return "character #" + std::to_string(c);
    return "'" + String(1, static_cast<char>(c)) + "'";
  }
  [[noreturn]] void Expected(const char* What) const { Fail(String(What) + " expected but " + Describe() + " found"); }

  void Expect(char C, const char* What) {
    SkipBlanks();
    if (Peek() != C || AtEnd()) Expected(What);
    Advance();
  }

  String Ident() {
    if (!IsIdentStart(Peek())) Expected("Identifier");
    const size_t start = P;
    while (!AtEnd() && IsIdentChar(S[P])) Advance();
    return String(S.substr(start, P - start));
  }
  /// Identifiers joined by dots, without blanks (Font.Name, Form2.DataSource1).
  String DottedIdent() {
    String s = Ident();
    while (Peek() == '.' && IsIdentStart(Peek(1))) {
      Advance();
      s += '.';
      s += Ident();
    }
    if (Peek() == '.') Fail("Identifier expected after '.'");
    return s;
  }
  /// The next word without consuming it ("" when not an identifier).
  std::string_view PeekWord() const {
    size_t q = P;
    if (q >= S.size() || !IsIdentStart(S[q])) return {};
    while (q < S.size() && IsIdentChar(S[q])) ++q;
    return S.substr(P, q - P);
  }

  TObjectNode Object() {
    TDepthGuard guard(*this);
    TObjectNode node;
    node.Line = FLine;
    node.Col = FCol;
    const std::string_view kw = PeekWord();
    if (SameText(kw, "object")) node.Kind = THeaderKind::hkObject;
    else if (SameText(kw, "inherited")) node.Kind = THeaderKind::hkInherited;
    else if (SameText(kw, "inline")) node.Kind = THeaderKind::hkInline;
    else Expected("object, inherited or inline");
    Ident();
    SkipBlanks();
    if (Peek() == ':') {
      Advance();
      SkipBlanks();
      node.ClassName = Ident();
    } else {
      String first = Ident();
      SkipBlanks();
      if (Peek() == ':') {
        Advance();
        SkipBlanks();
        node.Name = std::move(first);
        node.ClassName = Ident();
      } else {
        node.ClassName = std::move(first);  // an object without a name
      }
    }
    for (;;) {
      SkipBlanks();
      const std::string_view word = PeekWord();
      if (word.empty()) {
        if (AtEnd()) Fail("end expected but end of file found (object " +
                          (node.Name.empty() ? node.ClassName : node.Name) + " started at line " +
                          std::to_string(node.Line) + ")");
        Expected("Property name, object or end");
      }
      if (SameText(word, "end")) {
        Ident();
        return node;
      }
      if (SameText(word, "object") || SameText(word, "inherited") || SameText(word, "inline")) {
        node.AddChild(Object());
      } else {
        node.AddProp(Property());
      }
    }
  }

  TProperty Property() {
    TProperty prop;
    prop.Line = FLine;
    prop.Col = FCol;
    prop.Name = DottedIdent();
    Expect('=', "'='");
    SkipBlanks();
    prop.Value = Value();
    return prop;
  }

  TValue Value() {
    TValue v;
    v.Line = FLine;
    v.Col = FCol;
    const char c = Peek();
    if (AtEnd()) Expected("Value");
    if (c == '\'' || c == '#') {
      v.Type = TValueType::vaString;
      v.Text = StringValue();
    } else if (IsDigit(c) || c == '$' || c == '-') {
      Number(v);
    } else if (IsIdentStart(c)) {
      const std::string_view word = PeekWord();
      if (SameText(word, "end") || SameText(word, "object") || SameText(word, "inherited") ||
          SameText(word, "inline") || SameText(word, "item"))
        Expected("Value");
      v.Type = TValueType::vaIdent;
      v.Text = DottedIdent();
    } else if (c == '[') {
      Set(v);
    } else if (c == '(') {
      List(v);
    } else if (c == '<') {
      Collection(v);
    } else if (c == '{') {
      Binary(v);
    } else {
      Expected("Value");
    }
    return v;
  }

  void Number(TValue& v) {
    bool negative = false;
    if (Peek() == '-') {
      Advance();
      negative = true;
      if (IsIdentStart(Peek())) {  // -INF
        const String word = Ident();
        if (!SameText(word, "INF")) FailAt("Number expected after '-'", v.Line, v.Col);
        v.Type = TValueType::vaIdent;
        v.Text = "-INF";
        return;
      }
    }
    if (Peek() == '$') {
      Advance();
      uint64_t value = 0;
      int digits = 0;
      while (HexDigit(Peek()) >= 0 && !AtEnd()) {
        if (++digits > 16) FailAt("Hexadecimal number too long", v.Line, v.Col);
        value = value * 16 + static_cast<uint64_t>(HexDigit(Peek()));
        Advance();
      }
      if (digits == 0) Fail("Hexadecimal digit expected");
      if (IsIdentChar(Peek())) Fail("Invalid hexadecimal number");
      v.Type = TValueType::vaInteger;
      v.Int = static_cast<int64_t>(negative ? (~value + 1) : value);
      return;
    }
    if (!IsDigit(Peek())) Fail("Number expected");
    const size_t start = P;
    while (IsDigit(Peek()) && !AtEnd()) Advance();
    bool isFloat = false;
    if (Peek() == '.' && IsDigit(Peek(1))) {
      isFloat = true;
      Advance();
      while (IsDigit(Peek()) && !AtEnd()) Advance();
    }
    if ((Peek() == 'e' || Peek() == 'E') &&
        (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
      isFloat = true;
      Advance();
      if (Peek() == '+' || Peek() == '-') Advance();
      while (IsDigit(Peek()) && !AtEnd()) Advance();
    }
    if (IsIdentChar(Peek()) || Peek() == '.') Fail("Invalid number");
    const std::string_view digits = S.substr(start, P - start);
    if (isFloat) {
      v.Type = TValueType::vaFloat;
      v.Text = (negative ? "-" : "") + String(digits);
      return;
    }
    // Accumulate negatively so that INT64_MIN fits.
    int64_t value = 0;
    for (char d : digits) {
      const int64_t digit = d - '0';
      if (value < (INT64_MIN + digit) / 10) FailAt("Integer out of range", v.Line, v.Col);
      value = value * 10 - digit;
    }
    if (!negative) {
      if (value == INT64_MIN) FailAt("Integer out of range", v.Line, v.Col);
      value = -value;
    }
    v.Type = TValueType::vaInteger;
    v.Int = value;
  }

  /// One or more string pieces side by side, joined with + across blanks and lines.
  String StringValue() {
    String out;
    for (;;) {
      if (Peek() != '\'' && Peek() != '#') Expected("String");
      while (!AtEnd() && (Peek() == '\'' || Peek() == '#')) {
        if (Peek() == '\'') QuotedPiece(out);
        else CharCode(out);
      }
      const size_t saveP = P;
      const int saveLine = FLine, saveCol = FCol;
      SkipBlanks();
      if (Peek() == '+' && !AtEnd()) {
        Advance();
        SkipBlanks();
        continue;
      }
      P = saveP;
      FLine = saveLine;
      FCol = saveCol;
      return out;
    }
  }

  void QuotedPiece(String& out) {
    const int line = FLine, col = FCol;
    Advance();  // '
    for (;;) {
      if (AtEnd() || Peek() == '\n' || Peek() == '\r') FailAt("Unterminated string", line, col);
      if (Peek() == '\'') {
        Advance();
        if (Peek() == '\'' && !AtEnd()) {
          out += '\'';
          Advance();
          continue;
        }
        return;
      }
      out += Peek();
      Advance();
    }
  }

  void CharCode(String& out) {
    const int line = FLine, col = FCol;
    Advance();  // #
    uint64_t code = 0;
    int digits = 0;
    if (Peek() == '$') {
      Advance();
      while (!AtEnd() && HexDigit(Peek()) >= 0) {
        if (++digits > 8) FailAt("Invalid character code", line, col);
        code = code * 16 + static_cast<uint64_t>(HexDigit(Peek()));
        Advance();
      }
    } else {
      while (!AtEnd() && IsDigit(Peek())) {
        if (++digits > 8) FailAt("Invalid character code", line, col);
        code = code * 10 + static_cast<uint64_t>(Peek() - '0');
        Advance();
      }
    }
    if (digits == 0) FailAt("Character code expected after #", line, col);
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      FailAt("Invalid character code #" + std::to_string(code), line, col);
    AppendUtf8(out, static_cast<Char>(code));
  }

  void Set(TValue& v) {
    v.Type = TValueType::vaSet;
    Advance();  // [
    SkipBlanks();
    if (Peek() == ']') {
      Advance();
      return;
    }
    for (;;) {
      SkipBlanks();
      v.Names.push_back(Ident());
      SkipBlanks();
      if (Peek() == ']' && !AtEnd()) {
        Advance();
        return;
      }
      if (Peek() != ',' || AtEnd()) Expected("',' or ']'");
      Advance();
    }
  }

  void List(TValue& v) {
    TDepthGuard guard(*this);
    v.Type = TValueType::vaList;
    Advance();  // (
    for (;;) {
      SkipBlanks();
      if (Peek() == ')' && !AtEnd()) {
        Advance();
        return;
      }
      if (AtEnd()) Expected("')'");
      v.List.push_back(Value());
    }
  }

  void Collection(TValue& v) {
    TDepthGuard guard(*this);
    v.Type = TValueType::vaCollection;
    Advance();  // <
    for (;;) {
      SkipBlanks();
      if (Peek() == '>' && !AtEnd()) {
        Advance();
        return;
      }
      if (!SameText(PeekWord(), "item")) Expected("item or '>'");
      TDepthGuard itemGuard(*this);
      TItem item;
      item.Line = FLine;
      item.Col = FCol;
      Ident();
      for (;;) {
        SkipBlanks();
        const std::string_view word = PeekWord();
        if (word.empty()) Expected("Property name or end");
        if (SameText(word, "end")) {
          Ident();
          break;
        }
        item.Props.push_back(Property());
      }
      v.Items.push_back(std::move(item));
    }
  }

  void Binary(TValue& v) {
    v.Type = TValueType::vaBinary;
    Advance();  // {
    int high = -1;
    for (;;) {
      SkipBlanks();
      if (AtEnd()) Expected("'}'");
      if (Peek() == '}') {
        if (high >= 0) Fail("Odd number of hexadecimal digits");
        Advance();
        return;
      }
      const int d = HexDigit(Peek());
      if (d < 0) Expected("Hexadecimal digit");
      Advance();
      if (high < 0) {
        high = d;
      } else {
        v.Bytes.push_back(static_cast<uint8_t>(high * 16 + d));
        high = -1;
      }
    }
  }
};

// ---- printing ------------------------------------------------------------------------------------

/// Length of the valid UTF-8 sequence at S[i] (0 when the bytes there are not one).
size_t Utf8SequenceLength(std::string_view S, size_t i, Char& Code) {
  const unsigned char b = static_cast<unsigned char>(S[i]);
  size_t n;
  Char c;
  if (b < 0x80) {
    Code = b;
    return 1;
  }
  if (b >= 0xC2 && b <= 0xDF) { n = 2; c = b & 0x1F; }
  else if (b >= 0xE0 && b <= 0xEF) { n = 3; c = b & 0x0F; }
  else if (b >= 0xF0 && b <= 0xF4) { n = 4; c = b & 0x07; }
  else return 0;
  if (i + n > S.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const unsigned char t = static_cast<unsigned char>(S[i + k]);
    if ((t & 0xC0) != 0x80) return 0;
    c = (c << 6) | (t & 0x3F);
  }
  if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
    return 0;
  Code = c;
  return n;
}

constexpr size_t kPieceLength = 64;

void PrintValue(String& Out, const TValue& V, const String& Indent);

void PrintProps(String& Out, const std::vector<TProperty>& Props, const String& Indent) {
  for (const TProperty& p : Props) {
    Out += Indent;
    Out += p.Name;
    Out += " = ";
    PrintValue(Out, p.Value, Indent);
    Out += '\n';
  }
}

void PrintValue(String& Out, const TValue& V, const String& Indent) {
  const String inner = Indent + "  ";
  switch (V.Type) {
  case TValueType::vaNull:
    Out += "nil";
    break;
  case TValueType::vaInteger:
    Out += std::to_string(V.Int);
    break;
  case TValueType::vaFloat:
  case TValueType::vaIdent:
    Out += V.Text;
    break;
  case TValueType::vaString:
    Out += QuoteString(V.Text, inner);
    break;
  case TValueType::vaSet:
    Out += '[';
    for (size_t i = 0; i < V.Names.size(); ++i) {
      if (i) Out += ", ";
      Out += V.Names[i];
    }
    Out += ']';
    break;
  case TValueType::vaList:
    Out += '(';
    for (const TValue& item : V.List) {
      Out += '\n';
      Out += inner;
      PrintValue(Out, item, inner);
    }
    Out += ')';
    break;
  case TValueType::vaCollection:
    Out += '<';
    for (const TItem& item : V.Items) {
      Out += '\n';
      Out += inner;
      Out += "item\n";
      PrintProps(Out, item.Props, inner + "  ");
      Out += inner;
      Out += "end";
    }
    Out += '>';
    break;
  case TValueType::vaBinary: {
    static const char hex[] = "0123456789ABCDEF";
    Out += '{';
    for (size_t i = 0; i < V.Bytes.size(); ++i) {
      if (i % 32 == 0) {
        Out += '\n';
        Out += inner;
      }
      Out += hex[V.Bytes[i] >> 4];
      Out += hex[V.Bytes[i] & 15];
    }
    Out += '}';
    break;
  }
  }
}

void PrintObject(String& Out, const TObjectNode& Node, const String& Indent) {
  Out += Indent;
  switch (Node.Kind) {
  case THeaderKind::hkObject: Out += "object "; break;
  case THeaderKind::hkInherited: Out += "inherited "; break;
  case THeaderKind::hkInline: Out += "inline "; break;
  }
  if (!Node.Name.empty()) {
    Out += Node.Name;
    Out += ": ";
  }
  Out += Node.ClassName;
  Out += '\n';
  const String inner = Indent + "  ";
  for (int entry : Node.Order) {
    if (entry >= 0) {
      const TProperty& p = Node.Props[static_cast<size_t>(entry)];
      Out += inner;
      Out += p.Name;
      Out += " = ";
      PrintValue(Out, p.Value, inner);
      Out += '\n';
    } else {
      PrintObject(Out, Node.Children[static_cast<size_t>(-entry - 1)], inner);
    }
  }
  Out += Indent;
  Out += "end\n";
}

} // namespace

TObjectNode ParseForm(std::string_view Text, int MaxDepth) { return TParser(Text, MaxDepth).Form(); }

String PrintForm(const TObjectNode& Root) {
  String out;
  PrintObject(out, Root, "");
  return out;
}

String QuoteString(std::string_view S, std::string_view Indent) {
  if (S.empty()) return "''";
  String out;
  bool quoted = false;
  size_t pieceChars = 0;
  for (size_t i = 0; i < S.size();) {
    if (pieceChars >= kPieceLength) {
      if (quoted) out += '\'';
      quoted = false;
      out += " +\n";
      out += Indent;
      pieceChars = 0;
    }
    Char code = 0;
    const size_t n = Utf8SequenceLength(S, i, code);
    const bool control = n > 0 && (code < 32 || code == 127 || (code >= 0x80 && code <= 0x9F));
    if (control) {
      if (quoted) out += '\'';
      quoted = false;
      out += '#';
      out += std::to_string(code);
    } else {
      if (!quoted) out += '\'';
      quoted = true;
      // A byte that starts no valid sequence is kept as it is: the text round-trips unchanged.
      const size_t len = n ? n : 1;
      if (S[i] == '\'') out += "''";
      else out.append(S.substr(i, len));
    }
    i += n ? n : 1;
    ++pieceChars;
  }
  if (quoted) out += '\'';
  return out;
}

} // namespace vcl::formfile
