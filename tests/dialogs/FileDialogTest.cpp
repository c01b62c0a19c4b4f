// File dialogs on a prepared folder: the listing's order, filters and hidden
// names, clicks and double-clicks, typed names, the save dialog's overwrite
// warning, and every file-system failure ending as a message line.

#include "common/GuiTestFixture.h"
#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"
#include "core/SyntheticEvent.h"
#include "dialogs/GuiOpenFileDialog.h"
#include "dialogs/GuiSaveFileDialog.h"
#include "lists/GuiComboBox.h"
#include "lists/GuiListCtrl.h"
#include "support/TempDir.h"
#include "text/GuiTextCtrl.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr SDL_Color kDialogColour{200, 200, 200, 255};

// Each file holds one byte. Only its existence and name matter to the tests.
void makeFile(const std::string& path) { TempDir::write(path, "x"); }

// Runs its scope with the file-system rights of an ordinary user, so that
// permissions bind even when the tests run as the super-user (who then
// lends the folder to "nobody" and takes the effective user id back after).
class AsOrdinaryUser {
public:
    // super is true only when the effective user id is 0; otherwise the scope does nothing. Making
    // the folder 0777 lets the switched user reach and create in it, so only the modes set on
    // entries inside it decide the outcome.
    explicit AsOrdinaryUser(const std::string& folder) : super(geteuid() == 0) {
        if (!super) return;
        chmod(folder.c_str(), 0777);
        // Only the effective id changes; the real and saved ids stay 0, which is what lets the
        // destructor switch back.
        EXPECT_EQ(seteuid(65534), 0);
    }
    ~AsOrdinaryUser() {
        if (super) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    // Copying is deleted so the switch back to the super-user happens once, in the one object that
    // switched.
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    bool super;
};

}  // namespace

class FileDialog : public GuiTest {
protected:
    void SetUp() override {
        start(640, 480);
        // Real names, so every path the dialog builds can be compared.
        folder = fs::canonical(dir.path()).native();
    }

    // Creates a dialog window whose root is the object the factory returns, then makes that dialog
    // modal. It returns null when the window cannot be made.
    template <class Dialog, class... Args>
    Dialog* open(Args... args) {
        // The factory captures args by reference, so it holds only while it is called before open
        // returns.
        AppWindow* aw = engine->createDialogWindow(
            "Datei", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 480, 420, SDL_WINDOW_SHOWN, kDialogColour,
            [&](AppWindow* a, int w, int h, SDL_Color c) -> GuiDialog* {
                return new Dialog(a, -1, 0, 0, w, h, c, args...);
            });
        if (!aw) return nullptr;
        // The cast relies on the window's root being the Dialog the factory built.
        auto* dlg = static_cast<Dialog*>(aw->root);
        // Modality is set here; tests then compare engine->modal() with the dialog.
        engine->setModal(dlg);
        return dlg;
    }
    GuiOpenFileDialog* openAt(const std::string& start, std::vector<std::string> filters = {}) {
        return open<GuiOpenFileDialog>(start, filters);
    }
    GuiSaveFileDialog* saveAt(const std::string& start, const std::string& name = "") {
        // The save dialog's arguments are filters and then the name; no filters are given.
        return open<GuiSaveFileDialog>(start, std::vector<std::string>{}, name);
    }

    // The displayed row texts in list order. Directories appear in brackets and the parent as
    // "[..]".
    static std::vector<std::string> rows(GuiFileDialog* d) {
        std::vector<std::string> out;
        for (const ListItem& item : d->fileList->items) out.push_back(item.text);
        return out;
    }
    int rowOf(GuiFileDialog* d, const std::string& text) {
        const std::vector<std::string> all = rows(d);
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] == text) return int(i);
        // A missing row records a failure and returns -1, which clickRow would turn into a point
        // above the first row.
        ADD_FAILURE() << "no row " << text;
        return -1;
    }
    // A press and release on a row; clicks is SDL's click count.
    void clickRow(GuiFileDialog* d, int row, int clicks = 1) {
        GuiListCtrl* list = d->fileList;
        list->updateBars();
        // Example: with list y 100, rowHeight 20 and scrollY 0, row 2 gives y = 100 + 40 + 10 - 0
        // = 150, the middle of that row, 30 pixels in from the left. updateBars runs first so the
        // row geometry used here is current.
        const int x = list->x + 30, y = list->y + row * list->rowHeight + list->rowHeight / 2 - list->scrollY;
        const uint32_t id = d->appWindow->id;
        // The count goes into SDL's click-count field; the dialog judges a double-click from it,
        // not from timing.
        dispatch(SyntheticEvent::button(SDL_MOUSEBUTTONDOWN, id, x, y, SDL_BUTTON_LEFT, uint8_t(clicks)));
        dispatch(SyntheticEvent::button(SDL_MOUSEBUTTONUP, id, x, y, SDL_BUTTON_LEFT, uint8_t(clicks)));
    }
    void clickOk(GuiFileDialog* d) {
        GuiButton* ok = d->okButton;
        const uint32_t id = d->appWindow->id;
        // A fixed point 50 by 12 pixels into the OK button, which must be at least that large.
        dispatch(SyntheticEvent::button(SDL_MOUSEBUTTONDOWN, id, ok->x + 50, ok->y + 12));
        dispatch(SyntheticEvent::button(SDL_MOUSEBUTTONUP, id, ok->x + 50, ok->y + 12));
    }
    // Only a key-down is sent; the dialog must act on it alone.
    void pressReturn(GuiFileDialog* d) { dispatch(key(SDLK_RETURN, 0, SDL_KEYDOWN, d->appWindow->id)); }
    // The values of all CmdModalClosed commands posted so far, in order. In these tests 1 is
    // accept and 2 is cancel.
    std::vector<int> closedResults() const {
        std::vector<int> out;
        for (const auto& c : engine->commands)
            if (c.id == CmdModalClosed) out.push_back(c.value);
        return out;
    }

    TempDir dir;
    // The canonical path of dir, the base of every expected path.
    std::string folder;
};

TEST_F(FileDialog, ListsDirectoriesThenFilesInByteOrderWithoutHiddenNames) {
    for (const char* d : {"b", "A", "a", ".versteckt"}) fs::create_directory(folder + "/" + d);
    for (const char* f : {"z.txt", "B.txt", "Bild.PNG", "archiv.png.bak", ".geheim.png", "ohne", "x.png"})
        makeFile(folder + "/" + f);

    struct Case {
        std::vector<std::string> filters;
        std::vector<std::string> expected;
    };
    // The expected order is byte order. "A" (0x41) comes before "a" (0x61), and "B.txt" before
    // "Bild.PNG" because '.' (0x2E) is below 'i'. Uppercase "Bild.PNG" comes before lowercase
    // "archiv.png.bak". Names starting with a dot never appear.
    const Case cases[] = {
        {{}, {"[..]", "[A]", "[a]", "[b]", "B.txt", "Bild.PNG", "archiv.png.bak", "ohne", "x.png", "z.txt"}},
        {{".png"}, {"[..]", "[A]", "[a]", "[b]", "Bild.PNG", "x.png"}},
        {{".txt", ".bak"}, {"[..]", "[A]", "[a]", "[b]", "B.txt", "archiv.png.bak", "z.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.filters));
        GuiOpenFileDialog* d = openAt(folder, c.filters);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(rows(d), c.expected);
        // Entries and rows agree in count, so the parent row is an entry too.
        EXPECT_EQ(d->entries.size(), c.expected.size());
        EXPECT_EQ(d->pathLabel->text, folder);
        EXPECT_EQ(d->message(), "");
        // Each dialog is cancelled before the next opens, so only one is modal at a time.
        d->cancel();
    }
}

TEST_F(FileDialog, FilterComparesTheLastExtensionWithoutCase) {
    struct Case {
        const char* name;
        std::vector<std::string> filters;
        bool passes;
    };
    // Only the last extension counts, and case is ignored. "archiv.png.bak" is judged by ".bak",
    // "x.pngx" does not match ".png", and "punkt." ends in "." and so matches the filter ".". An
    // empty filter list passes every name.
    const Case cases[] = {
        {"Bild.PNG", {".png"}, true},   {"bild.png", {".PNG"}, true},     {"archiv.png.bak", {".png"}, false},
        {"ohne", {".png"}, false},      {"ohne", {}, true},               {"x.pn", {".png"}, false},
        {"x.pngx", {".png"}, false},    {"punkt.", {"."}, true},          {"a.jpg", {".png", ".jpg"}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuiFileDialog::passesFilter(c.name, c.filters), c.passes) << c.name;
}

TEST_F(FileDialog, TheRootHasNoParentRowAndTheSelectorOffersIt) {
    GuiOpenFileDialog* d = openAt("/");
    ASSERT_NE(d, nullptr);
    ASSERT_FALSE(d->entries.empty());
    // At "/" the first entry is not the parent, so there is no way up from the root.
    EXPECT_NE(d->entries.front().name, "..");
    ASSERT_FALSE(d->driveSelector->items.empty());
    EXPECT_EQ(d->driveSelector->items.front().text, "/");
    EXPECT_EQ(d->driveSelector->selectedText(), "/");
}

TEST_F(FileDialog, ChoosingARootInTheSelectorChangesThere) {
    GuiOpenFileDialog* d = openAt(folder);
    ASSERT_NE(d, nullptr);
    // Item 0 is "/", as the test before shows.
    d->driveSelector->setSelection(0, true);  // what a choice in the drop-down posts
    EXPECT_EQ(d->currentDirectory, "/");
    EXPECT_EQ(d->pathLabel->text, "/");
}

TEST_F(FileDialog, ASingleClickFillsTheNameOnlyADoubleClickByClickCountAccepts) {
    makeFile(folder + "/eins.txt");
    makeFile(folder + "/zwei.txt");
    GuiOpenFileDialog* d = openAt(folder);
    ASSERT_NE(d, nullptr);
    const int row = rowOf(d, "zwei.txt");

    clickRow(d, row);
    EXPECT_EQ(d->fileName(), "zwei.txt");
    // SDL reports each of these as a first click, so the second one must not accept.
    clickRow(d, row);  // twice, but SDL counts each as a first click
    EXPECT_TRUE(closedResults().empty());
    EXPECT_EQ(engine->modal(), d);

    clickRow(d, rowOf(d, "eins.txt"));
    // The count says double, but the click before was on "eins.txt". The click only fills the
    // name.
    clickRow(d, row, 2);  // a double-click count, but on another row than the last
    EXPECT_TRUE(closedResults().empty());
    EXPECT_EQ(d->fileName(), "zwei.txt");

    // Now the click before was on the same row, so the count of 2 accepts: 1 is posted and the
    // modal slot clears.
    clickRow(d, row, 2);
    EXPECT_EQ(closedResults(), std::vector<int>{1});
    EXPECT_TRUE(d->isAccepted());
    EXPECT_EQ(d->getSelectedPath(), folder + "/zwei.txt");
    EXPECT_EQ(engine->modal(), nullptr);
}

TEST_F(FileDialog, DoubleClickOnADirectoryEntersItAndTheParentRowLeavesIt) {
    fs::create_directories(folder + "/unter/tiefer");
    GuiOpenFileDialog* d = openAt(folder);
    ASSERT_NE(d, nullptr);
    // A name set beforehand shows whether clicks on a directory touch the name field.
    d->setFileName("vorher");

    int row = rowOf(d, "[unter]");
    clickRow(d, row);
    EXPECT_EQ(d->fileName(), "vorher") << "a directory does not fill the name";
    clickRow(d, row, 2);
    EXPECT_EQ(d->currentDirectory, folder + "/unter");
    EXPECT_EQ(rows(d), (std::vector<std::string>{"[..]", "[tiefer]"}));
    // Entering a directory empties the open dialog's name field.
    EXPECT_EQ(d->fileName(), "");

    // A third press of a fast triple-click lands on the new listing: it is a
    // first click there, not a double-click on whatever row it hits.
    clickRow(d, 1, 3);
    // The third press counts as a first click on the new listing, so the folder stays the same.
    EXPECT_EQ(d->currentDirectory, folder + "/unter");

    // Row 0 is "[..]"; a click followed by a double-click goes up one level.
    clickRow(d, 0);
    clickRow(d, 0, 2);
    EXPECT_EQ(d->currentDirectory, folder);
    EXPECT_TRUE(closedResults().empty());
}

TEST_F(FileDialog, TypedNamesAreJoinedToTheFolderOrUsedAsGiven) {
    fs::create_directory(folder + "/ordner");
    makeFile(folder + "/da.txt");
    makeFile(folder + "/ordner/drin.txt");

    struct Case {
        std::string typed;
        std::string message;   // expected message when the dialog stays open
        std::string selected;  // expected path when it accepts
        std::string directory; // where the dialog is afterwards
    };
    // A relative name is joined to the folder and an absolute one used as it is. A directory name
    // enters the directory and keeps the dialog open. A missing file or an empty name leaves a
    // message and no selection.
    const std::vector<Case> cases = {
        {"da.txt", "", folder + "/da.txt", folder},
        {"ordner/drin.txt", "", folder + "/ordner/drin.txt", folder},
        {folder + "/ordner/drin.txt", "", folder + "/ordner/drin.txt", folder},
        {"ordner", "", "", folder + "/ordner"},
        {"fehlt.txt", "Datei nicht gefunden.", "", folder},
        {"", "Bitte eine Datei auswählen.", "", folder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        GuiOpenFileDialog* d = openAt(folder);
        ASSERT_NE(d, nullptr);
        d->setFileName(c.typed);
        pressReturn(d);
        EXPECT_EQ(d->isAccepted(), !c.selected.empty());
        EXPECT_EQ(d->getSelectedPath(), c.selected);
        EXPECT_EQ(d->message(), c.message);
        EXPECT_EQ(d->currentDirectory, c.directory);
        // An accepted dialog is already closed; only one still open is cancelled.
        if (engine->modal() == d) d->cancel();
    }
}

TEST_F(FileDialog, SaveWarnsBeforeOverwritingAndAcceptsTheSecondOk) {
    fs::create_directory(folder + "/ordner");
    makeFile(folder + "/alt.txt");
    const std::string warning = "Datei existiert bereits - nochmal auf \"Speichern\" klicken zum Überschreiben.";

    GuiSaveFileDialog* d = saveAt(folder, "alt.txt");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->okButton->label, "Speichern");
    EXPECT_EQ(d->fileName(), "alt.txt");
    clickOk(d);
    EXPECT_EQ(d->message(), warning);
    EXPECT_TRUE(closedResults().empty());

    // The warning survives other actions; a directory or an empty name
    // clears it, so the next OK on the file warns again.
    d->setFileName("ordner");
    // The directory message replaces the overwrite warning and clears it.
    clickOk(d);
    EXPECT_EQ(d->message(), "Das ist ein Ordner, kein Dateiname.");
    d->setFileName("alt.txt");
    clickOk(d);
    EXPECT_EQ(d->message(), warning);
    d->setFileName("");
    clickOk(d);
    EXPECT_EQ(d->message(), "Bitte einen Dateinamen eingeben.");
    d->setFileName("alt.txt");
    // After the empty name cleared the warning, this OK warns again and posts nothing. The OK
    // after it accepts with 1.
    clickOk(d);
    EXPECT_TRUE(closedResults().empty());
    clickOk(d);
    EXPECT_EQ(closedResults(), std::vector<int>{1});
    EXPECT_EQ(d->getSelectedPath(), folder + "/alt.txt");

    // A name that does not exist yet is accepted on the first OK.
    GuiSaveFileDialog* fresh = saveAt(folder, "neu.txt");
    ASSERT_NE(fresh, nullptr);
    clickOk(fresh);
    EXPECT_TRUE(fresh->isAccepted());
    EXPECT_EQ(fresh->getSelectedPath(), folder + "/neu.txt");
}

TEST_F(FileDialog, EscapeAndTheCancelButtonCancel) {
    GuiSaveFileDialog* d = saveAt(folder, "x.txt");
    ASSERT_NE(d, nullptr);
    dispatch(key(SDLK_ESCAPE, 0, SDL_KEYDOWN, d->appWindow->id));
    EXPECT_EQ(closedResults(), std::vector<int>{2});
    EXPECT_FALSE(d->isAccepted());
    EXPECT_EQ(d->getSelectedPath(), "");

    GuiOpenFileDialog* o = openAt(folder);
    ASSERT_NE(o, nullptr);
    GuiButton* cancel = o->cancelButton;
    dispatch(SyntheticEvent::button(SDL_MOUSEBUTTONDOWN, o->appWindow->id, cancel->x + 5, cancel->y + 5));
    dispatch(SyntheticEvent::button(SDL_MOUSEBUTTONUP, o->appWindow->id, cancel->x + 5, cancel->y + 5));
    // Commands are not cleared between the two dialogs, so both cancels show, each with 2.
    EXPECT_EQ(closedResults(), (std::vector<int>{2, 2}));
}

// ---------------------------------------------------------------------------
// A real file system

TEST_F(FileDialog, BrokenLinksAndLinkLoopsAreLeftOutOfTheListing) {
    makeFile(folder + "/echt.txt");
    fs::create_symlink(folder + "/gibtsnicht", folder + "/kaputt");
    fs::create_symlink(folder + "/schleife2", folder + "/schleife1");
    fs::create_symlink(folder + "/schleife1", folder + "/schleife2");
    fs::create_symlink(folder + "/echt.txt", folder + "/verweis.txt");

    GuiOpenFileDialog* d = openAt(folder);
    ASSERT_NE(d, nullptr);
    // The broken link and both loop links are left out. The link to a real file is listed as a
    // file under its own name.
    EXPECT_EQ(rows(d), (std::vector<std::string>{"[..]", "echt.txt", "verweis.txt"}));
    EXPECT_EQ(d->message(), "");

    for (const char* typed : {"kaputt", "schleife1"}) {
        d->setFileName(typed);
        pressReturn(d);
        // Typed names of left-out links end as "not found", and the dialog stays modal.
        EXPECT_EQ(d->message(), "Datei nicht gefunden.") << typed;
        EXPECT_EQ(engine->modal(), d);
    }
}

TEST_F(FileDialog, ANameThatIsNotUtf8IsShownReadableAndReturnedByteExact) {
    const std::string raw = "caf\xE9-\xFF.txt";
    makeFile(folder + "/" + raw);
    GuiOpenFileDialog* d = openAt(folder);
    ASSERT_NE(d, nullptr);
    // The row text differs from the raw bytes, so the row is found by its shown form.
    const std::string shown = "caf\xEF\xBF\xBD-\xEF\xBF\xBD.txt";
    const int row = rowOf(d, shown);
    ASSERT_GE(row, 0);

    clickRow(d, row);
    EXPECT_EQ(d->fileName(), shown);
    clickOk(d);
    EXPECT_TRUE(d->isAccepted());
    // The name field holds the shown form, yet the accepted path carries the raw bytes and exists
    // on disk.
    EXPECT_EQ(d->getSelectedPath(), folder + "/" + raw);
    EXPECT_TRUE(fs::exists(d->getSelectedPath()));
}

TEST_F(FileDialog, AFileDeletedAfterListingStaysUnchosenWithAMessage) {
    makeFile(folder + "/weg.txt");
    GuiOpenFileDialog* d = openAt(folder);
    ASSERT_NE(d, nullptr);
    clickRow(d, rowOf(d, "weg.txt"));
    fs::remove(folder + "/weg.txt");
    // Existence is checked again at OK, so a file removed after the listing is refused.
    clickOk(d);
    EXPECT_EQ(d->message(), "Datei nicht gefunden.");
    EXPECT_FALSE(d->isAccepted());
    EXPECT_EQ(engine->modal(), d);
}

TEST_F(FileDialog, AMissingStartFolderSaysSoAndCanBeLeft) {
    const std::string missing = folder + "/fehlt/auch";
    GuiOpenFileDialog* d = openAt(missing);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->message(), "Verzeichnis kann nicht gelesen werden: " + missing);
    // An unreadable start folder still lists the parent row, so there is a way out.
    EXPECT_EQ(rows(d), std::vector<std::string>{"[..]"});

    // Up leads to the nearest folder that exists.
    clickRow(d, 0);
    // From folder/fehlt/auch, going up skips folder/fehlt, which does not exist either, and lands
    // on folder; the message clears.
    clickRow(d, 0, 2);
    EXPECT_EQ(d->currentDirectory, folder);
    EXPECT_EQ(d->message(), "");

    d->changeDirectory(folder + "/nirgends");
    EXPECT_EQ(d->message(), "Verzeichnis nicht gefunden: " + folder + "/nirgends");
    EXPECT_EQ(d->currentDirectory, folder) << "an unknown folder keeps the previous one";
}

TEST_F(FileDialog, AnEmptyStartFolderIsTheWorkingDirectory) {
    GuiOpenFileDialog* d = openAt("");
    ASSERT_NE(d, nullptr);
    // An empty start is taken as the process's current directory.
    EXPECT_EQ(d->currentDirectory, fs::current_path().native());
    EXPECT_EQ(d->message(), "");
}

TEST_F(FileDialog, AFolderThatVanishedLeavesOnlyTheWayUp) {
    // The folder vanishes under the open dialog: listing it again fails.
    fs::create_directory(folder + "/fluechtig");
    GuiOpenFileDialog* d = openAt(folder + "/fluechtig");
    ASSERT_NE(d, nullptr);
    fs::remove(folder + "/fluechtig");
    // Reloading after the removal fails. The message names the vanished path and only the parent
    // row stays.
    d->reload();
    EXPECT_EQ(d->message(), "Verzeichnis kann nicht gelesen werden: " + folder + "/fluechtig");
    EXPECT_EQ(rows(d), std::vector<std::string>{"[..]"});
}

TEST_F(FileDialog, AFolderWithoutReadPermissionLeavesOnlyTheWayUp) {
    GuiOpenFileDialog* d = openAt(folder);
    ASSERT_NE(d, nullptr);
    fs::create_directory(folder + "/gesperrt");
    makeFile(folder + "/gesperrt/innen.txt");
    // Mode 0 denies reading to everyone but the super-user, hence the switch to an ordinary user.
    chmod((folder + "/gesperrt").c_str(), 0);
    AsOrdinaryUser ordinary(folder);
    d->changeDirectory(folder + "/gesperrt");
    EXPECT_EQ(d->message(), "Verzeichnis kann nicht gelesen werden: " + folder + "/gesperrt");
    EXPECT_EQ(rows(d), std::vector<std::string>{"[..]"});
    chmod((folder + "/gesperrt").c_str(), 0700);
}

// ---------------------------------------------------------------------------
// Saving only where a file can be made; the user's input kept

TEST_F(FileDialog, SaveRefusesAPathThatCannotBeWrittenAndStaysOpenWithTheReason) {
    makeFile(folder + "/vorhanden.txt");
    fs::create_directory(folder + "/ordner");
    // 300 bytes is longer than a single name may be on common file systems (255 bytes).
    const std::string tooLong(300, 'a');
    struct Case {
        std::string typed;
        std::string message;
    };
    // A missing folder is reported at its first missing part, as in "gibtsnicht/auch". A regular
    // file used as a folder, a trailing slash, an existing folder, a name part that is too long,
    // and a place where no file can be made each have their own message.
    const std::vector<Case> cases = {
        {"gibtsnicht/x.txt", "Ordner nicht gefunden: " + folder + "/gibtsnicht"},
        {"gibtsnicht/auch/x.txt", "Ordner nicht gefunden: " + folder + "/gibtsnicht"},
        {"vorhanden.txt/x.txt", "Das ist kein Ordner: " + folder + "/vorhanden.txt"},
        {"neu/", "Kein Dateiname: der Name endet mit \"/\"."},
        {"ordner/", "Das ist ein Ordner, kein Dateiname."},
        {tooLong, "Der Name ist zu lang für das Dateisystem."},
        {"ordner/" + tooLong + "/x.txt", "Der Name ist zu lang für das Dateisystem."},
        {"/proc/neu.txt", "Datei kann hier nicht angelegt werden: /proc/neu.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        GuiSaveFileDialog* d = saveAt(folder, c.typed);
        ASSERT_NE(d, nullptr);
        clickOk(d);
        EXPECT_EQ(d->message(), c.message);
        EXPECT_FALSE(d->isAccepted());
        EXPECT_EQ(d->getSelectedPath(), "");
        EXPECT_EQ(engine->modal(), d);
        EXPECT_TRUE(closedResults().empty());
        d->cancel();
        // Commands are cleared after each case, so the empty check on closedResults holds for the
        // next one.
        engine->commands.clear();
    }
    // Trying leaves nothing behind.
    GuiSaveFileDialog* d = saveAt(folder, "ordner/neu.txt");
    ASSERT_NE(d, nullptr);
    clickOk(d);
    EXPECT_TRUE(d->isAccepted());
    EXPECT_EQ(d->getSelectedPath(), folder + "/ordner/neu.txt");
    // Accepting checks that the file can be made but leaves no file behind.
    EXPECT_FALSE(fs::exists(folder + "/ordner/neu.txt"));
}

TEST_F(FileDialog, WithoutPermissionBothDialogsSaySoInsteadOfNotFound) {
    fs::create_directory(folder + "/nurlesen");
    makeFile(folder + "/nurlesen/da.txt");
    makeFile(folder + "/schreibgeschuetzt.txt");
    makeFile(folder + "/geheim.txt");
    fs::create_directory(folder + "/zu");
    makeFile(folder + "/zu/innen.txt");
    // nurlesen is read-only with a writable file inside. schreibgeschuetzt.txt is read-only,
    // geheim.txt is closed and zu is closed, so each case below is a denial, not a missing file.
    chmod((folder + "/nurlesen").c_str(), 0555);
    chmod((folder + "/nurlesen/da.txt").c_str(), 0666);
    chmod((folder + "/schreibgeschuetzt.txt").c_str(), 0444);
    chmod((folder + "/geheim.txt").c_str(), 0);
    chmod((folder + "/zu").c_str(), 0);
    AsOrdinaryUser ordinary(folder);

    struct Case {
        bool save;
        std::string typed;
        std::string message;
    };
    const std::vector<Case> cases = {
        {true, "nurlesen/neu.txt", "Zugriff verweigert: " + folder + "/nurlesen/neu.txt"},
        {true, "schreibgeschuetzt.txt", "Zugriff verweigert: " + folder + "/schreibgeschuetzt.txt"},
        {true, "zu/innen.txt", "Zugriff verweigert: " + folder + "/zu/innen.txt"},
        {false, "geheim.txt", "Zugriff verweigert: " + folder + "/geheim.txt"},
        {false, "zu/innen.txt", "Zugriff verweigert: " + folder + "/zu/innen.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        GuiFileDialog* d = c.save ? static_cast<GuiFileDialog*>(saveAt(folder, c.typed)) : openAt(folder);
        ASSERT_NE(d, nullptr);
        d->setFileName(c.typed);
        clickOk(d);
        EXPECT_EQ(d->message(), c.message);
        EXPECT_FALSE(d->isAccepted());
        EXPECT_EQ(engine->modal(), d);
        d->cancel();
    }
    // A file in a read-only folder may still be overwritten when it allows it.
    GuiSaveFileDialog* d = saveAt(folder, "nurlesen/da.txt");
    ASSERT_NE(d, nullptr);
    // da.txt exists, so the first OK warns about overwriting and the second accepts, although its
    // folder is read-only.
    clickOk(d);
    clickOk(d);
    EXPECT_TRUE(d->isAccepted());
}

TEST_F(FileDialog, SaveKeepsTheTypedNameWhenTheFolderChangesOpenEmptiesIt) {
    fs::create_directory(folder + "/unter");
    for (bool save : {true, false}) {
        SCOPED_TRACE(save ? "save" : "open");
        GuiFileDialog* d = save ? static_cast<GuiFileDialog*>(saveAt(folder)) : openAt(folder);
        ASSERT_NE(d, nullptr);
        d->setFileName("bericht.txt");
        const int row = rowOf(d, "[unter]");
        clickRow(d, row);
        clickRow(d, row, 2);
        EXPECT_EQ(d->currentDirectory, folder + "/unter");
        // Entering a folder keeps the save dialog's typed name and empties the open dialog's.
        EXPECT_EQ(d->fileName(), save ? "bericht.txt" : "");
        d->setFileName("bericht.txt");
        d->driveSelector->setSelection(0, true);  // the root, chosen in the selector
        EXPECT_EQ(d->currentDirectory, "/");
        EXPECT_EQ(d->fileName(), save ? "bericht.txt" : "");
        d->cancel();
    }
}

TEST_F(FileDialog, AnOpenDropDownTakesEscapeAndReturnBeforeTheDialog) {
    GuiSaveFileDialog* d = saveAt(folder, "mein.txt");
    ASSERT_NE(d, nullptr);
    GuiComboBox* drive = d->driveSelector;
    const uint32_t id = d->appWindow->id;
    auto openDropDown = [&] {
        dispatch(SyntheticEvent::button(SDL_MOUSEBUTTONDOWN, id, drive->x + 20, drive->y + 10));
        dispatch(SyntheticEvent::button(SDL_MOUSEBUTTONUP, id, drive->x + 20, drive->y + 10));
        ASSERT_FALSE(d->popups.empty());
    };
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_RETURN, SDLK_KP_ENTER}) {
        SCOPED_TRACE(SDL_GetKeyName(k));
        openDropDown();
        // The key goes to the open drop-down first. It closes the drop-down and does not cancel,
        // accept or change the name.
        dispatch(key(k, 0, SDL_KEYDOWN, id));
        EXPECT_TRUE(d->popups.empty());  // the key closed the drop-down
        EXPECT_EQ(engine->modal(), d);
        EXPECT_TRUE(closedResults().empty());
        EXPECT_FALSE(d->isAccepted());
        EXPECT_EQ(d->fileName(), "mein.txt");
    }
    // With the drop-down closed, the keys belong to the dialog again.
    dispatch(key(SDLK_ESCAPE, 0, SDL_KEYDOWN, id));
    EXPECT_EQ(closedResults(), std::vector<int>{2});
}

TEST_F(FileDialog, ALongMessageWrapsInRedBesideTheButtonsAndInsideTheWindow) {
    makeFile(folder + "/alt.txt");
    GuiSaveFileDialog* d = saveAt(folder, "alt.txt");
    ASSERT_NE(d, nullptr);
    clickOk(d);
    ASSERT_EQ(d->message(), "Datei existiert bereits - nochmal auf \"Speichern\" klicken zum Überschreiben.");

    AppWindow* aw = d->appWindow;
    const SDL_Rect all{0, 0, d->w, d->h};
    std::vector<Uint32> pixels(size_t(all.w) * size_t(all.h));
    d->draw(aw->renderer);
    // In RGBA8888 red sits in the top byte of each Uint32, hence the shifts below. The pitch is
    // the width times 4 bytes.
    ASSERT_EQ(SDL_RenderReadPixels(aw->renderer, &all, SDL_PIXELFORMAT_RGBA8888, pixels.data(), all.w * 4), 0);
    const SDL_Rect area = d->messageLabel->rect();
    const SDL_Rect ok = d->okButton->rect();
    int red = 0, outside = 0, firstRow = all.h, lastRow = -1;
    for (int yy = 0; yy < all.h; ++yy)
        for (int xx = 0; xx < all.w; ++xx) {
            const Uint32 p = pixels[size_t(yy) * size_t(all.w) + size_t(xx)];
            const int r = int(p >> 24), g = int((p >> 16) & 0xFF), b = int((p >> 8) & 0xFF);
            // A pixel counts as red when r is at least 150 and g and b are at most 90.
            if (r < 150 || g > 90 || b > 90) continue;
            ++red;
            const SDL_Point pt{xx, yy};
            // A red pixel counts as outside when it lies outside the message area or inside the OK
            // button.
            outside += !SDL_PointInRect(&pt, &area) || SDL_PointInRect(&pt, &ok);
            firstRow = std::min(firstRow, yy);
            lastRow = std::max(lastRow, yy);
        }
    EXPECT_GT(red, 200);
    EXPECT_EQ(outside, 0);
    EXPECT_LT(area.x + area.w, ok.x);  // beside the button, not under it
    EXPECT_GT(lastRow - firstRow, TTF_FontLineSkip(defaultFont));  // more than one line
    // Whole, not cut short: the lines put together give the message.
    std::string shown;
    // The lines are joined with single spaces. Equality means the wrapping broke only at spaces
    // and dropped nothing.
    for (const std::string& line : d->messageLabel->displayLines()) shown += (shown.empty() ? "" : " ") + line;
    EXPECT_EQ(shown, d->message());

    // A message longer than the room ends in an ellipsis, still inside.
    d->changeDirectory(folder + "/" + std::string(200, 'x') + "/" + std::string(200, 'y'));
    const std::vector<std::string>& lines = d->messageLabel->displayLines();
    ASSERT_FALSE(lines.empty());
    // The ellipsis is three bytes in UTF-8, hence the last 3 bytes of the last line.
    EXPECT_EQ(lines.back().substr(lines.back().size() - 3), "\xE2\x80\xA6");
    d->cancel();
}
