#pragma once

#include <SDL2/SDL.h>

// The demo's colours, shared by the showcase, the menus and the dialogs.
struct DemoColours {
    static constexpr SDL_Color Grey{192, 192, 192, 255};
    static constexpr SDL_Color LightGrey{200, 200, 200, 255};
    static constexpr SDL_Color PanelGrey{230, 230, 230, 255};
    static constexpr SDL_Color Field{240, 240, 240, 255};
    static constexpr SDL_Color White{255, 255, 255, 255};
    static constexpr SDL_Color Black{0, 0, 0, 255};
    static constexpr SDL_Color DarkGrey{150, 150, 150, 255};
    static constexpr SDL_Color Green{80, 180, 80, 255};
};
