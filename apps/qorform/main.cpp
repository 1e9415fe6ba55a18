// qorform: loads a form file and prints its components and their stored properties.
//
//   qorform FORMFILE
//
// Exit status 0 when the form loaded, 2 (with the reason on standard error) when the file cannot
// be read or is not a valid form. Datasets streamed active stay closed and event handlers are
// only named, since no program code comes with the file.
#include "apps/qorform/FormListing.h"
#include "platform/classes/Streaming.h"

#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qorform FORMFILE\n";
    return 2;
  }
  vcl::TReaderOptions options;
  options.DeferActivation = true;
  options.SkipMissingMethods = true;
  try {
    vcl::TComponent* form = vcl::ReadComponentFile(argv[1], nullptr, options);
    qorform::ListForm(form, std::cout);
    form->Free();
  } catch (const vcl::Exception& e) {
    std::cerr << "qorform: " << argv[1] << ": " << e.Message() << '\n';
    return 2;
  }
  return 0;
}
