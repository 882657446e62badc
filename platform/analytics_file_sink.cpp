/*
 * Writes analytics records as JSON lines and reads them back. Write appends what FormatLine makes
 * of a record; ReadAll parses line by line and lets ParseRecord rebuild the records. Both
 * directions must agree on the keys and type names, so a change in FormatLine or AnalyticsTypeName
 * needs its match in ParseRecord.
 */
#include "platform/analytics_file_sink.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace Platform {
namespace {

// False for a line that is no object or has no known type. Other fields are lenient: a missing or
// wrongly typed one keeps its default, so {"type":"event"} becomes an event with an empty name at
// frame 0.
bool ParseRecord(const nlohmann::ordered_json& line, AnalyticsRecord& record) {
    if (!line.is_object() || !line.contains("type") || !line["type"].is_string()) return false;
    auto text = [&line](const char* key) {
        auto it = line.find(key);
        return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    std::string type = line["type"];
    if (type == "event") {
        record.type = AnalyticsRecord::Type::Event;
        record.name = text("name");
        auto parameters = line.find("parameters");
        // A value that is not a string is kept as its JSON text: the number 5 becomes "5".
        if (parameters != line.end() && parameters->is_object())
            for (auto& [key, value] : parameters->items())
                record.parameters.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
    } else if (type == "error") {
        record.type = AnalyticsRecord::Type::Error;
        record.condition = text("condition");
        record.stackTrace = text("stackTrace");
    } else if (type == "exception") {
        record.type = AnalyticsRecord::Type::Exception;
        record.kind = text("kind");
        record.message = text("message");
    } else {
        return false;
    }
    if (auto frame = line.find("frame"); frame != line.end() && frame->is_number()) record.frame = *frame;
    if (auto time = line.find("time"); time != line.end() && time->is_number()) record.time = *time;
    return true;
}

}  // namespace

// Append mode keeps the records already in the file.
AnalyticsFileSink::AnalyticsFileSink(const std::string& path) { _file = std::fopen(path.c_str(), "a"); }

AnalyticsFileSink::~AnalyticsFileSink() {
    if (_file) std::fclose(_file);
}

void AnalyticsFileSink::Write(const AnalyticsRecord& record) {
    if (!_file) return;
    std::string line = FormatLine(record);
    std::fprintf(_file, "%s\n", line.c_str());
    std::fflush(_file);
}

std::string AnalyticsFileSink::FormatLine(const AnalyticsRecord& record) {
    // ordered_json keeps the keys in the documented order.
    nlohmann::ordered_json line;
    line["frame"] = record.frame;
    line["time"] = record.time;
    line["type"] = AnalyticsTypeName(record.type);
    switch (record.type) {
        case AnalyticsRecord::Type::Event: {
            line["name"] = record.name;
            // Starting from an explicit object makes an event without parameters write {} instead
            // of null.
            nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
            // A name given twice keeps its first place and its last value: a=1, b=2, a=3 gives
            // {"a":"3","b":"2"}.
            for (auto& [key, value] : record.parameters) parameters[key] = value;
            line["parameters"] = parameters;
            break;
        }
        case AnalyticsRecord::Type::Error:
            line["condition"] = record.condition;
            line["stackTrace"] = record.stackTrace;
            break;
        case AnalyticsRecord::Type::Exception:
            line["kind"] = record.kind;
            line["message"] = record.message;
            break;
    }
    // The indent of -1 keeps the object on one line. Invalid UTF-8 is replaced, where the default
    // handler would throw and lose the record.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::vector<AnalyticsRecord> AnalyticsFileSink::ReadAll(const std::string& path) {
    std::vector<AnalyticsRecord> records;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) {
        // With exceptions off, a broken line comes back as discarded instead of ending the read.
        nlohmann::ordered_json line = nlohmann::ordered_json::parse(text, nullptr, false);
        if (line.is_discarded()) continue;
        AnalyticsRecord record;
        if (ParseRecord(line, record)) records.push_back(std::move(record));
    }
    return records;
}

}  // namespace Platform
