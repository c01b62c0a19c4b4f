#pragma once

#include <SDL2/SDL.h>

// Every colour the toolkit draws with, named by what it is used for. A theme
// changes this table and nothing else. Several roles share a value today;
// they keep separate names so that one can change without the others.
// Everything here is a compile-time constant; setDrawColour is one SDL call.
struct Palette {
    // Ink and paper.
    static constexpr SDL_Color Black{0, 0, 0, 255};
    static constexpr SDL_Color White{255, 255, 255, 255};
    // What a cached widget's picture is cleared to before it is drawn.
    static constexpr SDL_Color Clear{0, 0, 0, 0};

    // Faces: buttons, dialogs, panels, fields.
    static constexpr SDL_Color ButtonFace{192, 192, 192, 255};
    static constexpr SDL_Color ButtonShadow{128, 128, 128, 255};
    static constexpr SDL_Color DialogFace{200, 200, 200, 255};
    static constexpr SDL_Color LightFace{220, 220, 220, 255};
    static constexpr SDL_Color PanelFace{230, 230, 230, 255};
    static constexpr SDL_Color Field{240, 240, 240, 255};
    static constexpr SDL_Color DarkGrey{150, 150, 150, 255};
    static constexpr SDL_Color Green{80, 180, 80, 255};

    // Lines and frames.
    static constexpr SDL_Color Border{120, 120, 120, 255};
    static constexpr SDL_Color Outline{80, 80, 80, 255};
    static constexpr SDL_Color Sash{200, 200, 200, 255};
    static constexpr SDL_Color InactiveTab{210, 210, 210, 255};
    static constexpr SDL_Color StatusDivider{160, 160, 160, 255};
    static constexpr SDL_Color SearchIcon{100, 100, 100, 255};
    static constexpr SDL_Color PressedArrow{180, 180, 180, 255};
    static constexpr SDL_Color FocusFrame{32, 96, 208, 255};

    // Scroll bars.
    static constexpr SDL_Color ScrollTrack{230, 230, 230, 255};
    static constexpr SDL_Color ScrollThumb{160, 160, 160, 255};

    // Selections and text.
    static constexpr SDL_Color Selection{0, 120, 215, 255};
    static constexpr SDL_Color SelectedText{255, 255, 255, 255};
    static constexpr SDL_Color TextSelection{0, 0, 255, 255};
    static constexpr SDL_Color HtmlSelection{51, 153, 255, 90};
    static constexpr SDL_Color Link{0, 0, 238, 255};
    static constexpr SDL_Color ErrorText{200, 0, 0, 255};
    static constexpr SDL_Color Tooltip{255, 255, 225, 255};

    // Menus.
    static constexpr SDL_Color MenuHighlight{0, 0, 150, 255};
    static constexpr SDL_Color MenuHighlightEdge{160, 160, 200, 255};

    // Lists, trees and the property grid.
    static constexpr SDL_Color HeaderFace{225, 225, 225, 255};
    static constexpr SDL_Color GridLine{210, 210, 210, 255};
    static constexpr SDL_Color Expander{90, 90, 90, 255};
    static constexpr SDL_Color PropertyText{20, 20, 20, 255};
    static constexpr SDL_Color PropertyCategory{210, 210, 210, 255};
    static constexpr SDL_Color PropertySelection{190, 220, 255, 255};
    static constexpr SDL_Color PropertyRowLine{200, 200, 200, 255};
    static constexpr SDL_Color PropertyStripEdge{140, 140, 140, 255};
    static constexpr SDL_Color PropertyScrollThumb{180, 180, 180, 255};
    static constexpr SDL_Color HtmlPageBorder{180, 180, 180, 255};

    // The colour dialog's sliders.
    static constexpr SDL_Color SliderTrack{100, 150, 220, 255};
    static constexpr SDL_Color SliderThumb{60, 60, 60, 255};

    // The demonstration's pointer.
    static constexpr SDL_Color PointerRing{240, 208, 91, 255};
    static constexpr SDL_Color PointerInk{7, 12, 15, 255};
    static constexpr SDL_Color PointerFill{245, 250, 243, 255};

    // Sets the renderer's draw colour.
    static void setDrawColour(SDL_Renderer* r, SDL_Color c) { SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a); }
};
