#pragma once

#include "core/Palette.h"

// The demo's colours by the names its showcase, menus and dialogs use; the
// values are the toolkit's palette, so a theme changes them in one table.
struct DemoColours {
    static constexpr SDL_Color Grey = Palette::ButtonFace;
    static constexpr SDL_Color LightGrey = Palette::DialogFace;
    static constexpr SDL_Color PanelGrey = Palette::PanelFace;
    static constexpr SDL_Color Field = Palette::Field;
    static constexpr SDL_Color White = Palette::White;
    static constexpr SDL_Color Black = Palette::Black;
    static constexpr SDL_Color DarkGrey = Palette::DarkGrey;
    static constexpr SDL_Color Green = Palette::Green;
};
