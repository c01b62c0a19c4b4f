#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

// The target of a link, shared by every run, saved style and link box of
// that link's text instead of copied into each: a long target over many
// words costs its length once. The text never changes after construction.
// Copying, comparing with a string and reading the text cost O(1) apart
// from the comparison itself; only the constructor copies the text.
class HtmlLinkTarget {
public:
    HtmlLinkTarget() = default;
    explicit HtmlLinkTarget(std::string target)
        : text(target.empty() ? nullptr : std::make_shared<const std::string>(std::move(target))) {}

    bool empty() const { return !text; }
    const std::string& str() const { return text ? *text : none(); }
    operator const std::string&() const { return str(); }

    friend bool operator==(const HtmlLinkTarget& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const HtmlLinkTarget& a, const HtmlLinkTarget& b) { return a.str() == b.str(); }
    friend std::ostream& operator<<(std::ostream& out, const HtmlLinkTarget& t) { return out << t.str(); }

private:
    static const std::string& none() {
        static const std::string empty;
        return empty;
    }
    std::shared_ptr<const std::string> text;  // null for no link
};
