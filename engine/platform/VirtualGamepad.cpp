/*
 * Attaches a software-made game controller to SDL, so that button presses and stick moves arrive
 * as SDL input. plugIn has to succeed first; until then press and tiltStick just return false.
 * Each change is followed by an event pump, which makes SDL read the new state at once.
 * Destruction unplugs the pad.
 */
#include "platform/VirtualGamepad.h"

#include "base/Log.h"
#include "platform/desktop/SdlEventTranslator.h"

#include <SDL.h>

#include <map>

namespace eng {

VirtualGamepad::~VirtualGamepad() {
  unplug();
}

bool VirtualGamepad::plugIn() {
  if (_joystick != nullptr) {
    return true;
  }
  // A window without the focus (or no window at all) still hears the pad.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (!SdlEventTranslator::startControllers()) {
    return false;
  }
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // Every button and axis in SDL's own order, so button n of the joystick is the
  // game controller's button n.
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;
  // Shifting and subtracting one sets the lowest bits, one per axis: 6 axes give 63.
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
  desc.name = "Virtual gamepad";
  int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) {
    Log::print("VirtualGamepad cannot attach a virtual joystick: %s", SDL_GetError());
    return false;
  }
  _joystick = SDL_JoystickOpen(index);
  if (_joystick == nullptr) {
    Log::print("VirtualGamepad cannot open its joystick: %s", SDL_GetError());
    // The device is already attached here; left in place, it would be joined by a second one on
    // the next plugIn.
    SDL_JoystickDetachVirtual(index);
    return false;
  }
  return true;
}

void VirtualGamepad::unplug() {
  if (_joystick == nullptr) {
    return;
  }
  // Read before closing, which invalidates the pointer. Detaching needs a device index, and
  // indices shift as devices come and go, so the loop below finds the current one by this lasting
  // id.
  SDL_JoystickID id = SDL_JoystickInstanceID(_joystick);
  SDL_JoystickClose(_joystick);
  _joystick = nullptr;
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == id) {
      SDL_JoystickDetachVirtual(index);
      break;
    }
  }
  SDL_PumpEvents();
}

// Needs an open joystick; press checks that before calling.
bool VirtualGamepad::setButton(int controllerButton, bool down) {
  if (SDL_JoystickSetVirtualButton(_joystick, controllerButton, down ? 1 : 0) != 0) {
    Log::print("VirtualGamepad cannot set button %d: %s", controllerButton, SDL_GetError());
    return false;
  }
  // The change becomes an event when SDL next reads its joysticks.
  SDL_PumpEvents();
  return true;
}

// setButton pumps events after each change, so SDL sees the button down before it goes up. Setting
// both states before a single pump would lose the press.
bool VirtualGamepad::press(int controllerButton) {
  return _joystick != nullptr && setButton(controllerButton, true) &&
         setButton(controllerButton, false);
}

// Both values use SDL's axis range, -32768 to 32767. The stick stays where it is put until the
// next call; 0, 0 centres it.
bool VirtualGamepad::tiltStick(int x, int y) {
  if (_joystick == nullptr) {
    return false;
  }
  if (SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x)) !=
          0 ||
      SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y)) !=
          0) {
    Log::print("VirtualGamepad cannot tilt its stick: %s", SDL_GetError());
    return false;
  }
  SDL_PumpEvents();
  return true;
}

int VirtualGamepad::buttonNamed(const std::string& name) {
  static const std::map<std::string, int> buttons = {
      {"a", SDL_CONTROLLER_BUTTON_A},
      {"b", SDL_CONTROLLER_BUTTON_B},
      {"x", SDL_CONTROLLER_BUTTON_X},
      {"y", SDL_CONTROLLER_BUTTON_Y},
      {"start", SDL_CONTROLLER_BUTTON_START},
      {"back", SDL_CONTROLLER_BUTTON_BACK},
      {"rb", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
      {"lb", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
      {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
      {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
      {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
      {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
  };
  auto it = buttons.find(name);
  // Names match exactly, in lower case; -1 means an unknown name.
  return it != buttons.end() ? it->second : -1;
}

} // namespace eng
