#include "core/ItemIndex.h"

bool ItemIndex::keyOf(const std::string& item, const std::string& name, std::string& key) {
    if (name.empty() || item.size() <= name.size() + 1 || item.compare(0, name.size(), name) != 0 ||
        item[name.size()] != '.')
        return false;
    key = item.substr(name.size() + 1);
    return true;
}

int ItemIndex::parse(const std::string& key, int count) {
    if (count <= 0) return -1;
    if (key == "LAST") return count - 1;
    // Nine digits at most: no overflow, and more rows than that do not fit an int anyway.
    if (key.empty() || key.size() > 9 || key.find_first_not_of("0123456789") != std::string::npos) return -1;
    const long index = std::stol(key);
    return index < count ? int(index) : -1;
}
