#pragma once

#include <string>

#include "input_scene.h"

namespace test {

/// A menu screen to steer with keys: a back button at the top left, two rows of three level buttons
/// (the middle one of the lower row locked), a "MoreApps" button that a banner covers, and a dialog
/// (closed at first) whose full-screen shade covers them all and holds ButtonYes and ButtonNo.
///
///     OnBtnBack
///               OnBtnLevel1  OnBtnLevel2  OnBtnLevel3
///               OnBtnLevel4  OnBtnLevel5  OnBtnLevel6          (the dialog:  ButtonYes  ButtonNo)
///                            (locked)                 [banner over MoreApps]
struct MenuScene {
    Journal* journal = nullptr;
    eng::Object* canvas = nullptr;
    eng::Object* dialog = nullptr;

    void build(eng::Scene& s) {
        journal = s.createObject("journal")->addComponent<Journal>();
        eng::Object* menu = canvas = addCanvas(s, "Menu");
        addButton(s, *journal, "OnBtnBack", menu, {20, 620}, {100, 60});
        for (int i = 0; i < 6; ++i)
            addButton(s, *journal, "OnBtnLevel" + std::to_string(i + 1), menu,
                      {200.0f + 300.0f * static_cast<float>(i % 3), i < 3 ? 500.0f : 300.0f});
        s.find("OnBtnLevel5")->getComponent<eng::Button>()->interactable = false;
        addButton(s, *journal, "MoreApps", menu, {1100, 50});
        addElement(s, "Banner", menu, {1000, 0}, {280, 200})->addComponent<eng::Image>();
        eng::Object* dialogs = addCanvas(s, "Dialogs", 5);
        dialog = addElement(s, "Shade", dialogs, {0, 0}, {1280, 720});
        dialog->addComponent<eng::Image>();
        addButton(s, *journal, "ButtonYes", dialog, {400, 300});
        addButton(s, *journal, "ButtonNo", dialog, {700, 300});
        dialog->setActive(false);
    }
};

}  // namespace test
