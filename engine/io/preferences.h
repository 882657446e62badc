#pragma once

#include <map>
#include <string>

namespace Engine {

// Persistent integer preferences kept in one flat JSON file. Changes stay in
// memory until Flush(), which the frame loop calls at the end of every frame
// in which a value changed; the file is replaced by an atomic rename, so a
// crash leaves either the old or the new file, never a torn one.
class Preferences {
public:
    Preferences() = default;
    // Reads the file; a missing file is empty, a corrupt one is empty and
    // reported once in the log.
    explicit Preferences(std::string filePath);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    bool IsDirty() const { return _dirty; }
    // Writes the file when something changed; returns false when the write
    // failed, keeping the values for the next try. A failure is logged once
    // per distinct error, not again while the same error repeats.
    bool Flush();
    // Flush() for the frame loop, which calls it at the end of every frame
    // with the real clock: after a failed write the next try waits a pause
    // that doubles with each further failure (from 1 s up to 64 s).
    void FlushWhenDue(double now);
    const std::string& FilePath() const { return _filePath; }

private:
    void Load();

    std::string _filePath;
    std::map<std::string, int> _values;
    bool _dirty = false;
    std::string _lastError;  // of the last write, empty once one succeeded
    double _retryAt = 0;
    double _retryPause = 0;
};

}  // namespace Engine
