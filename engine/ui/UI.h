// The UI toolkit in one include: RectTransform, Canvas, Image, Text, Mask, CanvasGroup,
// Button, Toggle (and ToggleGroup), Slider, ScrollRect and the EventSystem. The canvas is laid
// out in pixels of the 720x1280 portrait reference, y up, and scaled to the screen (see
// Canvas.h); the frame's 2D list is painted from it by engine/app/Paint2D.h.
//
// How a screen builds a button with a label and a click listener:
//
//   GameObject* canvas = GameObject::Find("UI/Canvas");          // has a Canvas
//   GameObject* panel = GameObject::Create("StartPanel", canvas->transform());
//   panel->AddComponent<RectTransform>()->Stretch();           // covers the screen
//
//   GameObject* go = GameObject::Create("StartButton", panel->transform());
//   auto* rt = go->AddComponent<RectTransform>();
//   rt->Pin({0.5f, 0.0f}, {360, 120}, {0, 200});   // bottom centre, 360x120, 200 up
//   auto* bg = go->AddComponent<Image>();
//   bg->sprite = art.buttonSprite;                  // or none: a plain colour box
//   bg->color = {0.2f, 0.7f, 1.0f, 1.0f};
//   auto* button = go->AddComponent<Button>();      // tints bg when pressed
//   button->onClick.Add([this] { OnStartButtonClick(); });
//
//   GameObject* label = GameObject::Create("Text", go->transform());
//   label->AddComponent<RectTransform>()->Stretch();
//   auto* text = label->AddComponent<Text>();
//   text->text = "START";
//   text->fontSize = 48;
//   text->bold = true;
//
// Objects found later by path ("StartPanel/StartButton") reach the parts with GetComponent.
// Hiding a panel by parking it at (99999, 99999, 99999) stops both drawing and touches.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
