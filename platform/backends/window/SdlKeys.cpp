// SDL key codes and modifiers to virtual keys and shift states.
#include "platform/backends/window/WindowBackend.h"

#include "platform/controls/Input.h"

#include <SDL.h>

namespace vcl {

Word SdlKeyToVirtualKey(int32_t K) {
  if (K >= 'a' && K <= 'z') return static_cast<Word>(K - 'a' + 'A');
  if (K >= '0' && K <= '9') return static_cast<Word>(K);
  switch (K) {
    case SDLK_RETURN: case SDLK_KP_ENTER: case SDLK_RETURN2: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: case SDLK_KP_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_LGUI: return VK_LWIN;
    case SDLK_RGUI: return VK_RWIN;
    case SDLK_APPLICATION: case SDLK_MENU: return VK_APPS;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDLK_SCROLLLOCK: return VK_SCROLL;
    case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
    case SDLK_HELP: return VK_HELP;
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_1: return VK_NUMPAD1;
    case SDLK_KP_2: return VK_NUMPAD2;
    case SDLK_KP_3: return VK_NUMPAD3;
    case SDLK_KP_4: return VK_NUMPAD4;
    case SDLK_KP_5: return VK_NUMPAD5;
    case SDLK_KP_6: return VK_NUMPAD6;
    case SDLK_KP_7: return VK_NUMPAD7;
    case SDLK_KP_8: return VK_NUMPAD8;
    case SDLK_KP_9: return VK_NUMPAD9;
    case SDLK_KP_PERIOD: case SDLK_KP_DECIMAL: return VK_DECIMAL;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    default: break;
  }
  if (K >= SDLK_F1 && K <= SDLK_F12) return static_cast<Word>(VK_F1 + (K - SDLK_F1));
  // Other keys that make a character: their US-layout key (punctuation), else VK_PACKET.
  if (K > 32 && K < 0x110000 && !(K & SDLK_SCANCODE_MASK)) {
    const TKeyStroke k = CharToKey(static_cast<Char>(K));
    return k.Key;
  }
  return 0;
}

TShiftState SdlModToShift(unsigned M) {
  TShiftState s;
  if (M & KMOD_SHIFT) s.Include(ssShift);
  if (M & KMOD_CTRL) s.Include(ssCtrl);
  if (M & KMOD_ALT) s.Include(ssAlt);
  return s;
}

} // namespace vcl
