// The guns shop page of the main menu: the weapon list from the shop
// catalogue, the buy and equip buttons, the notifications, the turntable with
// one pivot and model per weapon, and the character it replaces on screen.
#include <string>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/log/log.h"
#include "engine/objects/transform.h"
#include "engine/tween/panelanimation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointerevents.h"
#include "engine/ui/text.h"
#include "engine/visual/shape.h"
#include "game/menus/carblueprint.h"
#include "game/menus/gunsselection.h"
#include "game/menus/mainmenucontroller.h"
#include "game/menus/menumanager.h"
#include "game/menus/selectioncamerarotation.h"
#include "scenes/contentfolder.h"
#include "scenes/mainmenuparts.h"
#include "scenes/menuwidgets.h"
#include "scenes/shopcatalogue.h"

using namespace engine;
using namespace menuwidgets;

namespace {

// See-through, so the turntable behind the page shows.
constexpr Colour kPageColour = Colour::fromBytes(16, 22, 36, 110);
constexpr Colour kGunLockColour = Colour::fromBytes(0, 0, 0, 170);
constexpr Colour kNoticeColour = Colour::fromBytes(10, 14, 24, 240);
constexpr Vec3 kTurntableAt{-0.3f, -0.45f, 2.2f};
constexpr float kGunLength = 0.9f;
constexpr int kListColumns = 5;

Animator* equipLooks(SceneObject& button) {
    auto* a = button.addComponent<Animator>();
    a->addState({"Normal"});
    a->addTransition(AnimatorTransition::onTrigger("", "Normal", "Normal"));
    return a;
}

}  // namespace

namespace mainmenuparts {

void addGunsShop(Scene& scene, Transform* canvas, MainMenuController& menu, MenuManager& strip) {
    (void)strip;  // the shop reaches the strip through its shared instance
    std::vector<std::string> problems;
    const std::vector<shopcatalogue::Row> rows = shopcatalogue::read(contentfolder::path(), problems);
    for (const auto& p : problems) Log::error(p);

    auto* shop = scene.createObject("GunsSelection")->addComponent<GunsSelection>();

    // The character on the main page, which the shop's turntable replaces.
    SceneObject* character = scene.createObject("Character");
    character->transform().setPosition({1.5f, -1.6f, 4.0f});
    auto* figure = character->addComponent<Shape>();
    figure->kind = ShapeKind::Soldier;
    figure->size = {0.6f, 1.8f, 0.6f};
    figure->team = 1;
    SceneObject* characterBG = scene.createObject("CharacterBG");
    shop->Charcater = character;
    shop->characterBG = characterBG;

    SceneObject* weaponBG = scene.createObject("WeaponBG");
    SceneObject* weapons = scene.createObject("Weapons");
    weapons->transform().setPosition(kTurntableAt);
    shop->WeaponBG = weaponBG;
    shop->Weapons = weapons;

    SceneObject* page = panel(scene, kGunsShopName, canvas, kCentred, kPageColour);
    page->addComponent<PanelAnimation>();
    Transform* p = &page->transform();
    shop->weaponSelectionPanel = page;
    shop->MainMenu = menu.MainMenuPanel;

    // The turntable lies under the gun list and the buttons, so a finger on them reaches them.
    auto* rotation =
        box(scene, "Turntable", p, at(0.5f, 0.5f, -200, 120, 900, 600))->addComponent<SelectionCameraRotation>();
    auto* touch = rotation->object().addComponent<PointerEvents>();
    Ref<SelectionCameraRotation> rot(rotation);
    touch->addDownListener([rot] {
        if (rot) rot->OnPointerDownCall();
    });
    touch->addUpListener([rot] {
        if (rot) rot->OnPointerUpCall();
    });
    if (SceneObject* cam = scene.findWithTag(Camera::kMainCameraTag)) rotation->cam = cam->getComponent<Camera>();

    SceneObject* list = box(scene, "WeaponList", p, at(0, 1, 40, -250, 1500, 300));
    SceneObject* parent = box(scene, "WeaponParent", p, at(1, 0.5f, -20, 80, 320, 420));
    shop->weaponParent = parent;
    SceneObject* purchase = panel(scene, "PurchasePanel", p, at(0.5f, 0.5f, 0, 0, 800, 500), kNoticeColour);
    label(scene, "Title", &purchase->transform(), at(0.5f, 1, 0, -30, 600, 80), "WEAPON UNLOCKED", 44);
    shop->GunName = label(scene, "GunName", &purchase->transform(), at(0.5f, 0, 0, 40, 600, 80), "", 40);
    shop->purchasePanel = purchase;

    for (size_t i = 0; i < rows.size(); ++i) {
        const shopcatalogue::Row& row = rows[i];
        const int n = static_cast<int>(i);
        Button* b =
            plainButton(scene, "Gun " + row.name, &list->transform(),
                        at(0, 1, 300.0f * (n % kListColumns), -150.0f * (n / kListColumns), 280, 130), row.name);
        equipLooks(b->object());
        b->addListener(*shop, "ActiveCurrentWeapon", n);
        auto* record = b->object().addComponent<CarBluePrint>();
        record->name = row.name;
        record->index = n;
        record->price = row.price;
        record->Daimond = row.Daimond;
        record->lockImage =
            panel(scene, "Lock", &b->object().transform(), {{0.5f, 0.5f}, {0, 0}, {280, 130}}, kGunLockColour);
        SceneObject* picture = box(scene, "Picture " + row.name, &purchase->transform(), kCentred);
        picture->addComponent<Image>()->picture = Picture("weapon " + row.name);
        picture->setActive(false);
        record->weaponIMG = picture;
        shop->cars.emplace_back(record);
        shop->weaponButton.emplace_back(b);

        SceneObject* pivot = scene.createObject("GunRoot " + row.name, &weapons->transform());
        // One pivot per gun at the same spot: only the browsed gun's model is shown.
        SceneObject* model = scene.createObject("Model " + row.name, &pivot->transform());
        // The gun's body on the turntable: longer for the heavier ones.
        auto* body = model->addComponent<Shape>();
        body->size = {kGunLength * (0.6f + 0.08f * static_cast<float>(n)), 0.22f, 0.12f};
        body->material = "metal";
        model->setActive(false);
        rotation->GunRootPos.emplace_back(&pivot->transform());
        shop->carModels.emplace_back(model);

        Text* stats =
            label(scene, "Stats " + row.name, &parent->transform(), at(0.5f, 1, 0, 0, 320, 120), row.name, 40);
        stats->object().setActive(false);
        shop->weaponModels.emplace_back(&stats->object());
        SceneObject* png = box(scene, "Image " + row.name, &parent->transform(), at(0.5f, 0.5f, 0, -40, 300, 200));
        png->addComponent<Image>()->picture = Picture("weapon " + row.name);
        png->setActive(false);
        shop->weaponPNG.emplace_back(png);
    }
    purchase->setActive(false);

    label(scene, "BuyWithCoins", p, at(1, 0, -400, 180, 300, 50), "BUY WITH COINS", 24);
    label(scene, "BuyWithGems", p, at(1, 0, -60, 180, 300, 50), "BUY WITH GEMS", 24);
    Button* buy = button(scene, "BuyButton", p, at(1, 0, -400, 60, 300, 110), "COINS", *shop, "UnlockCar");
    buy->object().addComponent<PanelAnimation>();
    shop->buyButton = buy;
    shop->buyButtonForDaimond =
        button(scene, "BuyButtonForDaimond", p, at(1, 0, -60, 60, 300, 110), "GEMS", *shop, "UnlockCarForDaimond");
    Button* equip = button(scene, "EquipButton", p, at(1, 0, -60, 60, 300, 110), "EQUIP", *shop, "BackToMainMenu");
    equip->object().addComponent<PanelAnimation>();
    shop->equipBtn = equip;
    button(scene, "BackButton", p, at(0, 1, 20, -140, 160, 90), "BACK", *shop, "BackToMainMenu");
    button(scene, "LoadoutButton", p, at(0, 1, 200, -140, 240, 90), "LOADOUT", *shop, "GoToLoadout");

    SceneObject* notEnough = panel(scene, "EnoughAmountPanel", p, at(0.5f, 0.5f, 0, 0, 800, 300), kNoticeColour);
    label(scene, "Text", &notEnough->transform(), kCentred, "NOT ENOUGH COINS", 48);
    notEnough->setActive(false);
    shop->enoughAmountPAnel = notEnough;

    // The loadout page the shop can leave to: the equipped weapon, then home.
    SceneObject* loadout = panel(scene, "LoadoutPanel", canvas, kCentred, kPageColour);
    label(scene, "Title", &loadout->transform(), at(0.5f, 1, 0, -160, 800, 90), "LOADOUT", 48);
    Button* done = plainButton(scene, "DoneButton", &loadout->transform(), at(0.5f, 0, 0, 60, 300, 110), "DONE");
    Ref<SceneObject> loadoutRef(loadout);
    Ref<SceneObject> mainRef = menu.MainMenuPanel;
    done->addListener([loadoutRef, mainRef] {
        if (loadoutRef) loadoutRef->setActive(false);
        if (mainRef) mainRef->setActive(true);
    });
    loadout->setActive(false);
    shop->loadoutPanel = loadout;

    // The main page's way in: the shop replaces the main page and the character.
    Ref<SceneObject> pageRef(page);
    Ref<GunsSelection> shopRef(shop);
    Button* open =
        plainButton(scene, "GunsShopButton", &menu.MainMenuPanel->transform(), at(0, 1, 40, -620, 300, 90), "GUNS");
    open->addListener([pageRef, shopRef, mainRef] {
        if (!pageRef || !shopRef) return;
        if (mainRef) mainRef->setActive(false);
        pageRef->setActive(true);
        if (auto* anim = pageRef->getComponent<PanelAnimation>()) anim->playIntro();
        for (auto* o : {shopRef->WeaponBG.get(), shopRef->Weapons.get()})
            if (o) o->setActive(true);
        for (auto* o : {shopRef->Charcater.get(), shopRef->characterBG.get()})
            if (o) o->setActive(false);
    });

    weaponBG->setActive(false);
    weapons->setActive(false);
    page->setActive(false);
}

}  // namespace mainmenuparts
