#pragma once
// The town HUD's pictures, drawn into small white textures at start and tinted by the images
// that show them. Each is made once and shared.
#include <memory>

namespace holdout {

struct Texture2D;

namespace hudicons {

// A filled circle: round buttons and the joystick.
std::shared_ptr<const Texture2D> disc();
// A circle's outline: the joystick's plate and selection rings.
std::shared_ptr<const Texture2D> ring();
// A medical cross: health and medkits.
std::shared_ptr<const Texture2D> cross();
// A sight: a ring with four ticks, for the fire and scope buttons.
std::shared_ptr<const Texture2D> reticle();
// An arrow bent round most of a circle: reload.
std::shared_ptr<const Texture2D> reload();
// Two arrows pointing apart: switch weapons.
std::shared_ptr<const Texture2D> swap();
// Clear in the middle, solid at the edges: the vignette over the view.
std::shared_ptr<const Texture2D> vignette();
// The scope's view: clear inside a circle, solid outside, with thin cross hairs.
std::shared_ptr<const Texture2D> scopeView();

} // namespace hudicons
} // namespace holdout
