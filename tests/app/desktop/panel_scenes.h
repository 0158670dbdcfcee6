#pragma once

#include <string>
#include <vector>

#include "input_scene.h"

namespace test {

/// The screens the window's panels are tried on, as the game builds them in outline: the gameplay
/// HUD with the robot's or a car's controls, the pause panel over the HUD, and the main menu.
enum class PanelScreen { Robot, Car, Paused, MainMenu };

/// Builds `screen` into `s`, its controls noted in the journal it makes.
inline Journal* buildPanelScreen(eng::Scene& s, PanelScreen screen) {
    Journal* journal = s.createObject("journal")->addComponent<Journal>();
    if (screen == PanelScreen::MainMenu) {
        eng::Object* menu = addCanvas(s, "MainMenu");
        addButton(s, *journal, "Play", menu, {450, 440}, {380, 100});
        addButton(s, *journal, "Exit", menu, {450, 135}, {380, 80});
        addButton(s, *journal, "moreApp", menu, {995, 272}, {250, 76});
        return journal;
    }
    eng::Object* hud = addCanvas(s, "Hud");
    addStick(s, hud, {20, 20}, 200);
    addButton(s, *journal, "Pasue", hud, {20, 620}, {80, 80});
    const bool car = screen == PanelScreen::Car;
    const std::vector<std::string> controls =
        car ? std::vector<std::string>{"press(throttle)", "press(brake)", "press(handbrake)",
                                       "start_transformationto_Obj(robot)"}
            : std::vector<std::string>{"onfire", "changeweaponsystem", "onflymode(true)",
                                       "start_transformationto_Obj(car)", "start_transformationto_Obj(plane)"};
    float x = 300;
    for (const std::string& name : controls) {
        addButton(s, *journal, name, hud, {x, 20});
        x += 120;
    }
    if (screen != PanelScreen::Paused) return journal;
    eng::Object* dialogs = addCanvas(s, "DialogCanvas", 10);
    eng::Object* shade = addElement(s, "paused", dialogs, {0, 0}, {1280, 720});
    shade->addComponent<eng::Image>();
    eng::Object* card = addElement(s, "card", shade, {340, 200}, {600, 340});
    card->addComponent<eng::Image>();
    addButton(s, *journal, "Btn_Resume", card, {25, 24}, {170, 64});
    addButton(s, *journal, "Btn_Restart", card, {215, 24}, {170, 64});
    addButton(s, *journal, "Btn_Main", card, {405, 24}, {170, 64});
    return journal;
}

}  // namespace test
