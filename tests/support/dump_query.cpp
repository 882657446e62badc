/*
 * Answers questions about a scene dump the application wrote. Dump parses the file, Find picks an
 * object by name or path, and the component, text and visibility queries build on Find. The
 * pointers returned lead into the caller's json, so they hold only while that dump lives
 * unchanged.
 */
#include "tests/support/dump_query.h"

#include <gtest/gtest.h>

namespace TestSupport {

using nlohmann::json;

json Dump(const AppRun& run, const std::string& name) {
    std::string text = run.ReadOutput(name);
    EXPECT_FALSE(text.empty()) << name;
    return text.empty() ? json::object() : json::parse(text);
}

const json* Find(const json& dump, const std::string& name) {
    // The leading slash makes the match begin at a path step: "Title" finds "Canvas/Shop/Title"
    // but not "Canvas/SubTitle".
    const std::string suffix = name.rfind('/', 0) == 0 ? name : "/" + name;
    for (const json& o : dump["objects"]) {
        std::string path = o["path"];
        if (o["name"] == name || path == name ||
            (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0))
            return &o;
    }
    return nullptr;
}

const json* ComponentOf(const json& dump, const std::string& name, const std::string& type) {
    const json* object = Find(dump, name);
    if (!object) return nullptr;
    for (const json& c : (*object)["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

std::string TextOf(const json& dump, const std::string& name) {
    const json* text = ComponentOf(dump, name, "Text");
    // A missing component, a missing key and a value that is not a string all end in the marker
    // text.
    json value = text ? text->value("text", json()) : json();
    return value.is_string() ? value.get<std::string>() : "<no text at " + name + ">";
}

bool Visible(const json& dump, const std::string& name) {
    const json* object = Find(dump, name);
    return object && object->value("visible", false);
}

std::vector<std::string> PagesIn(const json& dump) {
    std::vector<std::string> pages;
    for (const json& o : dump["objects"]) {
        std::string path = o["path"];
        // "Canvas/Pages/Settings" yields "Settings", while "Canvas/Pages/Settings/Title" has a
        // further slash after the prefix and is passed over.
        if (path.rfind(PAGES, 0) == 0 && path.find('/', PAGES.size()) == std::string::npos)
            pages.push_back(path.substr(PAGES.size()));
    }
    return pages;
}

}  // namespace TestSupport
