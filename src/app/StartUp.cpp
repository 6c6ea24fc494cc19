#include "app/StartUp.h"

#include <string_view>

#include "content/TankData.h"
#include "engine/core/Scene.h"

namespace app {

bool LoadDesignerData(DesignerData& data, std::string& error) {
    data.settings = content::LoadSettings(error);
    if (!data.settings) return false;
    data.audio = content::LoadAudio(error);
    if (!data.audio) return false;
    data.round = content::LoadRound(*data.settings, error);
    if (!data.round) return false;
    // The screens and effects are built inside the scene; read their files here too, so every
    // designer file is known good before the save is opened. The round has the art already.
    const auto hasAudioItem = [&data](std::string_view name) {
        for (const auto& item : data.audio->items)
            if (item.name == name) return true;
        return false;
    };
    data.ui = content::LoadInterface(error, &data.round->art, &data.round->player, hasAudioItem);
    if (!data.ui) return false;
    data.ui->tank = content::LoadTank(data.ui->art, *data.settings, &data.round->world, error);
    return data.ui->tank.has_value();
}

bool BuildGameScene(engine::Scene& scene, const DesignerData& data,
                    const std::function<void(const content::AudioData&)>& attachSound,
                    std::string& error) {
    content::RegisterAudio(*data.audio);
    attachSound(*data.audio);
    return content::BuildScene(scene, *data.settings, error, data.round.get(), &*data.ui);
}

} // namespace app
