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
constexpr Colour kSlotColour = Colour::fromBytes(40, 60, 100, 255);
// The loadout page's slots: the knife, the gun equipped here, the grenades.
constexpr int kLoadoutSlots = 3;
constexpr int kLoadoutGunSlot = 1;
const char* const kLoadoutSlotNames[kLoadoutSlots] = {"MELEE", "GUN", "THROWN"};
const char* const kLoadoutHolds[kLoadoutSlots] = {"KNIFE", "", "GRENADES"};

// Both the trigger and the one state are called "Normal", so the transition can lead nowhere but
// back to that state.
Animator* equipLooks(SceneObject& button) {
    auto* a = button.addComponent<Animator>();
    a->addState({"Normal"});
    a->addTransition(AnimatorTransition::onTrigger("", "Normal", "Normal"));
    return a;
}

}  // namespace

namespace mainmenuparts {

GunsSelection* addGunsShop(Scene& scene, Transform* canvas, MainMenuController& menu, MenuManager& strip) {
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
    shop->characterPage = character;
    shop->characterBG = characterBG;

    SceneObject* weaponBG = scene.createObject("WeaponBG");
    SceneObject* weapons = scene.createObject("Weapons");
    weapons->transform().setPosition(kTurntableAt);
    shop->WeaponBG = weaponBG;
    shop->Weapons = weapons;

    SceneObject* page = menuwidgets::page(scene, kGunsShopName, canvas, kPageColour);
    page->addComponent<PanelAnimation>();
    Transform* p = &page->transform();
    shop->weaponSelectionPanel = page;
    shop->MainMenu = menu.MainMenuPanel;

    // The turntable lies under the gun list and the buttons, so a finger on them reaches them.
    auto* rotation = box(scene, "Turntable", p, at(0, 0, 40, 30, 900, 400))->addComponent<SelectionCameraRotation>();
    auto* touch = rotation->object().addComponent<PointerEvents>();
    Ref<SelectionCameraRotation> rot(rotation);
    touch->addDownListener([rot] {
        if (rot) rot->OnPointerDownCall();
    });
    touch->addUpListener([rot] {
        if (rot) rot->OnPointerUpCall();
    });
    if (SceneObject* cam = scene.findWithTag(Camera::kMainCameraTag)) rotation->cam = cam->getComponent<Camera>();

    // The list along the top; below it the turntable on the left and, on the
    // right, the browsed gun and what buying it costs from which wallet.
    SceneObject* list = box(scene, "WeaponList", p, at(0, 1, 40, -130, 1500, 250));
    SceneObject* parent = box(scene, "WeaponParent", p, at(1, 0, -40, 230, 620, 140));
    shop->weaponParent = parent;
    const Overlay bought = overlay(scene, "PurchasePanel", p, {800, 500}, kNoticeColour);
    SceneObject* purchase = bought.backdrop;
    Transform* pw = &bought.window->transform();
    label(scene, "Title", pw, at(0.5f, 1, 0, -30, 600, 80), "WEAPON UNLOCKED", 44);
    shop->GunName = label(scene, "GunName", pw, at(0.5f, 0, 0, 40, 600, 80), "", 40);
    shop->purchasePanel = purchase;


    for (size_t i = 0; i < rows.size(); ++i) {
        const shopcatalogue::Row& row = rows[i];
        const int n = static_cast<int>(i);
        const int column = n % kListColumns, line = n / kListColumns;
        Button* b = plainButton(scene, "Gun " + row.name, &list->transform(),
                                at(0, 1, 300.0f * column, -125.0f * line, 280, 110), "");
        equipLooks(b->object());
        b->addListener(*shop, "ActiveCurrentWeapon", n);
        auto* record = b->object().addComponent<CarBluePrint>();
        record->name = row.name;
        record->index = n;
        record->price = row.price;
        record->diamondPrice = row.diamondPrice;
        // The lock darkens the cell under its name, which stays readable.
        record->lockImage = panel(scene, "Lock", &b->object().transform(), kCentred, kGunLockColour);
        stretch(record->lockImage.get());
        caption(scene, "Caption", b->object(), row.name);
        SceneObject* picture = box(scene, "Picture " + row.name, pw, at(0.5f, 0.5f, 0, 10, 300, 180));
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

        Text* stats = label(scene, "Stats " + row.name, &parent->transform(), at(0, 0.5f, 0, 0, 420, 70), row.name, 40);
        stats->object().setActive(false);
        shop->weaponModels.emplace_back(&stats->object());
        SceneObject* png = box(scene, "Image " + row.name, &parent->transform(), at(1, 0.5f, 0, 0, 180, 130));
        png->addComponent<Image>()->picture = Picture("weapon " + row.name);
        png->setActive(false);
        shop->weaponPNG.emplace_back(png);
    }
    purchase->setActive(false);

    // The buy buttons keep their price labels; the lines above them say which
    // wallet pays and what it holds.
    label(scene, "PaidFrom", p, at(1, 0, -40, 180, 620, 40), "PAID FROM YOUR SHOP WALLET", 26);
    shop->coinWalletText = label(scene, "CoinWallet", p, at(1, 0, -360, 135, 300, 40), "", 24);
    shop->diamondWalletText = label(scene, "DiamondWallet", p, at(1, 0, -40, 135, 300, 40), "", 24);
    Button* buy = button(scene, "BuyButton", p, at(1, 0, -360, 30, 300, 100), "COINS", *shop, "UnlockCar");
    buy->object().addComponent<PanelAnimation>();
    shop->buyButton = buy;
    shop->buyButtonForDiamonds =
        button(scene, "BuyButtonForDaimond", p, at(1, 0, -40, 30, 300, 100), "GEMS", *shop, "UnlockCarForDaimond");
    Button* equip = button(scene, "EquipButton", p, at(1, 0, -40, 30, 300, 100), "EQUIP", *shop, "BackToMainMenu");
    equip->object().addComponent<PanelAnimation>();
    shop->equipBtn = equip;
    Button* back = button(scene, "BackButton", p, at(0, 1, 20, -20, 160, 90), "BACK", *shop, "BackToMainMenu");
    button(scene, "LoadoutButton", p, at(0, 1, 200, -20, 240, 90), "LOADOUT", *shop, "GoToLoadout");

    const Overlay refused = overlay(scene, "EnoughAmountPanel", p, {900, 300}, kNoticeColour);
    SceneObject* notEnough = refused.backdrop;
    shop->enoughAmountText =
        label(scene, "Text", &refused.window->transform(), at(0.5f, 0.5f, 0, 0, 820, 220), "NOT ENOUGH COINS", 36);
    notEnough->setActive(false);
    shop->notEnoughPanel = notEnough;

    // The loadout page the shop can leave to: what each slot holds, then home.
    SceneObject* loadout = menuwidgets::page(scene, "LoadoutPanel", canvas, kPageColour);
    Transform* lt = &loadout->transform();
    label(scene, "Title", lt, at(0.5f, 1, 0, -30, 800, 80), "LOADOUT", 48);
    for (int i = 0; i < kLoadoutSlots; ++i) {
        SceneObject* slot = panel(scene, "Slot" + std::to_string(i + 1), lt,
                                  at(0.5f, 0.5f, -400 + 400.0f * i, 40, 360, 220), kSlotColour);
        label(scene, "Caption", &slot->transform(), at(0.5f, 1, 0, -15, 340, 40), kLoadoutSlotNames[i], 26);
        Text* holds = label(scene, "Holds", &slot->transform(), at(0.5f, 0.5f, 0, -20, 340, 90), kLoadoutHolds[i], 34);
        if (i == kLoadoutGunSlot) shop->equippedGunTexts.emplace_back(holds);
    }
    Button* done = plainButton(scene, "DoneButton", lt, at(0.5f, 0, 0, 40, 300, 100), "DONE");
    Ref<SceneObject> loadoutRef(loadout);
    Ref<SceneObject> mainRef = menu.MainMenuPanel;
    done->addListener([loadoutRef, mainRef] {
        if (loadoutRef) loadoutRef->setActive(false);
        if (mainRef) mainRef->setActive(true);
    });
    loadout->setActive(false);
    shop->loadoutPanel = loadout;
    // Drawn over the shop: the loadout's close control is the topmost of the two.
    closeKey(menu, back);
    closeKey(menu, done);

    // The main page's way in: the shop replaces the main page and the character.
    Ref<SceneObject> pageRef(page);
    Ref<GunsSelection> shopRef(shop);
    Button* open =
        plainButton(scene, "GunsShopButton", &menu.MainMenuPanel->transform(), at(0, 1, 30, -450, 300, 90), "GUNS");
    open->addListener([pageRef, shopRef, mainRef] {
        if (!pageRef || !shopRef) return;
        if (mainRef) mainRef->setActive(false);
        pageRef->setActive(true);
        if (auto* anim = pageRef->getComponent<PanelAnimation>()) anim->playIntro();
        for (auto* o : {shopRef->WeaponBG.get(), shopRef->Weapons.get()})
            if (o) o->setActive(true);
        for (auto* o : {shopRef->characterPage.get(), shopRef->characterBG.get()})
            if (o) o->setActive(false);
    });

    weaponBG->setActive(false);
    weapons->setActive(false);
    page->setActive(false);
    return shop;
}

}  // namespace mainmenuparts
