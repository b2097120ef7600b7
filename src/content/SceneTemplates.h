#pragma once
// The templates that the scene data files under assets/scenes name, with the values a designer
// may set on each. A new group of the town's pieces is one more add...Templates function, called
// from gameTemplates.
#include <memory>

namespace holdout {

class TemplateLibrary;

// Every template the game's data files use.
std::shared_ptr<const TemplateLibrary> gameTemplates();

// "group" (an empty object that holds others) and "camera".
void addBasicTemplates(TemplateLibrary& library);
// "atmosphere" (fog, sky and ambient light of the scene) and "sun".
void addLookTemplates(TemplateLibrary& library);
// Scenery from content/Props: "ground", "road", "house", "street lamp", "tree", "car", "fence".
void addPropTemplates(TemplateLibrary& library);

} // namespace holdout
