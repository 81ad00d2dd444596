// The bar of a loading screen. Whoever shows the screen starts a background
// load and hands it over (LoadScene, or `async` directly); the bar then
// follows the load's progress. It never starts or finishes a load itself.
#pragma once
#include <memory>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/scenes/scenedirector.h"
#include "engine/ui/picture.h"
#include "engine/ui/slider.h"

class Loading : public engine::Component {
    FPS_COMPONENT(Loading)
public:
    static const engine::FieldTable& publishedFields();

    // Scene values the screen's look may use; the bar does not.
    std::vector<engine::Picture> loadingSprites;
    engine::Picture LoadingImage;
    engine::Ref<engine::Slider> loadingBar{"loadingBar"};
    std::shared_ptr<engine::LoadOperation> async;

    void LoadScene(std::shared_ptr<engine::LoadOperation> asyncOperation);
    void update() override;
};
