#pragma once

#include <functional>
#include <string>

namespace Platform {

// One request to the system share sheet: what is offered to other
// applications. Show() hands it over; nothing comes back (no result, no
// callback), and nothing of it is kept after the call.
class ShareRequest {
public:
    ShareRequest& SetText(std::string text) {
        _text = std::move(text);
        return *this;
    }
    const std::string& Text() const { return _text; }

    // Shows the share sheet for this request on the main thread.
    void Show() const;

    // Where requests are shown: by default a new ShareSheet stand-in in the
    // current world; tests or a real plugin put their own here. An empty
    // function restores the stand-in.
    using Presenter = std::function<void(const ShareRequest&)>;
    static void SetPresenter(Presenter presenter);

private:
    std::string _text;
};

}  // namespace Platform
