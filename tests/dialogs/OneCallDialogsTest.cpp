// Dialogs opened in one call hand their answer to a callback; a dialog
// window nobody made modal still answers its buttons.
#include "common/GuiTestFixture.h"

#include "controls/GuiButton.h"
#include "dialogs/GuiColorPickerDialog.h"
#include "dialogs/GuiInputDialog.h"
#include "dialogs/GuiMessageBoxDialog.h"
#include "dialogs/GuiOpenFileDialog.h"
#include "dialogs/GuiSaveFileDialog.h"
#include "text/GuiTextCtrl.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Each test gets a fresh 640x480 window from start(); windowList.back() is the window opened last,
// so press() sends its key to the dialog on top.
class OneCallDialogs : public GuiTest {
protected:
    void SetUp() override { start(640, 480); }
    // A key to the dialog on top, as the user would press it.
    void press(SDL_Keycode sym) { dispatch(key(sym, 0, SDL_KEYDOWN, windowList.back()->id)); }
};

// Return must hand the dialog's value to the callback once, and Escape must stay silent for input
// and colour while the message box reports it as Cancel.
TEST_F(OneCallDialogs, AnswersReachTheCallbackOnceAndCancelOnlyWhereItIsAnAnswer) {
    // Each case opens a dialog, ends it with a key and names what the
    // callback heard ("" for nothing).
    std::vector<std::string> heard;
    // One row per dialog: a label for the trace, how to open it, the key that ends it, and the
    // strings the callback is expected to add to heard.
    const struct {
        const char* what;
        std::function<void()> open;
        SDL_Keycode key;
        std::vector<std::string> expected;
    } cases[] = {
        {"input, Return", [&] { GuiInputDialog::show("Name?", "Eingabe", "Anna", 0, [&](const std::string& t) { heard.push_back(t); }); },
         SDLK_RETURN, {"Anna"}},
        {"input, Escape", [&] { GuiInputDialog::show("Name?", "Eingabe", "Anna", 0, [&](const std::string& t) { heard.push_back(t); }); },
         SDLK_ESCAPE, {}},
        {"colour, Return",
         [&] {
             // Only r, g and b are written out, so the expected "10,20,30" shows that the start
             // colour came back unchanged and that alpha is not compared.
             GuiColorPickerDialog::show(SDL_Color{10, 20, 30, 255}, [&](SDL_Color c) {
                 heard.push_back(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
             });
         },
         SDLK_RETURN, {"10,20,30"}},
        {"colour, Escape", [&] { GuiColorPickerDialog::show(SDL_Color{10, 20, 30, 255}, [&](SDL_Color) { heard.push_back("?"); }); },
         SDLK_ESCAPE, {}},
        {"message box, Escape answers too",
         [&] {
             // With Yes, No and Cancel all offered, Escape has a button to mean, so the callback
             // gets ResultCancel instead of nothing.
             GuiMessageBoxDialog::show("Wirklich?", "Frage",
                                       GuiMessageBoxDialog::StyleYes | GuiMessageBoxDialog::StyleNo |
                                           GuiMessageBoxDialog::StyleCancel,
                                       [&](int result) { heard.push_back(std::to_string(result)); });
         },
         SDLK_ESCAPE, {std::to_string(GuiMessageBoxDialog::ResultCancel)}},
    };
    // heard is cleared before each case, so a late answer from one dialog would show up only as a
    // difference in its own case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        c.open();
        // Two windows means the main one plus the dialog; stopping here keeps the keys from going
        // to the main window.
        ASSERT_EQ(windowList.size(), 2u);
        ASSERT_NE(engine->modal(), nullptr) << "opened modal";
        press(c.key);
        press(c.key);  // a second key reaches no dialog: nothing heard twice
        // The window count and the modal state are checked only after two frames, so the dialog is
        // not required to close during the key press itself.
        frames(2);
        EXPECT_EQ(heard, c.expected);
        EXPECT_EQ(windowList.size(), 1u) << "closed";
        EXPECT_EQ(engine->modal(), nullptr);
    }
}

// The folder is named after the process id, so runs at the same time do not share files.
TEST_F(OneCallDialogs, FileDialogsHandThePathOver) {
    const fs::path dir = fs::temp_directory_path() / ("onecall-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The file really exists, so the open dialog can accept the typed name.
    std::ofstream(dir / "liste.txt") << "x";
    std::vector<std::string> heard;

    GuiOpenFileDialog* open = GuiOpenFileDialog::show(dir.string(), [&](const std::string& p) { heard.push_back(p); });
    ASSERT_NE(open, nullptr);
    // Typing the name and pressing Return picks the file without clicking the list.
    open->fileNameField->setText("liste.txt");
    press(SDLK_RETURN);
    frames(2);
    GuiSaveFileDialog* save =
        GuiSaveFileDialog::show(dir.string(), "neu.txt", [&](const std::string& p) { heard.push_back(p); });
    ASSERT_NE(save, nullptr);
    press(SDLK_RETURN);
    frames(2);
    // The expected paths go through fs::canonical, so a temp directory reached through a symbolic
    // link must still match the path the dialogs hand over.
    EXPECT_EQ(heard, (std::vector<std::string>{(fs::canonical(dir) / "liste.txt").string(),
                                               (fs::canonical(dir) / "neu.txt").string()}));
    fs::remove_all(dir);
}

// The window is only created, never made modal, yet clicking a button must still end the dialog.
TEST_F(OneCallDialogs, ADialogWindowNobodyMadeModalStillAnswersItsButtons) {
    AppWindow* aw = engine->createDialogWindow("Dialog", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 200, 100,
                                               SDL_WINDOW_SHOWN, SDL_Color{230, 230, 230, 255});
    ASSERT_NE(aw, nullptr);
    ASSERT_EQ(engine->modal(), nullptr);
    // The cast is unchecked; the test relies on a dialog window's root being a GuiDialog.
    auto* dialog = static_cast<GuiDialog*>(aw->root);
    std::vector<int> results;
    dialog->closed.connect([&](int r) { results.push_back(r); });
    // The button spans x 20..80 and y 40..64, so the clicks at (50, 52) land on it; its id 1
    // becomes the result.
    dialog->add(new GuiButton(nullptr, 1, 20, 40, 60, 24, SDL_Color{200, 200, 200, 255}, "OK", defaultFont, 0));
    // Two full clicks are sent, and only one result may arrive, so the second click must not reach
    // an ended dialog.
    for (int i = 0; i < 2; ++i) {
        dispatch(button(SDL_MOUSEBUTTONDOWN, 50, 52, SDL_BUTTON_LEFT, aw->id));
        dispatch(button(SDL_MOUSEBUTTONUP, 50, 52, SDL_BUTTON_LEFT, aw->id));
    }
    EXPECT_EQ(results, std::vector<int>{1}) << "ended once, with OK";
    bool closedPosted = false;
    // The answer must also be posted as a CmdModalClosed command carrying the button's id.
    for (const auto& c : engine->commands) closedPosted |= c.id == CmdModalClosed && c.value == 1;
    EXPECT_TRUE(closedPosted);
    // The id is copied first because the window, and aw with it, may be gone after the frames.
    const uint32_t id = aw->id;
    frames(2);
    EXPECT_EQ(engine->findWindow(id), nullptr);
}

TEST_F(OneCallDialogs, TabMovesThroughADialogOpenedWithACallback) {
    GuiInputDialog* dialog = GuiInputDialog::show("Name?", "Eingabe", "Anna", 0, [](const std::string&) {});
    ASSERT_NE(dialog, nullptr);
    // Focus starts in the text field.
    ASSERT_EQ(dialog->focus, dialog->textField);
    press(SDLK_TAB);
    EXPECT_NE(dialog->focus, dialog->textField);
    // Tab moves the focus and must not be typed into the field as text.
    EXPECT_EQ(dialog->textField->getText(), "Anna") << "no tab typed into the field";
    // Escape and two frames close the dialog before the test ends.
    press(SDLK_ESCAPE);
    frames(2);
}
