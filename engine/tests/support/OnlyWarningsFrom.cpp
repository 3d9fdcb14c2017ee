#include "OnlyWarningsFrom.h"

#include <gtest/gtest.h>

namespace enginetest {

OnlyWarningsFrom::OnlyWarningsFrom(std::string name) : _name(std::move(name)) {}

OnlyWarningsFrom::~OnlyWarningsFrom() {
  for (const std::string& line : _information.lines()) {
    if (line.rfind(_name + " ", 0) == 0 || line.rfind(_name + ":", 0) == 0) {
      ADD_FAILURE() << "bad input told as mere information: " << line;
    }
  }
}

} // namespace enginetest
