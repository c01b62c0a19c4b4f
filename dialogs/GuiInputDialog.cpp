/*
 * Builds and opens the text-entry dialog. show asks the current engine for a modal window of fixed
 * width, with the height the style picks, and the constructor fills that window with the prompt
 * label, the field and the two buttons. The callback form of show attaches its handler after the
 * window is open and reads the field only when OK is accepted. accept and cancel record the answer
 * in accepted and end the modal loop with code 1 or 2.
 */
#include "dialogs/GuiInputDialog.h"

#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"
#include "core/AppWindow.h"
#include "core/GuiEngine.h"
#include "core/Palette.h"
#include "text/GuiTextCtrl.h"

GuiInputDialog* GuiInputDialog::show(const std::string& prompt, const std::string& title,
                                     const std::string& initialText, uint32_t style) {
    GuiEngine* engine = GuiEngine::current();
    if (!engine) return nullptr;
    // Only the MultiLine bit changes the height: 213 instead of 117. The 96 pixels between them
    // are exactly the taller field (120 instead of 24).
    const int h = (style & MultiLine) ? HeightMulti : HeightSingle;
    return engine->openModal<GuiInputDialog>(title, Width, h, Palette::DialogFace, prompt, initialText, style);
}

GuiInputDialog* GuiInputDialog::show(const std::string& prompt, const std::string& title,
                                     const std::string& initialText, uint32_t style,
                                     std::function<void(const std::string& text)> entered) {
    GuiInputDialog* dialog = show(prompt, title, initialText, style);
    if (dialog) dialog->tabMovesFocus = true;
    // The lambda reads the field at acceptance time, not now, so the callback gets what the user
    // typed.
    if (dialog && entered) dialog->whenAccepted([dialog, entered] { entered(dialog->text()); });
    return dialog;
}

GuiInputDialog::GuiInputDialog(AppWindow* appWindow, int id, int x, int y, int w, int h, SDL_Color colour,
                               const std::string& prompt, const std::string& initialText, uint32_t style)
    : GuiDialog(appWindow, x, y, w, h, colour), style(style) {
    this->id = id;
    add(new GuiLabel(this, -1, 12, 12, w - 24, 20, Palette::Black, prompt, defaultFont, 0));
    const bool multi = (style & MultiLine) != 0;
    textField = new GuiTextCtrl(this, -1, 12, 40, w - 24, multi ? 120 : 24, Palette::White, uiFace,
                                multi ? GuiTextCtrl::MultiLine : 0);
    textField->name = "input";
    textField->setText(initialText);
    add(textField);
    initialFocus = textField;
    // Typing continues the text that is offered.
    textField->cursorIndex = textField->codePointCount();
    // Scrolls so that a cursor placed after a long initial text is in view.
    textField->ensureCursorVisible();
    // Both buttons sit 37 pixels above the bottom edge, right-aligned: OK (id 1) at w-220 and
    // Abbrechen (id 0) at w-112, each 100 wide with 8 pixels between them.
    okButton = new GuiButton(this, 1, w - 220, h - 37, 100, 25, Palette::ButtonFace, "OK", defaultFont, 0);
    okButton->name = "ok";
    add(okButton);
    cancelButton = new GuiButton(this, 0, w - 112, h - 37, 100, 25, Palette::ButtonFace, "Abbrechen", defaultFont, 0);
    cancelButton->name = "cancel";
    add(cancelButton);
}

const char* GuiInputDialog::className() { return "GuiInputDialog"; }

std::string GuiInputDialog::text() const { return textField->getText(); }

// Focus is tested on every call, so once focus moves to a button, Return confirms again.
bool GuiInputDialog::takesEnterKey() { return isMultiLine() && textField->hasFocus; }

void GuiInputDialog::accept() {
    // Set before endModal so the flag already holds the answer when the modal loop ends.
    accepted = true;
    endModal(1);
}

void GuiInputDialog::cancel() {
    accepted = false;
    endModal(2);
}
