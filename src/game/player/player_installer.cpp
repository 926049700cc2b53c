#include "game/player/player_installer.hpp"

#include "game/player/player_model.hpp"

namespace Player {

void PlayerInstaller::Install(engine::Container& scene, App::SceneType) {
    scene.BindSingle<PlayerModel>([](engine::Container&) { return std::make_shared<PlayerModel>(PlayerModel::FromStore()); });
}

}  // namespace Player
