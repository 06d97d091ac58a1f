// The real backend: one SDL2 window showing the 640x480 screen (or the 80x25 text
// screen), integer-scaled and letterboxed, with the window system's cursor as the mouse
// pointer. Turns SDL keyboard, text and mouse events into DOS key bytes, shift flags and
// mouse driver feeds; blocks on idle polls so an idle editor sleeps.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "platform/Backend.h"
#include "platform/CodePage437.h"
#include "platform/Console.h"
#include "platform/Font.h"
#include "platform/Graphics.h"
#include "platform/Idle.h"
#include "platform/Keyboard.h"
#include "platform/MouseDriver.h"
#include "platform/sdl/SdlKeys.h"

static SDL_Window* window = nullptr;
static SDL_Renderer* renderer = nullptr;
static SDL_Texture* texture = nullptr;

static bool textMode = true;
static bool blanked = false;
static bool fullScreen = false;
static bool insertOn = false;     // the BIOS insert toggle, flipped by each Ins press
static bool swallowText = false;  // the next text event belongs to a key already handled

// What the window shows now, to tell whether a present is due.
static uint32_t pixels[ScreenHeight][ScreenWidth];
static uint8_t shownScreen[ScreenHeight][ScreenWidth];
static uint8_t shownText[TextRows][TextColumns];
static uint32_t shownDrawCount = 0;
static bool shownTextMode = false;
static bool shownBlanked = false;
static bool mustPresent = true;  // window exposed or resized, or nothing shown yet

static uint64_t lastPresentTicks = 0;
static uint64_t changeTicks = 0;  // when the picture first went unshown since the last present
static int keyboardPollsWhileMouseWaits = 0;
static uint64_t lastPumpTicks = 0;
static uint64_t refreshMillis = 16;

// The wait of an idle poll without a window to show (no event can end it then).
constexpr int IdleWaitMillis = 10;
// Events are taken in at most this often while the editor is drawing.
constexpr uint64_t DrawingPumpMillis = 2;
// Keyboard polls in a row that do not wait while the mouse driver holds input back: the
// editor reads the shift keys in the middle of a click, but a keyboard wait may go on
// without ever reading the mouse.
constexpr int KeyboardPollsBeforeWait = 50;
// Idle polls in a row after the latest event before one blocks: an event that no read
// hands over (a window close, a shift key let go) is acted on by the loop's next pass,
// which may poll several times before it looks.
constexpr int QuietPollsBeforeBlock = 16;
static int quietPolls = 0;

constexpr const uint32_t (&Palette)[16] = VgaPalette;

// The arrow pointer, hot spot top left: X outline (black), o body (white).
constexpr int ArrowRows = 19;
constexpr int ArrowColumns = 11;
static const char* const Arrow[ArrowRows] = {
    "X",         "XX",        "XoX",        "XooX",        "XoooX",    "XooooX",   "XoooooX",
    "XooooooX",  "XoooooooX", "XooooooooX", "XoooooXXXXX", "XooXooX",  "XoX XooX", "XX  XooX",
    "X    XooX", "     XooX", "      XooX", "      XooX",  "       XX"};

// The window system's cursor drawn from the arrow at the picture's integer scale, and
// whether it is shown.
static SDL_Cursor* cursor = nullptr;
static int cursorScale = 0;
static bool cursorShown = false;

static void ToggleFullScreen() {
  fullScreen = !fullScreen;
  SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  mustPresent = true;
}

// A key press (or its repeat) into the keyboard queue. A key that has a character is
// left to the text event that follows it; any other key's text event is dropped.
static void KeyDown(const SDL_KeyboardEvent& key) {
  SDL_Scancode code = key.keysym.scancode;
  uint16_t mod = key.keysym.mod;
  if (code == SDL_SCANCODE_INSERT || (code == SDL_SCANCODE_KP_0 && !(mod & KMOD_NUM))) {
    if (!key.repeat) insertOn = !insertOn;
  }
  DosKey dos = TranslateKey(code, key.keysym.sym, mod);
  swallowText = dos.action != KeyAction::Text;
  switch (dos.action) {
    case KeyAction::Byte:
      KeyboardPushByte(dos.code);
      break;
    case KeyAction::Extended:
      KeyboardPushExtended(dos.code);
      break;
    case KeyAction::ToggleFullScreen:
      if (!key.repeat) ToggleFullScreen();
      break;
    default:
      break;
  }
}

static void FeedPointer(int windowX, int windowY);
static void MeasureRefresh();

// One SDL event into the input queues. True when it was input for the editor.
static bool HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      CloseRequested = true;
      return true;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          CloseRequested = true;
          return true;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          MeasureRefresh();
          return false;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          mustPresent = true;
          return false;
        default:
          return false;
      }
    case SDL_KEYDOWN:
      KeyDown(event.key);
      return true;
    case SDL_KEYUP:
      return true;  // the shift flags may have changed
    case SDL_TEXTINPUT:
      if (swallowText) {
        swallowText = false;
      } else {
        // Characters without a code page 437 key byte are dropped.
        std::string typed;
        TypedTextToCp437(event.text.text, typed);
        for (char byte : typed) KeyboardPushByte(static_cast<uint8_t>(byte));
      }
      return true;
    case SDL_MOUSEMOTION:
      FeedPointer(event.motion.x, event.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = -1;
      if (event.button.button == SDL_BUTTON_LEFT) button = 0;
      if (event.button.button == SDL_BUTTON_RIGHT) button = 1;
      if (event.button.button == SDL_BUTTON_MIDDLE) button = 2;
      FeedPointer(event.button.x, event.button.y);
      if (button >= 0) {
        MouseFeedButton(static_cast<uint16_t>(1 << button), event.type == SDL_MOUSEBUTTONDOWN);
      }
      return true;
    }
    default:
      return false;
  }
}

// Where the 640x480 picture lies in the window's output, in output pixels.
struct Placement {
  SDL_Rect rect;
  float scale;
};

static Placement PicturePlacement() {
  int width = ScreenWidth, height = ScreenHeight;
  if (renderer) SDL_GetRendererOutputSize(renderer, &width, &height);
  float scale =
      std::min(static_cast<float>(width) / ScreenWidth, static_cast<float>(height) / ScreenHeight);
  if (scale >= 1.0f) scale = static_cast<float>(static_cast<int>(scale));
  if (scale <= 0.0f) scale = 1.0f;
  Placement placement;
  placement.scale = scale;
  placement.rect.w = static_cast<int>(ScreenWidth * scale);
  placement.rect.h = static_cast<int>(ScreenHeight * scale);
  placement.rect.x = (width - placement.rect.w) / 2;
  placement.rect.y = (height - placement.rect.h) / 2;
  return placement;
}

// A window position (in window coordinates) to a screen pixel, clamped to the screen.
static void FeedPointer(int windowX, int windowY) {
  float x = static_cast<float>(windowX), y = static_cast<float>(windowY);
  int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
  if (windowWidth > 0 && windowHeight > 0) {  // high-density displays
    x = x * outputWidth / windowWidth;
    y = y * outputHeight / windowHeight;
  }
  Placement placement = PicturePlacement();
  int sx = static_cast<int>((x - placement.rect.x) / placement.scale);
  int sy = static_cast<int>((y - placement.rect.y) / placement.scale);
  MouseFeedMove(sx, sy);  // the driver clamps it to the screen
}

static void UpdateShiftFlags() {
  SDL_Keymod mod = SDL_GetModState();
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  uint8_t first = 0;
  if (mod & KMOD_RSHIFT) first |= 0x01;
  if (mod & KMOD_LSHIFT) first |= 0x02;
  if (mod & KMOD_CTRL) first |= 0x04;
  if (mod & KMOD_ALT) first |= 0x08;
  if (mod & KMOD_SCROLL) first |= 0x10;
  if (mod & KMOD_NUM) first |= 0x20;
  if (mod & KMOD_CAPS) first |= 0x40;
  if (insertOn) first |= 0x80;
  uint8_t second = 0;
  if (keys[SDL_SCANCODE_LCTRL]) second |= 0x01;
  if (keys[SDL_SCANCODE_LALT]) second |= 0x02;
  if (keys[SDL_SCANCODE_SCROLLLOCK]) second |= 0x10;
  if (keys[SDL_SCANCODE_NUMLOCKCLEAR]) second |= 0x20;
  if (keys[SDL_SCANCODE_CAPSLOCK]) second |= 0x40;
  if (keys[SDL_SCANCODE_INSERT] || (keys[SDL_SCANCODE_KP_0] && !(mod & KMOD_NUM))) {
    second |= 0x80;
  }
  KeyboardFlags1 = first;
  KeyboardFlags2 = second;
}

// Takes in every pending event; true when any of them was input.
static bool PumpEvents() {
  lastPumpTicks = SDL_GetTicks64();
  SDL_PumpEvents();
  bool input = false;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    if (HandleEvent(event)) input = true;
  }
  UpdateShiftFlags();
  return input;
}

static bool PointerShown() {
  return !textMode && !blanked && PointerLevel == 0;
}

// True when the window's picture is not what it should show now.
// The screen's contents (not the pointer) differ from what the window shows.
static bool ContentOutdated() {
  if (mustPresent || textMode != shownTextMode || blanked != shownBlanked) return true;
  if (blanked) return false;
  if (textMode) return std::memcmp(TextScreen, shownText, sizeof shownText) != 0;
  if (DrawCount == shownDrawCount) return false;
  for (int y = 0; y < ScreenHeight; ++y) {
    if (RowDrawnSince(y, shownDrawCount) &&
        std::memcmp(Screen[y], shownScreen[y], ScreenWidth) != 0) {
      return true;
    }
  }
  shownDrawCount = DrawCount;  // drawn over with the same picture: nothing to show
  return false;
}

static bool PictureOutdated() {
  return ContentOutdated();
}

// Whether the picture may be outdated, without comparing the screens: something was
// drawn since the last present, or the mode changed.
static bool MaybeOutdated() {
  if (mustPresent || textMode != shownTextMode || blanked != shownBlanked) return true;
  if (blanked) return false;
  return textMode || DrawCount != shownDrawCount;
}

static void RenderText() {
  constexpr int Top = (ScreenHeight - TextRows * 16) / 2;
  for (int y = 0; y < ScreenHeight; ++y) std::fill_n(pixels[y], ScreenWidth, Palette[0]);
  for (int row = 0; row < TextRows; ++row) {
    for (int column = 0; column < TextColumns; ++column) {
      const uint8_t* glyph = Font8x16[TextScreen[row][column]];
      for (int line = 0; line < 16; ++line) {
        uint32_t* out = &pixels[Top + row * 16 + line][column * 8];
        for (int bit = 0; bit < 8; ++bit) {
          out[bit] = (glyph[line] >> (7 - bit)) & 1 ? Palette[7] : Palette[0];
        }
      }
    }
  }
}

// The cursor at the picture's current whole scale (at least 1), made anew when it changes.
static void UpdateCursorScale() {
  int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
  float scale = PicturePlacement().scale;
  if (outputWidth > 0 && windowWidth > 0) scale = scale * windowWidth / outputWidth;
  int wanted = std::max(static_cast<int>(scale), 1);
  if (wanted == cursorScale && cursor) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
      0, ArrowColumns * wanted, ArrowRows * wanted, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_FillRect(surface, nullptr, 0);  // transparent
  for (int row = 0; row < ArrowRows; ++row) {
    for (int column = 0; Arrow[row][column] != '\0'; ++column) {
      char c = Arrow[row][column];
      if (c != 'X' && c != 'o') continue;
      SDL_Rect cell = {column * wanted, row * wanted, wanted, wanted};
      SDL_FillRect(surface, &cell, 0xFF000000u | Palette[c == 'X' ? 0 : 15]);
    }
  }
  SDL_Cursor* made = SDL_CreateColorCursor(surface, 0, 0);
  SDL_FreeSurface(surface);
  if (!made) return;
  SDL_SetCursor(made);
  if (cursor) SDL_FreeCursor(cursor);
  cursor = made;
  cursorScale = wanted;
}

// The cursor shown exactly while the mouse driver's pointer is visible.
static void SyncCursor() {
  bool wanted = PointerShown();
  if (wanted == cursorShown) return;
  if (wanted) UpdateCursorScale();
  SDL_ShowCursor(wanted ? SDL_ENABLE : SDL_DISABLE);
  cursorShown = wanted;
}

// Converts the rows of the screen that differ from what the window shows (all of them
// when full; only rows drawn on since the last present can) and uploads each band of
// changed rows; false when none differs.
static bool UploadScreen(bool full) {
  bool any = false;
  int first = -1;
  for (int y = 0; y <= ScreenHeight; ++y) {
    bool changed =
        y < ScreenHeight && (full || (RowDrawnSince(y, shownDrawCount) &&
                                      std::memcmp(Screen[y], shownScreen[y], ScreenWidth) != 0));
    if (changed) {
      std::memcpy(shownScreen[y], Screen[y], ScreenWidth);
      for (int x = 0; x < ScreenWidth; ++x) pixels[y][x] = Palette[Screen[y][x] & 15];
      if (first < 0) first = y;
      continue;
    }
    if (first < 0) continue;
    SDL_Rect rows = {0, first, ScreenWidth, y - first};
    SDL_UpdateTexture(texture, &rows, pixels[first], sizeof pixels[0]);
    any = true;
    first = -1;
  }
  return any;
}

static void Present() {
  bool full = mustPresent || textMode != shownTextMode || blanked != shownBlanked;
  shownTextMode = textMode;
  shownBlanked = blanked;
  if (blanked) {
    for (int y = 0; y < ScreenHeight; ++y) std::fill_n(pixels[y], ScreenWidth, Palette[0]);
    SDL_UpdateTexture(texture, nullptr, pixels, sizeof pixels[0]);
  } else if (textMode) {
    std::memcpy(shownText, TextScreen, sizeof shownText);
    RenderText();
    SDL_UpdateTexture(texture, nullptr, pixels, sizeof pixels[0]);
  } else {
    // Back in graphics mode the texture holds another picture: every row then.
    UploadScreen(full);
    shownDrawCount = DrawCount;
  }
  mustPresent = false;
  changeTicks = 0;
  lastPresentTicks = SDL_GetTicks64();
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  Placement placement = PicturePlacement();
  SDL_RenderCopy(renderer, texture, nullptr, &placement.rect);
  SDL_RenderPresent(renderer);
  // The cursor follows the picture's scale (after a resize) once the picture is out.
  if (cursorShown) UpdateCursorScale();
  SyncCursor();
}

static void MeasureRefresh() {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window);
  int rate = 0;
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) rate = mode.refresh_rate;
  if (rate <= 0) rate = 60;
  refreshMillis = static_cast<uint64_t>((1000 + rate - 1) / rate);  // never faster than it
}

// Why there is no window, or empty. Without a display the text phase still runs (its
// lines go to standard output), and opening the graphics screen fails with this reason.
static std::string noWindowReason;

// The reason in words, naming the display that was asked for.
static std::string NoDisplayReason(const char* sdlError) {
  const char* x11 = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  bool x11Set = x11 && *x11, waylandSet = wayland && *wayland;
  if (!x11Set && !waylandSet) return "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
  std::string named = x11Set ? std::string("DISPLAY=") + x11 : "";
  if (waylandSet) named += std::string(x11Set ? ", " : "") + "WAYLAND_DISPLAY=" + wayland;
  std::string reason = "cannot open the display (" + named + ")";
  if (sdlError && *sdlError) reason += ": " + std::string(sdlError);
  return reason;
}

void BackendStart() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C in the terminal ends the program
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    noWindowReason = NoDisplayReason(SDL_GetError());
    SDL_Quit();
    return;
  }
  // Without a display SDL falls back to drivers that show nothing; only on request.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(wanted && SDL_strcasecmp(wanted, driver) == 0)) {
    noWindowReason = NoDisplayReason(nullptr);
    SDL_Quit();
    return;
  }
  SDL_Rect usable = {0, 0, ScreenWidth, ScreenHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  // The largest whole multiple of 640x480 that fits the desktop's usable area.
  int scale = std::max(std::min(usable.w / ScreenWidth, usable.h / ScreenHeight), 1);
  window = SDL_CreateWindow("tilerix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            ScreenWidth * scale, ScreenHeight * scale,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!window) {
    noWindowReason = std::string("cannot open a window: ") + SDL_GetError();
    SDL_Quit();
    return;
  }
  // With its frame the window may not fit: one step smaller then.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && scale > 1 &&
      (ScreenWidth * scale + left + right > usable.w ||
       ScreenHeight * scale + top + bottom > usable.h)) {
    --scale;
    SDL_SetWindowSize(window, ScreenWidth * scale, ScreenHeight * scale);
    SDL_SetWindowPosition(window, usable.x + (usable.w - ScreenWidth * scale) / 2,
                          usable.y + (usable.h - ScreenHeight * scale) / 2);
  }
  SDL_SetWindowMinimumSize(window, ScreenWidth / 2, ScreenHeight / 2);

  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer) {
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                ScreenWidth, ScreenHeight);
  }
  SDL_ShowCursor(SDL_DISABLE);  // shown once the mouse driver's pointer is visible
  cursorShown = false;
  SDL_EventState(SDL_POLLSENTINEL, SDL_IGNORE);
  SDL_StartTextInput();
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
  MeasureRefresh();
  textMode = true;
  mustPresent = true;
  if (texture) Present();
}

int BackendOpenGraphics() {
  if (!noWindowReason.empty()) {
    std::fprintf(stderr, "tilerix: %s\n", noWindowReason.c_str());
    return GraphicsNoWindow;
  }
  if (!window || !renderer || !texture) {
    std::fprintf(stderr, "tilerix: cannot draw in the window: %s\n", SDL_GetError());
    return GraphicsNoWindow;
  }
  textMode = false;
  mustPresent = true;
  return 0;
}

void BackendShowTextMode() {
  textMode = true;
  mustPresent = true;
}

void BackendSetBlanked(bool isBlanked) {
  blanked = isBlanked;
}

// True when the read this poll serves has input waiting: a key already queued for a
// keyboard poll; for a mouse poll, events in the mouse driver (a release it holds back
// included: the reads that see the press let it through).
static bool InputWaiting(PollKind kind) {
  if (kind == PollKind::Mouse) {
    keyboardPollsWhileMouseWaits = 0;
    return MouseEventsPending() > 0;
  }
  if (KeyboardQueued() > 0) return true;
  if (MouseEventsPending() == 0) {
    keyboardPollsWhileMouseWaits = 0;
    return false;
  }
  return ++keyboardPollsWhileMouseWaits < KeyboardPollsBeforeWait;
}

static void Poll(PollKind kind) {
  if (!noWindowReason.empty()) {
    // No window, so no key or click can ever come: a wait ends as if the window had
    // been closed at it.
    CloseRequested = true;
    return;
  }
  bool idle = PollIsIdle(kind);
  if (!texture) {
    if (idle && !InputWaiting(kind)) SDL_Delay(IdleWaitMillis);
    PumpEvents();
    return;
  }
  uint64_t now = SDL_GetTicks64();
  if (!MaybeOutdated()) {
    changeTicks = 0;
  } else if (changeTicks == 0) {
    changeTicks = now;
  }
  // A picture left unshown for a refresh is shown now, whatever the editor is doing. The
  // screens are compared only then, not on every poll of a drawing burst.
  auto showIfOverdue = [now] {
    if (changeTicks == 0 || now - changeTicks < refreshMillis ||
        now - lastPresentTicks < refreshMillis) {
      return;
    }
    if (PictureOutdated()) {
      Present();
    } else {
      changeTicks = 0;
    }
  };
  if (!idle) {
    // In the middle of drawing: the picture is shown once the drawing ends.
    if (now - lastPumpTicks >= DrawingPumpMillis) PumpEvents();
    showIfOverdue();
    return;
  }
  if (PumpEvents()) {
    quietPolls = 0;
    showIfOverdue();
    return;
  }
  bool outdated = changeTicks != 0 && PictureOutdated();
  if (!outdated) changeTicks = 0;
  bool waiting = InputWaiting(kind) || ++quietPolls < QuietPollsBeforeBlock;
  if (outdated) {
    uint64_t since = now - lastPresentTicks;
    if (since >= refreshMillis) {
      Present();
    } else if (waiting) {
      return;  // shown by a later poll; the input goes first
    } else {
      // Too soon after the last picture: wait out the refresh, unless input comes first.
      if (SDL_WaitEventTimeout(nullptr, static_cast<int>(refreshMillis - since)) == 1) {
        if (PumpEvents()) quietPolls = 0;
        return;
      }
      Present();
    }
  }
  SyncCursor();
  if (waiting) return;
  // Nothing held back: sleep until the next event, however long that takes.
  if (SDL_WaitEvent(nullptr) == 1 && PumpEvents()) quietPolls = 0;
}

void BackendPoll(PollKind kind) {
  Poll(kind);
}

void BackendExit(int code) {
  if (cursor) SDL_FreeCursor(cursor);
  cursor = nullptr;
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
  SDL_Quit();
  std::fflush(stdout);
  std::exit(code);
}
