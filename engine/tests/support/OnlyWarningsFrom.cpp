/*
 * Looks through the collected information lines when the object dies, while its capture, a member,
 * is still open.
 */
#include "OnlyWarningsFrom.h"

#include <gtest/gtest.h>

namespace enginetest {

OnlyWarningsFrom::OnlyWarningsFrom(std::string name) : _names{std::move(name)} {}

OnlyWarningsFrom::OnlyWarningsFrom(std::vector<std::string> names) : _names(std::move(names)) {}

OnlyWarningsFrom::~OnlyWarningsFrom() {
  for (const std::string& line : _information.lines()) {
    for (const std::string& name : _names) {
      // rfind from position 0 matches only at the start; the space or colon keeps a name from
      // matching a longer one.
      if (line.rfind(name + " ", 0) == 0 || line.rfind(name + ":", 0) == 0) {
        ADD_FAILURE() << "bad input told as mere information: " << line;
      }
    }
  }
}

} // namespace enginetest
