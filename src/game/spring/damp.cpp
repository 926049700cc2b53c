/*
 * Builds live springs between scene objects through the SpringFactory. DampInstaller makes one
 * spring per usable contact by way of SpringLiveInstaller and collects them in the unit's
 * DampView.
 */
#include "game/spring/damp.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/entity.hpp"
#include "game/spring/spring_view.hpp"

namespace Spring {

SpringView* SpringLiveInstaller::Install(SpringFactory& factory, ::Spring::SpringType type, const Settings& settings,
                                         engine::Entity* parent, float dampingRatio, float frequency) {
    if (!settings.FromLive || !settings.ToLive) {
        engine::Log::Warning("A live {} spring lacks one of its two objects and is not built", ToString(type));
        return nullptr;
    }
    SpringSettings s =
        SpringSettings::ForLive(type, *settings.FromLive, *settings.ToLive, settings.Anchor, settings.ConnectedAnchor);
    s.Parent = parent;
    // Negative values are handed on unchanged and stand for the kind's own figures.
    s.DampingRatio = dampingRatio;
    s.Frequency = frequency;
    return factory.Create(s);
}

DampView& DampInstaller::Install(engine::Entity& unit, SpringFactory& factory, const Settings& settings) {
    auto& view = unit.AddComponent<DampView>();
    for (const Settings::SpringContact& contact : settings.SpringContacts) {
        SpringView* spring = SpringLiveInstaller::Install(
            factory, settings.SpringType, {contact.FromLive, contact.ToLive, contact.Anchor, contact.ConnectedAnchor},
            &unit, settings.DampingRatio, settings.Frequency);
        // A contact that yields no spring is left out, so positions in Springs() may differ from
        // the contact list: if the second of three contacts lacks an object, index 1 holds the
        // third contact's spring.
        if (!spring) continue;
        view._springs.push_back(spring);
    }
    return view;
}

}  // namespace Spring
