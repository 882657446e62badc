#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class Text;
}

// A fixed label from a localisation table: fills the Text on its object
// with the entry at creation, and again whenever the selected locale
// changes or the localisation start-up completes.
class LocalizedText : public Engine::Component {
public:
    static constexpr const char* INTERFACE_TABLE = "InterfaceTable";

    LocalizedText() = default;
    explicit LocalizedText(std::string key, std::string table = INTERFACE_TABLE)
        : _table(std::move(table)), _key(std::move(key)) {}

    const std::string& Table() const { return _table; }
    const std::string& Key() const { return _key; }

    std::string TypeName() const override { return "LocalizedText"; }

protected:
    void Awake() override;

private:
    void Refresh();

    std::string _table = INTERFACE_TABLE;
    std::string _key;
    Engine::Handle<Engine::Text> _text;
};
