/*
 * A single-line text control that serves as a property grid's cell editor: attachTo installs a
 * factory on the grid that builds one over a cell and fills it with the cell's value. Enter
 * commits and Escape cancels, each handing the focus back to the grid. Losing focus also commits,
 * wheel events go to the grid, and destruction tells the grid that its editor is gone.
 */
#include "text/GuiPGTextEditor.h"

#include "core/GuiWindow.h"
#include "core/Palette.h"
#include "lists/GuiPropertyGrid.h"

namespace {

// Moves the keyboard focus back to the grid, when it still has a window.
void focusGrid(GuiPropertyGrid* g) {
    if (g && g->window) g->window->setFocus(g);
}

}  // namespace

GuiPGTextEditor::GuiPGTextEditor(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color bgColor,
                                 FT_Face face, GuiPropertyGrid* grid)
    : GuiTextCtrl(parent, id, x, y, w, h, bgColor, face, 0), grid(grid) {}

GuiPGTextEditor::~GuiPGTextEditor() {
    if (grid) grid->editorDestroyed(this);
}

void GuiPGTextEditor::attachTo(GuiPropertyGrid& target) {
    target.editorFactory = [](GuiPropertyGrid& g, int editorId, const SDL_Rect& cell,
                              const std::string& value) -> IPGCellEditor* {
        // Flags 0 make the editor single-line, and it is placed on the grid's window at the cell's
        // rectangle.
        auto* e = new GuiPGTextEditor(g.window, editorId, cell.x, cell.y, cell.w, cell.h, Palette::Field,
                                      g.editorFace, &g);
        e->setText(value);
        return e;
    };
}

bool GuiPGTextEditor::isScrollable() { return true; }
const char* GuiPGTextEditor::className() { return "GuiPGTextEditor"; }

void GuiPGTextEditor::handleEvent(GuiEvent& ev) {
    if (ev.kind == GuiEvent::Input && ev.sdl && grid) {
        const SDL_Event& e = *ev.sdl;
        // The grid may let go of this editor while handling these; keep it.
        GuiPropertyGrid* g = grid;
        if (e.type == SDL_MOUSEWHEEL) {
            g->handleEvent(ev);
            return;
        }
        if (e.type == SDL_KEYDOWN) {
            const SDL_Keycode sym = e.key.keysym.sym;
            if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
                // After commitEdit or cancelEdit only the saved pointer is used, because the grid
                // may have released this editor meanwhile.
                g->commitEdit();
                focusGrid(g);
                return;
            }
            if (sym == SDLK_ESCAPE) {
                g->cancelEdit();
                focusGrid(g);
                return;
            }
        }
    }
    GuiTextCtrl::handleEvent(ev);
}

void GuiPGTextEditor::focusLost() {
    // The base class first clears the selection; the grid then takes the text as committed.
    GuiTextCtrl::focusLost();
    if (grid) grid->commitEdit();
}
