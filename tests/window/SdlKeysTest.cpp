// The SDL backend's keyboard translation: key presses into DOS key bytes, without a
// window. Its text events go through the code page 437 table (tests/unit/platform).
#include "platform/sdl/SdlKeys.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
  const char* what;
  SDL_Scancode code;
  SDL_Keycode sym;
  uint16_t mod;
  KeyAction action;
  uint8_t dos;
};

TEST(SdlKeys, KeyPressesBecomeBiosKeys) {
  const KeyCase cases[] = {
      {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, KeyAction::Extended, 0x3B},
      {"F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, KeyAction::Extended, 0x44},
      {"F11", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, KeyAction::Extended, 0x85},
      {"F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_NUM, KeyAction::Extended, 0x86},
      {"Shift+F12 is not F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_LSHIFT, KeyAction::Extended, 0x88},
      {"Shift+F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_RSHIFT, KeyAction::Extended, 0x54},
      {"Ctrl+F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LCTRL, KeyAction::Extended, 0x5E},
      {"Alt+F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_LALT, KeyAction::Extended, 0x71},
      {"Ctrl+F11", SDL_SCANCODE_F11, SDLK_F11, KMOD_RCTRL, KeyAction::Extended, 0x89},
      {"Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, KeyAction::Extended, 0x47},
      {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, KeyAction::Extended, 0x48},
      {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, KeyAction::Extended, 0x49},
      {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, KeyAction::Extended, 0x4B},
      {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, KeyAction::Extended, 0x4D},
      {"End", SDL_SCANCODE_END, SDLK_END, KMOD_NONE, KeyAction::Extended, 0x4F},
      {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, KeyAction::Extended, 0x50},
      {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NUM, KeyAction::Extended, 0x51},
      {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, KeyAction::Extended, 0x52},
      {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, KeyAction::Extended, 0x53},
      {"Shift+Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_LSHIFT, KeyAction::Extended, 0x48},
      {"Ctrl+PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL, KeyAction::Extended, 0x84},
      {"Alt+PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_LALT, KeyAction::Extended, 0xA1},
      {"keypad 9, Num Lock off", SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NONE, KeyAction::Extended,
       0x49},
      {"keypad 3, Num Lock off", SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NONE, KeyAction::Extended,
       0x51},
      {"keypad ., Num Lock off", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE,
       KeyAction::Extended, 0x53},
      {"keypad 9, Num Lock on", SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NUM, KeyAction::Text, 0},
      {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, KeyAction::Byte, 27},
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, KeyAction::Byte, 13},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, KeyAction::Byte, 13},
      {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, KeyAction::Byte, 8},
      {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, KeyAction::Byte, 9},
      {"Shift+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, KeyAction::Extended, 0x0F},
      {"Ctrl+A", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, KeyAction::Byte, 0x01},
      {"Ctrl+Shift+Z", SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, KeyAction::Byte, 0x1A},
      {"Ctrl+letter of the layout (AZERTY a)", SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL, KeyAction::Byte,
       0x01},
      {"Ctrl+Z", SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL, KeyAction::Byte, 26},
      {"Ctrl+Y", SDL_SCANCODE_Y, SDLK_y, KMOD_LCTRL, KeyAction::Byte, 25},
      {"Ctrl+S", SDL_SCANCODE_S, SDLK_s, KMOD_RCTRL, KeyAction::Byte, 19},
      {"Ctrl+D", SDL_SCANCODE_D, SDLK_d, KMOD_LCTRL, KeyAction::Byte, 4},
      {"Ctrl+F", SDL_SCANCODE_F, SDLK_f, KMOD_LCTRL, KeyAction::Byte, 6},
      {"Ctrl+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, KeyAction::Byte, 10},
      {"Ctrl+Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_LCTRL, KeyAction::Byte, 127},
      {"Ctrl+Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LCTRL, KeyAction::Extended, 0x77},
      {"Ctrl+1 gives nothing", SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL, KeyAction::Ignored, 0},
      {"Alt+X", SDL_SCANCODE_X, SDLK_x, KMOD_LALT, KeyAction::Extended, 0x2D},
      {"Alt+Y", SDL_SCANCODE_Y, SDLK_y, KMOD_LALT, KeyAction::Extended, 0x15},
      {"Alt+Shift+A", SDL_SCANCODE_A, SDLK_a, KMOD_LALT | KMOD_LSHIFT, KeyAction::Extended, 0x1E},
      {"Alt+F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LALT, KeyAction::Extended, 0x68},
      {"Alt+Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LALT, KeyAction::Extended, 0x97},
      {"Alt+; gives nothing", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KMOD_LALT, KeyAction::Ignored,
       0},
      {"Alt+Q by position", SDL_SCANCODE_Q, SDLK_a, KMOD_LALT, KeyAction::Extended, 0x10},
      {"Alt+1", SDL_SCANCODE_1, SDLK_1, KMOD_LALT, KeyAction::Extended, 0x78},
      {"Alt+0", SDL_SCANCODE_0, SDLK_0, KMOD_RALT, KeyAction::Extended, 0x81},
      {"Alt+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, KeyAction::ToggleFullScreen, 0},
      {"AltGr (Mode) types", SDL_SCANCODE_Q, SDLK_q, KMOD_MODE, KeyAction::Text, 0},
      {"AltGr as Ctrl+Alt types", SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_RALT, KeyAction::Text,
       0},
      {"a letter", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, KeyAction::Text, 0},
      {"a shifted letter", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT | KMOD_CAPS, KeyAction::Text, 0},
      {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, KeyAction::Text, 0},
      {"Ctrl+space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_LCTRL, KeyAction::Byte, 32},
      {"a shift key alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, KeyAction::Text, 0},
  };
  for (const KeyCase& c : cases) {
    DosKey key = TranslateKey(c.code, c.sym, c.mod);
    EXPECT_EQ(static_cast<int>(key.action), static_cast<int>(c.action)) << c.what;
    EXPECT_EQ(key.code, c.dos) << c.what;
  }
}

}  // namespace
