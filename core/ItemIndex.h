#pragma once

#include <string>

// How scripts name the rows of a widget: "NAME.N" with N a decimal index
// counted from 0, or "NAME.LAST" for the last one, NAME being the widget's
// name. Widgets with rows (lists, trees, the status bar's fields, the menu
// bar's titles) read their item names through here.
struct ItemIndex {
    // The part after "NAME." when item starts with it and name is not
    // empty; false otherwise (or when nothing follows the dot).
    static bool keyOf(const std::string& item, const std::string& name, std::string& key);
    // The index "N" or "LAST" names among count rows, or -1 (a key that is
    // no plain decimal, an index past the rows, or no rows at all).
    static int parse(const std::string& key, int count);
};
