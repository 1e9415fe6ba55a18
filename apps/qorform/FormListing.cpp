// The listing of a loaded form. It is the form text the writer produces for the components, so it
// shows exactly what a saved file would store, with the object headers shortened to
// "Name: Class" and the end lines left out.
#include "apps/qorform/FormListing.h"

#include "platform/classes/Streaming.h"

#include <sstream>

namespace qorform {

void ListForm(const vcl::TComponent* Root, std::ostream& Out) {
  std::istringstream text(vcl::WriteComponentText(Root));
  std::string line;
  while (std::getline(text, line)) {
    const size_t indent = line.find_first_not_of(' ');
    const std::string_view body = std::string_view(line).substr(indent == std::string::npos ? line.size() : indent);
    if (body == "end") continue;
    for (const char* kw : {"object ", "inherited ", "inline "}) {
      if (body.rfind(kw, 0) == 0) {
        const std::string_view header = body.substr(std::string_view(kw).size());
        line = line.substr(0, indent) + std::string(header.find(':') == std::string_view::npos
                                                         ? ": " + std::string(header)  // unnamed
                                                         : std::string(header));
        break;
      }
    }
    Out << line << '\n';
  }
}

} // namespace qorform
