/*
 * Fills the fields with the publisher's identifiers from the environment when the object is
 * created.
 */
#include "analytics/AppInfo.h"

#include <cstdlib>

namespace {
void ReadVariable(const char* name, std::string& field) {
    // getenv gives null for an unset variable; one set to empty text still overwrites the field.
    if (const char* value = std::getenv(name)) field = value;
}
}  // namespace

void AppInfo::OnCreate() {
    ReadVariable("MEALTIDE_NAME_GAME", NameGame);
    ReadVariable("MEALTIDE_APP_ID", AppID);
    ReadVariable("MEALTIDE_BUNDLE_ID", BundleID);
    ReadVariable("MEALTIDE_SOCIAL_APP_ID", SocialAppID);
    ReadVariable("MEALTIDE_GAME_KEY", GameKey);
    ReadVariable("MEALTIDE_SECRET_KEY", SecretKey);
}
