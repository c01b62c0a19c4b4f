#pragma once

#include "core/GuiApplication.h"

// Every id the demo gives a menu entry or a widget, in one place. Ids of
// different kinds may share a value: a command names its kind beside its id,
// so the counter button and the search field can both be 5001.
struct DemoIds {
    // Menu entries of the main window; the test dialog reuses the first ones.
    static constexpr int FileNew = 257;
    static constexpr int FileOpen = 258;
    static constexpr int FileSave = 259;
    static constexpr int FileQuit = GuiApplication::QuitValue;
    static constexpr int EditUndo = 2001;
    static constexpr int EditRedo = 2002;
    static constexpr int HelpUndo = 2003;
    static constexpr int HelpRedo = 2004;
    static constexpr int NoCommand = 0;  // entries that only show
    // The recent files submenu, one after the other.
    static constexpr int RecentFirst = 1100;

    // The "Dialoge" menu, one after the other in its order.
    static constexpr int DialogOpen = 8192;
    static constexpr int DialogOpenPng = 8193;
    static constexpr int DialogSave = 8194;
    static constexpr int DialogColor = 8195;
    static constexpr int DialogTest = 8196;
    static constexpr int MessageOk = 8197;
    static constexpr int MessageOkCancel = 8198;
    static constexpr int MessageYesNo = 8199;
    static constexpr int MessageYesNoCancel = 8200;
    static constexpr int MessageOnTop = 8201;
    static constexpr int Input = 8202;
    static constexpr int InputMultiLine = 8203;

    // The test dialog's buttons: the application's modal rules make 1
    // accept and 0 cancel. An accepted dialog ends with the value 1 too.
    static constexpr int DialogAccept = 1;
    static constexpr int DialogCancel = 0;

    // Showcase widgets that report commands.
    static constexpr int Counter = 5001;
    static constexpr int Combo = 100;
    static constexpr int Slider = 2001;
    static constexpr int SpinBox = 3001;
    static constexpr int Gauge = 1001;
    static constexpr int Label1 = 1002;
    static constexpr int Label2 = 1003;
    static constexpr int List = 42;
    static constexpr int Search = 5001;
    static constexpr int SearchResults = 5002;
    static constexpr int Threshold = 2002;
    static constexpr int Tree = 4001;
};
