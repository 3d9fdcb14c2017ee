/*
 * Turns XML text into a tree of PlistValue and picks numbers out of geometry strings. parse()
 * loads the document, finds the root element and hands it to read(), which calls itself for the
 * entries of dictionaries and arrays. An element with an unknown name becomes an empty value
 * instead of an error.
 */
#include "2d/PropertyList.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

PlistValue read(const pugi::xml_node& node, int depth) {
  PlistValue value;
  std::string name = node.name();
  // Bounds the recursion: the root has depth 0, and an element at depth 65 comes back empty with
  // its children unread.
  if (depth > 64) {
    return value;
  }
  if (name == "dict") {
    value.type = PlistValue::Type::Dict;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (std::strcmp(child.name(), "key") != 0) {
        continue;
      }
      // A key's value is the next sibling that is an element; a last key without one is dropped.
      pugi::xml_node item = child.next_sibling();
      while (item && item.type() != pugi::node_element) {
        item = item.next_sibling();
      }
      if (!item) {
        break;
      }
      value.dict[child.text().get()] = read(item, depth + 1);
      // Steps onto the value so that the loop goes on behind it; a repeated key overwrites the
      // earlier entry.
      child = item;
    }
  } else if (name == "array") {
    value.type = PlistValue::Type::Array;
    for (pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element) {
        value.array.push_back(read(child, depth + 1));
      }
    }
  } else if (name == "string" || name == "date" || name == "data") {
    value.type = PlistValue::Type::String;
    value.text = node.text().get();
  } else if (name == "integer") {
    value.type = PlistValue::Type::Integer;
    value.number = std::strtod(node.text().get(), nullptr);
  } else if (name == "real") {
    value.type = PlistValue::Type::Real;
    value.number = std::strtod(node.text().get(), nullptr);
  } else if (name == "true" || name == "false") {
    value.type = PlistValue::Type::Boolean;
    value.boolean = name == "true";
  }
  return value;
}

} // namespace

bool PropertyList::parse(const std::string& xml, PlistValue& root, std::string& error) {
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
  if (!result) {
    error = result.description();
    return false;
  }
  pugi::xml_node plist = doc.child("plist");
  // Without a plist element, the document's own first element serves as the root.
  pugi::xml_node top = plist ? plist.first_child() : doc.first_child();
  while (top && top.type() != pugi::node_element) {
    top = top.next_sibling();
  }
  if (!top) {
    error = "no plist content";
    return false;
  }
  root = read(top, 0);
  return true;
}

std::vector<float> PropertyList::parseNumbers(const std::string& text) {
  std::vector<float> numbers;
  const char* p = text.c_str();
  while (*p != '\0') {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
      char* end = nullptr;
      float v = std::strtof(p, &end);
      // "{{2,3},{10,-4}}" gives 2, 3, 10, -4. A lone sign or dot reads as no number, and the scan
      // moves one character on.
      if (end != p) {
        numbers.push_back(v);
        p = end;
        continue;
      }
    }
    ++p;
  }
  return numbers;
}

} // namespace eng
