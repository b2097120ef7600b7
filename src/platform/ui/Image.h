#pragma once
// A tinted rectangle, optionally textured, optionally filled only in part (bars, timers).
#include "platform/ui/Visual.h"

#include <memory>

namespace holdout {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };
enum class FillOrigin { Start, End }; // Start: from the left or the bottom; End: from the right or the top

class Image : public Visual {
public:
    std::shared_ptr<const Texture2D> texture; // none: a plain coloured rectangle
    Rect uvRect{0.f, 0.f, 1.f, 1.f};          // the part of the texture shown, origin top left
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    float fillAmount = 1.f; // 0..1, for ImageType::Filled

    // The quad it draws in a screen rectangle (origin top left), or none when nothing shows.
    bool quadFor(const Rect& screen, float groupAlpha, Quad2D& quad) const;
    void draw(const GraphicDraw& target) const override;

    // Visual's colour names and "fillAmount".
    bool setAnimatedProperty(std::string_view property, float value) override;
    std::unique_ptr<Component> cloneComponent() const override { return std::make_unique<Image>(*this); }
};

} // namespace holdout
