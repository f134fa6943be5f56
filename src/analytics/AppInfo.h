#pragma once
#include <string>

#include "engine/Behaviour.h"

// The publisher's identifiers of this build. None is written in code or logged: each comes from
// its environment variable when the object is created (MEALTIDE_NAME_GAME, MEALTIDE_APP_ID,
// MEALTIDE_BUNDLE_ID, MEALTIDE_SOCIAL_APP_ID, MEALTIDE_GAME_KEY, MEALTIDE_SECRET_KEY); an unset
// variable leaves its field as the scene left it. Nothing in the game reads them yet.
class AppInfo : public engine::Behaviour {
public:
    std::string NameGame;
    std::string AppID;
    std::string BundleID;
    std::string SocialAppID;  // the social network's application id
    std::string GameKey;
    std::string SecretKey;

protected:
    void OnCreate() override;
};
