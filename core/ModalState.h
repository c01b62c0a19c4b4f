#pragma once

#include <functional>

class GuiObject;
class IEditable;

// Which dialog is modal and which editable widget owns the keyboard. The
// modal state has one beginning and one end: `begin` saves the text target
// and makes the dialog modal; `end` ends it and gives the saved text target
// back. Nothing else writes either. All operations cost O(1).
class ModalState {
public:
    GuiObject* modal() const { return modalRoot; }
    IEditable* textTarget() const { return current; }
    IEditable* savedTextTarget() const { return saved; }

    void begin(GuiObject* dialogRoot);
    // Ends the modal state when dialogRoot is the modal root; false otherwise.
    bool end(GuiObject* dialogRoot);
    // A widget took the keyboard (focus or a press); null for none.
    void setTextTarget(IEditable* target) { current = target; }
    // Forgets the current and the saved text target where `inside` says so
    // (a subtree or a window about to be deleted).
    void forget(const std::function<bool(GuiObject*)>& inside);

private:
    GuiObject* modalRoot = nullptr;
    IEditable* current = nullptr;
    IEditable* saved = nullptr;
};
