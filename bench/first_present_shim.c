/* Preloaded into the game by bench/window_backends.sh: writes the milliseconds from
   the program's start (this library's load) to its first SDL_RenderPresent into the
   file named by TR_FIRST_PRESENT_FILE. Works on any build of the game. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static struct timespec start;

__attribute__((constructor)) static void note_start(void) { clock_gettime(CLOCK_MONOTONIC, &start); }

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*) = NULL;
    static int done = 0;
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    if (!done) {
        done = 1;
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        const char* path = getenv("TR_FIRST_PRESENT_FILE");
        FILE* f = path ? fopen(path, "w") : NULL;
        if (f) {
            fprintf(f, "%.1f\n", (now.tv_sec - start.tv_sec) * 1e3 + (now.tv_nsec - start.tv_nsec) / 1e6);
            fclose(f);
        }
    }
}
