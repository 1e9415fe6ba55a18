// The platform's exception classes.
//
// Every error the platform or the components raise derives from vcl::Exception, which carries a
// UTF-8 message readable as Message() (and as what() for code that only knows std::exception).
// The classes are distinct so that callers can catch them by type.
#pragma once

#include <exception>
#include <string>

namespace vcl {

class Exception : public std::exception {
public:
  explicit Exception(std::string message) : FMessage(std::move(message)) {}
  /// The text shown to the user.
  const std::string& Message() const noexcept { return FMessage; }
  void SetMessage(std::string message) { FMessage = std::move(message); }
  const char* what() const noexcept override { return FMessage.c_str(); }

private:
  std::string FMessage;
};

#define VCL_DECLARE_EXCEPTION(Name, Base)                                                          \
  class Name : public Base {                                                                       \
  public:                                                                                          \
    using Base::Base;                                                                              \
  };

/// Text that cannot be converted to the wanted type, or an impossible conversion.
VCL_DECLARE_EXCEPTION(EConvertError, Exception)
/// A mathematical routine given data it cannot work on.
VCL_DECLARE_EXCEPTION(EMathError, Exception)
/// A checked cast to a class the object does not inherit from.
VCL_DECLARE_EXCEPTION(EInvalidCast, Exception)
/// An operation that is not valid in the object's current state.
VCL_DECLARE_EXCEPTION(EInvalidOperation, Exception)
/// A capacity limit was reached.
VCL_DECLARE_EXCEPTION(EOutOfResources, Exception)
/// Dataset, field and data-link errors.
VCL_DECLARE_EXCEPTION(EDatabaseError, Exception)
/// A list index out of range or a duplicate in a list that refuses them.
VCL_DECLARE_EXCEPTION(EListError, Exception)
VCL_DECLARE_EXCEPTION(EStringListError, EListError)
/// Component model errors: a bad or duplicate name, an ownership violation.
VCL_DECLARE_EXCEPTION(EComponentError, Exception)
/// Property access by name: unknown property, wrong kind of value.
VCL_DECLARE_EXCEPTION(EPropertyError, Exception)
/// Form-file streaming errors.
VCL_DECLARE_EXCEPTION(EFilerError, Exception)
VCL_DECLARE_EXCEPTION(EReadError, EFilerError)
VCL_DECLARE_EXCEPTION(EWriteError, EFilerError)
VCL_DECLARE_EXCEPTION(EClassNotFound, EFilerError)

/// A syntax error in a form file; carries the 1-based line and column of the offending token.
class EParserError : public EFilerError {
public:
  EParserError(std::string message, int line, int column)
      : EFilerError(message + " (line " + std::to_string(line) + ", column " +
                    std::to_string(column) + ")"),
        FLine(line), FColumn(column) {}
  int Line() const noexcept { return FLine; }
  int Column() const noexcept { return FColumn; }

private:
  int FLine;
  int FColumn;
};

} // namespace vcl
