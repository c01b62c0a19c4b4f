#pragma once

#include "core/GuiWindow.h"
#include "core/Signal.h"

// Root of a modal dialog window. Enter accepts, Escape cancels; ending the
// modal state posts CmdModalClosed with the result. A dialog window nobody
// made modal becomes modal when one of its buttons is used, so OK and
// Cancel work there too.
//
// Beside the command, `closed` tells listeners the result (1 OK, 2 Cancel,
// a message box its answer) as the dialog ends; the one-call `show`
// functions of the dialogs hand it to a callback.
class GuiDialog : public GuiWindow {
public:
    using GuiWindow::GuiWindow;

    virtual void accept();
    virtual void cancel();
    virtual void onCommand(GuiEvent& ev);
    // True while Return and keypad Enter belong to the focused widget (a
    // multi-line field) instead of accepting the dialog; they then reach the
    // dialog's handleEvent like any other key.
    virtual bool takesEnterKey();

    // Ends the modal state with a result (1 OK, 2 Cancel, ...) when this
    // dialog is the modal one: posts CmdModalClosed and restores the text
    // target. Returns false when the dialog was not modal.
    bool endModal(int result);

    Signal<int> closed;
    // Calls `then` once the dialog ends with OK (result 1).
    void whenAccepted(std::function<void()> then);

    // The widget that gets the keyboard when the dialog opens; null for none.
    GuiObject* initialFocus = nullptr;
};
