/* The baseline of the latency measurements: a bare SDL2 program that shows a 640x480
 * picture in a window the way the editor does (ARGB streaming texture, integer scale,
 * the ACCELERATED renderer), waits in SDL_WaitEvent, and on a press fills the 7x7 map
 * cell under it and presents exactly as the editor's backend does (the changed rows
 * uploaded, clear, copy, present). Esc or closing the window ends it.
 * Usage: bare_sdl [TITLE]   (TITLE defaults to "bare-sdl")
 * Build: cc -O2 bare_sdl.c -o bare_sdl $(pkg-config --cflags --libs sdl2) */
#include <SDL.h>
#include <string.h>

static Uint32 pixels[480][640];

int main(int argc, char** argv) {
  const char* title = argc > 1 ? argv[1] : "bare-sdl";
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Rect usable = {0, 0, 640, 480};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  int scale = usable.w / 640 < usable.h / 480 ? usable.w / 640 : usable.h / 480;
  if (scale < 1) scale = 1;
  SDL_Window* window =
      SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale,
                       480 * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
  if (!window || !renderer || !texture) return 1;
  SDL_ShowWindow(window);
  /* A picture like the editor's first frame: a white frame round the black map. */
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      pixels[y][x] =
          (x < 459 && y < 459 && (x < 2 || y < 2 || x > 456 || y > 456)) ? 0xFFFFFFFF : 0xFF000000;
  SDL_Rect all = {0, 0, 640, 480};
  SDL_Rect rows = all;
  for (;;) {
    int w, h;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    int s = w / 640 < h / 480 ? w / 640 : h / 480;
    if (s < 1) s = 1;
    SDL_Rect place = {(w - 640 * s) / 2, (h - 480 * s) / 2, 640 * s, 480 * s};
    if (rows.h > 0) {
      SDL_UpdateTexture(texture, &rows, pixels[rows.y], sizeof pixels[0]);
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, NULL, &place);
      SDL_RenderPresent(renderer);
      rows.h = 0;
    }
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) continue;
    if (event.type == SDL_QUIT) break;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) rows = all;
    if (event.type == SDL_MOUSEBUTTONDOWN) {
      int x = (event.button.x - place.x) / s, y = (event.button.y - place.y) / s;
      if (x < 6 || y < 6 || x > 453 || y > 453) continue;
      int cx = 6 + 7 * ((x - 6) / 7), cy = 6 + 7 * ((y - 6) / 7);
      for (int row = cy; row < cy + 7; ++row)
        for (int col = cx; col < cx + 7; ++col) pixels[row][col] = 0xFF0000AA;
      rows.x = 0;
      rows.y = cy;
      rows.w = 640;
      rows.h = 7;
    }
  }
  SDL_Quit();
  return 0;
}
