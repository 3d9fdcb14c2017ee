#pragma once

namespace ozz::test {

// The dialog a screen shows under its own dialog tag, when it is one of that kind;
// nullptr when the screen shows none or another.
template <typename Dialog, typename Screen>
Dialog* dialogOf(const Screen* screen) {
  return dynamic_cast<Dialog*>(screen->getChildByTag(Screen::DialogTag));
}

} // namespace ozz::test
