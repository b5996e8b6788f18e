// The bare SDL program of the start-up figure: what any SDL program does to put a first frame
// on screen, and nothing more. FrameBench runs it inside its own binary, which links every
// library the game links, and as BareSdlStartup, a program of its own that links SDL alone:
// the two apart are what loading the game's libraries costs a fresh process.
#pragma once

#include <SDL.h>
#include <stdio.h>
#include <time.h>

// Plain C (BareSdlStartup is a C program): null pointers are written 0.
// NOLINTBEGIN(modernize-use-nullptr)
enum BareStartupTarget {
  kBareHeadless = 0,        // a 540x960 software surface, as the headless game draws into
  kBareWindow = 1,          // a 540x960 window with SDL's default renderer
  kBareWindowSoftware = 2,  // the same window with SDL's software renderer
};

// Presents one cleared frame, then prints the monotonic clock in seconds on standard output.
static inline int bareStartupFirstFrame(enum BareStartupTarget target) {
  SDL_Renderer* r = 0;
  if (target == kBareHeadless) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    r = surface ? SDL_CreateSoftwareRenderer(surface) : 0;
  } else {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE);
    if (target == kBareWindowSoftware) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r = w ? SDL_CreateRenderer(w, -1, target == kBareWindowSoftware ? SDL_RENDERER_SOFTWARE : 0) : 0;
  }
  if (!r) return 1;
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  double seconds = t.tv_sec;
  seconds += t.tv_nsec * 1e-9;
  printf("%.9f\n", seconds);
  fflush(stdout);
  return 0;
}
// NOLINTEND(modernize-use-nullptr)
