/*
 * Tracks the modal dialog and the keyboard's text target. `begin` moves the current text target
 * into `saved`, `end` restores it, and `forget` clears targets inside something about to be
 * deleted.
 */
#include "core/ModalState.h"

#include "core/GuiObject.h"
#include "core/IEditable.h"

void ModalState::begin(GuiObject* dialogRoot) {
    saved = current;
    current = nullptr;
    modalRoot = dialogRoot;
}

bool ModalState::end(GuiObject* dialogRoot) {
    if (!dialogRoot || modalRoot != dialogRoot) return false;
    modalRoot = nullptr;
    current = saved;
    saved = nullptr;
    return true;
}

void ModalState::forget(const std::function<bool(GuiObject*)>& inside) {
    // The `IEditable` targets are cast to `GuiObject`; a target that is not a `GuiObject` yields
    // null and is kept.
    auto* currentObject = dynamic_cast<GuiObject*>(current);
    if (currentObject && inside(currentObject)) current = nullptr;
    auto* savedObject = dynamic_cast<GuiObject*>(saved);
    if (savedObject && inside(savedObject)) saved = nullptr;
}
