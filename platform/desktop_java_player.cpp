/*
 * Answers the activity field with one stored object; other field names reach the throwing default.
 */
#include "platform/desktop_java_player.h"

namespace Platform {

JavaObjectPtr DesktopJavaPlayer::GetStaticObjectField(const std::string& field) {
    if (field == CURRENT_ACTIVITY_FIELD) return _activity;
    return JavaClassImplementation::GetStaticObjectField(field);
}

}  // namespace Platform
